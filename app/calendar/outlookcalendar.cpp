#include "outlookcalendar.h"

#include "logger.h"
#include "objectrecord.h"
#include "repeatrule.h"
#include "settings.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

namespace {

const QString Scope = QStringLiteral("offline_access Calendars.ReadWrite");
const QString EventsPath = QStringLiteral("/v1.0/me/events");
const QString ScanQuery = QStringLiteral("$select=body,subject&$top=50");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// Weekdays by the repetition's numbers, 1 Monday to 7 Sunday.
const QStringList DayNames{QStringLiteral("monday"),   QStringLiteral("tuesday"), QStringLiteral("wednesday"),
                           QStringLiteral("thursday"), QStringLiteral("friday"),  QStringLiteral("saturday"),
                           QStringLiteral("sunday")};

// The pattern and range of a repeating task; empty for a rule that does not repeat.
QJsonObject recurrence(const QString &period, const QDate &start, const QDate &due)
{
    const RepeatRule rule(period);
    QJsonObject pattern{{QStringLiteral("interval"), rule.interval()},
                        {QStringLiteral("firstDayOfWeek"), DayNames.first()}};
    switch (rule.unit()) {
    case RepeatRule::Unit::Days:
        pattern.insert(QStringLiteral("type"), QStringLiteral("daily"));
        break;
    case RepeatRule::Unit::Weeks: {
        pattern.insert(QStringLiteral("type"), QStringLiteral("weekly"));
        QJsonArray days;
        for (const int day : rule.weekdays())
            days.append(DayNames.at(day - 1));
        // A weekly series needs its days: without a list, the due date's.
        if (days.isEmpty())
            days.append(DayNames.at(due.dayOfWeek() - 1));
        pattern.insert(QStringLiteral("daysOfWeek"), days);
        break;
    }
    case RepeatRule::Unit::Months:
        pattern.insert(QStringLiteral("type"), QStringLiteral("absoluteMonthly"));
        pattern.insert(QStringLiteral("dayOfMonth"), due.day());
        break;
    case RepeatRule::Unit::None:
        return {};
    }
    return {{QStringLiteral("pattern"), pattern},
            {QStringLiteral("range"),
             QJsonObject{{QStringLiteral("type"), QStringLiteral("noEnd")},
                         {QStringLiteral("startDate"), start.toString(DateFormat)}}}};
}

} // namespace

class OutlookCalendarPrivate
{
public:
    QUrl url(const QString &path, const QString &query = QString()) const
    {
        QUrl result(graphAddress + path);
        if (!query.isEmpty())
            result.setQuery(query);
        return result;
    }
    QUrl eventUrl(const QString &id) const { return url(EventsPath + QLatin1Char('/') + id); }
    // A new event, known to the rest of the run by the identifier the service gave it.
    bool post(OutlookCalendar *calendar, const QVariantMap &event, const QJsonObject &object)
    {
        QByteArray answer;
        if (!calendar->postData(url(EventsPath), object, &answer))
            return false;
        const QString id = QJsonDocument::fromJson(answer).object().value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            events.insert(event.value(RecordKey::Id).toString(), id);
        return true;
    }

    QString graphAddress;
    // Task ID -> event identifier, as the last scan found them.
    QHash<QString, QString> events;
    // The last scan read every page: a task missing from it has no event.
    bool scanned = false;
};

OutlookCalendar::OutlookCalendar(QObject *parent)
    : OAuth2Calendar(parent), d(std::make_unique<OutlookCalendarPrivate>())
{
    const Settings *settings = Settings::instance();
    d->graphAddress = settings->microsoftGraphAddress();
    const QString login = settings->microsoftLoginAddress();
    setAuthorizationUrl(QUrl(login + QStringLiteral("/common/oauth2/v2.0/authorize")));
    setAccessTokenUrl(QUrl(login + QStringLiteral("/common/oauth2/v2.0/token")));
    setScope(Scope);
    setClientId(settings->outlookCalendarClientId());
    setSharedKey(settings->outlookCalendarClientSecret());
}

OutlookCalendar::~OutlookCalendar() = default;

bool OutlookCalendar::isConfigured()
{
    return !Settings::instance()->outlookCalendarClientId().isEmpty();
}

QString OutlookCalendar::accountName() const
{
    QByteArray data;
    if (!getData(d->url(QStringLiteral("/v1.0/me")), data))
        return QString();
    const QJsonObject me = QJsonDocument::fromJson(data).object();
    // Personal accounts often have no mail address of their own.
    const QString mail = me.value(QStringLiteral("mail")).toString();
    return mail.isEmpty() ? me.value(QStringLiteral("userPrincipalName")).toString() : mail;
}

bool OutlookCalendar::createEvent(const QVariantMap &event, const QList<int> &startReminders,
                                  const QList<int> &dueReminders)
{
    if (event.isEmpty() || !d->scanned)
        return false;
    if (d->events.contains(event.value(RecordKey::Id).toString()))
        return updateEvent(event, startReminders, dueReminders);
    return d->post(this, event, createEventJson(event, startReminders));
}

bool OutlookCalendar::updateEvent(const QVariantMap &event, const QList<int> &startReminders, const QList<int> &)
{
    if (event.isEmpty() || !d->scanned)
        return false;
    const QString taskId = event.value(RecordKey::Id).toString();
    const QJsonObject object = createEventJson(event, startReminders);
    const QString id = d->events.value(taskId);
    if (!id.isEmpty()) {
        int status = 0;
        if (patchData(d->eventUrl(id), object, nullptr, &status))
            return true;
        // Only an event known to be gone gets a successor; any other failure
        // is tried again next time, or the task would end up with two events.
        if (!isGone(status))
            return false;
        d->events.remove(taskId);
    }
    // The scan read the whole calendar: the user removed the event, and the
    // task gets a new one.
    QLOG_INFO() << "Outlook event of the task is gone; writing a new one";
    return d->post(this, event, object);
}

bool OutlookCalendar::deleteEvent(const QString &taskId)
{
    if (!d->scanned)
        return false;
    const QString id = d->events.value(taskId);
    // Nothing to remove where the whole calendar holds no event of the task.
    if (id.isEmpty())
        return true;
    int status = 0;
    return deleteData(d->eventUrl(id), &status) || isGone(status);
}

void OutlookCalendar::onAccessTokenRefreshed()
{
    d->events.clear();
    d->scanned = false;
    QHash<QString, QString> found;
    QUrl next = d->url(EventsPath, ScanQuery);
    // Every page must be read whole: an event missed here would get a second one.
    const auto fail = [this](const char *why) {
        QLOG_ERROR() << "Outlook event scan stopped:" << why;
        setRunFailure(tr("The events of the Outlook calendar could not be read completely."));
        Q_EMIT preparationFailed();
    };
    while (!next.isEmpty()) {
        QByteArray data;
        if (!getData(next, data)) {
            setRunFailure(tr("The events of the Outlook calendar could not be read."));
            Q_EMIT preparationFailed();
            return;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(data, &error);
        const QJsonObject page = document.object();
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return fail("a page is not a JSON object");
        const QJsonValue events = page.value(QStringLiteral("value"));
        if (!events.isArray())
            return fail("a page has no list of events");
        const QJsonValue link = page.value(QStringLiteral("@odata.nextLink"));
        next = QUrl(link.toString(), QUrl::StrictMode);
        if (!link.isUndefined() && (!next.isValid() || next.isRelative()))
            return fail("a page names no next page where it promised one");
        for (const QJsonValue &value : events.toArray()) {
            const QJsonObject item = value.toObject();
            // The service may hand the text back with CR LF line ends and a
            // line end added after it.
            QString body = item.value(QStringLiteral("body")).toObject().value(QStringLiteral("content")).toString();
            body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            while (body.endsWith(QLatin1Char('\n')) || body.endsWith(QLatin1Char(' ')))
                body.chop(1);
            const QString taskId = taskIdFromNotes(body);
            const QString id = item.value(QStringLiteral("id")).toString();
            // The first event found for a task wins.
            if (!taskId.isEmpty() && !id.isEmpty() && !found.contains(taskId))
                found.insert(taskId, id);
        }
    }
    d->events = found;
    d->scanned = true;
    QLOG_INFO() << "Outlook events found:" << d->events.size();
    Q_EMIT readyForSync();
}

QJsonObject OutlookCalendar::createEventJson(const QVariantMap &event, const QList<int> &reminders)
{
    // START and DUE carry the task's wall-clock time in UTC fields; the zone
    // places it in the user's zone.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    const bool allDay = event.value(RecordKey::AllDay).toBool();
    const QDateTime due = event.value(RecordKey::Due).toDateTime().toUTC();
    QDateTime start = event.value(RecordKey::Start).toDateTime().toUTC();
    QDateTime end = due;
    if (allDay) {
        start = QDateTime(due.date(), QTime(0, 0), Qt::UTC);
        end = start.addDays(1);
    }

    const QString memo = event.value(RecordKey::Memo).toString();
    const QString text = memo + (memo.isEmpty() ? QString() : QStringLiteral("\n"))
        + eventMarker(event.value(RecordKey::Id).toString());
    QJsonObject object{
        {QStringLiteral("subject"), event.value(RecordKey::Name).toString()},
        {QStringLiteral("body"),
         QJsonObject{{QStringLiteral("contentType"), QStringLiteral("text")}, {QStringLiteral("content"), text}}},
        {QStringLiteral("isAllDay"), allDay},
        {QStringLiteral("start"),
         QJsonObject{{QStringLiteral("dateTime"), start.toString(DateTimeFormat)}, {QStringLiteral("timeZone"), zone}}},
        {QStringLiteral("end"),
         QJsonObject{{QStringLiteral("dateTime"), end.toString(DateTimeFormat)}, {QStringLiteral("timeZone"), zone}}},
        {QStringLiteral("isReminderOn"), !reminders.isEmpty()},
    };
    const QString period = event.value(RecordKey::Period).toString();
    if (!period.isEmpty()) {
        const QJsonObject series = recurrence(period, start.date(), due.date());
        if (!series.isEmpty())
            object.insert(QStringLiteral("recurrence"), series);
    }
    if (!reminders.isEmpty())
        object.insert(QStringLiteral("reminderMinutesBeforeStart"), reminders.first());
    return object;
}
