/*
 * A log destination that keeps each line in memory. install() lowers the shared logger to trace
 * level before adding it, so lines of every level reach it.
 */
#pragma once

#include "logger.h"

#include <QStringList>

// Collects every log line (all levels) while it is installed.
class LogCapture : public QsLogging::Destination
{
public:
    void write(const QString &line, QsLogging::Level) override { lines.append(line); }
    QString all() const { return lines.join(QLatin1Char('\n')); }

    static std::shared_ptr<LogCapture> install()
    {
        auto capture = std::make_shared<LogCapture>();
        QsLogging::Logger::instance().setLoggingLevel(QsLogging::TraceLevel);
        QsLogging::Logger::instance().addDestination(capture);
        return capture;
    }

    QStringList lines;
};
