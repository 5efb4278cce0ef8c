/*
 * Severity levels in rising order; OffLevel, last, is above every real level.
 */
#pragma once

namespace QsLogging {

enum Level { TraceLevel = 0, DebugLevel, InfoLevel, WarnLevel, ErrorLevel, FatalLevel, OffLevel };

} // namespace QsLogging
