/*
 * Carries out the window's commands by reading the page state, flags and services the window binds
 * into its properties, and asks the documents for the rest through signals. Every service is held
 * in a QPointer, so each command checks for null and skips what is absent rather than failing.
 * Keyboard shortcuts are connected when the keyboard is set, and each one runs only if the
 * available flag holds at the moment it fires. The three exports read the page's current tasks and
 * do nothing on an empty list.
 */
#include "contentarea.h"

#include "analyticsmanager.h"
#include "exporthelper.h"
#include "heldservice.h"
#include "keyboardhelper.h"
#include "logger.h"
#include "pagestate.h"
#include "popupmanager.h"
#include "section.h"
#include "sectionactions.h"
#include "syncmanager.h"

#include <QTimer>

ContentArea::ContentArea(QQuickItem *parent) : QQuickItem(parent)
{
}

KeyboardHelper *ContentArea::keyboard() const
{
    return m_keyboard;
}

void ContentArea::setKeyboard(KeyboardHelper *keyboard)
{
    // When replaceHeldService returns false, no connections are made and partsChanged is not
    // emitted.
    if (!replaceHeldService(m_keyboard, keyboard, this))
        return;
    if (keyboard) {
        // The keyboard's own shortcuts, while the window takes commands.
        const auto whenAvailable = [this](void (ContentArea::*command)()) {
            return [this, command] {
                if (m_available)
                    (this->*command)();
            };
        };
        connect(keyboard, &KeyboardHelper::saveRequested, this, whenAvailable(&ContentArea::requestSave));
        connect(keyboard, &KeyboardHelper::searchRequested, this, whenAvailable(&ContentArea::requestSearch));
        // addAction returns a value, so it does not fit the void member pointer whenAvailable
        // takes; this lambda calls it and drops the result.
        connect(keyboard, &KeyboardHelper::newTaskRequested, this, [this] {
            if (m_available)
                addAction();
        });
        connect(keyboard, &KeyboardHelper::newZelvoBoxTaskRequested, this,
                whenAvailable(&ContentArea::zelvoBoxTaskRequested));
        connect(keyboard, &KeyboardHelper::newProjectRequested, this, whenAvailable(&ContentArea::projectRequested));
        connect(keyboard, &KeyboardHelper::newFolderRequested, this, whenAvailable(&ContentArea::folderRequested));
        connect(keyboard, &KeyboardHelper::newContextRequested, this, whenAvailable(&ContentArea::contextRequested));
    }
    // Also emitted when the keyboard is set to null, so bindings on the keyboard property see the
    // removal.
    Q_EMIT partsChanged();
}

void ContentArea::showSection(int section)
{
    // Only emits; m_section changes when the window writes the property back, so calls made before
    // that each emit again.
    if (m_section != section)
        Q_EMIT sectionRequested(section);
}

void ContentArea::openSyncTab()
{
    showSection(Section::Settings);
    // The settings page is made as the section changes; its tabs once it has been laid out.
    QTimer::singleShot(0, this, [this] {
        if (m_section == Section::Settings)
            Q_EMIT syncTabRequested();
    });
}

void ContentArea::syncAction()
{
    // Without a sync manager, or while signed out, the account tab is shown instead of starting a
    // sync.
    if (!m_sync || !m_sync->isLoggedIn()) {
        openSyncTab();
        return;
    }
    if (m_analytics)
        m_analytics->sendEvent(QStringLiteral("BAR_SYNC"), QStringLiteral("PUSH"));
    m_sync->start();
}

QObject *ContentArea::addAction()
{
    if (!m_addAvailable)
        return nullptr;
    QLOG_INFO() << QStringLiteral("Add button clicked.");
    const bool hasPage = m_pageState && m_pageState->hasPage();
    // The popup's content is chosen from the section, whether search is shown, whether a page
    // exists and the page's own choice.
    const QVariantMap choice = SectionActions::toolBarAdd(m_section, m_searchShown, hasPage,
                                                          SectionActions::pageChoice(m_pageState));
    // With no popup helper nothing opens and null is returned, but the analytics event is still
    // sent when the choice names a category.
    QObject *opened = m_popups ? m_popups->showAddPopup(choice) : nullptr;
    const QString category = choice.value(QStringLiteral("category")).toString();
    if (!category.isEmpty() && m_analytics)
        m_analytics->sendEvent(category, choice.value(QStringLiteral("action")).toString());
    return opened;
}

// A menu or popup takes the key first; else the page lets go of its edit
// panel, then the search, then its rows' selection, then its tree's.
void ContentArea::escapeKey()
{
    if (m_popups && m_popups->dismissCurrentPopup())
        return;
    // Over the search, its own panel closes first and the search stays.
    const PageState *state = m_searchShown && m_searchPageState ? m_searchPageState : m_pageState;
    if (!state)
        return;
    // Only the first case that applies runs, so one Esc press undoes one level: panel, then
    // search, then row selection, then tree selection.
    if (state->editActive())
        Q_EMIT editPanelCloseRequested();
    else if (m_searchActive)
        Q_EMIT abortSearch();
    else if (state->hasSelection())
        Q_EMIT selectionClearRequested();
    else if (state->hasTreeSelection())
        Q_EMIT treeSelectionClearRequested();
}

void ContentArea::returnKey()
{
    // Return goes to the top popup first; properties are requested only when no popup took it (or
    // there is no popup helper) and the rule allows them.
    if (!(m_popups && m_popups->confirmCurrentPopup()) && m_propertiesAvailable)
        Q_EMIT propertiesRequested();
}

QVariantList ContentArea::exportedTasks() const
{
    return m_pageState ? m_pageState->currentTasks() : QVariantList();
}

int ContentArea::exportType() const
{
    return SectionActions().exportType(m_section);
}

void ContentArea::printObjectList()
{
    const QVariantList tasks = exportedTasks();
    if (tasks.isEmpty() || !m_exporter)
        return;
    // Only printing checks for printers; the e-mail and PDF exports go straight to the exporter.
    if (!m_exporter->hasAvailablePrinters()) {
        if (m_popups)
            m_popups->showMessageDialog(tr("Print Error"), tr("No printers were found."));
        return;
    }
    QLOG_INFO() << QStringLiteral("Showing print dialog...");
    m_exporter->printList(tasks, m_sectionHeader, exportType());
}

void ContentArea::sendObjectListViaEmail()
{
    const QVariantList tasks = exportedTasks();
    if (tasks.isEmpty() || !m_exporter)
        return;
    QLOG_INFO() << QStringLiteral("Export to Email requested.");
    m_exporter->exportObjectsToEmail(tasks, m_sectionHeader, exportType());
}

void ContentArea::exportObjectListToPdf()
{
    const QVariantList tasks = exportedTasks();
    if (tasks.isEmpty())
        return;
    QLOG_INFO() << QStringLiteral("Export to pdf requested.");
    const QString event = SectionActions().shareEvent(m_section);
    // An empty name from shareEvent means this section sends no share event.
    if (!event.isEmpty() && m_analytics)
        m_analytics->sendEvent(event, QStringLiteral("SHARE_LIST"));
    if (m_exporter)
        m_exporter->exportObjectsToPdf(tasks, m_sectionHeader, exportType());
}
