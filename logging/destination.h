#pragma once

#include "level.h"
#include "logging_export.h"

#include <QString>

#include <memory>

namespace QsLogging {

// Where finished log lines go.
class LOGGING_EXPORT Destination
{
public:
    virtual ~Destination() = default;
    virtual void write(const QString &line, Level level) = 0;
};

using DestinationPtr = std::shared_ptr<Destination>;

} // namespace QsLogging
