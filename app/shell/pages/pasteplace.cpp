/*
 * Decides whether a copied record may be pasted into the place a page shows, then writes it
 * through the task, project or context handler. paste checks the record's kind against the place's
 * kind and returns the outcome map. write runs only for an accepted record and sets on its own
 * copy the parent, context or due date the place implies. Handlers given through setHandlers are
 * kept, and componentComplete fills any still unset from the QML context's properties.
 */
#include "pasteplace.h"

#include "contexthandler.h"
#include "logger.h"
#include "objectrecord.h"
#include "projecthandler.h"
#include "taskhandler.h"
#include "wallclock.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

// refused stays empty unless the place turned the record away; written and failed are both false
// when no write was tried.
QVariantMap outcome(bool written, bool failed, const QString &refused = QString())
{
    return {{QStringLiteral("written"), written},
            {QStringLiteral("failed"), failed},
            {QStringLiteral("refused"), refused}};
}

} // namespace

PastePlace::PastePlace(QObject *parent) : QObject(parent)
{
}

PastePlace::~PastePlace() = default;

PastePlace::Kind PastePlace::kind() const
{
    return m_kind;
}

void PastePlace::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

QString PastePlace::parentId() const
{
    return m_parentId;
}

void PastePlace::setParentId(const QString &parentId)
{
    if (m_parentId == parentId)
        return;
    m_parentId = parentId;
    Q_EMIT parentIdChanged();
}

bool PastePlace::noContext() const
{
    return m_noContext;
}

void PastePlace::setNoContext(bool noContext)
{
    if (m_noContext == noContext)
        return;
    m_noContext = noContext;
    Q_EMIT noContextChanged();
}

QDateTime PastePlace::day() const
{
    return m_day;
}

void PastePlace::setDay(const QDateTime &day)
{
    if (m_day == day)
        return;
    m_day = day;
    Q_EMIT dayChanged();
}

QString PastePlace::dueTime() const
{
    return m_dueTime;
}

void PastePlace::setDueTime(const QString &time)
{
    if (m_dueTime == time)
        return;
    m_dueTime = time;
    Q_EMIT dueTimeChanged();
}

void PastePlace::setHandlers(TaskHandler *tasks, ProjectHandler *projects, ContextHandler *contexts)
{
    m_tasks = tasks;
    m_projects = projects;
    m_contexts = contexts;
}

void PastePlace::classBegin()
{
}

// The published handlers are the default ones.
void PastePlace::componentComplete()
{
    const QQmlContext *context = qmlContext(this);
    // Outside a QML context nothing is looked up, and a handler left unset makes its writes return
    // false.
    if (!context)
        return;
    if (!m_tasks)
        m_tasks = qobject_cast<TaskHandler *>(
            context->contextProperty(QStringLiteral("TaskHandler")).value<QObject *>());
    if (!m_projects) {
        m_projects = qobject_cast<ProjectHandler *>(
            context->contextProperty(QStringLiteral("ProjectHandler")).value<QObject *>());
    }
    if (!m_contexts) {
        m_contexts = qobject_cast<ContextHandler *>(
            context->contextProperty(QStringLiteral("ContextHandler")).value<QObject *>());
    }
}

QVariantMap PastePlace::paste(const QVariantMap &record) const
{
    if (!record.contains(RecordKey::Name))
        return outcome(false, false);
    const ObjectRecords::Kind kind = ObjectRecords::kindOf(record);
    const bool task = kind == ObjectRecords::Kind::Task;
    bool taken = false;
    QString refusal;
    switch (m_kind) {
    case ProjectPlace:
    case DayPlace:
        taken = task;
        refusal = tr("One can paste only tasks into this list.");
        break;
    case FolderPlace:
        taken = kind == ObjectRecords::Kind::Folder || kind == ObjectRecords::Kind::Project;
        refusal = tr("One can paste only folders or projects into this list.");
        break;
    case ContextPlace:
        // A task goes into a context place only when a context or "No context" is chosen: with
        // parentId empty and noContext false it is refused, while a context record is taken either
        // way.
        taken = task ? !m_parentId.isEmpty() || m_noContext : kind == ObjectRecords::Kind::Context;
        refusal = tr("One can paste only tasks or contexts into this list.");
        break;
    }
    if (!taken)
        return outcome(false, false, refusal);
    // failed is the opposite of written, so an accepted record reports exactly one of the two as
    // true.
    const bool written = write(record);
    return outcome(written, !written);
}

bool PastePlace::write(QVariantMap record) const
{
    const ObjectRecords::Kind kind = ObjectRecords::kindOf(record);
    switch (m_kind) {
    case ProjectPlace:
        // record is a by-value copy, so the fields set here never reach the caller's map.
        record.insert(RecordKey::Parent, m_parentId);
        return m_tasks && m_tasks->createTask(record);
    case DayPlace:
        // The start date is dropped and the due date becomes the place's day at dueTime, so a
        // pasted task keeps no start from its source.
        record.remove(RecordKey::Start);
        record.insert(RecordKey::Due, WallClock::atTime(m_day, m_dueTime));
        return m_tasks && m_tasks->createTask(record);
    case FolderPlace: {
        record.insert(RecordKey::Parent, m_parentId);
        const bool folder = kind == ObjectRecords::Kind::Folder;
        // A folder is cloned as a folder and any other accepted kind as a project; a missing
        // handler counts as a failed clone and is logged too.
        const bool cloned = m_projects && (folder ? m_projects->cloneFolder(record) : m_projects->cloneProject(record));
        if (!cloned) {
            QLOG_ERROR() << (folder ? "Unable to clone a folder!" : "Unable to clone a project!");
        }
        return cloned;
    }
    case ContextPlace:
        if (kind == ObjectRecords::Kind::Task) {
            // A task takes parentId as its context; a context record takes it as its parent
            // instead.
            record.insert(RecordKey::Context, m_parentId);
            return m_tasks && m_tasks->createTask(record);
        }
        record.insert(RecordKey::Parent, m_parentId);
        return m_contexts && m_contexts->createContext(record);
    }
    // Reached only for a kind value outside the enum.
    return false;
}
