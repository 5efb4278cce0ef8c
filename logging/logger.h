#pragma once

#include "destination.h"

#include <QDebug>

#include <memory>

namespace QsLogging {

class LoggerPrivate;

// The process-wide logger. Lines are "LEVEL yyyy-MM-ddThh:mm:ss.zzz message",
// the level name padded to five characters.
class LOGGING_EXPORT Logger
{
public:
    static Logger &instance();

    void addDestination(const DestinationPtr &destination);
    void removeDestination(const DestinationPtr &destination);
    void removeAllDestinations();

    void setLoggingLevel(Level level);
    Level loggingLevel() const;

    static QString levelName(Level level);
    static QString formatLine(Level level, const QString &message);

    void write(Level level, const QString &message);

    // Collects one message through a QDebug stream and writes it when it goes
    // out of scope. The macros below build one only when the level admits it.
    class LOGGING_EXPORT Helper
    {
    public:
        explicit Helper(Level level);
        ~Helper();
        QDebug &stream() { return m_stream; }

    private:
        Level m_level;
        QString m_buffer;
        QDebug m_stream;
    };

private:
    Logger();
    ~Logger();
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    std::unique_ptr<LoggerPrivate> d;
};

} // namespace QsLogging

#define QLOG_LEVEL_STREAM(level)                                                                                       \
    if (QsLogging::Logger::instance().loggingLevel() > (level)) {                                                      \
    } else                                                                                                             \
        QsLogging::Logger::Helper(level).stream()

#define QLOG_TRACE() QLOG_LEVEL_STREAM(QsLogging::TraceLevel)
#define QLOG_DEBUG() QLOG_LEVEL_STREAM(QsLogging::DebugLevel)
#define QLOG_INFO() QLOG_LEVEL_STREAM(QsLogging::InfoLevel)
#define QLOG_WARN() QLOG_LEVEL_STREAM(QsLogging::WarnLevel)
#define QLOG_ERROR() QLOG_LEVEL_STREAM(QsLogging::ErrorLevel)
#define QLOG_FATAL() QLOG_LEVEL_STREAM(QsLogging::FatalLevel)
