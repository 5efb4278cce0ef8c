/*
 * Holds one copied record as a paste template. setObject removes the fields tied to the copied
 * instance, marks the copy unsynced and local, and stores it. It then derives four kind flags from
 * whether the PERIOD and FOLDER keys are present. Each flag changes only through updateFlag, so
 * listeners hear about a flag only when its value flips.
 */
#include "clipboard.h"

#include "objectrecord.h"

class ClipboardPrivate
{
public:
    ObjectRecord record;
    bool containsTask = false;
    bool containsProject = false;
    bool containsContext = false;
    bool containsFolder = false;
};

namespace {

// Assigns and emits through the member-function pointer only when the value differs, so pasting
// the same kind again emits nothing.
void updateFlag(Clipboard *clipboard, bool *flag, bool value, void (Clipboard::*signal)(bool))
{
    if (*flag == value)
        return;
    *flag = value;
    (clipboard->*signal)(value);
}

} // namespace

Clipboard *Clipboard::instance()
{
    // Created on the first call and never deleted; it lives until the process ends.
    static Clipboard *clipboard = new Clipboard;
    return clipboard;
}

Clipboard::Clipboard(QObject *parent) : QObject(parent), d(std::make_unique<ClipboardPrivate>())
{
}

Clipboard::~Clipboard() = default;

QVariantMap Clipboard::object() const
{
    return d->record;
}

void Clipboard::setObject(const QVariantMap &object)
{
    if (object == d->record)
        return;

    ObjectRecord record = object;
    // Only projects and folders keep their ID: cloning them needs the original's.
    // They are told by their FOLDER key: a project without a context has no
    // CONTEXT key, as the store leaves empty fields out.
    const bool projectOrFolder = record.contains(RecordKey::Folder) && !record.contains(RecordKey::Period);
    if (!projectOrFolder)
        record.remove(RecordKey::Id);
    record.remove(RecordKey::State);
    record.remove(RecordKey::Level);
    record.remove(RecordKey::Children);
    record.remove(RecordKey::Timestamp);
    record.insert(RecordKey::Synced, false);
    record.insert(RecordKey::Local, true);
    d->record = record;
    Q_EMIT objectChanged(d->record);

    const bool hasPeriod = record.contains(RecordKey::Period);
    const bool hasFolder = record.contains(RecordKey::Folder);
    // A FOLDER value of true marks a folder; a FOLDER that is present but false marks a project,
    // and a record with neither PERIOD nor FOLDER counts as a context.
    const bool isFolder = hasFolder && record.value(RecordKey::Folder).toBool();
    updateFlag(this, &d->containsFolder, isFolder, &Clipboard::containsFolderChanged);
    updateFlag(this, &d->containsTask, hasPeriod, &Clipboard::containsTaskChanged);
    updateFlag(this, &d->containsProject, hasFolder && !isFolder, &Clipboard::containsProjectChanged);
    updateFlag(this, &d->containsContext, !hasPeriod && !hasFolder, &Clipboard::containsContextChanged);
}

bool Clipboard::containsTask() const
{
    return d->containsTask;
}

bool Clipboard::containsProject() const
{
    return d->containsProject;
}

bool Clipboard::containsContext() const
{
    return d->containsContext;
}

bool Clipboard::containsFolder() const
{
    return d->containsFolder;
}
