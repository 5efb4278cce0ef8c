/*
 * Declares the factory for file log destinations. The rotation size and the count of kept old
 * files travel in small wrapper types whose explicit constructors stop a bare number from
 * converting into either, so the two cannot be mixed up at a call.
 */
#pragma once

#include "destination.h"

namespace QsLogging {

enum LogRotationOption { DisableLogRotation = 0, EnableLogRotation = 1 };

struct MaxSizeBytes
{
    explicit MaxSizeBytes(qint64 bytes) : size(bytes) {}
    qint64 size;
};

struct MaxOldLogCount
{
    explicit MaxOldLogCount(int oldFiles) : count(oldFiles) {}
    int count;
};

class LOGGING_EXPORT DestinationFactory
{
public:
    // Null when the file cannot be opened.
    static DestinationPtr MakeFileDestination(const QString &filePath, LogRotationOption rotation = DisableLogRotation,
                                              const MaxSizeBytes &sizeInBytesToRotateAfter = MaxSizeBytes(0),
                                              const MaxOldLogCount &oldLogsToKeep = MaxOldLogCount(0));
};

} // namespace QsLogging
