#pragma once

#include "destination.h"

#include <memory>

namespace QsLogging {

class FileDestinationPrivate;

// Appends lines to a file; with rotation on, the file starts again once it
// would grow past the size limit, keeping the given number of older files.
// Lines are written out when the program's event loop next runs (errors and
// worse at once).
class LOGGING_EXPORT FileDestination : public Destination
{
public:
    FileDestination(const QString &filePath, bool rotate, qint64 maxSizeBytes, int maxOldLogCount);
    ~FileDestination() override;

    bool isValid() const;
    void write(const QString &line, Level level) override;

private:
    std::shared_ptr<FileDestinationPrivate> d;
};

} // namespace QsLogging
