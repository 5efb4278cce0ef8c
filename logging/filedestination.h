#pragma once

#include "destination.h"

#include <memory>

namespace QsLogging {

class FileDestinationPrivate;

// Appends lines to a file; with rotation on, the file starts again once it
// would grow past the size limit, keeping the given number of older files.
class LOGGING_EXPORT FileDestination : public Destination
{
public:
    FileDestination(const QString &filePath, bool rotate, qint64 maxSizeBytes, int maxOldLogCount);
    ~FileDestination() override;

    bool isValid() const;
    void write(const QString &line, Level level) override;

private:
    std::unique_ptr<FileDestinationPrivate> d;
};

} // namespace QsLogging
