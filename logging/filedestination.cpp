#include "filedestination.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <memory>

namespace QsLogging {

class FileDestinationPrivate : public std::enable_shared_from_this<FileDestinationPrivate>
{
public:
    // Lines are buffered and reach the file in one write when the program
    // returns to its event loop (at once without one), and at once for an
    // error or worse: a line costs a copy into the buffer, and a crash report
    // is on disk before the crash.
    void scheduleFlush()
    {
        if (flushPending.exchange(true))
            return;
        QCoreApplication *application = QCoreApplication::instance();
        if (!application) {
            flushPending = false;
            logger->flush();
            return;
        }
        const std::weak_ptr<FileDestinationPrivate> self = weak_from_this();
        QMetaObject::invokeMethod(
            application,
            [self] {
                if (const auto alive = self.lock()) {
                    alive->flushPending = false;
                    alive->logger->flush();
                }
            },
            Qt::QueuedConnection);
    }

    std::unique_ptr<spdlog::logger> logger;
    std::atomic<bool> flushPending{false};
};

FileDestination::FileDestination(const QString &filePath, bool rotate, qint64 maxSizeBytes, int maxOldLogCount)
    : d(std::make_shared<FileDestinationPrivate>())
{
    const std::string path = QFile::encodeName(filePath).toStdString();
    try {
        spdlog::sink_ptr sink;
        if (rotate) {
            sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path,
                                                                          static_cast<std::size_t>(
                                                                              qMax<qint64>(1, maxSizeBytes)),
                                                                          static_cast<std::size_t>(
                                                                              qMax(0, maxOldLogCount)));
        } else {
            sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path);
        }
        d->logger = std::make_unique<spdlog::logger>("zelvora", std::move(sink));
        d->logger->set_pattern("%v");
        d->logger->set_level(spdlog::level::trace);
    } catch (const spdlog::spdlog_ex &e) {
        // The logger has nowhere else to report this.
        std::fprintf(stderr, "Unable to open the log file %s: %s\n", path.c_str(), e.what());
    }
}

FileDestination::~FileDestination() = default;

bool FileDestination::isValid() const
{
    return d->logger != nullptr;
}

void FileDestination::write(const QString &line, Level level)
{
    if (!d->logger)
        return;
    const QByteArray utf8 = line.toUtf8();
    d->logger->info(spdlog::string_view_t(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (level >= ErrorLevel)
        d->logger->flush();
    else
        d->scheduleFlush();
}

} // namespace QsLogging
