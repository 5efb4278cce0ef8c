#include "quitsignals.h"

#include "logger.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::array<int, 3> QuitSignalNumbers{SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, for the handler; -1 while no object listens.
volatile sig_atomic_t writeEnd = -1;

void onQuitSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = writeEnd;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // Nothing else may be done here; a full pipe already holds a request.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    // A second signal ends the program where it stands.
    std::signal(signalNumber, SIG_DFL);
    errno = savedErrno;
}

} // namespace

class QuitSignalsPrivate
{
public:
    std::array<int, 2> pipe{-1, -1};
    QSocketNotifier *notifier = nullptr;
    std::vector<int> watched;
    bool active = false;
};

QuitSignals::QuitSignals(QObject *parent) : QObject(parent), d(std::make_unique<QuitSignalsPrivate>())
{
    if (::pipe2(d->pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        QLOG_WARN() << "Unable to watch for quit signals: no pipe";
        return;
    }
    d->notifier = new QSocketNotifier(d->pipe[0], QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        while (::read(d->pipe[0], &number, 1) == 1) {
            QLOG_INFO() << "Quit requested by signal" << int(number);
            Q_EMIT quitRequested(int(number));
        }
    });
    writeEnd = d->pipe[1];
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on.
    action.sa_flags = SA_RESTART;
    d->active = true;
    for (const int number : QuitSignalNumbers) {
        // A signal the program was started with ignored (nohup) stays so.
        struct sigaction previous = {};
        if (::sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(number, &action, nullptr) != 0) {
            QLOG_WARN() << "Unable to watch for the quit signal" << number;
            d->active = false;
            continue;
        }
        d->watched.push_back(number);
    }
}

QuitSignals::~QuitSignals()
{
    for (const int number : d->watched)
        std::signal(number, SIG_DFL);
    writeEnd = -1;
    for (const int fd : d->pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool QuitSignals::isActive() const
{
    return d->active;
}
