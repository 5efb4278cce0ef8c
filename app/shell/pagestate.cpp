/*
 * Mirrors chosen properties of the current page for the window. The getters read the page's
 * properties by name at call time, and changed() fires whenever a watched property signals, so
 * readers read everything again. Only hasTasks is stored; it is worked out again when itemCount
 * changes or the page is replaced. A property the page lacks gives an invalid QVariant, read as
 * false, 0 or empty.
 */
#include "pagestate.h"

#include <QJSValue>
#include <QMetaMethod>
#include <QMetaProperty>

namespace {
// Names the page does not have, or that have no change signal, are skipped by watch().
const QList<const char *> PageMembers {"isEditActive", "hasSelectedListItem", "hasSelectedTreeItem",
                                        "navigationElement", "navigationPanelShown", "currentProjectId",
                                        "currentContextId", "currentTreeLevel", "currentItemIsNoContext"};
} // namespace

PageState::PageState(QObject *parent)
    : QObject(parent)
{
}

QObject *PageState::page() const
{
    return m_page;
}

void PageState::setPage(QObject *page)
{
    if (m_page == page)
        return;
    // The old page's connections to this object are dropped, so it stops refreshing the state.
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    if (page) {
        watch(page, PageMembers, SLOT(refresh()));
        watch(page, {"itemCount"}, SLOT(refreshTasks()));
        connect(page, &QObject::destroyed, this, &PageState::refresh);
    }
    Q_EMIT pageChanged();
    // hasTasks is worked out for the new page, which also emits changed().
    refreshTasks();
}

// Each member the object has, with a change signal, refreshes the state.
void PageState::watch(QObject *object, const QList<const char *> &names, const char *slot)
{
    const QMetaObject *meta = object->metaObject();
    // SLOT() puts a code character before the signature; skipping it gives the form indexOfSlot()
    // looks up.
    const QMetaMethod receiver = metaObject()->method(metaObject()->indexOfSlot(slot + 1));
    for (const char *name : names) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).hasNotifySignal())
            connect(object, meta->property(index).notifySignal(), this, receiver, Qt::UniqueConnection);
    }
}

QVariant PageState::pageValue(const char *name) const
{
    return m_page ? m_page->property(name) : QVariant();
}

void PageState::refresh()
{
    Q_EMIT changed();
}

void PageState::refreshTasks()
{
    // An itemCount of 0 answers false without asking the page for its tasks.
    m_hasTasks = pageValue("itemCount").toInt() > 0 && pageListsTasks();
    refresh();
}

// Asked of the page's model where it can tell: the page's getCurrentTasks()
// hands every row's record through JavaScript and back, which at the first
// daily plan of a large store took longer than making its rows.
bool PageState::pageListsTasks() const
{
    QObject *model = pageValue("model").value<QObject *>();
    bool found = false;
    // The model is asked only when the page sets exportsTasks and the model has hasTasks(); if the
    // call fails, the page's task list decides.
    if (model && pageValue("exportsTasks").toBool() && model->metaObject()->indexOfMethod("hasTasks()") >= 0
        && QMetaObject::invokeMethod(model, "hasTasks", Q_RETURN_ARG(bool, found))) {
        return found;
    }
    return !currentTasks().isEmpty();
}

bool PageState::editActive() const
{
    return pageValue("isEditActive").toBool();
}

bool PageState::hasSelection() const
{
    return pageValue("hasSelectedListItem").toBool();
}

bool PageState::hasTreeSelection() const
{
    return pageValue("hasSelectedTreeItem").toBool();
}

bool PageState::hasNavigation() const
{
    return pageValue("navigationElement").value<QObject *>() != nullptr;
}

bool PageState::navigationPanelShown() const
{
    return pageValue("navigationPanelShown").toBool();
}

QString PageState::currentProjectId() const
{
    return pageValue("currentProjectId").toString();
}

QString PageState::currentContextId() const
{
    return pageValue("currentContextId").toString();
}

int PageState::currentTreeLevel() const
{
    return pageValue("currentTreeLevel").toInt();
}

bool PageState::currentItemIsNoContext() const
{
    return pageValue("currentItemIsNoContext").toBool();
}

bool PageState::hasTasks() const
{
    return m_hasTasks;
}

QVariantList PageState::currentTasks() const
{
    // A page without getCurrentTasks() has no tasks.
    if (!m_page || m_page->metaObject()->indexOfMethod("getCurrentTasks()") < 0)
        return {};
    QVariant tasks;
    QMetaObject::invokeMethod(m_page, "getCurrentTasks", Q_RETURN_ARG(QVariant, tasks));
    // A QML function's result can arrive as a QJSValue inside the QVariant; it is turned into a
    // list here.
    if (tasks.userType() == qMetaTypeId<QJSValue>())
        return tasks.value<QJSValue>().toVariant().toList();
    return tasks.toList();
}

void PageState::resetSelection()
{
    // Pages without resetSelection() are left as they are.
    if (m_page && m_page->metaObject()->indexOfMethod("resetSelection()") >= 0)
        QMetaObject::invokeMethod(m_page, "resetSelection");
}
