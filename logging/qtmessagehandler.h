#pragma once

#include "logging_export.h"

#include <QtGlobal>

namespace QsLogging {

// Forwards Qt's own messages to the logger: debug to Debug, info to Info,
// warning to Warn, critical to Error, fatal to Fatal and then abort().
LOGGING_EXPORT void handleQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace QsLogging
