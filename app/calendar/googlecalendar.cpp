/*
 * Maps tasks to events of a Google account's primary calendar over the Calendar REST API, on top
 * of the OAuth2 calendar base. Each request derives the event ID from the task ID, so create,
 * update and delete address the same event without a stored table. createEventJson builds the
 * event body from the task fields, with a recurrence rule and popup reminders. createEvent and
 * updateEvent send it and fall back to the other request when the server reports a conflict or a
 * missing event.
 */
#include "googlecalendar.h"

#include "objectrecord.h"
#include "repeatrule.h"
#include "settings.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

namespace {

const QString Scope = QStringLiteral("https://www.googleapis.com/auth/calendar");
// Every events URL hangs under this path, so all events go to the account's primary calendar.
const QString CalendarPath = QStringLiteral("/calendar/v3/calendars/primary");
constexpr int ConflictStatus = 409;
// The API takes no more reminder overrides.
constexpr int MaxReminders = 5;

// Removing the hyphens gives the event ID; for example task "ab-12-cd" becomes event "ab12cd".
QString eventId(const QString &taskId)
{
    return QString(taskId).remove(QLatin1Char('-'));
}

// "d;1" -> "RRULE:FREQ=DAILY;INTERVAL=1;", "w;2;1,3" -> "...;BYDAY=MO,WE".
// Empty for a rule that does not repeat.
QString recurrenceRule(const QString &period)
{
    const RepeatRule rule(period);
    QString frequency;
    switch (rule.unit()) {
    case RepeatRule::Unit::Days:
        frequency = QStringLiteral("DAILY");
        break;
    case RepeatRule::Unit::Weeks:
        frequency = QStringLiteral("WEEKLY");
        break;
    case RepeatRule::Unit::Months:
        frequency = QStringLiteral("MONTHLY");
        break;
    case RepeatRule::Unit::None:
        return QString();
    }
    QString text = QStringLiteral("RRULE:FREQ=%1;INTERVAL=%2;").arg(frequency).arg(rule.interval());
    if (rule.hasWeekdays()) {
        static const char *const days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
        QStringList byDay;
        // Weekdays count from 1 for Monday, so day 3 indexes days[2] and gives "WE".
        for (const int day : rule.weekdays())
            byDay.append(QLatin1String(days[day - 1]));
        text += QStringLiteral("BYDAY=") + byDay.join(QLatin1Char(','));
    }
    return text;
}

} // namespace

class GoogleCalendarPrivate
{
public:
    QUrl url(const QString &path) const { return QUrl(apiAddress + path); }
    QUrl eventsUrl() const { return url(CalendarPath + QStringLiteral("/events")); }
    QUrl eventUrl(const QString &id) const { return url(CalendarPath + QStringLiteral("/events/") + id); }

    QString apiAddress;
};

GoogleCalendar::GoogleCalendar(QObject *parent) : OAuth2Calendar(parent), d(std::make_unique<GoogleCalendarPrivate>())
{
    const Settings *settings = Settings::instance();
    d->apiAddress = settings->googleApiAddress();
    setAuthorizationUrl(QUrl(settings->googleAccountsAddress() + QStringLiteral("/o/oauth2/auth")));
    // The token endpoint sits under the API address, while the sign-in page comes from the
    // accounts address.
    setAccessTokenUrl(QUrl(d->apiAddress + QStringLiteral("/oauth2/v4/token")));
    setScope(Scope);
    setClientId(settings->googleCalendarClientId());
    setSharedKey(settings->googleCalendarClientSecret());
}

GoogleCalendar::~GoogleCalendar() = default;

bool GoogleCalendar::isConfigured()
{
    return !Settings::instance()->googleCalendarClientId().isEmpty();
}

QString GoogleCalendar::accountName() const
{
    QByteArray data;
    // An empty name stands for a failed request; an answer without an "id" field also gives an
    // empty string.
    if (!getData(d->url(CalendarPath), data))
        return QString();
    return QJsonDocument::fromJson(data).object().value(QStringLiteral("id")).toString();
}

bool GoogleCalendar::createEvent(const QVariantMap &event, const QList<int> &startReminders, const QList<int> &)
{
    // Only the start reminders shape the event.
    const QJsonObject object = createEventJson(event, startReminders);
    int status = 0;
    if (postData(d->eventsUrl(), object, nullptr, &status))
        return true;
    // The event exists already, for example after the bookkeeping was lost.
    if (status == ConflictStatus)
        return putData(d->eventUrl(object.value(QStringLiteral("id")).toString()), object);
    return false;
}

bool GoogleCalendar::updateEvent(const QVariantMap &event, const QList<int> &startReminders, const QList<int> &)
{
    const QJsonObject object = createEventJson(event, startReminders);
    int status = 0;
    if (putData(d->eventUrl(object.value(QStringLiteral("id")).toString()), object, nullptr, &status))
        return true;
    // Any other failure status returns false without a second request.
    if (!isGone(status))
        return false;
    // The user removed the event: the task gets it back, once, without
    // falling back to this update again.
    return postData(d->eventsUrl(), object);
}

bool GoogleCalendar::deleteEvent(const QString &taskId)
{
    if (taskId.isEmpty())
        return false;
    int status = 0;
    // A status that isGone accepts counts as success, since the event is already absent; an empty
    // ID fails without a request.
    return deleteData(d->eventUrl(eventId(taskId)), &status) || isGone(status);
}

void GoogleCalendar::onAccessTokenRefreshed()
{
    // A refreshed token is the point at which a run may start.
    Q_EMIT readyForSync();
}

QJsonObject GoogleCalendar::createEventJson(const QVariantMap &event, const QList<int> &reminders)
{
    // START and DUE carry the task's wall-clock time in UTC fields; the zone
    // places it in the user's zone.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    // Both times are taken in UTC and written without an offset, leaving the timeZone field to
    // name the system zone.
    const QDateTime start = event.value(RecordKey::Start).toDateTime().toUTC();
    const QDateTime due = event.value(RecordKey::Due).toDateTime().toUTC();
    const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    const QString dateFormat = QStringLiteral("yyyy-MM-dd");

    QJsonObject startObject{{QStringLiteral("timeZone"), zone}};
    QJsonObject endObject{{QStringLiteral("timeZone"), zone}};
    // An all-day event uses only the due date and ends on the following date; a task due on the
    // 5th gives start the 5th and end the 6th.
    if (event.value(RecordKey::AllDay).toBool()) {
        startObject.insert(QStringLiteral("date"), due.date().toString(dateFormat));
        endObject.insert(QStringLiteral("date"), due.date().addDays(1).toString(dateFormat));
    } else {
        startObject.insert(QStringLiteral("dateTime"), start.toString(dateTimeFormat));
        endObject.insert(QStringLiteral("dateTime"), due.toString(dateTimeFormat));
    }

    QJsonObject object{
        {QStringLiteral("id"), eventId(event.value(RecordKey::Id).toString())},
        {QStringLiteral("summary"), event.value(RecordKey::Name).toString()},
        {QStringLiteral("description"), event.value(RecordKey::Memo).toString()},
        {QStringLiteral("status"), QStringLiteral("confirmed")},
        {QStringLiteral("start"), startObject},
        {QStringLiteral("end"), endObject},
    };
    // The recurrence array is left out for a period that does not repeat.
    const QString rule = recurrenceRule(event.value(RecordKey::Period).toString());
    if (!rule.isEmpty())
        object.insert(QStringLiteral("recurrence"), QJsonArray{rule});

    // Default reminders are always switched off, so an event with no start reminders gets no popup
    // at all.
    QJsonObject reminderObject{{QStringLiteral("useDefault"), false}};
    if (!reminders.isEmpty()) {
        QJsonArray overrides;
        // At most MaxReminders overrides are sent, taken from the front; seven reminders give the
        // first five.
        for (int minutes : reminders.mid(0, MaxReminders))
            overrides.append(
                QJsonObject{{QStringLiteral("method"), QStringLiteral("popup")}, {QStringLiteral("minutes"), minutes}});
        reminderObject.insert(QStringLiteral("overrides"), overrides);
    }
    object.insert(QStringLiteral("reminders"), reminderObject);
    return object;
}
