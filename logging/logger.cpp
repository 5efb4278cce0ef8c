#include "logger.h"

#include <QDateTime>
#include <QMutex>
#include <QVector>

#include <atomic>

namespace QsLogging {

class LoggerPrivate
{
public:
    std::atomic<int> level{InfoLevel};
    QMutex mutex;
    QVector<DestinationPtr> destinations;
};

Logger::Logger() : d(std::make_unique<LoggerPrivate>()) {}

Logger::~Logger() = default;

Logger &Logger::instance()
{
    // Never destroyed: messages may still arrive while static objects go away.
    static Logger *logger = new Logger;
    return *logger;
}

void Logger::addDestination(const DestinationPtr &destination)
{
    if (!destination)
        return;
    QMutexLocker lock(&d->mutex);
    d->destinations.append(destination);
}

void Logger::removeDestination(const DestinationPtr &destination)
{
    QMutexLocker lock(&d->mutex);
    d->destinations.removeAll(destination);
}

void Logger::removeAllDestinations()
{
    QMutexLocker lock(&d->mutex);
    d->destinations.clear();
}

void Logger::setLoggingLevel(Level level)
{
    d->level = level;
}

Level Logger::loggingLevel() const
{
    return static_cast<Level>(d->level.load());
}

QString Logger::levelName(Level level)
{
    switch (level) {
    case TraceLevel: return QStringLiteral("TRACE");
    case DebugLevel: return QStringLiteral("DEBUG");
    case InfoLevel: return QStringLiteral("INFO ");
    case WarnLevel: return QStringLiteral("WARN ");
    case ErrorLevel: return QStringLiteral("ERROR");
    case FatalLevel: return QStringLiteral("FATAL");
    case OffLevel: break;
    }
    return QString();
}

QString Logger::formatLine(Level level, const QString &message)
{
    return levelName(level) + QLatin1Char(' ')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"))
        + QLatin1Char(' ') + message;
}

void Logger::write(Level level, const QString &message)
{
    if (level < loggingLevel() || level >= OffLevel)
        return;
    const QString line = formatLine(level, message);
    QMutexLocker lock(&d->mutex);
    for (const DestinationPtr &destination : qAsConst(d->destinations))
        destination->write(line, level);
}

Logger::Helper::Helper(Level level) : m_level(level), m_stream(&m_buffer) {}

Logger::Helper::~Helper()
{
    // QDebug leaves a blank after the last value.
    if (m_buffer.endsWith(QLatin1Char(' ')))
        m_buffer.chop(1);
    Logger::instance().write(m_level, m_buffer);
}

} // namespace QsLogging
