/*
 * Loads the desktop calendar store from a separate shared library on first use and passes each
 * store call on to it. store() looks for the library, resolves its factory function and keeps the
 * store it makes. The attempt is made once, under a mutex, and a failure and its reason are
 * remembered for later calls. While there is no store the methods give false, an empty name or
 * unreachable, and cancel() never triggers the load.
 */
#include "systemcalendarmodule.h"

#include "logger.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

namespace {

const QString RegistryServiceName = QStringLiteral("org.gnome.evolution.dataserver.Sources5");
// The exported function resolved in the module; the store it returns is then owned by this object.
const char *const FactoryName = "zelvora_create_system_calendar_store";
using Factory = SystemCalendarStore *(*)();

} // namespace

class SystemCalendarModulePrivate
{
public:
    // The store of the module, made at the first call; null with the reason
    // when the module cannot be loaded.
    SystemCalendarStore *store(QString *errorText);

    QMutex mutex;
    std::unique_ptr<SystemCalendarStore> loaded;
    QString failure;
    bool tried = false;
};

// The mutex is held only while the store is looked up, not during the call made on it, so cancel()
// can take it while another thread waits for the store.
SystemCalendarStore *SystemCalendarModulePrivate::store(QString *errorText)
{
    QMutexLocker lock(&mutex);
    if (!tried) {
        // Set before loading, so a failed load is not tried again for the life of this object.
        tried = true;
        // Search order: the library paths, then the folder relative to the program; the first file
        // found wins.
        QStringList folders = QCoreApplication::libraryPaths();
        folders.append(QDir::cleanPath(QCoreApplication::applicationDirPath()
                                       + QStringLiteral("/" ZELVORA_LIBRARIES_FROM_PROGRAM)));
        QString path;
        for (const QString &folder : qAsConst(folders)) {
            const QFileInfo candidate(QDir(folder), SystemCalendarModule::fileName());
            if (candidate.isFile()) {
                path = candidate.absoluteFilePath();
                break;
            }
        }
        // Kept loaded: the store's libraries cannot be unloaded safely once used.
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        // When no file was found the path is empty, and the library is not asked to resolve
        // anything.
        const auto factory = path.isEmpty() ? nullptr : reinterpret_cast<Factory>(library.resolve(FactoryName));
        if (factory) {
            loaded.reset(factory());
        } else {
            failure = path.isEmpty() ? QStringLiteral("%1 is not installed").arg(SystemCalendarModule::fileName())
                                     : library.errorString();
            QLOG_ERROR() << "System calendar: unable to load the store's module:" << failure;
        }
    }
    // After a failed load the reason is reported again on every call.
    if (!loaded && errorText)
        *errorText = failure;
    return loaded.get();
}

SystemCalendarModule::SystemCalendarModule() : d(std::make_unique<SystemCalendarModulePrivate>())
{
}

SystemCalendarModule::~SystemCalendarModule() = default;

bool SystemCalendarModule::isInstalled()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    // The registry counts when it is running now or can be started on demand by the bus; each
    // value() waits for the bus to answer.
    return bus->isServiceRegistered(RegistryServiceName).value()
        || bus->activatableServiceNames().value().contains(RegistryServiceName);
}

QString SystemCalendarModule::fileName()
{
    return QStringLiteral(ZELVORA_SYSTEM_CALENDAR_MODULE);
}

bool SystemCalendarModule::open(QString *errorText)
{
    SystemCalendarStore *store = d->store(errorText);
    return store && store->open(errorText);
}

QString SystemCalendarModule::calendarName() const
{
    SystemCalendarStore *store = d->store(nullptr);
    return store ? store->calendarName() : QString();
}

bool SystemCalendarModule::events(const QString &notesText, QList<Event> *events)
{
    SystemCalendarStore *store = d->store(nullptr);
    return store && store->events(notesText, events);
}

bool SystemCalendarModule::createEvent(const QString &event)
{
    SystemCalendarStore *store = d->store(nullptr);
    return store && store->createEvent(event);
}

bool SystemCalendarModule::modifyEvent(const QString &event)
{
    SystemCalendarStore *store = d->store(nullptr);
    return store && store->modifyEvent(event);
}

bool SystemCalendarModule::removeEvent(const QString &uid)
{
    SystemCalendarStore *store = d->store(nullptr);
    return store && store->removeEvent(uid);
}

void SystemCalendarModule::cancel()
{
    // Before the module is loaded no call can be in progress, and a cancel
    // must not load it.
    QMutexLocker lock(&d->mutex);
    if (d->loaded)
        d->loaded->cancel();
}

bool SystemCalendarModule::unreachable() const
{
    // Without the module there is no store to reach.
    SystemCalendarStore *store = d->store(nullptr);
    return !store || store->unreachable();
}
