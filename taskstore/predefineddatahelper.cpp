/*
 * Creates the predefined folders and demo contexts in the store, named in English or Russian, and
 * notes their IDs and creation flags in an INI file; it also holds the current IDs of the two
 * built-in projects. The private class does the shared work: createObjects writes each record and
 * notes its keyed ID, recordBatch adds a batch to the ID list and sets its flag, and flag reads a
 * flag back after a sync. The built-in IDs start at the defaults, change through setters that
 * signal, and the unset methods restore the defaults.
 */
#include "predefineddatahelper.h"

#include "databasehandler.h"
#include "logger.h"
#include "objectrecord.h"

#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

#include <iterator>

namespace {

// One predefined object: the server's number for it (none for the third
// folder) and its names.
struct PredefinedObject
{
    // key names the settings entry that receives the object's new ID; a null key, as for the third
    // folder, writes none.
    const char *key;
    const char *english;
    const char *russian;
};

const PredefinedObject Folders[] = {
    {"1", "Business", "Работа"},
    {"2", "Personal", "Личное"},
    {nullptr, "Side projects", "Сайд-проекты"},
};

const PredefinedObject Contexts[] = {
    {"300", "@home (demo context)", "Дома (демо-контекст)"},
    {"301", "@office (demo context)", "В офисе (демо-контекст)"},
    {"303", "@garage (demo context)", "В гараже (демо-контекст)"},
    {"302", "In the morning (demo context)", "С утра (демо-контекст)"},
    {"304", "If I have some time (demo context)", "Если есть свободное время (демо-контекст)"},
    {"305", "Online (demo context)", "В сети (демо-контекст)"},
};

// The settings key under which every created ID is kept, joined by commas.
const QString PredefinedIdsKey = QStringLiteral("predefined_ids");

} // namespace

const QString PredefinedDataHelper::DefaultZelvoBoxId = QStringLiteral("f206bbf9-8d12-4482-a142-d02efefe8bbc");
const QString PredefinedDataHelper::DefaultOneStepActionsId = QStringLiteral("a248f791-d83e-49ca-93df-32d9718cdb91");

class PredefinedDataHelperPrivate
{
public:
    bool russian() const
    {
        const QString name = localeName.isEmpty() ? QLocale::system().name() : localeName;
        // Only an exact "ru_RU" picks Russian: "ru" or "ru_BY" give English.
        return name == QLatin1String("ru_RU");
    }

    // Creates each object through create (which is handed the record) and
    // records it under the ID actually written; an object the store refused
    // is left out rather than recorded under a guess.
    template<typename Create>
    QStringList createObjects(const PredefinedObject *objects, int count, const QVariantMap &fields, Create create)
    {
        const bool inRussian = russian();
        QLOG_INFO() << "Is current system locale is Russian:" << inRussian;
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            const PredefinedObject &object = objects[i];
            const QString name = QString::fromUtf8(inRussian ? object.russian : object.english);
            // Each object starts from a copy of fields, so the fields passed in stay untouched,
            // then gets a new ID and its name.
            QVariantMap record = fields;
            record.insert(RecordKey::Id, ObjectRecords::createId());
            record.insert(RecordKey::Name, name);
            // A failed object is skipped: its ID goes neither into ids nor into the settings.
            if (!create(record)) {
                QLOG_ERROR() << "Unable to create the predefined object" << name;
                continue;
            }
            ids.append(record.value(RecordKey::Id).toString());
            if (object.key) {
                // Synced at once, so each key is in the file even if a later object fails.
                settings->setValue(QString::fromLatin1(object.key), ids.constLast());
                settings->sync();
            }
        }
        return ids;
    }

    void recordBatch(const QString &word, const QStringList &ids)
    {
        // Nothing written: leave the flag unset so that the page tries again.
        if (ids.isEmpty()) {
            QLOG_ERROR() << "No predefined" << word << "could be created.";
            return;
        }
        // Reread first, so IDs that another QSettings on the same file wrote in the meantime are
        // kept rather than overwritten.
        settings->sync();
        QStringList all = settings->value(PredefinedIdsKey).toString().split(QLatin1Char(','));
        all += ids;
        settings->setValue(PredefinedIdsKey, all.join(QLatin1Char(',')));
        // Gives "folders_created" or "contexts_created", the keys the flag getters read.
        settings->setValue(word + QStringLiteral("_created"), true);
        settings->sync();
        QLOG_INFO() << "Predefined objects successfully saved!";
    }

    bool flag(const QString &key) const
    {
        // The synchronisation writes the same file through its own settings object.
        settings->sync();
        // A flag never written reads as false.
        return settings->value(key, false).toBool();
    }

    QString zelvoBoxId = PredefinedDataHelper::DefaultZelvoBoxId;
    QString oneStepActionsId = PredefinedDataHelper::DefaultOneStepActionsId;
    // The path is fixed when the private object is built, together with the helper.
    std::unique_ptr<QSettings> settings = std::make_unique<QSettings>(QStandardPaths::writableLocation(
                                                                          QStandardPaths::AppDataLocation)
                                                                          + QStringLiteral("/predefined_objects.ini"),
                                                                      QSettings::IniFormat);
    QString localeName;
    DatabaseHandler *store = nullptr;
};

// The helper never deletes store; the create methods use it.
PredefinedDataHelper::PredefinedDataHelper(DatabaseHandler *store) : d(std::make_unique<PredefinedDataHelperPrivate>())
{
    d->store = store;
}

PredefinedDataHelper::~PredefinedDataHelper() = default;

PredefinedDataHelper *PredefinedDataHelper::instance()
{
    // Built on the first call with DatabaseHandler::instance() and never deleted; the static's
    // initialisation runs once even with calls from several threads.
    static PredefinedDataHelper *helper = new PredefinedDataHelper(DatabaseHandler::instance());
    return helper;
}

QString PredefinedDataHelper::zelvoBoxId() const
{
    return d->zelvoBoxId;
}

void PredefinedDataHelper::setZelvoBoxId(const QString &id)
{
    // An unchanged ID emits nothing.
    if (id == d->zelvoBoxId)
        return;
    d->zelvoBoxId = id;
    Q_EMIT zelvoBoxIdChanged(id);
}

QString PredefinedDataHelper::oneStepActionsId() const
{
    return d->oneStepActionsId;
}

void PredefinedDataHelper::setOneStepActionsId(const QString &id)
{
    if (id == d->oneStepActionsId)
        return;
    d->oneStepActionsId = id;
    Q_EMIT oneStepActionsIdChanged(id);
}

void PredefinedDataHelper::unsetZelvoBoxId()
{
    d->zelvoBoxId = DefaultZelvoBoxId;
}

void PredefinedDataHelper::unsetOneStepActionsId()
{
    d->oneStepActionsId = DefaultOneStepActionsId;
}

bool PredefinedDataHelper::isBuiltInProjectId(const QString &id) const
{
    // An empty id never counts, even if a built-in ID has been set empty.
    return !id.isEmpty() && (id == d->zelvoBoxId || id == d->oneStepActionsId);
}

void PredefinedDataHelper::createPredefinedFolders()
{
    DatabaseHandler *store = d->store;
    // Without a connection nothing is written and the flag stays unset, so a later call can try
    // again.
    if (!store->isConnected()) {
        QLOG_ERROR() << "Unable to create predefined folders because database is not active!";
        return;
    }
    QLOG_INFO() << "Creating predefined folders...";
    // Folders are written as projects with Folder set and an empty Context.
    const QVariantMap fields{{RecordKey::Folder, true}, {RecordKey::Context, QString()}};
    const QStringList ids = d->createObjects(Folders, int(std::size(Folders)), fields,
                                             [store](const QVariantMap &record) {
                                                 return store->createProject(record);
                                             });
    d->recordBatch(QStringLiteral("folders"), ids);
}

bool PredefinedDataHelper::predefinedFoldersCreated() const
{
    return d->flag(QStringLiteral("folders_created"));
}

void PredefinedDataHelper::createPredefinedContexts()
{
    DatabaseHandler *store = d->store;
    if (!store->isConnected()) {
        QLOG_ERROR() << "Unable to create predefined contexts because database is not active!";
        return;
    }
    QLOG_INFO() << "Creating predefined contexts...";
    // Contexts get only the ID and name that createObjects adds.
    const QStringList ids = d->createObjects(Contexts, int(std::size(Contexts)), {},
                                             [store](const QVariantMap &record) {
                                                 return store->createContext(record);
                                             });
    d->recordBatch(QStringLiteral("contexts"), ids);
}

bool PredefinedDataHelper::predefinedContextsCreated() const
{
    return d->flag(QStringLiteral("contexts_created"));
}

void PredefinedDataHelper::setLocaleName(const QString &name)
{
    d->localeName = name;
}
