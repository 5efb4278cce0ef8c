#pragma once

// The page-state property's type must be complete where its meta-object is built.
#include "pagestate.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>

class AnalyticsManager;
class ExportHelper;
class KeyboardHelper;
class PopupManager;
class SyncManager;

// The window's content below the menu bar. The pages, the search page and
// the popups hear the window's commands through its signals; it carries out
// the commands of the menus, the window's keys, the tool bar and the
// keyboard's own shortcuts on the page shown, the search overlay and the
// popups. The window hands in its parts and the services (a test may hand in
// subclasses of them) and binds the rules of the commands; what only the
// documents can do (the page's panel and selection, the window's actions) it
// asks for by its signals.
class ContentArea : public QQuickItem
{
    Q_OBJECT
    // The search text, taken from the tool bar a moment after the last key.
    Q_PROPERTY(QString currentSearchString MEMBER m_currentSearchString NOTIFY currentSearchStringChanged)
    // The section shown (a Section value); showSection() asks for another.
    Q_PROPERTY(int section MEMBER m_section NOTIFY partsChanged)
    // What the commands read of the page shown, and the title of its list.
    Q_PROPERTY(PageState *pageState MEMBER m_pageState NOTIFY partsChanged)
    Q_PROPERTY(QString sectionHeader MEMBER m_sectionHeader NOTIFY partsChanged)
    // The search overlay is shown; the tool bar's search field is active.
    Q_PROPERTY(bool searchShown MEMBER m_searchShown NOTIFY partsChanged)
    Q_PROPERTY(bool searchActive MEMBER m_searchActive NOTIFY partsChanged)
    // What Esc reads of the search page while the overlay is shown: its
    // edit panel and rows, not those of the page under it.
    Q_PROPERTY(PageState *searchPageState MEMBER m_searchPageState NOTIFY partsChanged)
    // The rules of when the commands may run: any command, the add command,
    // the properties of the current row.
    Q_PROPERTY(bool available MEMBER m_available NOTIFY partsChanged)
    Q_PROPERTY(bool addAvailable MEMBER m_addAvailable NOTIFY partsChanged)
    Q_PROPERTY(bool propertiesAvailable MEMBER m_propertiesAvailable NOTIFY partsChanged)
    // The popup helper: opens the popups and closes the one on top.
    Q_PROPERTY(PopupManager *popups MEMBER m_popups NOTIFY partsChanged)
    Q_PROPERTY(SyncManager *sync MEMBER m_sync NOTIFY partsChanged)
    Q_PROPERTY(AnalyticsManager *analytics MEMBER m_analytics NOTIFY partsChanged)
    Q_PROPERTY(ExportHelper *exporter MEMBER m_exporter NOTIFY partsChanged)
    // The application's key filter: the commands found by the keys' places.
    Q_PROPERTY(KeyboardHelper *keyboard READ keyboard WRITE setKeyboard NOTIFY partsChanged)

public:
    explicit ContentArea(QQuickItem *parent = nullptr);

    KeyboardHelper *keyboard() const;
    void setKeyboard(KeyboardHelper *keyboard);

    // Asks for the section unless it is already shown.
    Q_INVOKABLE void showSection(int section);
    // The settings' account tab, once the settings page is shown.
    Q_INVOKABLE void openSyncTab();
    // The tool bar's sync button and File > Sync: signed out, the account
    // tab; signed in, a synchronisation with messages.
    Q_INVOKABLE void syncAction();
    // The tool bar's add button and Ctrl+N: the new-object popup or the menu
    // of what may be made there; answers it (null when nothing opened).
    Q_INVOKABLE QObject *addAction();
    // Esc and Return.
    Q_INVOKABLE void escapeKey();
    Q_INVOKABLE void returnKey();

    // The page's tasks printed, sent by e-mail or saved as PDF; an empty
    // list does nothing.
    Q_INVOKABLE void printObjectList();
    Q_INVOKABLE void sendObjectListViaEmail();
    Q_INVOKABLE void exportObjectListToPdf();

Q_SIGNALS:
    void currentSearchStringChanged();
    void partsChanged();
    void requestSave();
    void requestUp();
    void requestDown();
    void requestSearch();
    void abortSearch();
    void copyClicked();
    void cutClicked();
    void pasteClicked();
    void deleteClicked();
    // The window is to show this section.
    void sectionRequested(int section);
    // The page shown is to close its edit panel, to let go of its rows'
    // selection or its tree's, or (the settings page) to show its account tab.
    void editPanelCloseRequested();
    void selectionClearRequested();
    void treeSelectionClearRequested();
    void syncTabRequested();
    // The window's actions to trigger: the keyboard's own shortcuts and Return.
    void zelvoBoxTaskRequested();
    void projectRequested();
    void folderRequested();
    void contextRequested();
    void propertiesRequested();

private:
    // The page's tasks for an export, empty when there are none.
    QVariantList exportedTasks() const;
    int exportType() const;

    QString m_currentSearchString;
    int m_section = -1;
    QPointer<PageState> m_pageState;
    QPointer<PageState> m_searchPageState;
    QString m_sectionHeader;
    bool m_searchShown = false;
    bool m_searchActive = false;
    bool m_available = false;
    bool m_addAvailable = false;
    bool m_propertiesAvailable = false;
    QPointer<PopupManager> m_popups;
    QPointer<SyncManager> m_sync;
    QPointer<AnalyticsManager> m_analytics;
    QPointer<ExportHelper> m_exporter;
    QPointer<KeyboardHelper> m_keyboard;
};
