#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariant>

class PageState;

// The window's content below the menu bar. The pages, the search page and
// the popups hear the window's commands through its signals; it carries out
// the commands of the menus, the window's keys, the tool bar and the
// keyboard's own shortcuts on the page shown, the search overlay and the
// popups. The window hands in its parts and the services (a test may hand in
// stand-ins); they are read and called by their members' names.
class ContentArea : public QQuickItem
{
    Q_OBJECT
    // The search text, taken from the tool bar a moment after the last key.
    Q_PROPERTY(QString currentSearchString MEMBER m_currentSearchString NOTIFY currentSearchStringChanged)
    // Its "currentIndex" is the section shown.
    Q_PROPERTY(QObject *sidePanel MEMBER m_sidePanel NOTIFY partsChanged)
    // The page shown, and what the commands read of it.
    Q_PROPERTY(QObject *page MEMBER m_page NOTIFY partsChanged)
    Q_PROPERTY(PageState *pageState MEMBER m_pageState NOTIFY partsChanged)
    // The search overlay is shown; the tool bar's search field is active.
    Q_PROPERTY(bool searchShown MEMBER m_searchShown NOTIFY partsChanged)
    Q_PROPERTY(bool searchActive MEMBER m_searchActive NOTIFY partsChanged)
    // The popup helper: opens the popups and closes the one on top.
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY partsChanged)
    // The rules of when each command may run ("available", "addAction", "properties").
    Q_PROPERTY(QObject *commands MEMBER m_commands NOTIFY partsChanged)
    // The window's actions, triggered by the keyboard's own shortcuts.
    Q_PROPERTY(QObject *actions MEMBER m_actions NOTIFY partsChanged)
    Q_PROPERTY(QObject *sync MEMBER m_sync NOTIFY partsChanged)
    Q_PROPERTY(QObject *analytics MEMBER m_analytics NOTIFY partsChanged)
    Q_PROPERTY(QObject *exporter MEMBER m_exporter NOTIFY partsChanged)
    // The application's key filter: the commands found by the keys' places.
    Q_PROPERTY(QObject *keyboard READ keyboard WRITE setKeyboard NOTIFY partsChanged)

public:
    explicit ContentArea(QQuickItem *parent = nullptr);

    QObject *keyboard() const;
    void setKeyboard(QObject *keyboard);

    // Makes the section current unless it is already.
    Q_INVOKABLE void showSection(int section);
    // The settings' account tab, once the settings page is shown.
    Q_INVOKABLE void openSyncTab();
    // The tool bar's sync button and File > Sync: signed out, the account
    // tab; signed in, a synchronisation with messages.
    Q_INVOKABLE void syncAction();
    // The tool bar's add button and Ctrl+N: the new-object popup or the menu
    // of what may be made there; answers it (null when nothing opened).
    Q_INVOKABLE QVariant addAction();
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

private Q_SLOTS:
    void keyboardSave();
    void keyboardSearch();
    void keyboardNewTask();
    void keyboardNewZelvoBoxTask();
    void keyboardNewProject();
    void keyboardNewFolder();
    void keyboardNewContext();

private:
    int section() const;
    bool rule(const char *name) const;
    void triggerAction(const char *name);
    // The page's tasks for an export, empty when there are none.
    QVariantList exportedTasks() const;
    QVariantList exportArguments(const QVariantList &tasks) const;

    QString m_currentSearchString;
    QPointer<QObject> m_sidePanel;
    QPointer<QObject> m_page;
    QPointer<PageState> m_pageState;
    bool m_searchShown = false;
    bool m_searchActive = false;
    QPointer<QObject> m_popups;
    QPointer<QObject> m_commands;
    QPointer<QObject> m_actions;
    QPointer<QObject> m_sync;
    QPointer<QObject> m_analytics;
    QPointer<QObject> m_exporter;
    QPointer<QObject> m_keyboard;
};
