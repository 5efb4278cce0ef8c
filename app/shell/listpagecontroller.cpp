/*
 * Ties a list page, a source of commands and a list model together through SignalRelay routes and
 * moves the view's current row. Up and down from the source step the view's currentIndex; its
 * copy, cut, paste and delete clicks are emitted again as the page's own signals, whose routes
 * come back to the onPage slots acting on the current row. Every command needs receivesCommands,
 * and moves also need movesBlocked off. listModelUpdated flips on every model update so bindings
 * on it re-evaluate.
 */
#include "listpagecontroller.h"

#include "servicecall.h"
#include "signalrelay.h"

#include <QMetaObject>
#include <QVariant>

ListPageController::ListPageController(QObject *parent)
    : QObject(parent)
{
}

QObject *ListPageController::page() const
{
    return m_page;
}

void ListPageController::setPage(QObject *page)
{
    // Each route ties a signal of the page to a slot of this controller; pageChanged fires only
    // when replace reports a new page.
    static const SignalRelay::Routes routes{
        {"copyActionClicked", "onPageCopy()"},
        {"cutActionClicked", "onPageCut()"},
        {"deleteActionClicked", "onPageDelete()"},
        {"pasteActionClicked", "onPagePaste()"},
        {"emptySpaceClicked", "onEmptySpaceClicked()"},
    };
    if (SignalRelay::replace(m_page, page, this, routes))
        Q_EMIT pageChanged();
}

QObject *ListPageController::commandSource() const
{
    return m_commandSource;
}

void ListPageController::setCommandSource(QObject *source)
{
    static const SignalRelay::Routes routes{
        {"requestUp", "onUpRequested()"},
        {"requestDown", "onDownRequested()"},
        {"copyClicked", "onCopyClicked()"},
        {"cutClicked", "onCutClicked()"},
        {"pasteClicked", "onPasteClicked()"},
        {"deleteClicked", "onDeleteClicked()"},
    };
    if (SignalRelay::replace(m_commandSource, source, this, routes))
        Q_EMIT commandSourceChanged();
}

bool ListPageController::receivesCommands() const
{
    return m_receivesCommands;
}

void ListPageController::setReceivesCommands(bool receives)
{
    if (m_receivesCommands == receives)
        return;
    m_receivesCommands = receives;
    Q_EMIT receivesCommandsChanged();
}

bool ListPageController::movesBlocked() const
{
    return m_movesBlocked;
}

void ListPageController::setMovesBlocked(bool blocked)
{
    if (m_movesBlocked == blocked)
        return;
    m_movesBlocked = blocked;
    Q_EMIT movesBlockedChanged();
}

QObject *ListPageController::view() const
{
    return m_view;
}

void ListPageController::setView(QObject *view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

QObject *ListPageController::model() const
{
    return m_model;
}

void ListPageController::setModel(QObject *model)
{
    static const SignalRelay::Routes routes{{"updated", "onModelUpdated()"}};
    if (!SignalRelay::replace(m_model, model, this, routes))
        return;
    Q_EMIT modelChanged();
    // A new model also flips the flag, so what is bound to it refreshes for the new rows.
    flipListModelUpdated();
}

bool ListPageController::listModelUpdated() const
{
    return m_listModelUpdated;
}

void ListPageController::step(int rows)
{
    if (!m_view)
        return;
    const int target = m_view->property("currentIndex").toInt() + rows;
    // A target outside the rows is ignored without wrapping: at row 0 a step of -1 leaves the row
    // as it is.
    if (target >= 0 && target < m_view->property("count").toInt())
        m_view->setProperty("currentIndex", target);
}

void ListPageController::openEditor(QObject *row, const QString &kind, const QString &category)
{
    if (!row)
        return;
    // The edited row becomes current before the panel opens.
    if (m_view)
        m_view->setProperty("currentIndex", row->property("currentItemIndex"));
    ServiceCall::call(m_page, "showEditPanel", {kind, row->property("rowObject")});
    ServiceCall::call(m_analytics, "sendEvent", {category, QStringLiteral("OPEN_EDIT_SCREEN")});
}

bool ListPageController::paste()
{
    if (!m_pastePlace || !m_clipboard)
        return false;
    // The paste place answers with a map: a refusal message, a failed flag and a written flag; a
    // refusal is shown in preference to the write error.
    const QVariantMap outcome =
        ServiceCall::call(m_pastePlace, "paste", {m_clipboard->property("object")}).toMap();
    const QString refused = outcome.value(QStringLiteral("refused")).toString();
    if (!refused.isEmpty())
        ServiceCall::call(m_popups, "showMessageDialog", {tr("Paste error"), refused});
    else if (outcome.value(QStringLiteral("failed")).toBool())
        ServiceCall::call(m_popups, "showWriteError");
    // The written flag is returned whether or not a dialog was shown.
    return outcome.value(QStringLiteral("written")).toBool();
}

void ListPageController::onUpRequested()
{
    if (m_receivesCommands && !m_movesBlocked)
        step(-1);
}

void ListPageController::onDownRequested()
{
    if (m_receivesCommands && !m_movesBlocked)
        step(1);
}

void ListPageController::onCopyClicked()
{
    // Goes out as the page's signal, which its route brings back to onPageCopy, so a click on the
    // source and the page's own action end in the same place.
    relay("copyActionClicked");
}

void ListPageController::onCutClicked()
{
    relay("cutActionClicked");
}

void ListPageController::onPasteClicked()
{
    relay("pasteActionClicked");
}

void ListPageController::onDeleteClicked()
{
    relay("deleteActionClicked");
}

void ListPageController::onPageCopy()
{
    callOnCurrentRow("copy");
}

void ListPageController::onPageCut()
{
    callOnCurrentRow("cut");
}

void ListPageController::onPageDelete()
{
    callOnCurrentRow("deleteItem");
}

void ListPageController::onPagePaste()
{
    // Nothing here uses whether the paste was written.
    paste();
}

// What the current row was editing is kept when the user clicks beside the rows.
void ListPageController::onEmptySpaceClicked()
{
    // The view's current item wraps the row, which is its contentItem, unlike callOnCurrentRow,
    // which calls the current item itself.
    QObject *wrapper = m_view ? m_view->property("currentItem").value<QObject *>() : nullptr;
    if (QObject *row = wrapper ? wrapper->property("contentItem").value<QObject *>() : nullptr)
        QMetaObject::invokeMethod(row, "saveChanges");
}

void ListPageController::onModelUpdated()
{
    flipListModelUpdated();
}

void ListPageController::relay(const char *pageSignal)
{
    // Invoking a signal by name emits it.
    if (m_receivesCommands && m_page)
        QMetaObject::invokeMethod(m_page, pageSignal);
}

void ListPageController::callOnCurrentRow(const char *function)
{
    if (!m_view)
        return;
    if (QObject *row = m_view->property("currentItem").value<QObject *>())
        QMetaObject::invokeMethod(row, function);
}

void ListPageController::flipListModelUpdated()
{
    // Only the change matters, not the value itself.
    m_listModelUpdated = !m_listModelUpdated;
    Q_EMIT listModelUpdatedChanged();
}
