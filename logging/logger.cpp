/*
 * Implements the process-wide logger. A message below the current level is dropped; any other is
 * formatted once into "LEVEL time message" and handed to each destination in turn. The level is
 * atomic, so the macros can test it without locking. The destination list is guarded by a mutex
 * that write also holds while the destinations run, so lines from different threads reach them one
 * at a time, in the same order for every destination.
 */
#include "logger.h"

#include <QDateTime>
#include <QMutex>
#include <QVector>

#include <atomic>
#include <limits>

namespace QsLogging {

namespace {

// The local time of a line, "yyyy-MM-ddThh:mm:ss.zzz". The time zone is
// consulted once a second per thread rather than for every line (each lookup
// reads the zone's files); the milliseconds are added to the second's text.
QString localTimeText()
{
    // The minimum value never equals a real second, so the first call on each thread formats the
    // text.
    thread_local qint64 cachedSecond = std::numeric_limits<qint64>::min();
    thread_local QString cachedText;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Floor division, so times before the epoch stay in range: now = -1 gives second = (-1 - 999)
    // / 1000 = -1 and milliseconds = -1 + 1000 = 999.
    const qint64 second = now >= 0 ? now / 1000 : (now - 999) / 1000;
    if (second != cachedSecond) {
        cachedSecond = second;
        cachedText = QDateTime::fromMSecsSinceEpoch(second * 1000, Qt::LocalTime)
                         .toString(QStringLiteral("yyyy-MM-ddThh:mm:ss."));
    }
    // E.g. now = 1234567 gives second 1234 and milliseconds 567, appended as the digits 5, 6 and
    // 7.
    const int milliseconds = int(now - second * 1000);
    QString text;
    text.reserve(cachedText.size() + 3);
    text.append(cachedText);
    text.append(QLatin1Char(char('0' + milliseconds / 100)));
    text.append(QLatin1Char(char('0' + milliseconds / 10 % 10)));
    text.append(QLatin1Char(char('0' + milliseconds % 10)));
    return text;
}

} // namespace

class LoggerPrivate
{
public:
    // Starts at Info, so Trace and Debug messages are dropped until the level is lowered.
    std::atomic<int> level{InfoLevel};
    QMutex mutex;
    QVector<DestinationPtr> destinations;
};

Logger::Logger() : d(std::make_unique<LoggerPrivate>())
{
}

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
    // removeAll compares the shared pointers, so every entry pointing at this destination goes,
    // and an unknown one changes nothing.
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
    case TraceLevel:
        return QStringLiteral("TRACE");
    case DebugLevel:
        return QStringLiteral("DEBUG");
    case InfoLevel:
        return QStringLiteral("INFO ");
    case WarnLevel:
        return QStringLiteral("WARN ");
    case ErrorLevel:
        return QStringLiteral("ERROR");
    case FatalLevel:
        return QStringLiteral("FATAL");
    case OffLevel:
        break;
    }
    // OffLevel and any value outside the enum get an empty name.
    return QString();
}

QString Logger::formatLine(Level level, const QString &message)
{
    const QString name = levelName(level);
    const QString time = localTimeText();
    QString line;
    line.reserve(name.size() + time.size() + message.size() + 2);
    line.append(name).append(QLatin1Char(' ')).append(time).append(QLatin1Char(' ')).append(message);
    return line;
}

void Logger::write(Level level, const QString &message)
{
    // A message at OffLevel or above is never written, whatever the logging level.
    if (level < loggingLevel() || level >= OffLevel)
        return;
    // Formatting happens before the lock is taken, so only the destination writes are serialized.
    const QString line = formatLine(level, message);
    QMutexLocker lock(&d->mutex);
    for (const DestinationPtr &destination : qAsConst(d->destinations))
        destination->write(line, level);
}

Logger::Helper::Helper(Level level) : m_level(level), m_stream(&m_buffer)
{
}

Logger::Helper::~Helper()
{
    // QDebug leaves a blank after the last value.
    if (m_buffer.endsWith(QLatin1Char(' ')))
        m_buffer.chop(1);
    // The level is checked again inside write, so a Helper built without the macros is still
    // filtered.
    Logger::instance().write(m_level, m_buffer);
}

} // namespace QsLogging
