// startbench [RUNS] [SIZES...]: the time from starting the program to the
// first frame that shows the daily plan with its rows, and the program's
// resident memory once it is idle, with an empty database and with 10 000 and
// 100 000 tasks (the store benchmark's generator); beside it Taskwarrior's
// `task due.before:tomorrow list` on the same tasks. Needs an X display
// (xvfb-run works) and Taskwarrior (bench/setup installs it); each size gets a
// home folder of its own that has seen the welcome window.
// startbench --leave [RUNS]: leaving a big project for the daily plan (see
// leaveBigProject below).
// startbench --quit [RUNS]: Ctrl+Q to the process's end, and the hand-over of
// a second start (see quitAndHandOver below).
// startbench --rounds [RUNS] [SIZES...]: the plain window, the empty start and
// each size in alternated rounds (see alternatedRounds below).
// startbench --days [RUNS] [SIZES...], --search [RUNS] [SIZES...]: a click on
// another day of the calendar, and the search list after typing, each to the
// painted list (see switchDays and searchTexts below).
// startbench --use [MINUTES]: the resident memory after scripted use against
// that after the start (see scriptedUse below).
// STARTBENCH_FRAMES=FOLDER keeps every look that changed while the window
// settled after a click or a key (see Program::saveLook).

#include "benchdatagenerator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A start given up after this long; STARTBENCH_TIMEOUT_MS gives a profiler
// (callgrind runs a start 50 times slower) longer.
qint64 runTimeoutMs()
{
    bool ok = false;
    const qint64 given = qEnvironmentVariableIntValue("STARTBENCH_TIMEOUT_MS", &ok);
    return ok && given > 0 ? given : 60000;
}
// The window counts as settled once it has not changed for this long.
constexpr qint64 SettledAfterMs = 2000;

double milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Figures
{
    std::vector<double> values;

    void add(double value)
    {
        if (value >= 0)
            values.push_back(value);
    }
    bool empty() const { return values.empty(); }
    double at(double quantile) const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(static_cast<size_t>(quantile * static_cast<double>(sorted.size() - 1) + 0.5));
    }
    double min() const { return at(0); }
    double median() const { return at(0.5); }
    double max() const { return at(1); }
};

// Windows of other clients come and go between a listing and a look at them:
// such a failed request is not an error here.
int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0;
}

// The display every mode looks at and clicks in; null (said on stderr) without one.
Display *openDisplay()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startbench needs an X display (try xvfb-run)\n");
        return nullptr;
    }
    XSetErrorHandler(ignoreXErrors);
    return display;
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

qint64 parentPid(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : -1;
}

// The viewable top-level window of the process or of its child (the program
// under a profiler), or 0.
Window shownWindow(Display *display, qint64 pid)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    Window shown = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        const qint64 owner = windowPid(display, children[i]);
        if (owner > 0 && (owner == pid || parentPid(owner) == pid)
            && XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            shown = children[i];
    }
    if (children)
        XFree(children);
    return shown;
}

// Reads windows through shared memory (MIT-SHM): the display server copies
// the pixels into a segment both see instead of sending them down the socket.
// The bench looks at the window every few milliseconds while the program
// starts, and every look takes processor time the program could have used.
class WindowGrabber
{
public:
    explicit WindowGrabber(Display *display) : m_display(display), m_shared(XShmQueryExtension(display)) {}
    ~WindowGrabber() { release(); }
    WindowGrabber(const WindowGrabber &) = delete;
    WindowGrabber &operator=(const WindowGrabber &) = delete;

    // The window's pixels as the display shows them; empty when it cannot be read.
    QByteArray pixels(Window window)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
            return {};
        XImage *image = nullptr;
        if (m_shared && prepare(attributes)) {
            if (XShmGetImage(m_display, window, m_image, 0, 0, AllPlanes))
                image = m_image;
        } else {
            image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        }
        if (!image)
            return {};
        QByteArray pixels;
        if (image->bits_per_pixel == 32) {
            pixels.reserve(8 + image->bytes_per_line * image->height);
            pixels.append(reinterpret_cast<const char *>(&attributes.width), sizeof(int));
            pixels.append(reinterpret_cast<const char *>(&attributes.height), sizeof(int));
            pixels.append(image->data, image->bytes_per_line * image->height);
            // Only the colours: what a 24-bit visual leaves in the fourth byte is not defined.
            const auto mask = static_cast<quint32>(image->red_mask | image->green_mask | image->blue_mask);
            auto *pixel = reinterpret_cast<quint32 *>(pixels.data() + 8);
            for (int i = 0, n = (pixels.size() - 8) / 4; i < n; ++i)
                pixel[i] &= mask;
        }
        if (image != m_image)
            XDestroyImage(image);
        return pixels;
    }

private:
    bool prepare(const XWindowAttributes &attributes)
    {
        if (m_image && m_image->width == attributes.width && m_image->height == attributes.height)
            return true;
        release();
        m_image = XShmCreateImage(m_display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                  nullptr, &m_segment, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height));
        if (!m_image)
            return false;
        m_segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m_image->bytes_per_line * m_image->height),
                                 IPC_CREAT | 0600);
        m_segment.shmaddr = m_image->data = static_cast<char *>(shmat(m_segment.shmid, nullptr, 0));
        m_segment.readOnly = False;
        const bool attached = m_segment.shmaddr != reinterpret_cast<char *>(-1) && XShmAttach(m_display, &m_segment);
        XSync(m_display, False);
        // Gone once both sides detach.
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        if (!attached) {
            release();
            m_shared = false;
        }
        return attached;
    }

    void release()
    {
        if (!m_image)
            return;
        XShmDetach(m_display, &m_segment);
        XSync(m_display, False);
        if (m_segment.shmaddr && m_segment.shmaddr != reinterpret_cast<char *>(-1))
            shmdt(m_segment.shmaddr);
        m_image->data = nullptr;
        XDestroyImage(m_image);
        m_image = nullptr;
    }

    Display *m_display;
    bool m_shared;
    XImage *m_image = nullptr;
    XShmSegmentInfo m_segment{};
};

// Where two window images differ, for a start that never matched.
void reportDifference(const QByteArray &expected, const QByteArray &seen)
{
    if (expected.size() != seen.size() || expected.size() < 8) {
        std::fprintf(stderr, "  the window's size differs from the settled one\n");
        return;
    }
    int width = 0;
    int height = 0;
    std::memcpy(&width, expected.constData(), sizeof(int));
    std::memcpy(&height, expected.constData() + sizeof(int), sizeof(int));
    const int stride = (expected.size() - 8) / height;
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int at = 8 + y * stride + x * 4;
            if (std::memcmp(expected.constData() + at, seen.constData() + at, 4) != 0) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    std::fprintf(stderr, "  the last look differed from the settled window in x %d-%d, y %d-%d of %dx%d\n", left, right,
                 top, bottom, width, height);
}

// Whether two window images show the same: the software rasteriser does not
// draw anti-aliased text edges the same way twice, so a pixel counts as
// changed only past a small difference, and an image as changed only past a
// few such pixels (a line of text changes hundreds).
bool samePicture(const QByteArray &left, const QByteArray &right)
{
    if (left.size() != right.size() || left.isEmpty())
        return false;
    constexpr int ChannelTolerance = 24;
    constexpr int ChangedPixelsAllowed = 40;
    int changed = 0;
    const auto *a = reinterpret_cast<const uchar *>(left.constData());
    const auto *b = reinterpret_cast<const uchar *>(right.constData());
    // The first 8 bytes hold the size.
    for (int i = 8; i + 3 < left.size(); i += 4) {
        if (std::memcmp(a + i, b + i, 4) == 0)
            continue;
        if (std::abs(a[i] - b[i]) > ChannelTolerance || std::abs(a[i + 1] - b[i + 1]) > ChannelTolerance
            || std::abs(a[i + 2] - b[i + 2]) > ChannelTolerance) {
            if (++changed > ChangedPixelsAllowed)
                return false;
        }
    }
    return true;
}

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

QString dataFolder(const QString &home)
{
    return home + QStringLiteral("/.local/share/Brenik/Zelvora");
}

// A home folder whose data folder holds the database with that many tasks,
// and whose settings say the welcome window has been seen.
bool prepareHome(const QString &home, int tasks)
{
    const QString data = dataFolder(home);
    if (!QDir().mkpath(data) || !QDir().mkpath(home + QStringLiteral("/runtime")))
        return false;
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = data + QStringLiteral("/zelvo_data.db");
    if (!QFile::copy(QStringLiteral(ZELVORA_TEMPLATE_DB), path)
        || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    QFile settings(data + QStringLiteral("/settings.ini"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[General]\nshow_welcome_screen=false\n") < 0)
        return false;
    settings.close();
    if (tasks == 0)
        return true;
    BenchDataGenerator::Shape shape;
    shape.tasks = tasks;
    return BenchDataGenerator(shape, QDate::currentDate()).fill(path);
}

// --- the program ------------------------------------------------------------

struct Start
{
    double paintedMs = -1;
    qint64 idleKiB = -1;
};

void savePicture(const QByteArray &pixels, const QString &path);

class Program
{
public:
    // program, when given, starts in the program's place (the plain window).
    Program(Display *display, const QString &home, const QString &program = QString())
        : m_display(display), m_grabber(display), m_program(program)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    ~Program()
    {
        // Under a profiler the program ends first, so that the profiler
        // writes its data (valgrind runs it in its own process).
        const qint64 owner = m_window ? windowPid(m_display, m_window) : -1;
        if (owner > 0 && (owner != m_process.processId() || qEnvironmentVariableIsSet("STARTBENCH_PROGRAM_WRAPPER"))) {
            ::kill(static_cast<pid_t>(owner), SIGTERM);
            m_process.waitForFinished(30000);
        }
        m_process.kill();
        m_process.waitForFinished();
    }

    bool start()
    {
        // A profiler for the program, for example
        // STARTBENCH_PROGRAM_WRAPPER="perf record -g -o start.data".
        QStringList command =
            qEnvironmentVariable("STARTBENCH_PROGRAM_WRAPPER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Another program in its place, for example
        // STARTBENCH_PROGRAM=build-bench/bench/toolkitfloor.
        if (!m_program.isEmpty())
            command << m_program;
        else
            command << (qEnvironmentVariableIsEmpty("STARTBENCH_PROGRAM") ? QStringLiteral(ZELVORA_PROGRAM)
                                                                          : qEnvironmentVariable("STARTBENCH_PROGRAM"));
        m_timer.start();
        m_process.start(command.takeFirst(), command);
        return m_process.waitForStarted();
    }

    bool running() const
    {
        return m_process.state() == QProcess::Running
            && m_timer.elapsed() < (m_timeoutMs > 0 ? m_timeoutMs : runTimeoutMs());
    }
    // A run that lasts longer than a start (scripted use) gives its own time-out.
    void setTimeoutMs(qint64 ms) { m_timeoutMs = ms; }
    // A part of the window left out of every look (a text field's blinking
    // cursor would keep the window from ever settling).
    void setMask(const QRect &mask) { m_mask = mask; }

    Window window()
    {
        if (!m_window)
            m_window = shownWindow(m_display, m_process.processId());
        return m_window;
    }

    // Milliseconds from the start to the first look at the window that shows
    // these pixels, or -1. With STARTBENCH_FRAMES, each look on the way is
    // kept (saveLook).
    double timeTo(const QByteArray &pixels)
    {
        // Written once the start is timed: writing takes longer than a frame.
        const bool keepLooks = !qEnvironmentVariableIsEmpty("STARTBENCH_FRAMES");
        std::vector<std::pair<QByteArray, double>> looks;
        const auto saveLooks = [&] {
            for (const auto &look : looks)
                saveLook(look.first, look.second);
        };
        QByteArray last;
        while (running()) {
            if (window()) {
                const QByteArray now = m_grabber.pixels(m_window);
                if (keepLooks && !now.isEmpty() && now != last)
                    looks.emplace_back(now, milliseconds(m_timer));
                last = now;
                if (samePicture(now, pixels)) {
                    const double ms = milliseconds(m_timer);
                    saveLooks();
                    return ms;
                }
            }
            QThread::msleep(2);
        }
        saveLooks();
        reportDifference(pixels, last);
        return -1;
    }

    // The window's pixels once they have stopped changing; empty on failure.
    QByteArray settledPixels()
    {
        QByteArray last;
        QElapsedTimer unchanged;
        while (running()) {
            if (window()) {
                const QByteArray pixels = m_grabber.pixels(m_window);
                if (!samePicture(pixels, last)) {
                    last = pixels;
                    unchanged.start();
                } else if (unchanged.elapsed() >= SettledAfterMs) {
                    return last;
                }
            }
            QThread::msleep(20);
        }
        return {};
    }

    qint64 residentKiB() const { return ::residentKiB(pid()); }
    qint64 pid() const { return m_window ? windowPid(m_display, m_window) : m_process.processId(); }

    // The window's pixels now, without the mask's.
    QByteArray pixels()
    {
        QByteArray pixels = window() ? m_grabber.pixels(m_window) : QByteArray();
        if (pixels.size() > 8 && !m_mask.isEmpty()) {
            int width = 0;
            int height = 0;
            std::memcpy(&width, pixels.constData(), sizeof(int));
            std::memcpy(&height, pixels.constData() + sizeof(int), sizeof(int));
            const int stride = (pixels.size() - 8) / height;
            const QRect masked = m_mask.intersected(QRect(0, 0, width, height));
            for (int y = masked.top(); y <= masked.bottom(); ++y)
                std::memset(pixels.data() + 8 + y * stride + masked.left() * 4, 0,
                            static_cast<size_t>(masked.width()) * 4);
        }
        return pixels;
    }

    // The window's pixels once they have not changed for SettledAfterMs,
    // whether or not they changed at all; empty on failure.
    QByteArray quietPixels()
    {
        QByteArray last;
        QElapsedTimer unchanged;
        while (running()) {
            const QByteArray now = pixels();
            if (!now.isEmpty() && !samePicture(now, last)) {
                last = now;
                unchanged.start();
            } else if (!now.isEmpty() && unchanged.elapsed() >= SettledAfterMs) {
                return last;
            }
            QThread::msleep(20);
        }
        return {};
    }

    // Each look that differs from the one before, with STARTBENCH_FRAMES
    // naming a folder: numbered in turn, with its milliseconds (a picture
    // that changes again after the first change shows as two files).
    void saveLook(const QByteArray &look, double ms)
    {
        const QString folder = qEnvironmentVariable("STARTBENCH_FRAMES");
        if (!folder.isEmpty())
            savePicture(look,
                        folder
                            + QStringLiteral("/look-%1-%2-%3ms.png")
                                  .arg(m_startNumber, 3, 10, QLatin1Char('0'))
                                  .arg(++m_looksSaved, 4, 10, QLatin1Char('0'))
                                  .arg(ms, 0, 'f', 1));
    }

    // Milliseconds from since to the first look that showed what the window
    // then kept for SettledAfterMs, looking every 2 ms (a window that freezes
    // is waited for, until the start's time-out); -1 when it never moved from
    // before or never settled. settled, when given, receives it.
    double settleTime(const QElapsedTimer &since, const QByteArray &before, QByteArray *settled = nullptr)
    {
        QByteArray last = before;
        double changedAt = -1;
        QElapsedTimer unchanged;
        unchanged.start();
        while (running()) {
            const QByteArray now = pixels();
            if (!now.isEmpty() && !samePicture(now, last)) {
                last = now;
                changedAt = milliseconds(since);
                saveLook(now, changedAt);
                unchanged.start();
            } else if (changedAt >= 0 && unchanged.elapsed() >= SettledAfterMs) {
                if (settled)
                    *settled = last;
                return changedAt;
            }
            QThread::msleep(2);
        }
        return -1;
    }

    // Milliseconds from the start to the process's end, or -1 when it is
    // still running after the start's time-out.
    double timeToEnd()
    {
        const qint64 left = runTimeoutMs() - m_timer.elapsed();
        if (left <= 0 || !m_process.waitForFinished(static_cast<int>(left)))
            return -1;
        return milliseconds(m_timer);
    }

    // Ctrl+Q as the keyboard gives it to the window, which gets the focus
    // first (no window manager gives it); then the milliseconds from the key
    // to the process's end, or -1.
    double quitByKeys()
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        const KeyCode control = XKeysymToKeycode(m_display, XStringToKeysym("Control_L"));
        const KeyCode q = XKeysymToKeycode(m_display, XStringToKeysym("q"));
        QElapsedTimer since;
        since.start();
        XTestFakeKeyEvent(m_display, control, True, CurrentTime);
        XTestFakeKeyEvent(m_display, q, True, CurrentTime);
        XTestFakeKeyEvent(m_display, q, False, CurrentTime);
        XTestFakeKeyEvent(m_display, control, False, CurrentTime);
        XFlush(m_display);
        if (!m_process.waitForFinished(static_cast<int>(runTimeoutMs())))
            return -1;
        return milliseconds(since);
    }

    // A left click at a point of the window, as the pointer makes it.
    void click(QPoint at)
    {
        Window child = 0;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), at.x(), at.y(), &x, &y, &child);
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

    // A key as the keyboard sends it (an X keysym name: "a", "space",
    // "BackSpace", "Escape"), with Control held when asked.
    void key(const char *name, bool control = false)
    {
        const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(name));
        const KeyCode controlCode = XKeysymToKeycode(m_display, XK_Control_L);
        if (control)
            XTestFakeKeyEvent(m_display, controlCode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (control)
            XTestFakeKeyEvent(m_display, controlCode, False, CurrentTime);
        XFlush(m_display);
    }

    // Lower-case letters, digits and blanks typed one by one, gap ms apart.
    void type(const QString &text, int gap)
    {
        for (const QChar c : text) {
            const QByteArray name = c == QLatin1Char(' ') ? QByteArray("space") : QString(c).toLatin1();
            key(name.constData());
            if (gap > 0)
                QThread::msleep(static_cast<unsigned long>(gap));
        }
    }

private:
    Display *m_display;
    WindowGrabber m_grabber;
    QString m_program;
    QProcess m_process;
    QElapsedTimer m_timer;
    Window m_window = 0;
    qint64 m_timeoutMs = 0;
    QRect m_mask;
    int m_looksSaved = 0;
    // Which start of the bench this is, in the looks' names.
    int m_startNumber = ++s_starts;
    static inline int s_starts = 0;
};

// --- Taskwarrior ---------------------------------------------------------------

// Taskwarrior's text form of a value: quotes and brackets are escaped.
QString taskValue(const QString &text)
{
    QString value = text;
    value.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    value.replace(QLatin1Char('"'), QLatin1String("&dquot;"));
    value.replace(QLatin1Char('['), QLatin1String("&open;"));
    value.replace(QLatin1Char(']'), QLatin1String("&close;"));
    return value;
}

// The generated tasks in Taskwarrior's data files: open tasks pending,
// completed ones completed, the due date as due, the start as scheduled, the
// project by name. Repeating tasks are written as plain tasks with their due
// date (Taskwarrior would otherwise add their occurrences to its files).
bool writeTaskwarriorData(const QString &databasePath, const QString &folder)
{
    bool written = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_taskwarrior"));
        db.setDatabaseName(databasePath);
        QFile pending(folder + QStringLiteral("/pending.data"));
        QFile completed(folder + QStringLiteral("/completed.data"));
        QSqlQuery rows(db);
        if (db.open() && pending.open(QIODevice::WriteOnly) && completed.open(QIODevice::WriteOnly)
            && rows.exec(QStringLiteral("SELECT task.id, task.name, task.start, task.due, task.timestamp, task.state, "
                                        "project.name FROM task LEFT JOIN project ON project.id = task.parent "
                                        "WHERE task.state = 0 OR task.state = 2 ORDER BY task.rowid"))) {
            QTextStream pendingOut(&pending);
            QTextStream completedOut(&completed);
            while (rows.next()) {
                const bool done = rows.value(5).toInt() == 2;
                const QString entry = rows.value(4).toString();
                QStringList fields;
                fields << QStringLiteral("description:\"%1\"").arg(taskValue(rows.value(1).toString()));
                if (rows.value(3).toLongLong() > 0)
                    fields << QStringLiteral("due:\"%1\"").arg(rows.value(3).toLongLong());
                if (done)
                    fields << QStringLiteral("end:\"%1\"").arg(entry);
                fields << QStringLiteral("entry:\"%1\"").arg(entry) << QStringLiteral("modified:\"%1\"").arg(entry);
                if (!rows.value(6).toString().isEmpty())
                    fields << QStringLiteral("project:\"%1\"").arg(taskValue(rows.value(6).toString()));
                if (rows.value(2).toLongLong() > 0)
                    fields << QStringLiteral("scheduled:\"%1\"").arg(rows.value(2).toLongLong());
                fields << QStringLiteral("status:\"%1\"")
                              .arg(done ? QStringLiteral("completed") : QStringLiteral("pending"))
                       << QStringLiteral("uuid:\"%1\"").arg(rows.value(0).toString());
                (done ? completedOut : pendingOut) << '[' << fields.join(QLatin1Char(' ')) << "]\n";
            }
            written = pendingOut.status() == QTextStream::Ok && completedOut.status() == QTextStream::Ok;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_taskwarrior"));
    QFile rc(folder + QStringLiteral("/taskrc"));
    written = written && rc.open(QIODevice::WriteOnly)
        && rc.write(QStringLiteral("data.location=%1\nconfirmation=off\nnews.version=2.6.0\n").arg(folder).toUtf8())
            > 0;
    return written;
}

// Milliseconds of one `task due.before:tomorrow list`, process start
// included, or -1; rows, when given, the number of tasks it listed.
double taskwarriorOnce(const QString &folder, int *rows = nullptr)
{
    QProcess task;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TASKRC"), folder + QStringLiteral("/taskrc"));
    environment.insert(QStringLiteral("TASKDATA"), folder);
    task.setProcessEnvironment(environment);
    if (!rows)
        task.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    task.start(QStringLiteral("task"), {QStringLiteral("due.before:tomorrow"), QStringLiteral("list")});
    if (!task.waitForFinished(60000) || task.exitStatus() != QProcess::NormalExit)
        return -1;
    const double ms = milliseconds(timer);
    if (rows) {
        const QRegularExpression footer(QStringLiteral("^(\\d+) tasks?$"), QRegularExpression::MultilineOption);
        const auto match = footer.match(QString::fromUtf8(task.readAllStandardOutput()));
        *rows = match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    return ms;
}

QString describe(const Figures &figures, const char *unit)
{
    if (figures.empty())
        return QStringLiteral("failed");
    return QStringLiteral("%1 / %2 / %3 %4")
        .arg(figures.min(), 0, 'f', 1)
        .arg(figures.median(), 0, 'f', 1)
        .arg(figures.max(), 0, 'f', 1)
        .arg(QLatin1String(unit));
}

// The settled window taken again, by a start not counted, after a start that
// never showed it. The picture can go stale between starts: the bench's tasks
// fall due on the hour, and as an hour passes the side panel's counts change.
bool retakeSettled(Display *display, const QString &home, const QString &program, QByteArray &settled)
{
    Program again(display, home, program);
    const QByteArray taken = again.start() ? again.settledPixels() : QByteArray();
    if (taken.isEmpty())
        return false;
    settled = taken;
    std::fprintf(stderr, "  the settled window taken again\n");
    return true;
}

struct SizeFigures
{
    int tasks = 0;
    Figures painted;
    Figures idleMiB;
    Figures taskwarrior;
    int taskwarriorRows = 0;
};

bool measureSize(Display *display, int tasks, int runs, SizeFigures &figures)
{
    figures.tasks = tasks;
    QTemporaryDir home;
    if (!home.isValid() || !prepareHome(home.path(), tasks)) {
        std::fprintf(stderr, "cannot prepare %d tasks\n", tasks);
        return false;
    }

    // The first start writes the settings, the log and the documents' cache:
    // not counted. The second gives the settled window every counted start
    // must reach.
    QByteArray settled;
    for (int i = 0; i < 2; ++i) {
        Program program(display, home.path());
        if (!program.start() || (settled = program.settledPixels()).isEmpty()) {
            std::fprintf(stderr, "the program did not show a settled window (%d tasks)\n", tasks);
            return false;
        }
    }
    for (int i = 0; i < runs; ++i) {
        Program program(display, home.path());
        if (!program.start())
            continue;
        const double ms = program.timeTo(settled);
        figures.painted.add(ms);
        if (ms < 0) {
            std::fprintf(stderr, "a start never showed the settled window (%d tasks)\n", tasks);
            retakeSettled(display, home.path(), QString(), settled);
            continue;
        }
        // Idle: nothing has moved on screen for a while.
        if (!program.settledPixels().isEmpty())
            figures.idleMiB.add(static_cast<double>(program.residentKiB()) / 1024.0);
    }

    const QString taskData = home.path() + QStringLiteral("/taskwarrior");
    if (tasks > 0 && QDir().mkpath(taskData)
        && writeTaskwarriorData(dataFolder(home.path()) + QStringLiteral("/zelvo_data.db"), taskData)) {
        // The first run may tidy the files: not counted.
        taskwarriorOnce(taskData, &figures.taskwarriorRows);
        for (int i = 0; i < runs; ++i)
            figures.taskwarrior.add(taskwarriorOnce(taskData));
        if (figures.taskwarrior.empty())
            std::fprintf(stderr, "Taskwarrior did not run (bench/setup installs it)\n");
    }
    return true;
}

// --- leaving a big project -----------------------------------------------------

// The processor time the process has used, user and system, in milliseconds.
double processorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After "pid (name) ": state is the first field, utime the 12th, stime the 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1000.0 / ticks;
}

// Saves a window picture as PNG (to find the places the bench clicks).
void savePicture(const QByteArray &pixels, const QString &path)
{
    if (pixels.size() < 8)
        return;
    int width = 0;
    int height = 0;
    std::memcpy(&width, pixels.constData(), sizeof(int));
    std::memcpy(&height, pixels.constData() + sizeof(int), sizeof(int));
    const int stride = (pixels.size() - 8) / height;
    QImage(reinterpret_cast<const uchar *>(pixels.constData() + 8), width, height, stride, QImage::Format_RGB32)
        .save(path);
}

constexpr int BigProjectTasks = 3500;

// The generator's 10 000 tasks, with BigProjectTasks of the open ones moved
// into one project, alone in a folder of the root named to stand first in
// the tree; the projects' tip already seen.
bool prepareBigProject(const QString &home)
{
    if (!prepareHome(home, 10000))
        return false;
    QFile settings(dataFolder(home) + QStringLiteral("/settings.ini"));
    if (!settings.open(QIODevice::Append) || settings.write("show_projects_tip=false\n") < 0)
        return false;
    settings.close();
    bool moved = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_big_project"));
        db.setDatabaseName(dataFolder(home) + QStringLiteral("/zelvo_data.db"));
        const QString folderId = QStringLiteral("0b16b16b-0000-4000-8000-00000000f01d");
        const QString projectId = QStringLiteral("0b16b16b-0000-4000-8000-000000003500");
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QSqlQuery query(db);
        const QString insert = QStringLiteral("INSERT INTO project (id, name, parent, memo, state, timestamp, synced, "
                                              "local, context, folder, start, due) "
                                              "VALUES (?, ?, ?, '', 0, ?, 1, 0, '', ?, '', '')");
        const auto run = [&query](const QString &statement, const QVariantList &values) {
            if (!query.prepare(statement))
                return false;
            for (const QVariant &value : values)
                query.addBindValue(value);
            return query.exec();
        };
        moved = db.open() && db.transaction()
            && run(insert, {folderId, QStringLiteral("A big folder"), QString(), now, 1})
            && run(insert, {projectId, QStringLiteral("A big project"), folderId, now, 0})
            && run(QStringLiteral("UPDATE task SET parent = ? WHERE rowid IN "
                                  "(SELECT rowid FROM task WHERE state = 0 LIMIT ?)"),
                   {projectId, BigProjectTasks})
            && query.numRowsAffected() == BigProjectTasks && db.commit();
        if (!moved)
            std::fprintf(stderr, "cannot write the big project: %s\n", qPrintable(query.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_big_project"));
    return moved;
}

// A place of the window from the environment ("x,y"), or the default.
QPoint placeFromEnvironment(const char *name, QPoint fallback)
{
    const QStringList parts = qEnvironmentVariable(name).split(QLatin1Char(','));
    return parts.size() == 2 ? QPoint(parts.at(0).toInt(), parts.at(1).toInt()) : fallback;
}

struct LeaveFigures
{
    Figures paintedMs;
    Figures processorMs;
    Figures keptMiB;

    void add(double ms, double processor, double kept)
    {
        paintedMs.add(ms);
        processorMs.add(processor);
        keptMiB.values.push_back(kept);
    }
};

// One start: the Projects section, the big project's folder in its tree
// (unfolded, its list of one project shown), then the Daily Plan as the
// reference; the Projects section again, the big project, then the Daily
// Plan. For each click on the Daily Plan: the time from the click to the
// window's settled picture (the painted list), the processor time the program
// used meanwhile (the 2 s that tell the window has settled included), and the
// resident memory it kept (after against before the click, both settled).
bool leaveOnce(Display *display, const QString &home, LeaveFigures &fromFolder, LeaveFigures &fromProject, int run)
{
    const QPoint projects = placeFromEnvironment("STARTBENCH_PROJECTS_AT", QPoint(45, 235));
    const QPoint folderArrow = placeFromEnvironment("STARTBENCH_BIG_FOLDER_ARROW_AT", QPoint(112, 89));
    const QPoint folder = placeFromEnvironment("STARTBENCH_BIG_FOLDER_AT", QPoint(220, 89));
    const QPoint bigProject = placeFromEnvironment("STARTBENCH_BIG_PROJECT_AT", QPoint(220, 125));
    const QPoint dailyPlan = placeFromEnvironment("STARTBENCH_DAILY_PLAN_AT", QPoint(45, 150));
    const QString shots = qEnvironmentVariable("STARTBENCH_SHOTS");
    Program program(display, home);
    QByteArray picture = program.start() ? program.settledPixels() : QByteArray();
    if (picture.isEmpty())
        return false;
    if (!shots.isEmpty())
        savePicture(picture, shots + QStringLiteral("/1-daily-plan.png"));
    const struct
    {
        QPoint at;
        const char *name;
        LeaveFigures *figures;
    } steps[] = {{projects, "2-projects", nullptr},
                 {folderArrow, "3-folder-unfolded", nullptr},
                 {folder, "4-folder", nullptr},
                 {dailyPlan, "5-daily-plan-from-folder", &fromFolder},
                 {projects, "6-projects-again", nullptr},
                 {bigProject, "7-big-project", nullptr},
                 {dailyPlan, "8-daily-plan-from-big-project", &fromProject}};
    for (const auto &step : steps) {
        const qint64 rssBefore = program.residentKiB();
        const double processorBefore = processorMs(program.pid());
        QElapsedTimer since;
        since.start();
        program.click(step.at);
        const double ms = program.settleTime(since, picture, &picture);
        if (!shots.isEmpty())
            savePicture(picture, shots + QStringLiteral("/%1.png").arg(QLatin1String(step.name)));
        if (ms < 0) {
            std::fprintf(stderr, "run %d: %s: the window did not change, or never settled\n", run, step.name);
            return false;
        }
        if (!step.figures)
            continue;
        const double processor = processorMs(program.pid()) - processorBefore;
        const double keptMiB = static_cast<double>(program.residentKiB() - rssBefore) / 1024.0;
        std::printf("run %d: %s: click to painted list %.1f ms, processor %.0f ms, memory kept %.1f MiB "
                    "(resident %.1f MiB before)\n",
                    run, step.name, ms, processor, keptMiB, static_cast<double>(rssBefore) / 1024.0);
        std::fflush(stdout);
        step.figures->add(ms, processor, keptMiB);
    }
    return true;
}

void printLeaveFigures(const char *title, const LeaveFigures &figures)
{
    std::printf("%s\n  click to painted daily plan %s\n  processor time of the program %s\n  resident memory kept %s\n",
                title, qPrintable(describe(figures.paintedMs, "ms")), qPrintable(describe(figures.processorMs, "ms")),
                qPrintable(describe(figures.keptMiB, "MiB")));
}

int leaveBigProject(int runs)
{
    QTemporaryDir home;
    if (!home.isValid() || !prepareBigProject(home.path())) {
        std::fprintf(stderr, "cannot prepare the big project\n");
        return 1;
    }
    Display *display = openDisplay();
    if (!display)
        return 1;
    LeaveFigures fromFolder;
    LeaveFigures fromProject;
    // The first start writes the settings, the log and the documents' cache: not counted.
    LeaveFigures uncounted;
    bool ran = leaveOnce(display, home.path(), uncounted, uncounted, 0);
    for (int i = 1; i <= runs && ran; ++i)
        ran = leaveOnce(display, home.path(), fromFolder, fromProject, i);
    XCloseDisplay(display);
    if (!ran)
        return 1;
    std::printf("10 000 tasks; %d counted runs, min / median / max\n", runs);
    printLeaveFigures("leaving a folder's list of one project (the reference):", fromFolder);
    printLeaveFigures(qPrintable(QStringLiteral("leaving a project of %1 open tasks:").arg(BigProjectTasks)),
                      fromProject);
    if (!fromFolder.paintedMs.empty() && !fromProject.paintedMs.empty())
        std::printf("big project to reference (medians): painted %.2fx, processor %.2fx\n",
                    fromProject.paintedMs.median() / fromFolder.paintedMs.median(),
                    fromProject.processorMs.median() / fromFolder.processorMs.median());
    std::printf("targets: under 100 ms of work and under 10 MB kept\n");
    return 0;
}

// --- quitting and handing over --------------------------------------------------

// startbench --quit [RUNS]: each counted run starts the program on 10 000
// tasks, waits for its settled window and gives it Ctrl+Q: the time from the
// keys to the process's end. Then, with the program running and settled, a
// second start in the same home (one that finds the first, hands over and
// ends): the time from its start to its end, while the first keeps its window.
int quitAndHandOver(int runs)
{
    QTemporaryDir home;
    if (!home.isValid() || !prepareHome(home.path(), 10000)) {
        std::fprintf(stderr, "cannot prepare 10 000 tasks\n");
        return 1;
    }
    Display *display = openDisplay();
    if (!display)
        return 1;
    Figures quit;
    Figures handOver;
    // Run 0 writes the settings, the log and the documents' cache: not counted.
    for (int run = 0; run <= runs; ++run) {
        Program first(display, home.path());
        if (!first.start() || first.settledPixels().isEmpty()) {
            std::fprintf(stderr, "run %d: the program did not show a settled window\n", run);
            break;
        }
        double handOverMs = -1;
        {
            Program second(display, home.path());
            if (second.start())
                handOverMs = second.timeToEnd();
        }
        if (!first.running()) {
            std::fprintf(stderr, "run %d: the first program ended at the second start\n", run);
            break;
        }
        // The first is still (the hand-over may have raised its window).
        first.settledPixels();
        const double quitMs = first.quitByKeys();
        std::printf("run %d: hand-over of a second start %.1f ms, Ctrl+Q to the process's end %.1f ms%s\n", run,
                    handOverMs, quitMs, run == 0 ? " (not counted)" : "");
        std::fflush(stdout);
        if (run == 0)
            continue;
        handOver.add(handOverMs);
        quit.add(quitMs);
    }
    XCloseDisplay(display);
    std::printf("10 000 tasks; %d counted runs, min / median / max\n", runs);
    std::printf("  quit (Ctrl+Q to the process's end) %s: %.2fx of 300 ms (median)\n", qPrintable(describe(quit, "ms")),
                quit.empty() ? 0.0 : quit.median() / 300.0);
    std::printf("  hand-over (a second start to its end) %s: %.2fx of 300 ms (median)\n",
                qPrintable(describe(handOver, "ms")), handOver.empty() ? 0.0 : handOver.median() / 300.0);
    std::printf("targets: each under 300 ms\n");
    return quit.values.size() == static_cast<size_t>(runs) && handOver.values.size() == static_cast<size_t>(runs) ? 0
                                                                                                                  : 1;
}

// --- alternated rounds -----------------------------------------------------------

// startbench --rounds [RUNS] [SIZES...]: the plain window, the empty start
// and each size started in turn, one of each per round, with Taskwarrior's
// list of the same tasks after each size: the ratios of one round come from
// starts made within a few seconds of each other, whatever the machine's load
// does meanwhile.
int alternatedRounds(int runs, QList<int> sizes)
{
    sizes.removeAll(0);
    struct Entry
    {
        QString name;
        QString program;
        int tasks = 0;
        std::unique_ptr<QTemporaryDir> home;
        QByteArray settled;
        Figures painted;
        Figures taskwarrior;
    };
    std::vector<Entry> entries;
    entries.push_back({QStringLiteral("plain window"), QStringLiteral(ZELVORA_PLAINWINDOW), 0, {}, {}, {}, {}});
    entries.push_back({QStringLiteral("empty"), QString(), 0, {}, {}, {}, {}});
    for (int tasks : qAsConst(sizes))
        entries.push_back({QStringLiteral("%1 tasks").arg(tasks), QString(), tasks, {}, {}, {}, {}});

    Display *display = openDisplay();
    if (!display)
        return 1;
    for (Entry &entry : entries) {
        entry.home = std::make_unique<QTemporaryDir>();
        if (!entry.home->isValid() || !prepareHome(entry.home->path(), entry.tasks)) {
            std::fprintf(stderr, "cannot prepare %s\n", qPrintable(entry.name));
            return 1;
        }
        if (entry.tasks > 0) {
            const QString taskData = entry.home->path() + QStringLiteral("/taskwarrior");
            if (!QDir().mkpath(taskData)
                || !writeTaskwarriorData(dataFolder(entry.home->path()) + QStringLiteral("/zelvo_data.db"), taskData))
                return 1;
            taskwarriorOnce(taskData);
        }
        // As in the sized runs: two uncounted starts, the second giving the settled window.
        for (int i = 0; i < 2; ++i) {
            Program program(display, entry.home->path(), entry.program);
            if (!program.start() || (entry.settled = program.settledPixels()).isEmpty()) {
                std::fprintf(stderr, "%s did not show a settled window\n", qPrintable(entry.name));
                return 1;
            }
        }
    }
    for (int round = 1; round <= runs; ++round) {
        QStringList line;
        for (Entry &entry : entries) {
            double ms = -1;
            for (int attempt = 0; attempt < 2 && ms < 0; ++attempt) {
                {
                    Program program(display, entry.home->path(), entry.program);
                    if (program.start())
                        ms = program.timeTo(entry.settled);
                }
                if (ms < 0 && !retakeSettled(display, entry.home->path(), entry.program, entry.settled))
                    break;
            }
            entry.painted.add(ms);
            line << QStringLiteral("%1 %2 ms").arg(entry.name).arg(ms, 0, 'f', 1);
            if (entry.tasks > 0) {
                const double listed = taskwarriorOnce(entry.home->path() + QStringLiteral("/taskwarrior"));
                entry.taskwarrior.add(listed);
                line << QStringLiteral("Taskwarrior %1 ms (%2x)").arg(listed, 0, 'f', 1).arg(ms / listed, 0, 'f', 2);
            }
        }
        const double plain = entries.at(0).painted.values.empty() ? -1 : entries.at(0).painted.values.back();
        const double empty = entries.at(1).painted.values.empty() ? -1 : entries.at(1).painted.values.back();
        line << QStringLiteral("empty to plain %1x").arg(empty / plain, 0, 'f', 2);
        for (size_t i = 2; i < entries.size(); ++i) {
            if (!entries.at(i).painted.values.empty())
                line << QStringLiteral("%1 to empty %2x")
                            .arg(entries.at(i).name)
                            .arg(entries.at(i).painted.values.back() / empty, 0, 'f', 2);
        }
        std::printf("round %d: %s\n", round, qPrintable(line.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }
    XCloseDisplay(display);

    std::printf("%d rounds; min / median / max\n", runs);
    for (const Entry &entry : entries) {
        std::printf("%14s: painted %s", qPrintable(entry.name), qPrintable(describe(entry.painted, "ms")));
        if (!entry.taskwarrior.empty() && !entry.painted.empty())
            std::printf(", Taskwarrior %s, %.2fx (medians)", qPrintable(describe(entry.taskwarrior, "ms")),
                        entry.painted.median() / entry.taskwarrior.median());
        std::printf("\n");
    }
    const Entry &plain = entries.at(0);
    const Entry &empty = entries.at(1);
    if (!plain.painted.empty() && !empty.painted.empty())
        std::printf("empty start to the plain window: %.2fx (medians)\n",
                    empty.painted.median() / plain.painted.median());
    for (size_t i = 2; i < entries.size(); ++i) {
        if (!entries.at(i).painted.empty() && !empty.painted.empty())
            std::printf("%s to the empty start: %.2fx (medians)\n", qPrintable(entries.at(i).name),
                        entries.at(i).painted.median() / empty.painted.median());
    }
    std::printf("targets: 10 000 tasks at most 1.0x Taskwarrior; the empty start within 1.3x of the plain window; "
                "100 000 tasks within 2x of the empty start\n");
    return 0;
}

// --- a day switch and the search --------------------------------------------

// The calendar's day cells clicked in turn: (column, row) of its grid, days of
// the month shown, spread over the weeks.
constexpr int DayCells[][2] = {{1, 1}, {3, 2}, {5, 3}, {2, 4}, {4, 1}, {6, 2}, {0, 3}, {3, 4}, {5, 1}, {1, 2}};

// The centre of a day cell of the calendar at the daily plan's left.
QPoint dayCell(int i)
{
    const QPoint first = placeFromEnvironment("STARTBENCH_FIRST_DAY_AT", QPoint(109, 176));
    const QPoint cell = placeFromEnvironment("STARTBENCH_DAY_CELL", QPoint(39, 42));
    const auto &at = DayCells[i % static_cast<int>(sizeof(DayCells) / sizeof(DayCells[0]))];
    return first + QPoint(at[0] * cell.x(), at[1] * cell.y());
}

// The texts the search is given, in turn: each narrows the list to other rows.
const char *const SearchTexts[] = {"task 12", "task 345", "task 9", "task 1234", "task 77"};

// The search waits this long after the last key before it filters.
constexpr double SearchPauseMs = 200;

// Typing speed: a key every so many milliseconds, faster than the pause.
constexpr int TypingGapMs = 60;

struct SwitchFigures
{
    int tasks = 0;
    Figures paintedMs;
    Figures processorMs;
};

// A started program on a home, settled; null when it would not start. It
// runs for a start's time-out and half a minute per step after it.
std::unique_ptr<Program> settledProgram(Display *display, const QString &home, int steps, QByteArray *picture)
{
    auto program = std::make_unique<Program>(display, home);
    program->setTimeoutMs(runTimeoutMs() + steps * 30000);
    *picture = program->start() ? program->settledPixels() : QByteArray();
    if (picture->isEmpty())
        return nullptr;
    return program;
}

// One start per run, after an uncounted one: in each, RUNS clicks on days of
// the calendar after an uncounted first, each from the click to the first
// look at the picture the window then keeps (the painted list), with the
// program's processor time over the same span (the stillness waited for
// included).
bool switchDays(Display *display, int tasks, int runs, SwitchFigures &figures)
{
    QTemporaryDir home;
    if (!home.isValid() || !prepareHome(home.path(), tasks))
        return false;
    figures.tasks = tasks;
    const QString shots = qEnvironmentVariable("STARTBENCH_SHOTS");
    QByteArray picture;
    std::unique_ptr<Program> program = settledProgram(display, home.path(), runs + 1, &picture);
    if (!program)
        return false;
    if (!shots.isEmpty())
        savePicture(picture, shots + QStringLiteral("/days-%1-start.png").arg(tasks));
    for (int i = 0; i <= runs; ++i) {
        const double processorBefore = processorMs(program->pid());
        QElapsedTimer since;
        since.start();
        program->click(dayCell(i));
        const double ms = program->settleTime(since, picture, &picture);
        if (!shots.isEmpty())
            savePicture(picture, shots + QStringLiteral("/days-%1-%2.png").arg(tasks).arg(i));
        if (ms < 0) {
            std::fprintf(stderr, "%d tasks: day %d: the window did not change, or never settled\n", tasks, i);
            return false;
        }
        const double processor = processorMs(program->pid()) - processorBefore;
        std::printf("%d tasks: day %d: click to painted list %.1f ms, processor %.0f ms\n", tasks, i, ms, processor);
        std::fflush(stdout);
        // The first switch makes the rows every later one reuses: not counted.
        if (i > 0) {
            figures.paintedMs.add(ms);
            figures.processorMs.add(processor);
        }
    }
    return true;
}

// The search field at the window's top: typing there opens the search list.
// Each counted run types a text (a key every TypingGapMs), then the time from
// the last key to the first look at the picture the window then keeps, less
// the search's pause: what the list takes once the search starts. The text
// is then cleared and the window left to settle.
bool searchTexts(Display *display, int tasks, int runs, SwitchFigures &figures)
{
    QTemporaryDir home;
    if (!home.isValid() || !prepareHome(home.path(), tasks))
        return false;
    figures.tasks = tasks;
    const QString shots = qEnvironmentVariable("STARTBENCH_SHOTS");
    const QPoint field = placeFromEnvironment("STARTBENCH_SEARCH_AT", QPoint(776, 47));
    const QPoint fieldSize = placeFromEnvironment("STARTBENCH_SEARCH_SIZE", QPoint(240, 34));
    QByteArray picture;
    std::unique_ptr<Program> program = settledProgram(display, home.path(), runs + 1, &picture);
    if (!program)
        return false;
    // The field's blinking cursor is left out of the looks.
    program->setMask(QRect(field - fieldSize / 2, QSize(fieldSize.x(), fieldSize.y())));
    program->click(field);
    picture = program->quietPixels();
    for (int i = 0; i <= runs && !picture.isEmpty(); ++i) {
        const QString text = QString::fromLatin1(
            SearchTexts[i % static_cast<int>(sizeof(SearchTexts) / sizeof(SearchTexts[0]))]);
        program->type(text.left(text.size() - 1), TypingGapMs);
        QThread::msleep(TypingGapMs);
        const QByteArray typed = program->pixels();
        const double processorBefore = processorMs(program->pid());
        QElapsedTimer since;
        since.start();
        program->type(text.right(1), 0);
        const double ms = program->settleTime(since, typed, &picture);
        if (!shots.isEmpty())
            savePicture(picture, shots + QStringLiteral("/search-%1-%2.png").arg(tasks).arg(i));
        if (ms < 0) {
            std::fprintf(stderr, "%d tasks: search %d: the window never settled\n", tasks, i);
            return false;
        }
        const double processor = processorMs(program->pid()) - processorBefore;
        std::printf("%d tasks: \"%s\": last key to painted list %.1f ms (%.1f ms after the pause), processor %.0f ms\n",
                    tasks, qPrintable(text), ms, ms - SearchPauseMs, processor);
        std::fflush(stdout);
        // The first search makes the rows later ones reuse: not counted.
        if (i > 0) {
            figures.paintedMs.add(ms - SearchPauseMs);
            figures.processorMs.add(processor);
        }
        program->key("a", true);
        program->key("BackSpace");
        picture = program->quietPixels();
    }
    return !picture.isEmpty();
}

int switchBench(const QStringList &arguments, bool search)
{
    const int runs = arguments.isEmpty() ? 20 : arguments.first().toInt();
    QList<int> sizes;
    for (int i = 1; i < arguments.size(); ++i)
        sizes.append(arguments.at(i).toInt());
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    Display *display = openDisplay();
    if (!display)
        return 1;
    std::vector<SwitchFigures> results;
    bool ran = true;
    for (int i = 0; i < sizes.size() && ran; ++i) {
        SwitchFigures figures;
        ran = search ? searchTexts(display, sizes.at(i), runs, figures)
                     : switchDays(display, sizes.at(i), runs, figures);
        results.push_back(figures);
    }
    XCloseDisplay(display);
    if (!ran)
        return 1;
    std::printf("%d counted %s per size; min / median / max\n", runs, search ? "searches" : "day switches");
    for (const SwitchFigures &size : results)
        std::printf("%7d tasks: %s %s, processor %s\n", size.tasks,
                    search ? "after the pause to painted list" : "click to painted list",
                    qPrintable(describe(size.paintedMs, "ms")), qPrintable(describe(size.processorMs, "ms")));
    std::printf("targets: %s\n",
                search ? "within 16 ms after the pause at 10 000 tasks, 50 ms at 100 000"
                       : "under 16 ms at 10 000 tasks, under 33 ms at 100 000");
    return 0;
}

// --- scripted use ------------------------------------------------------------

// The big project's home (see prepareBigProject); the program started and
// settled, its resident memory taken; then, until MINUTES have passed, rounds
// of what a user does: the Projects section, the big project, the Daily
// Plan, three other days, a search typed and cleared, the Daily Plan again,
// each step left to settle. The resident memory after every round and, at
// the end, against the one after the start.
int scriptedUse(double minutes)
{
    QTemporaryDir home;
    if (!home.isValid() || !prepareBigProject(home.path())) {
        std::fprintf(stderr, "cannot prepare the big project\n");
        return 1;
    }
    Display *display = openDisplay();
    if (!display)
        return 1;
    const QPoint projects = placeFromEnvironment("STARTBENCH_PROJECTS_AT", QPoint(45, 235));
    const QPoint bigProject = placeFromEnvironment("STARTBENCH_BIG_PROJECT_AT", QPoint(220, 125));
    const QPoint folderArrow = placeFromEnvironment("STARTBENCH_BIG_FOLDER_ARROW_AT", QPoint(112, 89));
    const QPoint dailyPlan = placeFromEnvironment("STARTBENCH_DAILY_PLAN_AT", QPoint(45, 150));
    const QPoint field = placeFromEnvironment("STARTBENCH_SEARCH_AT", QPoint(776, 47));
    const QPoint fieldSize = placeFromEnvironment("STARTBENCH_SEARCH_SIZE", QPoint(240, 34));
    const qint64 runMs = static_cast<qint64>(minutes * 60000);
    int result = 1;
    {
        Program program(display, home.path());
        program.setTimeoutMs(runMs + 10 * 60000);
        program.setMask(QRect(field - fieldSize / 2, QSize(fieldSize.x(), fieldSize.y())));
        const bool started = program.start() && !program.settledPixels().isEmpty();
        const qint64 startKiB = started ? program.residentKiB() : -1;
        std::printf("resident after the start: %.1f MiB\n", static_cast<double>(startKiB) / 1024.0);
        QElapsedTimer use;
        use.start();
        bool ok = started;
        // The big project's folder is unfolded once; the tree keeps it so.
        bool folderOpen = false;
        int round = 0;
        while (ok && use.elapsed() < runMs) {
            const auto step = [&](QPoint at) {
                program.click(at);
                ok = ok && !program.quietPixels().isEmpty();
            };
            step(projects);
            if (!folderOpen) {
                step(folderArrow);
                folderOpen = true;
            }
            step(bigProject);
            step(dailyPlan);
            for (int day = 0; day < 3; ++day)
                step(dayCell(round * 3 + day));
            step(field);
            program.type(QString::fromLatin1(SearchTexts[round % 5]), TypingGapMs);
            ok = ok && !program.quietPixels().isEmpty();
            program.key("a", true);
            program.key("BackSpace");
            program.key("Escape");
            ok = ok && !program.quietPixels().isEmpty();
            step(dailyPlan);
            ++round;
            std::printf("round %d at %.1f min: resident %.1f MiB\n", round,
                        static_cast<double>(use.elapsed()) / 60000.0,
                        static_cast<double>(program.residentKiB()) / 1024.0);
            std::fflush(stdout);
        }
        const qint64 endKiB = ok ? program.residentKiB() : -1;
        if (ok && startKiB > 0) {
            std::printf("%d rounds in %.1f min: resident %.1f MiB after, %.1f MiB after the start: %.2fx "
                        "(target: within 1.2x)\n",
                        round, static_cast<double>(use.elapsed()) / 60000.0, static_cast<double>(endKiB) / 1024.0,
                        static_cast<double>(startKiB) / 1024.0,
                        static_cast<double>(endKiB) / static_cast<double>(startKiB));
            result = 0;
        } else {
            std::fprintf(stderr, "the scripted use stopped: the program ended or a step never settled\n");
        }
    }
    XCloseDisplay(display);
    return result;
}

int startOnce(const QString &home)
{
    Display *display = openDisplay();
    if (!display)
        return 1;
    int result = 1;
    {
        QFile reference(home + QStringLiteral("/settled-window.bin"));
        Program program(display, home);
        if (!reference.exists()) {
            const QByteArray settled = program.start() ? program.settledPixels() : QByteArray();
            result = !settled.isEmpty() && reference.open(QIODevice::WriteOnly)
                    && reference.write(settled) == settled.size()
                ? 0
                : 1;
        } else if (reference.open(QIODevice::ReadOnly)) {
            const QByteArray settled = reference.readAll();
            const double ms = program.start() ? program.timeTo(settled) : -1;
            std::printf("painted daily plan %.1f ms\n", ms);
            result = ms < 0 ? 1 : 0;
        }
    }
    XCloseDisplay(display);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    // startbench --prepare HOME TASKS: only the home folder, to start the
    // program in by hand (HOME and the XDG folders set as above), with
    // Taskwarrior's files of the same tasks in HOME/taskwarrior.
    if (arguments.value(0) == QLatin1String("--prepare")) {
        const QString home = arguments.value(1);
        const int tasks = arguments.value(2).toInt();
        return arguments.size() == 3 && prepareHome(home, tasks)
                && (tasks == 0
                    || (QDir().mkpath(home + QStringLiteral("/taskwarrior"))
                        && writeTaskwarriorData(dataFolder(home) + QStringLiteral("/zelvo_data.db"),
                                                home + QStringLiteral("/taskwarrior"))))
            ? 0
            : 1;
    }
    // startbench --once HOME: one start in a prepared home, ended as soon as
    // the window shows the settled daily plan (printing the milliseconds), so
    // that the whole process can be timed from outside beside another one.
    // The first call in a home only records the settled window.
    if (arguments.value(0) == QLatin1String("--once") && arguments.size() == 2)
        return startOnce(arguments.at(1));
    if (arguments.value(0) == QLatin1String("--quit"))
        return quitAndHandOver(arguments.size() > 1 ? arguments.at(1).toInt() : 5);
    if (arguments.value(0) == QLatin1String("--rounds")) {
        QList<int> roundSizes;
        for (int i = 2; i < arguments.size(); ++i)
            roundSizes.append(arguments.at(i).toInt());
        return alternatedRounds(arguments.size() > 1 ? arguments.at(1).toInt() : 5,
                                roundSizes.isEmpty() ? QList<int>{10000, 100000} : roundSizes);
    }
    if (arguments.value(0) == QLatin1String("--leave"))
        return leaveBigProject(arguments.size() > 1 ? arguments.at(1).toInt() : 3);
    if (arguments.value(0) == QLatin1String("--days") || arguments.value(0) == QLatin1String("--search"))
        return switchBench(arguments.mid(1), arguments.value(0) == QLatin1String("--search"));
    // Three minutes by default; 30 for the figure of the README.
    if (arguments.value(0) == QLatin1String("--use"))
        return scriptedUse(arguments.size() > 1 ? arguments.at(1).toDouble() : 3);
    const int runs = arguments.isEmpty() ? 5 : arguments.first().toInt();
    QList<int> sizes;
    for (int i = 1; i < arguments.size(); ++i)
        sizes.append(arguments.at(i).toInt());
    if (sizes.isEmpty())
        sizes = {0, 10000, 100000};
    if (!sizes.contains(0))
        sizes.prepend(0);

    Display *display = openDisplay();
    if (!display)
        return 1;
    std::vector<SizeFigures> results;
    for (int tasks : qAsConst(sizes)) {
        SizeFigures figures;
        if (!measureSize(display, tasks, runs, figures))
            return 1;
        results.push_back(figures);
    }
    XCloseDisplay(display);

    const SizeFigures &empty = results.front();
    std::printf("%d counted starts per size; min / median / max\n", runs);
    for (const SizeFigures &size : results) {
        std::printf("%7d tasks: painted daily plan %s, idle memory %s\n", size.tasks,
                    qPrintable(describe(size.painted, "ms")), qPrintable(describe(size.idleMiB, "MiB")));
        if (size.tasks == 0 || size.painted.empty() || empty.painted.empty())
            continue;
        std::printf("               to the empty start: %.2fx (medians), %.2fx (best runs); memory %.2fx (medians)\n",
                    size.painted.median() / empty.painted.median(), size.painted.min() / empty.painted.min(),
                    empty.idleMiB.empty() || size.idleMiB.empty() ? 0.0
                                                                  : size.idleMiB.median() / empty.idleMiB.median());
        if (!size.taskwarrior.empty())
            std::printf("               Taskwarrior due.before:tomorrow list (%d tasks listed) %s: %.2fx (medians), "
                        "%.2fx (best runs)\n",
                        size.taskwarriorRows, qPrintable(describe(size.taskwarrior, "ms")),
                        size.painted.median() / size.taskwarrior.median(), size.painted.min() / size.taskwarrior.min());
    }
    std::printf("targets: 10 000 tasks at most 1.0x Taskwarrior and 1.2x the empty start, 100 000 within 2x; "
                "idle memory empty at most 100 MiB, 10 000 tasks within 1.3x\n");
    return 0;
}
