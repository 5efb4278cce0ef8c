/*
 * Carries out commands on parts that are held as QPointer and reached only by property and method
 * name. section and rule read the side panel and the rule object; a missing part makes section -1
 * and every rule false. Most commands check a rule first and then call the popups, the page, the
 * exporter or analytics through ServiceCall. The keyboard slots pass on to the same commands only
 * while the "available" rule holds.
 */
#include "contentarea.h"

#include "logger.h"
#include "pagestate.h"
#include "section.h"
#include "sectionactions.h"
#include "servicecall.h"
#include "signalrelay.h"

#include <QTimer>

ContentArea::ContentArea(QQuickItem *parent)
    : QQuickItem(parent)
{
}

QObject *ContentArea::keyboard() const
{
    return m_keyboard;
}

void ContentArea::setKeyboard(QObject *keyboard)
{
    // replace is given the old and new keyboard and pairs of signal name and slot signature;
    // partsChanged is emitted only when it answers true.
    if (SignalRelay::replace(m_keyboard, keyboard, this,
                             {{"saveRequested", "keyboardSave()"},
                              {"searchRequested", "keyboardSearch()"},
                              {"newTaskRequested", "keyboardNewTask()"},
                              {"newZelvoBoxTaskRequested", "keyboardNewZelvoBoxTask()"},
                              {"newProjectRequested", "keyboardNewProject()"},
                              {"newFolderRequested", "keyboardNewFolder()"},
                              {"newContextRequested", "keyboardNewContext()"}}))
        Q_EMIT partsChanged();
}

int ContentArea::section() const
{
    // Without a side panel the answer is -1, so comparisons with a real section fail.
    return m_sidePanel ? m_sidePanel->property("currentIndex").toInt() : -1;
}

bool ContentArea::rule(const char *name) const
{
    // A missing rule object, or a property it lacks, reads as false and blocks the command.
    return m_commands && m_commands->property(name).toBool();
}

void ContentArea::triggerAction(const char *name)
{
    // The action is read as a QObject property of the actions object, and its trigger method is
    // then invoked by name.
    if (m_actions)
        ServiceCall::call(m_actions->property(name).value<QObject *>(), "trigger");
}

void ContentArea::showSection(int section)
{
    if (m_sidePanel && this->section() != section)
        m_sidePanel->setProperty("currentIndex", section);
}

void ContentArea::openSyncTab()
{
    showSection(Section::Settings);
    // The settings page is made as the section changes; its tabs once it has been laid out.
    QTimer::singleShot(0, this, [this] {
        // The check is made again because the section may have changed before the timer fired, for
        // example by a second showSection.
        if (section() == Section::Settings)
            ServiceCall::call(m_page, "openSyncTab");
    });
}

void ContentArea::syncAction()
{
    // With no sync service, or one that does not report loggedIn, the user is sent to the account
    // tab instead of a sync starting.
    if (!m_sync || !m_sync->property("loggedIn").toBool()) {
        openSyncTab();
        return;
    }
    ServiceCall::call(m_analytics, "sendEvent", {QStringLiteral("BAR_SYNC"), QStringLiteral("PUSH")});
    ServiceCall::call(m_sync, "start");
}

QVariant ContentArea::addAction()
{
    if (!rule("addAction"))
        return {};
    QLOG_INFO() << QStringLiteral("Add button clicked.");
    // The choice is built from the section, whether search is shown and the page. Its "category"
    // and "action" entries feed analytics.
    const QVariantMap choice = SectionActions().toolBarAdd(section(), m_searchShown, m_page);
    const QVariant opened = ServiceCall::call(m_popups, "showAddPopup", {choice});
    const QString category = choice.value(QStringLiteral("category")).toString();
    // An empty category sends no event, but the popup's answer is still returned.
    if (!category.isEmpty())
        ServiceCall::call(m_analytics, "sendEvent", {category, choice.value(QStringLiteral("action"))});
    return opened;
}

// A menu or popup takes the key first; else the page lets go of its edit
// panel, then the search, then its rows' selection, then its tree's.
void ContentArea::escapeKey()
{
    // A popup that dismisses itself takes Esc. Without page state nothing else can be tested. Only
    // the first matching case below runs for each press.
    if (ServiceCall::call(m_popups, "dismissCurrentPopup").toBool() || !m_pageState)
        return;
    if (m_pageState->editActive())
        ServiceCall::call(m_page, "hideEditPanel");
    else if (m_searchActive)
        Q_EMIT abortSearch();
    else if (m_pageState->hasSelection())
        ServiceCall::call(m_page, "clearItemsSelection");
    else if (m_pageState->hasTreeSelection())
        ServiceCall::call(m_page, "clearTreeItemsSelection");
}

void ContentArea::returnKey()
{
    // Return reaches properties only when no popup took the confirm and the "properties" rule
    // holds.
    if (!ServiceCall::call(m_popups, "confirmCurrentPopup").toBool() && rule("properties"))
        triggerAction("properties");
}

QVariantList ContentArea::exportedTasks() const
{
    return m_pageState ? m_pageState->currentTasks() : QVariantList();
}

QVariantList ContentArea::exportArguments(const QVariantList &tasks) const
{
    // Three arguments in a fixed order: the tasks, the page's sectionHeader (null without a page),
    // and the export type of the current section.
    return {QVariant(tasks), m_page ? m_page->property("sectionHeader") : QVariant(),
            SectionActions().exportType(section())};
}

void ContentArea::printObjectList()
{
    const QVariantList tasks = exportedTasks();
    if (tasks.isEmpty())
        return;
    // The printers are checked before logging, so the dialog is logged only when it can open.
    if (!ServiceCall::call(m_exporter, "hasAvailablePrinters").toBool()) {
        ServiceCall::call(m_popups, "showMessageDialog", {tr("Print Error"), tr("No printers were found.")});
        return;
    }
    QLOG_INFO() << QStringLiteral("Showing print dialog...");
    ServiceCall::call(m_exporter, "printList", exportArguments(tasks));
}

void ContentArea::sendObjectListViaEmail()
{
    const QVariantList tasks = exportedTasks();
    if (tasks.isEmpty())
        return;
    QLOG_INFO() << QStringLiteral("Export to Email requested.");
    ServiceCall::call(m_exporter, "exportObjectsToEmail", exportArguments(tasks));
}

void ContentArea::exportObjectListToPdf()
{
    const QVariantList tasks = exportedTasks();
    if (tasks.isEmpty())
        return;
    QLOG_INFO() << QStringLiteral("Export to pdf requested.");
    const QString event = SectionActions().shareEvent(section());
    // A section without a share event sends no analytics event but still exports.
    if (!event.isEmpty())
        ServiceCall::call(m_analytics, "sendEvent", {event, QStringLiteral("SHARE_LIST")});
    ServiceCall::call(m_exporter, "exportObjectsToPdf", exportArguments(tasks));
}

void ContentArea::keyboardSave()
{
    // Each keyboard slot checks "available" first. keyboardNewTask then goes through addAction,
    // which also checks its own "addAction" rule.
    if (rule("available"))
        Q_EMIT requestSave();
}

void ContentArea::keyboardSearch()
{
    if (rule("available"))
        Q_EMIT requestSearch();
}

void ContentArea::keyboardNewTask()
{
    if (rule("available"))
        addAction();
}

void ContentArea::keyboardNewZelvoBoxTask()
{
    if (rule("available"))
        triggerAction("addZelvoBoxTask");
}

void ContentArea::keyboardNewProject()
{
    if (rule("available"))
        triggerAction("addProject");
}

void ContentArea::keyboardNewFolder()
{
    if (rule("available"))
        triggerAction("addFolder");
}

void ContentArea::keyboardNewContext()
{
    if (rule("available"))
        triggerAction("addContext");
}
