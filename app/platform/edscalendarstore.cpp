#include "edscalendarstore.h"

#include "logger.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <functional>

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

// A call that failed on its way to the store, not one the store refused: its
// calendar process went away (it crashed, was ended, the session restarted it).
bool isLostConnection(const GError *error)
{
    if (!error || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return false;
    return error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR
        || g_error_matches(error, E_CLIENT_ERROR, E_CLIENT_ERROR_DBUS_ERROR)
        || g_error_matches(error, E_CLIENT_ERROR, E_CLIENT_ERROR_REPOSITORY_OFFLINE);
}

void onBackendDied(EClient *, gpointer died)
{
    *static_cast<bool *>(died) = true;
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
    // A new connection to the calendar of the source; false with the error.
    bool connect(GCancellable *cancellable, GError **error);
    // Runs a call of the store; one whose connection was lost (or had died
    // before) is made once more on a new connection. False with the cause logged.
    bool call(const char *what, GCancellable *cancellable, const std::function<bool(GError **error)> &operation);
    void setUnreachable(bool lost);
    // The first start of an event as an instant; dates and floating times are local.
    QDateTime startOf(ECalComponent *component, GCancellable *cancellable) const;
    // Parses a VEVENT, names its times' zones as the store knows them and
    // hands the zones to the calendar, and stamps it. Null when it cannot be
    // written, with the error of the store where the store failed.
    ICalComponent *prepare(const QString &event, GCancellable *cancellable, GError **error) const;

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
    ESource *source = nullptr;
    ECalClient *client = nullptr;
    // The store said the connection of the client is gone.
    bool died = false;
    bool unreachable = false;
};

EdsCalendarStorePrivate::~EdsCalendarStorePrivate()
{
    g_clear_object(&client);
    g_clear_object(&source);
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

bool EdsCalendarStorePrivate::connect(GCancellable *cancellable, GError **error)
{
    if (client)
        g_signal_handlers_disconnect_by_data(client, &died);
    g_clear_object(&client);
    died = false;
    if (!source)
        return false;
    EClient *connected = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, ConnectWaitSeconds,
                                                   cancellable, error);
    if (!connected)
        return false;
    client = E_CAL_CLIENT(connected);
    g_signal_connect(client, "backend-died", G_CALLBACK(onBackendDied), &died);
    return true;
}

bool EdsCalendarStorePrivate::call(const char *what, GCancellable *cancellable,
                                   const std::function<bool(GError **error)> &operation)
{
    setUnreachable(false);
    GError *error = nullptr;
    if (client && !died && operation(&error))
        return true;
    if (client && !died && !isLostConnection(error))
        return fail(what, error);
    if (error) {
        QLOG_WARN() << "System calendar: the connection to the store was lost; opening it again:" << takeMessage(error);
        error = nullptr;
    }
    if (!connect(cancellable, &error)) {
        setUnreachable(true);
        return fail("unable to reach the calendar", error);
    }
    if (operation(&error))
        return true;
    setUnreachable(died || isLostConnection(error));
    return fail(what, error);
}

void EdsCalendarStorePrivate::setUnreachable(bool lost)
{
    QMutexLocker lock(&stateMutex);
    unreachable = lost;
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

ICalComponent *EdsCalendarStorePrivate::prepare(const QString &event, GCancellable *cancellable, GError **error) const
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
            if (!zone) {
                QLOG_ERROR() << "System calendar: unknown time zone" << fromUtf8(location);
                known = false;
            } else if (!e_cal_client_add_timezone_sync(client, zone, cancellable, error)) {
                known = false;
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

EdsCalendarStore::EdsCalendarStore() : d(std::make_unique<EdsCalendarStorePrivate>())
{
}

EdsCalendarStore::~EdsCalendarStore() = default;

bool EdsCalendarStore::open(QString *errorText)
{
    QMutexLocker lock(&d->callMutex);
    GCancellable *cancellable = d->begin();
    GError *error = nullptr;
    bool opened = false;
    d->setUnreachable(false);
    if (!d->registry)
        d->registry = e_source_registry_new_sync(cancellable, &error);
    if (!d->registry) {
        d->setUnreachable(true);
        *errorText = takeMessage(error);
    } else if (ESource *source = e_source_registry_ref_default_calendar(d->registry)) {
        // A new connection each time: the one of the last run may have died
        // with the store's calendar process, and then says nothing true.
        g_clear_object(&d->source);
        d->source = source;
        const QString name = fromUtf8(e_source_get_display_name(source));
        {
            QMutexLocker state(&d->stateMutex);
            d->name = name;
        }
        if (!d->connect(cancellable, &error)) {
            d->setUnreachable(isLostConnection(error));
            *errorText = takeMessage(error);
        } else if (e_client_is_readonly(E_CLIENT(d->client))) {
            *errorText = QCoreApplication::translate("EdsCalendarStore", "The calendar \"%1\" is read-only.").arg(name);
        } else {
            opened = true;
        }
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

bool EdsCalendarStore::events(const QString &notesText, QList<Event> *events)
{
    QMutexLocker lock(&d->callMutex);
    QString text = notesText;
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    // No time window: an event is found however far its dates lie.
    const QByteArray query = (text.isEmpty() ? QStringLiteral("#t")
                                             : QStringLiteral("(contains? \"description\" \"%1\")").arg(text))
                                 .toUtf8();
    GCancellable *cancellable = d->begin();
    GSList *components = nullptr;
    const bool listed = d->call("unable to list the events", cancellable, [&](GError **error) {
        g_slist_free_full(components, g_object_unref);
        components = nullptr;
        return e_cal_client_get_object_list_as_comps_sync(d->client, query.constData(), &components, cancellable,
                                                          error);
    });
    for (GSList *item = components; listed && item; item = item->next) {
        ECalComponent *component = E_CAL_COMPONENT(item->data);
        // An occurrence moved on its own belongs to the series listed beside it.
        if (e_cal_component_is_instance(component))
            continue;
        Event event;
        event.uid = fromUtf8(e_cal_component_get_uid(component));
        event.start = d->startOf(component, cancellable);
        GSList *descriptions = e_cal_component_get_descriptions(component);
        if (descriptions)
            event.description = fromUtf8(
                e_cal_component_text_get_value(static_cast<ECalComponentText *>(descriptions->data)));
        g_slist_free_full(descriptions, reinterpret_cast<GDestroyNotify>(e_cal_component_text_free));
        gchar *componentText = e_cal_component_get_as_string(component);
        event.text = fromUtf8(componentText);
        g_free(componentText);
        events->append(event);
    }
    g_slist_free_full(components, g_object_unref);
    d->end(cancellable);
    return listed;
}

bool EdsCalendarStore::createEvent(const QString &event)
{
    QMutexLocker lock(&d->callMutex);
    GCancellable *cancellable = d->begin();
    const bool created = d->call("unable to save the event", cancellable, [&](GError **error) {
        ICalComponent *component = d->prepare(event, cancellable, error);
        if (!component)
            return false;
        gchar *uid = nullptr;
        const bool done = e_cal_client_create_object_sync(d->client, component, E_CAL_OPERATION_FLAG_NONE, &uid,
                                                          cancellable, error);
        g_free(uid);
        g_object_unref(component);
        return done;
    });
    d->end(cancellable);
    return created;
}

bool EdsCalendarStore::modifyEvent(const QString &event)
{
    QMutexLocker lock(&d->callMutex);
    GCancellable *cancellable = d->begin();
    const bool modified = d->call("unable to save the event", cancellable, [&](GError **error) {
        ICalComponent *component = d->prepare(event, cancellable, error);
        if (!component)
            return false;
        bool done = e_cal_client_modify_object_sync(d->client, component, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                                    cancellable, error);
        // Removed since it was found, by the user in a calendar program: the
        // task still wants its event.
        if (!done && g_error_matches(*error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND)) {
            g_clear_error(error);
            QLOG_INFO() << "System calendar: the event to rewrite is gone; writing it again";
            gchar *uid = nullptr;
            done = e_cal_client_create_object_sync(d->client, component, E_CAL_OPERATION_FLAG_NONE, &uid, cancellable,
                                                   error);
            g_free(uid);
        }
        g_object_unref(component);
        return done;
    });
    d->end(cancellable);
    return modified;
}

bool EdsCalendarStore::removeEvent(const QString &uid)
{
    QMutexLocker lock(&d->callMutex);
    GCancellable *cancellable = d->begin();
    const QByteArray id = uid.toUtf8();
    const bool removed = d->call("unable to delete the event", cancellable, [&](GError **error) {
        if (e_cal_client_remove_object_sync(d->client, id.constData(), nullptr, E_CAL_OBJ_MOD_ALL,
                                            E_CAL_OPERATION_FLAG_NONE, cancellable, error))
            return true;
        // Removed already, by the user in a calendar program.
        if (!g_error_matches(*error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND))
            return false;
        g_clear_error(error);
        return true;
    });
    d->end(cancellable);
    return removed;
}

void EdsCalendarStore::cancel()
{
    QMutexLocker lock(&d->stateMutex);
    if (d->current)
        g_cancellable_cancel(d->current);
}

bool EdsCalendarStore::unreachable() const
{
    QMutexLocker lock(&d->stateMutex);
    return d->unreachable;
}
