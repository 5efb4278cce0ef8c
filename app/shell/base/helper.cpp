#include "helper.h"

#include "databasehandler.h"
#include "launcherbadge.h"
#include "listmodel.h"
#include "logger.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "rowdates.h"
#include "searchsortfiltermodel.h"
#include "settings.h"
#include "wakeupwatcher.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTouchDevice>

// Qt 5 offers no other online-state signal; its bearer classes are deprecated
// only in favour of Qt 6's replacement.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QNetworkConfigurationManager>

class HelperPrivate
{
public:
    static constexpr int networkWatchDelayMs = 3000;

    DatabaseHandler *store = nullptr;
    RowDates *dates = nullptr;
    PredefinedDataHelper *predefined = nullptr;
    Settings *settings = nullptr;
    SearchSortFilterModel *searchModel = nullptr;
    QString databasePath;
    QNetworkConfigurationManager *networkManager = nullptr;
    WakeUpWatcher *wakeUpWatcher = nullptr;
    LauncherBadge launcherBadge;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QLocale locale;
};

namespace {

QLocale chosenLocale(const Settings *settings)
{
    const QLocale::Language language = settings->applicationLanguage() == QLatin1String("ru") ? QLocale::Russian
                                                                                              : QLocale::English;
    // The system's locale (a test may stand in another as the default).
    const QLocale system;
    if (system.language() == language)
        return system;
    return QLocale(language, system.country());
}

} // namespace

Helper *Helper::instance()
{
    static Helper *helper = new Helper(DatabaseHandler::instance());
    return helper;
}

Helper::Helper(DatabaseHandler *store, RowDates *dates, PredefinedDataHelper *predefined, Settings *settings)
    : d(std::make_unique<HelperPrivate>())
{
    d->store = store;
    d->dates = dates;
    d->predefined = predefined;
    d->settings = settings;
    // The template database is compiled into the static application library.
    Q_INIT_RESOURCE(zelvo_data);

    d->databasePath = defaultDatabaseFilePath();
    QLOG_INFO() << "Database path updated: " << d->databasePath;

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { Q_EMIT clipboardHasTextChanged(clipboardHasText()); });
    // Watching the network loads Qt's bearer plugins and waits for their
    // thread, 15 ms that the window's first frame need not wait for: the
    // watch begins once the window has shown.
    QTimer::singleShot(HelperPrivate::networkWatchDelayMs, this, [this] {
        d->networkManager = new QNetworkConfigurationManager(this);
        connect(d->networkManager, &QNetworkConfigurationManager::onlineStateChanged, this, [this](bool online) {
            if (online)
                Q_EMIT internetConnectionOnline();
        });
    });

    // A resume, a jump of the wall clock and a new time zone all leave times to re-check.
    d->wakeUpWatcher = new WakeUpWatcher(this);
    connect(d->wakeUpWatcher, &WakeUpWatcher::wokeUp, this, &Helper::computerWokeUp);
    connect(d->wakeUpWatcher, &WakeUpWatcher::clockJumped, this, &Helper::computerWokeUp);
    d->locale = chosenLocale(d->settings);
    connect(d->wakeUpWatcher, &WakeUpWatcher::timeZoneChanged, this, &Helper::computerWokeUp);
    // The rows' dates are written for this language and re-read after such a change.
    dates->setLocale(d->locale);
    connect(this, &Helper::computerWokeUp, dates, &RowDates::notifyTimeChanged);

    // The recent projects name only projects the store holds: a list stored
    // at an earlier run is checked once the file is read, and again when a
    // project is removed or the store reads the file anew.
    connect(store, &DatabaseHandler::connectedChanged, this, [this](bool connected) {
        if (connected)
            forgetRemovedRecentProjects();
    });
    connect(store, &DatabaseHandler::databaseReloaded, this, &Helper::forgetRemovedRecentProjects);
    connect(store, &DatabaseHandler::projectUpdated, this, [this](const QVariantMap &project) {
        if (project.value(RecordKey::State).toInt() & DeletedObjectState)
            forgetRemovedRecentProjects();
    });
    forgetRemovedRecentProjects();
}

QT_WARNING_POP

Helper::~Helper() = default;

QString Helper::defaultDatabaseFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/zelvo_data.db");
}

QString Helper::databaseFilePath() const
{
    return d->databasePath;
}

bool Helper::databaseExists() const
{
    // A link whose target is gone counts: the store refuses it, where a new
    // database copied over it would hide the user's tasks on a disk not mounted.
    const QFileInfo file(d->databasePath);
    return file.exists() || file.isSymLink();
}

namespace {

bool unpackTemplate(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::copy(QStringLiteral(":/zelvo_data.db"), path))
        return false;
    // A copy of a resource is read-only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

bool Helper::unpackDatabase()
{
    return unpackTemplate(d->databasePath);
}

void Helper::setTodayFunction(std::function<QDate()> today)
{
    d->today = std::move(today);
}

void Helper::setNowFunction(std::function<QDateTime()> now)
{
    d->now = std::move(now);
    d->today = [this] { return d->now().date(); };
    // The rows' dates follow the same clock.
    d->dates->setNowFunction(d->now);
}

QDateTime Helper::now() const
{
    return d->now();
}

bool Helper::clipboardHasText() const
{
    return !QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty();
}

bool Helper::recreateDatabase()
{
    DatabaseHandler *store = d->store;
    // The file in use: records saved beside a copy put back at the usual
    // path live in a file of their own, and the copy is never overwritten.
    const bool inUse = store->isConnected() && !store->isDataFileLost() && !store->filePath().isEmpty();
    const QString path = inUse ? store->filePath() : d->databasePath;
    QLOG_INFO() << "Recreating the database..." << path;
    store->disconnectDatabase();
    QLOG_INFO() << "Resettings ids of inbox projects...";
    d->predefined->unsetZelvoBoxId();
    d->predefined->unsetOneStepActionsId();
    QLOG_INFO() << "Disconnected from database.";

    // A file that is already gone counts as removed: the fresh template
    // still has to be put in place.
    const QFileInfo info(path);
    const bool removed = (!info.exists() && !info.isSymLink()) || QFile::remove(path);
    bool unpacked = false;
    if (removed) {
        unpacked = unpackTemplate(path);
        if (unpacked) {
            QLOG_INFO() << "Connecting to new created database...";
            if (store->connectDatabase(path)) {
                QSettings predefined(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                         + QStringLiteral("/predefined_objects.ini"),
                                     QSettings::IniFormat);
                predefined.clear();
                predefined.sync();
                store->createCalendarInfoTable();
            } else {
                QLOG_ERROR() << "Unable to connect to the database!";
            }
        } else {
            QLOG_ERROR() << "Unable to unpack database file!";
        }
    } else {
        QLOG_ERROR() << QStringLiteral("Unable to remove database file! Path: ") + path;
        unpacked = unpackTemplate(path);
        if (!unpacked) {
            QLOG_ERROR() << "Unable to unpack database file!";
        }
    }

    if (d->searchModel) {
        if (auto *source = qobject_cast<ListModel *>(d->searchModel->sourceModel())) {
            source->clear();
            source->update();
        }
    }

    if (!removed || !unpacked)
        return false;
    return store->isConnected();
}

QLocale Helper::locale() const
{
    return d->locale;
}

QString Helper::localeName() const
{
    return d->locale.name();
}

void Helper::updateLocale()
{
    const QLocale chosen = chosenLocale(d->settings);
    if (chosen == d->locale)
        return;
    d->locale = chosen;
    d->dates->setLocale(chosen);
    Q_EMIT localeNameChanged(chosen.name());
}

QString Helper::toUtcString(const QDateTime &dt, const QString &localeName) const
{
    return RowDates::text(dt, d->today(), localeName.isEmpty() ? locale() : QLocale(localeName));
}

QDateTime Helper::toUtcDateTime(const QDateTime &dt) const
{
    return RowDates::shownDateTime(dt);
}

QVariant Helper::getSearchModel()
{
    if (!d->searchModel) {
        d->searchModel = new SearchSortFilterModel(this, false, d->store);
        // The page shows no list without a text: the rows of every object,
        // filtered and sorted for nothing, would cost each cleared search.
        d->searchModel->setFindsNothingWithoutText(true);
    }
    const Settings *settings = d->settings;
    d->searchModel->setExcludeCompletedTasks(!settings->isShowCompletedTasks());
    d->searchModel->setExcludeCompletedProjects(!settings->isShowCompletedProjects());

    QAbstractItemModel *previous = d->searchModel->sourceModel();
    DatabaseHandler *store = d->store;
    d->searchModel->setSourceModel(new ListModel([store] { return store->getAllObjects(); }, d->searchModel, store));
    // Later: a view may still be handling a signal of the old source.
    if (previous)
        previous->deleteLater();
    return QVariant::fromValue(d->searchModel);
}

QVariantList Helper::handleRecentProjectList(const QVariantList &list, const QVariantMap &newProject) const
{
    QVariantList result = list;
    const QVariant newId = newProject.value(QStringLiteral("ID"));
    int found = -1;
    for (int i = 0; i < result.size(); ++i) {
        if (result.at(i).toMap().value(QStringLiteral("ID")) == newId) {
            found = i;
            break;
        }
    }
    if (found >= 0)
        result.move(found, 0);
    else
        result.prepend(newProject);
    return result.mid(0, recentProjectLimit);
}

void Helper::forgetRemovedRecentProjects()
{
    if (!d->store->isLoadedWhole())
        return;
    const QVariantList list = d->settings->recentProjects();
    const QString inboxId = d->predefined->zelvoBoxId();
    QVariantList kept;
    for (const QVariant &entry : list) {
        const QString id = entry.toMap().value(RecordKey::Id).toString();
        if ((!inboxId.isEmpty() && id == inboxId) || d->store->getProjectById(id))
            kept.append(entry);
    }
    if (kept.size() != list.size())
        d->settings->setRecentProjects(kept);
}

QVariantMap Helper::recentProject(const QString &id)
{
    forgetRemovedRecentProjects();
    const QVariantMap *project = d->store->getProjectById(id);
    return project ? *project : QVariantMap();
}

QVariant Helper::getTemporaryTimer() const
{
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    // The timer deletes itself; the documents' garbage collector must not.
    QQmlEngine::setObjectOwnership(timer, QQmlEngine::CppOwnership);
    return QVariant::fromValue(timer);
}

bool Helper::hasDefaultMailClient() const
{
    // Only asked on Windows, where the registry names the mail handler.
    return false;
}

void Helper::setBadgeLabelTaskCount(int count)
{
    d->launcherBadge.setCount(count);
}

bool Helper::isTouchDeviceAvailable() const
{
    return !QTouchDevice::devices().isEmpty();
}
