// startbench [RUNS]: the time from starting the program to its window being
// shown, with an empty database and with 10 000 and 100 000 tasks (the store
// benchmark's generator), the best of RUNS starts each (5 by default). Needs
// an X display (xvfb-run works); each size gets a home folder of its own.

#include "benchdatagenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace {

// Windows of other clients come and go between a listing and a look at them:
// such a failed request is not an error here.
int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

qint64 windowPid(Display *display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            != Success
        || !data)
        return -1;
    const qint64 pid = count == 1 ? qint64(*reinterpret_cast<unsigned long *>(data)) : -1;
    XFree(data);
    return pid;
}

// True once a viewable top-level window of the process exists: Qt maps the
// window when its first frame is ready to be drawn.
bool windowShown(Display *display, qint64 pid)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    bool shown = false;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        shown = windowPid(display, children[i]) == pid && XGetWindowAttributes(display, children[i], &attributes)
                && attributes.map_state == IsViewable;
    }
    if (children)
        XFree(children);
    return shown;
}

// A home folder whose data folder holds the database with that many tasks.
bool prepareHome(const QString &home, int tasks)
{
    const QString data = home + QStringLiteral("/.local/share/Brenik/Zelvora");
    if (!QDir().mkpath(data) || !QDir().mkpath(home + QStringLiteral("/runtime")))
        return false;
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner);
    const QString path = data + QStringLiteral("/zelvo_data.db");
    if (!QFile::copy(QStringLiteral(ZELVORA_TEMPLATE_DB), path)
        || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (tasks == 0)
        return true;
    BenchDataGenerator::Shape shape;
    shape.tasks = tasks;
    return BenchDataGenerator(shape, QDate::currentDate()).fill(path);
}

// Milliseconds to the shown window, or -1.
double startOnce(Display *display, const QString &home)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    program.start(QStringLiteral(ZELVORA_PROGRAM), QStringList());
    if (!program.waitForStarted())
        return -1;
    double result = -1;
    while (timer.elapsed() < 120000 && program.state() == QProcess::Running) {
        if (windowShown(display, program.processId())) {
            result = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    program.kill();
    program.waitForFinished();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startbench needs an X display (try xvfb-run)\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    const int sizes[] = {0, 10000, 100000};
    double best[3] = {-1, -1, -1};
    for (int s = 0; s < 3; ++s) {
        QTemporaryDir home;
        if (!home.isValid() || !prepareHome(home.path(), sizes[s])) {
            std::fprintf(stderr, "cannot prepare %d tasks\n", sizes[s]);
            return 1;
        }
        // The first start writes the settings and the log: not counted.
        startOnce(display, home.path());
        for (int i = 0; i < runs; ++i) {
            const double ms = startOnce(display, home.path());
            if (ms >= 0 && (best[s] < 0 || ms < best[s]))
                best[s] = ms;
        }
    }
    XCloseDisplay(display);
    std::printf("%-22s %12s %12s %12s\n", "start to window", "empty", "10 000", "100 000");
    std::printf("%-22s %12.1f %12.1f %12.1f\n", "best of runs, ms", best[0], best[1], best[2]);
    if (best[0] > 0)
        std::printf("%-22s %12s %11.2fx %11.2fx   (targets 1.2x, 2x)\n", "ratio to empty", "1.00x", best[1] / best[0],
                    best[2] / best[0]);
    return 0;
}
