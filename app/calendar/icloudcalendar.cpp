#include "icloudcalendar.h"

#include "logger.h"
#include "objectrecord.h"
#include "repeatrule.h"
#include "systemcalendarmodule.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent>

#include <algorithm>
#include <functional>

namespace {

// A store call in progress while the user waits.
constexpr int DefaultTimeLimit = 15000;

const QString LineEnd = QStringLiteral("\r\n");
const QString UtcFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
const QString LocalFormat = QStringLiteral("yyyyMMdd'T'HHmmss");
const QString DateFormat = QStringLiteral("yyyyMMdd");
const char *const WeekdayNames[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// A TEXT value as iCalendar writes it.
QString escaped(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char(';'), QLatin1String("\\;"));
    text.replace(QLatin1Char(','), QLatin1String("\\,"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

// A content line, folded at 75 octets without splitting a character.
QString contentLine(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray folded;
    int width = 0;
    for (int i = 0; i < utf8.size();) {
        const uchar lead = uchar(utf8.at(i));
        const int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (width + length > 75) {
            folded += "\r\n ";
            width = 1;
        }
        folded += utf8.mid(i, length);
        width += length;
        i += length;
    }
    return QString::fromUtf8(folded) + LineEnd;
}

// The record's wall-clock time: its date and clock in UTC.
QDateTime wallClock(const QDateTime &value)
{
    const QDateTime utc = value.toUTC();
    return QDateTime(utc.date(), utc.time(), Qt::UTC);
}

QString timeValue(const QString &name, const QDateTime &value, const QByteArray &zoneId)
{
    const QDateTime wall = wallClock(value);
    if (zoneId.isEmpty() || zoneId == "UTC")
        return name + QLatin1Char(':') + wall.toString(UtcFormat);
    return name + QStringLiteral(";TZID=") + QString::fromLatin1(zoneId) + QLatin1Char(':')
        + wall.toString(LocalFormat);
}

// The instant at which the wall-clock time minus the minutes falls in the zone.
QString alarmInstant(const QDateTime &value, int minutes, const QByteArray &zoneId)
{
    const QDateTime wall = wallClock(value);
    const QTimeZone zone(zoneId.isEmpty() ? QByteArrayLiteral("UTC") : zoneId);
    const QDateTime local(wall.date(), wall.time(), zone.isValid() ? zone : QTimeZone::utc());
    return local.addSecs(-60 * qint64(minutes)).toUTC().toString(UtcFormat);
}

QString recurrenceRule(const QString &period)
{
    const RepeatRule rule(period);
    if (!rule.repeats())
        return QString();
    QString text = QStringLiteral("RRULE:FREQ=");
    switch (rule.unit()) {
    case RepeatRule::Unit::Weeks:
        text += QStringLiteral("WEEKLY");
        break;
    case RepeatRule::Unit::Months:
        text += QStringLiteral("MONTHLY");
        break;
    default:
        text += QStringLiteral("DAILY");
        break;
    }
    text += QStringLiteral(";INTERVAL=") + QString::number(rule.interval());
    if (rule.hasWeekdays()) {
        QStringList days;
        for (const int day : rule.weekdays())
            days.append(QLatin1String(WeekdayNames[day - 1]));
        text += QStringLiteral(";BYDAY=") + days.join(QLatin1Char(','));
    }
    return text;
}

} // namespace

class ICloudCalendarPrivate
{
public:
    ICloudCalendarPrivate(ICloudCalendar *owner, std::shared_ptr<SystemCalendarStore> calendarStore, int limit);

    // Runs a store call off the GUI thread and waits for it in a nested event
    // loop; false when it failed, did not answer in time or the wait was cut
    // short (the backend let go, the program quitting).
    bool wait(const std::function<bool(SystemCalendarStore &)> &call);
    bool save(const QVariantMap &event, const QList<int> &startReminders, const QList<int> &dueReminders,
              const QString &uid, bool isNew);
    // A new event for the task, known to the rest of the run once written.
    bool saveNew(const QVariantMap &event, const QList<int> &startReminders, const QList<int> &dueReminders);

    ICloudCalendar *q;
    std::shared_ptr<SystemCalendarStore> store;
    const int timeLimit;
    // The store said its default calendar can be written; asked only off the
    // GUI thread, by a request for access or a scan.
    bool opened = false;
    // Task ID to the event that carries its marker, from the last scan.
    QHash<QString, SystemCalendarStore::Event> eventsFound;
    // The last scan read every marked event: a task missing from it has none.
    bool scanned = false;
    QPointer<QObject> pendingScan;
};

ICloudCalendarPrivate::ICloudCalendarPrivate(ICloudCalendar *owner, std::shared_ptr<SystemCalendarStore> calendarStore,
                                             int limit)
    : q(owner), store(std::move(calendarStore)), timeLimit(limit)
{
}

bool ICloudCalendarPrivate::wait(const std::function<bool(SystemCalendarStore &)> &call)
{
    QEventLoop loop;
    const BaseCalendar::Wait waiting(q, &loop);
    if (waiting.released())
        return false;
    QFutureWatcher<bool> watcher;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The call keeps the store alive: it may outlast the backend when it hangs.
    watcher.setFuture(QtConcurrent::run([target = store, call] { return call(*target); }));
    limit.start(timeLimit);
    if (!watcher.isFinished())
        loop.exec();
    if (watcher.isFinished()) {
        if (watcher.result())
            return true;
        // Each further call would fail alike: the run stops here.
        if (store->unreachable())
            q->setRunFailure(ICloudCalendar::tr("The system calendar could not be reached."));
        return false;
    }
    if (!limit.isActive()) {
        QLOG_ERROR() << "System calendar: the calendar store did not answer in time";
        q->setRunFailure(ICloudCalendar::tr("The system calendar did not answer in time."));
    }
    store->cancel();
    return false;
}

bool ICloudCalendarPrivate::save(const QVariantMap &event, const QList<int> &startReminders,
                                 const QList<int> &dueReminders, const QString &uid, bool isNew)
{
    const QString text = ICloudCalendar::eventText(event, startReminders, dueReminders, uid,
                                                   QTimeZone::systemTimeZoneId());
    return wait([text, isNew](SystemCalendarStore &calendar) {
        return isNew ? calendar.createEvent(text) : calendar.modifyEvent(text);
    });
}

bool ICloudCalendarPrivate::saveNew(const QVariantMap &event, const QList<int> &startReminders,
                                    const QList<int> &dueReminders)
{
    SystemCalendarStore::Event written;
    written.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!save(event, startReminders, dueReminders, written.uid, true))
        return false;
    eventsFound.insert(event.value(RecordKey::Id).toString(), written);
    return true;
}

ICloudCalendar::ICloudCalendar(QObject *parent)
    : ICloudCalendar(std::make_shared<SystemCalendarModule>(), DefaultTimeLimit, parent)
{
}

ICloudCalendar::ICloudCalendar(std::shared_ptr<SystemCalendarStore> store, int timeLimit, QObject *parent)
    : BaseCalendar(parent), d(std::make_unique<ICloudCalendarPrivate>(this, std::move(store), timeLimit))
{
}

ICloudCalendar::~ICloudCalendar() = default;

bool ICloudCalendar::isStoreInstalled()
{
    return SystemCalendarModule::isInstalled();
}

QString ICloudCalendar::eventText(const QVariantMap &event, const QList<int> &startReminders,
                                  const QList<int> &dueReminders, const QString &uid, const QByteArray &zoneId)
{
    const QString name = event.value(RecordKey::Name).toString();
    const QString memo = event.value(RecordKey::Memo).toString();
    const QString notes = (memo.isEmpty() ? QString() : memo + QLatin1Char('\n'))
        + eventMarker(event.value(RecordKey::Id).toString());
    const QDateTime due = event.value(RecordKey::Due).toDateTime();
    QDateTime start = event.value(RecordKey::Start).toDateTime();
    const bool allDay = event.value(RecordKey::AllDay, false).toBool();

    QString text = QStringLiteral("BEGIN:VEVENT") + LineEnd;
    text += contentLine(QStringLiteral("UID:") + uid);
    text += contentLine(QStringLiteral("SUMMARY:") + escaped(name));
    text += contentLine(QStringLiteral("DESCRIPTION:") + escaped(notes));
    if (allDay) {
        // A day event ends where the next day begins.
        const QDate day = wallClock(due).date();
        text += QStringLiteral("DTSTART;VALUE=DATE:") + day.toString(DateFormat) + LineEnd;
        text += QStringLiteral("DTEND;VALUE=DATE:") + day.addDays(1).toString(DateFormat) + LineEnd;
    } else {
        if (!start.isValid() || start > due)
            start = due;
        text += timeValue(QStringLiteral("DTSTART"), start, zoneId) + LineEnd;
        text += timeValue(QStringLiteral("DTEND"), due, zoneId) + LineEnd;
    }
    const QString rule = recurrenceRule(event.value(RecordKey::Period).toString());
    if (!rule.isEmpty())
        text += rule + LineEnd;
    const auto alarms = [&](const QDateTime &base, const QList<int> &minutes) {
        if (!base.isValid())
            return;
        for (const int m : minutes) {
            text += QStringLiteral("BEGIN:VALARM") + LineEnd + QStringLiteral("ACTION:DISPLAY") + LineEnd;
            text += contentLine(QStringLiteral("DESCRIPTION:") + escaped(name));
            text += QStringLiteral("TRIGGER;VALUE=DATE-TIME:") + alarmInstant(base, m, zoneId) + LineEnd;
            text += QStringLiteral("END:VALARM") + LineEnd;
        }
    };
    alarms(event.value(RecordKey::Start).toDateTime(), startReminders);
    alarms(due, dueReminders);
    text += QStringLiteral("END:VEVENT") + LineEnd;
    return text;
}

bool ICloudCalendar::isAuthorized() const
{
    return d->opened;
}

void ICloudCalendar::requestAccess()
{
    auto reason = std::make_shared<QString>();
    auto *watcher = new QFutureWatcher<bool>(this);
    QPointer<QFutureWatcher<bool>> guard(watcher);
    auto *limit = new QTimer(watcher);
    limit->setSingleShot(true);
    const auto finish = [this, watcher, reason](bool answered) {
        const bool opened = answered && watcher->result();
        watcher->deleteLater();
        d->opened = opened;
        if (opened) {
            Q_EMIT authorized(accountName());
            return;
        }
        if (!answered) {
            d->store->cancel();
            Q_EMIT error(tr("The system calendar does not answer. Please try again later."));
            return;
        }
        Q_EMIT error(tr("The system calendar cannot be used: %1").arg(*reason));
    };
    connect(watcher, &QFutureWatcherBase::finished, this, [finish, limit] {
        limit->stop();
        finish(true);
    });
    connect(limit, &QTimer::timeout, this, [finish, watcher] {
        watcher->disconnect();
        finish(false);
    });
    watcher->setFuture(QtConcurrent::run([store = d->store, reason] { return store->open(reason.get()); }));
    limit->start(d->timeLimit);
}

void ICloudCalendar::prepareForSync()
{
    clearRunFailure();
    d->eventsFound.clear();
    d->scanned = false;
    delete d->pendingScan;
    struct Scan
    {
        bool opened = false;
        bool listed = false;
        QString reason;
        QList<SystemCalendarStore::Event> events;
    };
    auto *watcher = new QFutureWatcher<Scan>(this);
    d->pendingScan = watcher;
    auto *limit = new QTimer(watcher);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, [this, watcher] {
        watcher->disconnect();
        watcher->deleteLater();
        d->store->cancel();
        QLOG_ERROR() << "System calendar: the calendar store did not answer the scan in time";
        setRunFailure(tr("The system calendar did not answer in time."));
        Q_EMIT preparationFailed();
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, limit] {
        limit->stop();
        watcher->deleteLater();
        Scan scan = watcher->result();
        d->opened = scan.opened;
        // Without a complete list every task would look new and get a second event.
        if (!scan.listed) {
            setRunFailure(scan.opened ? tr("The events of the system calendar could not be read.")
                                      : tr("The system calendar cannot be used: %1").arg(scan.reason));
            Q_EMIT preparationFailed();
            return;
        }
        std::stable_sort(scan.events.begin(), scan.events.end(),
                         [](const SystemCalendarStore::Event &a, const SystemCalendarStore::Event &b) {
                             return a.start < b.start;
                         });
        for (const SystemCalendarStore::Event &event : qAsConst(scan.events)) {
            const QString taskId = taskIdFromNotes(event.description);
            if (!taskId.isEmpty() && !d->eventsFound.contains(taskId))
                d->eventsFound.insert(taskId, event);
        }
        d->scanned = true;
        Q_EMIT readyForSync();
    });
    // Every event that carries the marker, whenever it occurs: a task due
    // years away or long overdue is found as well as this week's.
    watcher->setFuture(QtConcurrent::run([store = d->store] {
        Scan scan;
        scan.opened = store->open(&scan.reason);
        scan.listed = scan.opened && store->events(markerSearchText(), &scan.events);
        return scan;
    }));
    limit->start(d->timeLimit);
}

QString ICloudCalendar::accountName() const
{
    return d->store->calendarName();
}

bool ICloudCalendar::createEvent(const QVariantMap &event, const QList<int> &startReminders,
                                 const QList<int> &dueReminders)
{
    if (event.isEmpty() || !d->scanned)
        return false;
    // An event of the task that the scan found is rewritten, and a failure is
    // tried again next time: a second event comes only when the scan no longer
    // finds the first.
    const auto found = d->eventsFound.constFind(event.value(RecordKey::Id).toString());
    if (found != d->eventsFound.constEnd())
        return d->save(event, startReminders, dueReminders, found->uid, false);
    return d->saveNew(event, startReminders, dueReminders);
}

bool ICloudCalendar::updateEvent(const QVariantMap &event, const QList<int> &startReminders,
                                 const QList<int> &dueReminders)
{
    if (event.isEmpty() || !d->scanned)
        return false;
    const auto found = d->eventsFound.constFind(event.value(RecordKey::Id).toString());
    if (found != d->eventsFound.constEnd())
        return d->save(event, startReminders, dueReminders, found->uid, false);
    // The scan read every marked event: the user removed this one, and the
    // task gets a new one.
    QLOG_INFO() << "System calendar: the task's event is gone; writing a new one";
    return d->saveNew(event, startReminders, dueReminders);
}

bool ICloudCalendar::deleteEvent(const QString &taskId)
{
    if (taskId.isEmpty() || !d->scanned)
        return false;
    const auto found = d->eventsFound.constFind(taskId);
    // Nothing to remove where no marked event names the task.
    if (found == d->eventsFound.constEnd())
        return true;
    const QString uid = found->uid;
    return d->wait([uid](SystemCalendarStore &calendar) { return calendar.removeEvent(uid); });
}
