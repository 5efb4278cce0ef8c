/*
 * Builds a file destination from the factory's options: the rotation enum becomes a bool and the
 * size and count are unwrapped. Instead of a destination whose file could not be opened, it
 * returns a null pointer.
 */
#include "destinationfactory.h"

#include "filedestination.h"

namespace QsLogging {

DestinationPtr DestinationFactory::MakeFileDestination(const QString &filePath, LogRotationOption rotation,
                                                       const MaxSizeBytes &sizeInBytesToRotateAfter,
                                                       const MaxOldLogCount &oldLogsToKeep)
{
    auto destination = std::make_shared<FileDestination>(filePath, rotation == EnableLogRotation,
                                                         sizeInBytesToRotateAfter.size, oldLogsToKeep.count);
    if (!destination->isValid())
        return {};
    return destination;
}

} // namespace QsLogging
