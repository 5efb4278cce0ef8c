#include "edscalendarstore.h"

#include "logger.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <libecal/libecal.h>

namespace {

// How long opening the calendar may wait for the store's calendar factory.
constexpr int ConnectWaitSeconds = 10;

QString takeMessage(GError *error)
{
    if (!error)
        return QString();
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    return message;
}

QString fromUtf8(const gchar *text)
{
    return QString::fromUtf8(text ? text : "");
}

} // namespace

class EdsCalendarStorePrivate
{
public:
    ~EdsCalendarStorePrivate();

    // Starts a call on the calling thread: the store's own main context is
    // made its default and the cancellable of the call is published, as
    // cancel() may come from any thread.
    GCancellable *begin();
    void end(GCancellable *cancellable);
    bool fail(const char *what, GError *error) const;
    // The first start of an event as an instant; dates and floating times are local.
    QDateTime startOf(ECalComponent *component, GCancellable *cancellable) const;
    // Parses a VEVENT, names its times' zones as the store knows them and
    // hands the zones to the calendar, and stamps it.
    ICalComponent *prepare(const QString &event, GCancellable *cancellable) const;

    // One store call at a time; the state below it is read without waiting for one.
    QMutex callMutex;
    QMutex stateMutex;
    GCancellable *current = nullptr;
    QString name;
    // The calls run on pool threads while the GUI thread may be waiting for
    // them, so the store's objects deliver their own events to a context of
    // their own, never to the GUI thread's.
    GMainContext *context = g_main_context_new();
    ESourceRegistry *registry = nullptr;
    ECalClient *client = nullptr;
    QString sourceUid;
};

EdsCalendarStorePrivate::~EdsCalendarStorePrivate()
{
    g_clear_object(&client);
    g_clear_object(&registry);
    g_main_context_unref(context);
}

GCancellable *EdsCalendarStorePrivate::begin()
{
    g_main_context_push_thread_default(context);
    // What the objects queued since the last call.
    while (g_main_context_iteration(context, FALSE)) {
    }
    QMutexLocker lock(&stateMutex);
    current = g_cancellable_new();
    return current;
}

void EdsCalendarStorePrivate::end(GCancellable *cancellable)
{
    {
        QMutexLocker lock(&stateMutex);
        current = nullptr;
    }
    g_object_unref(cancellable);
    g_main_context_pop_thread_default(context);
}

bool EdsCalendarStorePrivate::fail(const char *what, GError *error) const
{
    QLOG_ERROR() << "System calendar:" << what << takeMessage(error);
    return false;
}

QDateTime EdsCalendarStorePrivate::startOf(ECalComponent *component, GCancellable *cancellable) const
{
    ECalComponentDateTime *start = e_cal_component_get_dtstart(component);
    if (!start)
        return QDateTime();
    ICalTime *time = e_cal_component_datetime_get_value(start);
    QDateTime result;
    if (time) {
        const QDate date(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time));
        const QTime clock(i_cal_time_get_hour(time), i_cal_time_get_minute(time), i_cal_time_get_second(time));
        const char *tzid = e_cal_component_datetime_get_tzid(start);
        ICalTimezone *zone = nullptr;
        if (tzid && !i_cal_time_is_date(time) && !i_cal_time_is_utc(time))
            e_cal_client_get_timezone_sync(client, tzid, &zone, cancellable, nullptr);
        if (i_cal_time_is_date(time))
            result = QDateTime(date, QTime(0, 0), Qt::LocalTime);
        else if (i_cal_time_is_utc(time))
            result = QDateTime(date, clock, Qt::UTC);
        else if (zone)
            result = QDateTime::fromSecsSinceEpoch(i_cal_time_as_timet_with_zone(time, zone), Qt::UTC);
        else
            result = QDateTime(date, clock, Qt::LocalTime);
    }
    e_cal_component_datetime_free(start);
    return result.toUTC();
}

ICalComponent *EdsCalendarStorePrivate::prepare(const QString &event, GCancellable *cancellable) const
{
    ICalComponent *component = i_cal_component_new_from_string(event.toUtf8().constData());
    if (!component || i_cal_component_isa(component) != I_CAL_VEVENT_COMPONENT) {
        QLOG_ERROR() << "System calendar: not an event:" << event;
        g_clear_object(&component);
        return nullptr;
    }
    // The times name their zones by location ("Europe/Berlin"); the store
    // resolves a zone only when the calendar holds it under its own ID.
    for (const ICalPropertyKind kind : {I_CAL_DTSTART_PROPERTY, I_CAL_DTEND_PROPERTY}) {
        ICalProperty *property = i_cal_component_get_first_property(component, kind);
        if (!property)
            continue;
        ICalParameter *parameter = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER);
        bool known = true;
        if (parameter) {
            const char *location = i_cal_parameter_get_tzid(parameter);
            ICalTimezone *zone = i_cal_timezone_get_builtin_timezone(location);
            if (!zone)
                zone = i_cal_timezone_get_builtin_timezone_from_tzid(location);
            GError *error = nullptr;
            if (!zone) {
                QLOG_ERROR() << "System calendar: unknown time zone" << fromUtf8(location);
                known = false;
            } else if (!e_cal_client_add_timezone_sync(client, zone, cancellable, &error)) {
                known = fail("unable to add the time zone", error);
            } else {
                i_cal_parameter_set_tzid(parameter, i_cal_timezone_get_tzid(zone));
            }
            g_object_unref(parameter);
        }
        g_object_unref(property);
        if (!known) {
            g_object_unref(component);
            return nullptr;
        }
    }
    ICalTime *now = i_cal_time_new_current_with_zone(i_cal_timezone_get_utc_timezone());
    i_cal_component_set_dtstamp(component, now);
    g_object_unref(now);
    return component;
}

EdsCalendarStore::EdsCalendarStore()
    : d(std::make_unique<EdsCalendarStorePrivate>())
{
}

EdsCalendarStore::~EdsCalendarStore() = default;

bool EdsCalendarStore::open(QString *errorText)
{
    QMutexLocker lock(&d->callMutex);
    GCancellable *cancellable = d->begin();
    GError *error = nullptr;
    bool opened = false;
    if (!d->registry)
        d->registry = e_source_registry_new_sync(cancellable, &error);
    if (!d->registry) {
        *errorText = takeMessage(error);
    } else if (ESource *source = e_source_registry_ref_default_calendar(d->registry)) {
        const QString uid = fromUtf8(e_source_get_uid(source));
        if (!d->client || uid != d->sourceUid) {
            g_clear_object(&d->client);
            d->sourceUid.clear();
            EClient *client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, ConnectWaitSeconds,
                                                        cancellable, &error);
            if (client) {
                d->client = E_CAL_CLIENT(client);
                d->sourceUid = uid;
            }
        }
        const QString name = fromUtf8(e_source_get_display_name(source));
        {
            QMutexLocker state(&d->stateMutex);
            d->name = name;
        }
        g_object_unref(source);
        if (!d->client)
            *errorText = takeMessage(error);
        else if (e_client_is_readonly(E_CLIENT(d->client)))
            *errorText = QCoreApplication::translate("EdsCalendarStore", "The calendar \"%1\" is read-only.")
                             .arg(name);
        else
            opened = true;
    } else {
        *errorText = QCoreApplication::translate("EdsCalendarStore", "There is no default calendar.");
    }
    d->end(cancellable);
    if (!opened) {
        QLOG_ERROR() << "System calendar: unable to open the default calendar:" << *errorText;
    }
    return opened;
}

QString EdsCalendarStore::calendarName() const
{
    QMutexLocker lock(&d->stateMutex);
    return d->name;
}

bool EdsCalendarStore::events(const QDateTime &from, const QDateTime &to, QList<Event> *events)
{
    QMutexLocker lock(&d->callMutex);
    if (!d->client)
        return false;
    const QString format = QStringLiteral("yyyyMMddTHHmmssZ");
    const QString query = QStringLiteral("(occur-in-time-range? (make-time \"%1\") (make-time \"%2\"))")
                              .arg(from.toUTC().toString(format), to.toUTC().toString(format));
    GCancellable *cancellable = d->begin();
    GError *error = nullptr;
    GSList *components = nullptr;
    const bool listed = e_cal_client_get_object_list_as_comps_sync(d->client, query.toUtf8().constData(),
                                                                   &components, cancellable, &error);
    if (!listed)
        d->fail("unable to list the events", error);
    for (GSList *item = components; item; item = item->next) {
        ECalComponent *component = E_CAL_COMPONENT(item->data);
        // An occurrence moved on its own belongs to the series listed beside it.
        if (e_cal_component_is_instance(component))
            continue;
        Event event;
        event.uid = fromUtf8(e_cal_component_get_uid(component));
        event.start = d->startOf(component, cancellable);
        GSList *descriptions = e_cal_component_get_descriptions(component);
        if (descriptions)
            event.description = fromUtf8(e_cal_component_text_get_value(
                static_cast<ECalComponentText *>(descriptions->data)));
        g_slist_free_full(descriptions, reinterpret_cast<GDestroyNotify>(e_cal_component_text_free));
        gchar *text = e_cal_component_get_as_string(component);
        event.text = fromUtf8(text);
        g_free(text);
        events->append(event);
    }
    g_slist_free_full(components, g_object_unref);
    d->end(cancellable);
    return listed;
}

bool EdsCalendarStore::createEvent(const QString &event)
{
    QMutexLocker lock(&d->callMutex);
    if (!d->client)
        return false;
    GCancellable *cancellable = d->begin();
    bool created = false;
    if (ICalComponent *component = d->prepare(event, cancellable)) {
        GError *error = nullptr;
        gchar *uid = nullptr;
        created = e_cal_client_create_object_sync(d->client, component, E_CAL_OPERATION_FLAG_NONE, &uid,
                                                  cancellable, &error)
            || d->fail("unable to save the event", error);
        g_free(uid);
        g_object_unref(component);
    }
    d->end(cancellable);
    return created;
}

bool EdsCalendarStore::modifyEvent(const QString &event)
{
    QMutexLocker lock(&d->callMutex);
    if (!d->client)
        return false;
    GCancellable *cancellable = d->begin();
    bool modified = false;
    if (ICalComponent *component = d->prepare(event, cancellable)) {
        GError *error = nullptr;
        modified = e_cal_client_modify_object_sync(d->client, component, E_CAL_OBJ_MOD_ALL,
                                                   E_CAL_OPERATION_FLAG_NONE, cancellable, &error)
            || d->fail("unable to save the event", error);
        g_object_unref(component);
    }
    d->end(cancellable);
    return modified;
}

bool EdsCalendarStore::removeEvent(const QString &uid)
{
    QMutexLocker lock(&d->callMutex);
    if (!d->client)
        return false;
    GCancellable *cancellable = d->begin();
    GError *error = nullptr;
    const bool removed = e_cal_client_remove_object_sync(d->client, uid.toUtf8().constData(), nullptr,
                                                         E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                                         cancellable, &error)
        || d->fail("unable to delete the event", error);
    d->end(cancellable);
    return removed;
}

void EdsCalendarStore::cancel()
{
    QMutexLocker lock(&d->stateMutex);
    if (d->current)
        g_cancellable_cancel(d->current);
}
