#include "basecalendar.h"

#include <QEvent>
#include <QEventLoop>
#include <QList>

namespace {

const QString MarkerTemplate = QStringLiteral("*** Zelvora system data. Please don\u2019t edit ***\n#%1#\n"
                                              "*** End of Zelvora system data ***");
const QString MarkerSearchText = QStringLiteral("Zelvora system data");
const QString MarkerEnds = QStringLiteral("***");
const QChar IdFence = QLatin1Char('#');
const QChar LineFeed = QLatin1Char('\n');

// Task IDs are UUIDs without braces. The reader finds the ID by position, so
// these follow from the template: the block's length and where its ID line starts.
constexpr int TaskIdLength = 36;
constexpr int FirstLineLength = 46;
constexpr int IdLineLength = TaskIdLength + 2;
constexpr int MarkerLength = 120;

} // namespace

class BaseCalendarPrivate
{
public:
    // Waits under way, the outermost first; the loops among them can be ended.
    int waits = 0;
    QList<QEventLoop *> loops;
    bool released = false;
    QString runFailure;
    int retryAfter = -1;
};

BaseCalendar::BaseCalendar(QObject *parent) : QObject(parent), d(std::make_unique<BaseCalendarPrivate>())
{
}

BaseCalendar::~BaseCalendar() = default;

bool BaseCalendar::event(QEvent *event)
{
    if (event->type() != QEvent::DeferredDelete || d->waits == 0)
        return QObject::event(event);
    // Let go in the middle of a call: destroyed now, the backend would return
    // into freed memory from its wait.
    d->released = true;
    for (QEventLoop *loop : qAsConst(d->loops))
        loop->quit();
    return true;
}

BaseCalendar::Wait::Wait(BaseCalendar *backend, QEventLoop *loop) : m_backend(backend), m_loop(loop)
{
    ++m_backend->d->waits;
    if (m_loop)
        m_backend->d->loops.append(m_loop);
}

BaseCalendar::Wait::~Wait()
{
    BaseCalendarPrivate *state = m_backend->d.get();
    if (m_loop)
        state->loops.removeOne(m_loop);
    if (--state->waits == 0 && state->released)
        m_backend->deleteLater();
}

bool BaseCalendar::Wait::released() const
{
    return m_backend->d->released;
}

QString BaseCalendar::runFailure() const
{
    return d->runFailure;
}

int BaseCalendar::retryAfter() const
{
    return d->retryAfter;
}

void BaseCalendar::clearRunFailure()
{
    d->runFailure.clear();
    d->retryAfter = -1;
}

void BaseCalendar::setRunFailure(const QString &reason, int retryAfterMs)
{
    if (!d->runFailure.isEmpty())
        return;
    d->runFailure = reason;
    d->retryAfter = retryAfterMs;
}

void BaseCalendar::prepareForSync()
{
    clearRunFailure();
    Q_EMIT readyForSync();
}

void BaseCalendar::revokeAccess()
{
}

QString BaseCalendar::eventMarker(const QString &taskId)
{
    return MarkerTemplate.arg(taskId);
}

QString BaseCalendar::markerSearchText()
{
    return MarkerSearchText;
}

QString BaseCalendar::taskIdFromNotes(const QString &notes)
{
    if (notes.size() < MarkerLength)
        return QString();
    const QStringRef block = notes.rightRef(MarkerLength);
    if (!block.startsWith(MarkerEnds) || !block.endsWith(MarkerEnds))
        return QString();
    // The words of the first and last lines may differ; the line breaks and
    // the fenced ID may not, or a damaged block would name some other task.
    if (block.at(FirstLineLength) != LineFeed || block.at(FirstLineLength + 1 + IdLineLength) != LineFeed)
        return QString();
    const QStringRef idLine = block.mid(FirstLineLength + 1, IdLineLength);
    if (idLine.front() != IdFence || idLine.back() != IdFence)
        return QString();
    const QStringRef id = idLine.mid(1, TaskIdLength);
    if (id.contains(IdFence) || id.contains(LineFeed))
        return QString();
    return id.toString();
}
