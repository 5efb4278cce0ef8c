/*
 * Forwards messages from the QML documents to the application log at three levels, each prefixed
 * "QML side: ".
 */
#include "qmllogger.h"

#include "logger.h"

Logger::Logger(QObject *parent) : QObject(parent)
{
}

void Logger::info(const QString &message)
{
    QLOG_INFO() << QStringLiteral("QML side: %1").arg(message);
}

void Logger::warning(const QString &message)
{
    QLOG_WARN() << QStringLiteral("QML side: %1").arg(message);
}

void Logger::error(const QString &message)
{
    QLOG_ERROR() << QStringLiteral("QML side: %1").arg(message);
}
