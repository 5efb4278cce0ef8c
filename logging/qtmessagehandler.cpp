/*
 * Maps each Qt message type to the matching logger level and writes it. A fatal message is written
 * before abort() ends the process; a file destination flushes Fatal lines at once, so the line
 * reaches the file first.
 */
#include "qtmessagehandler.h"

#include "logger.h"

#include <cstdlib>

namespace QsLogging {

void handleQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    Logger &logger = Logger::instance();
    switch (type) {
    case QtDebugMsg:
        logger.write(DebugLevel, message);
        break;
    case QtInfoMsg:
        logger.write(InfoLevel, message);
        break;
    case QtWarningMsg:
        logger.write(WarnLevel, message);
        break;
    case QtCriticalMsg:
        logger.write(ErrorLevel, message);
        break;
    case QtFatalMsg:
        logger.write(FatalLevel, message);
        std::abort();
    }
}

} // namespace QsLogging
