/*
 * Holds a tree page's selected node and derives from it the IDs, the depth, the summary line and
 * the list model. select resets the IDs from the record it is handed, emits nodeChanged and then
 * selectionChanged, and remakes the list through makeList while listHeld is true. setListHeld
 * frees the list or remakes it for the same node. refresh only swaps the stored record.
 * setListModel stores the new list before asking the old one to delete itself.
 */
#include "treepageselection.h"

#include "contexthandler.h"
#include "helper.h"
#include "logger.h"
#include "objectrecord.h"
#include "projecthandler.h"
#include "settings.h"
#include "sortmodel.h"
#include "taskhandler.h"

#include <QJSValue>

namespace {

// The record a document handed over; empty for anything else.
QVariantMap recordOf(const QVariant &value)
{
    // A value from QML may arrive wrapped as a QJSValue, so it is unwrapped first and a JavaScript
    // object counts as a map; lists, strings and null give an empty map, which select treats as
    // the root.
    const QVariant plain = value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    return plain.userType() == QMetaType::QVariantMap ? plain.toMap() : QVariantMap();
}

// Null when the handler's result holds no SortModel, including the invalid QVariant makeList keeps
// when no handler is set.
SortModel *modelOf(const QVariant &handedOut)
{
    return qvariant_cast<SortModel *>(handedOut);
}

} // namespace

TreePageSelection::TreePageSelection(QObject *parent, Settings *settings) : QObject(parent), m_settings(settings)
{
}

TreePageSelection::~TreePageSelection() = default;

bool TreePageSelection::contexts() const
{
    return m_contexts;
}

void TreePageSelection::setContexts(bool contexts)
{
    if (m_contexts == contexts)
        return;
    m_contexts = contexts;
    Q_EMIT contextsChanged();
}

TaskHandler *TreePageSelection::taskHandler() const
{
    return m_tasks;
}

void TreePageSelection::setTaskHandler(TaskHandler *handler)
{
    m_tasks = handler;
    Q_EMIT handlersChanged();
}

ProjectHandler *TreePageSelection::projectHandler() const
{
    return m_projects;
}

void TreePageSelection::setProjectHandler(ProjectHandler *handler)
{
    m_projects = handler;
    Q_EMIT handlersChanged();
}

ContextHandler *TreePageSelection::contextHandler() const
{
    return m_contextHandler;
}

void TreePageSelection::setContextHandler(ContextHandler *handler)
{
    m_contextHandler = handler;
    Q_EMIT handlersChanged();
}

QVariant TreePageSelection::node() const
{
    // An empty map is shown as null, so the page can test the node for the root.
    return m_node.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(m_node);
}

int TreePageSelection::level() const
{
    return m_level;
}

QString TreePageSelection::projectId() const
{
    return m_projectId;
}

QString TreePageSelection::folderId() const
{
    return m_folderId;
}

QString TreePageSelection::contextId() const
{
    return m_contextId;
}

bool TreePageSelection::noContext() const
{
    return m_noContext;
}

SortModel *TreePageSelection::listModel() const
{
    return m_listModel;
}

QVariantList TreePageSelection::projects() const
{
    return m_projectList;
}

void TreePageSelection::select(const QVariant &node)
{
    const QVariantMap record = recordOf(node);
    const QString id = record.value(RecordKey::Id).toString();
    const QString name = record.value(RecordKey::Name).toString();
    // A folder or project needs an ID; "No context" is the context without one.
    const bool selected = m_contexts ? !record.isEmpty() : !id.isEmpty();
    // In the projects tree, any selected record whose kind is not Folder counts as a project.
    const bool project = selected && !m_contexts && ObjectRecords::kindOf(record) != ObjectRecords::Kind::Folder;
    m_node = selected ? record : QVariantMap();
    // A project keeps the depth of the node selected before it.
    if (!project)
        m_level = selected ? record.value(RecordKey::Level).toInt() : 0;
    // Every ID is cleared before one is set, so after a select at most one of projectId, folderId
    // and contextId is non-empty.
    m_projectId.clear();
    m_folderId.clear();
    m_contextId.clear();
    m_noContext = false;
    if (!selected) {
        QLOG_INFO() << ">>>>Current tree view item changed to ROOT.";
    } else if (m_contexts) {
        QLOG_INFO() << ">>>Current context changed. Name:" << name << " ID:" << id;
        m_contextId = id;
        // A context record with an empty ID is "No context": contextId stays empty and noContext
        // is set, which makeList and summary read.
        m_noContext = id.isEmpty();
        if (m_noContext && m_projects)
            m_projectList = m_projects->getProjectList();
    } else if (!project) {
        QLOG_INFO() << ">>>Current folder changed. Name:" << name << " ID:" << id;
        m_folderId = id;
    } else {
        QLOG_INFO() << ">>>Current project changed. Name:" << name << " ID:" << id;
        m_projectId = id;
        // Helper rebuilds the recent-projects list from the stored one and this record, and the
        // result is written back to settings.
        m_settings->setRecentProjects(
            Helper::instance()->handleRecentProjectList(m_settings->recentProjects(), record));
    }
    // Both signals come before the new list is made, so a listener reading listModel on
    // selectionChanged still sees the previous node's list.
    Q_EMIT nodeChanged();
    Q_EMIT selectionChanged();
    setListModel(m_listHeld ? makeList() : nullptr);
}

bool TreePageSelection::refresh(const QVariant &record)
{
    const QVariantMap stored = recordOf(record);
    const QString id = stored.value(RecordKey::Id).toString();
    // The match is by ID only, so "No context" and the root are never refreshed; the IDs and the
    // list stay as they are.
    if (id.isEmpty() || m_node.value(RecordKey::Id).toString() != id)
        return false;
    m_node = stored;
    Q_EMIT nodeChanged();
    return true;
}

QString TreePageSelection::summary() const
{
    if (m_contexts) {
        // With no context selected, the root's contexts are counted under the empty ID and the
        // task count is 0, so contextSummary shows the context count alone.
        if (m_noContext || !m_contextHandler)
            return QString();
        const bool contextSelected = !m_contextId.isEmpty();
        return m_texts.contextSummary(m_contextHandler->getNestedContextCount(m_contextId),
                                      contextSelected ? m_contextHandler->getNestedTaskCount(m_contextId) : 0,
                                      contextSelected);
    }
    if (!m_projectId.isEmpty())
        return m_tasks ? m_texts.taskSummary(m_tasks->getProjectTaskCount(m_projectId)) : QString();
    // A folder, or the root with an empty folderId, gets its nested folder and project counts; a
    // missing handler gives no line.
    return m_projects ? m_texts.folderSummary(m_projects->getNestedFolderCount(m_folderId),
                                              m_projects->getNestedProjectCount(m_folderId))
                      : QString();
}

bool TreePageSelection::listHeld() const
{
    return m_listHeld;
}

void TreePageSelection::setListHeld(bool held)
{
    if (m_listHeld == held)
        return;
    m_listHeld = held;
    Q_EMIT listHeldChanged();
    // Holding the list again rebuilds it from the IDs still stored for the node.
    setListModel(held ? makeList() : nullptr);
}

SortModel *TreePageSelection::makeList() const
{
    QVariant list;
    // The branches pick the same state that summary reads; a missing handler leaves list invalid,
    // so the result is null.
    if (m_contexts) {
        if (m_noContext) {
            if (m_tasks)
                list = m_tasks->getNoContextTasks();
        } else if (m_contextHandler) {
            list = m_contextId.isEmpty() ? m_contextHandler->getRootContextListModel()
                                         : m_contextHandler->getContextChildren(m_contextId);
        }
    } else if (!m_projectId.isEmpty()) {
        if (m_tasks)
            list = m_tasks->getProjectTasks(m_projectId);
    } else if (m_projects) {
        list = m_folderId.isEmpty() ? m_projects->getRootObjects() : m_projects->getNestedObjects(m_folderId);
    }
    return modelOf(list);
}

void TreePageSelection::setListModel(SortModel *model)
{
    // The new list is stored before the old one is asked to delete itself, so listModel never
    // returns a list being deleted; setting the same model again emits nothing.
    SortModel *previous = m_listModel;
    m_listModel = model;
    if (previous == m_listModel)
        return;
    Q_EMIT listModelChanged();
    // previous is null for the first list, or when the list was already destroyed and the QPointer
    // cleared it.
    if (previous)
        previous->requestDeletion();
}
