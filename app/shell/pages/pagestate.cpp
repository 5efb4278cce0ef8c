/*
 * Holds a page's state flags and current IDs for the window, with a model whose SortModel form
 * answers the task questions. Setting the model or the item count recomputes m_tasksListed and
 * emits changed; hasTasks also needs m_exportsTasks.
 */
#include "pagestate.h"

PageState::PageState(QObject *parent) : QObject(parent)
{
}

bool PageState::hasPage() const
{
    return m_hasPage;
}

bool PageState::editActive() const
{
    return m_editActive;
}

bool PageState::hasSelection() const
{
    return m_hasSelection;
}

bool PageState::hasTreeSelection() const
{
    return m_hasTreeSelection;
}

bool PageState::navigationPanelShown() const
{
    return m_navigationPanelShown;
}

QString PageState::currentProjectId() const
{
    return m_currentProjectId;
}

QString PageState::currentContextId() const
{
    return m_currentContextId;
}

int PageState::currentTreeLevel() const
{
    return m_currentTreeLevel;
}

bool PageState::currentItemIsNoContext() const
{
    return m_currentItemIsNoContext;
}

QAbstractItemModel *PageState::model() const
{
    return m_model;
}

void PageState::setModel(QAbstractItemModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    // A model that is not a SortModel leaves m_tasks null, so hasTasks is false and currentTasks
    // is empty.
    m_tasks = qobject_cast<SortModel *>(model);
    readTasks();
    Q_EMIT changed();
}

int PageState::itemCount() const
{
    return m_itemCount;
}

void PageState::setItemCount(int count)
{
    if (m_itemCount == count)
        return;
    m_itemCount = count;
    readTasks();
    Q_EMIT changed();
}

// Asked of the sort model: copying every task's record for the answer took,
// at the first daily plan of a large store, longer than making its rows.
void PageState::readTasks()
{
    // A count of zero or less stops here before the model is asked.
    m_tasksListed = m_itemCount > 0 && m_tasks && m_tasks->hasTasks();
}

bool PageState::hasTasks() const
{
    return m_tasksListed && m_exportsTasks && m_tasks;
}

QVariantList PageState::currentTasks() const
{
    // Unlike hasTasks, this ignores the item count and m_tasksListed.
    return m_exportsTasks && m_tasks ? m_tasks->getTaskList() : QVariantList();
}
