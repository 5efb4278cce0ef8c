#pragma once

#include "appupdater.h"
#include "databasehandler.h"

#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QWindow>
#include <memory>

class PopupBase;
class QQmlComponent;
class QQuickItem;
class PopupManagerPrivate;

// Makes every popup and message dialog of the screens from its document in
// "Popups/" and keeps the list of those still open, so the menus know when to
// stand aside and Esc and Return know which popup is on top. The window's
// document (PopupHelper) makes one and binds what it reads of the window.
class PopupManager : public QObject
{
    Q_OBJECT
    // Where the popups are made: the window's content.
    Q_PROPERTY(QQuickItem *host READ host WRITE setHost NOTIFY hostChanged)
    // What the page shown holds: new projects and folders start under its
    // folder, new contexts under its context (each none, rather than "",
    // where the page has no such member), the daily plan's task on its day.
    Q_PROPERTY(QVariant pageFolderId MEMBER m_pageFolderId NOTIFY pageChanged)
    Q_PROPERTY(QVariant pageContextId MEMBER m_pageContextId NOTIFY pageChanged)
    Q_PROPERTY(QDateTime pageDay MEMBER m_pageDay NOTIFY pageChanged)
    // Where a menu opened from the tool bar shows: below the tool bar, its
    // left edge under the button that opens it.
    Q_PROPERTY(qreal menuY READ menuY WRITE setMenuY NOTIFY menuYChanged)
    Q_PROPERTY(QQuickItem *menuButton READ menuButton WRITE setMenuButton NOTIFY menuButtonChanged)
    // Asked for its reason when a write error gives none.
    Q_PROPERTY(DatabaseHandler *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString zelvoBoxId MEMBER m_zelvoBoxId NOTIFY predefinedChanged)
    Q_PROPERTY(QString oneStepActionsId MEMBER m_oneStepActionsId NOTIFY predefinedChanged)
    // The menus the add action offers on the projects and contexts pages.
    Q_PROPERTY(QQmlComponent *projectAddMenu MEMBER m_projectAddMenu NOTIFY predefinedChanged)
    Q_PROPERTY(QQmlComponent *contextAddMenu MEMBER m_contextAddMenu NOTIFY predefinedChanged)
    // "H:MM", the due time of a task made in the daily plan.
    Q_PROPERTY(QString defaultDueTime MEMBER m_defaultDueTime NOTIFY predefinedChanged)

    // Popups made by showPopup that still exist, oldest first.
    Q_PROPERTY(QVariantList openPopups READ openPopups NOTIFY openPopupsChanged)
    Q_PROPERTY(int visiblePopupCount READ visiblePopupCount NOTIFY openPopupsChanged)
    // The context menu now open (undefined when none); a menu sets it as it
    // shows and clears it as it hides.
    Q_PROPERTY(
        QVariant activeContextMenu READ activeContextMenu WRITE setActiveContextMenu NOTIFY activeContextMenuChanged)
    // The welcome wizard while it is open (undefined when none).
    Q_PROPERTY(QVariant welcomeWizardPopup READ welcomeWizardPopup NOTIFY welcomeWizardPopupChanged)
    // The update offer's window while it exists.
    Q_PROPERTY(QWindow *updateAvailableWindow READ updateAvailableWindow NOTIFY updateAvailableWindowChanged)
    // A newer version it finds opens the update offer's window.
    Q_PROPERTY(AppUpdater *updater READ updater WRITE setUpdater NOTIFY updaterChanged)

public:
    explicit PopupManager(QObject *parent = nullptr);
    ~PopupManager() override;

    QQuickItem *host() const;
    void setHost(QQuickItem *host);
    qreal menuY() const;
    void setMenuY(qreal y);
    QQuickItem *menuButton() const;
    void setMenuButton(QQuickItem *button);
    DatabaseHandler *store() const;
    void setStore(DatabaseHandler *store);

    QVariantList openPopups() const;
    int visiblePopupCount() const;
    QVariant activeContextMenu() const;
    void setActiveContextMenu(const QVariant &menu);
    QVariant welcomeWizardPopup() const;
    QWindow *updateAvailableWindow() const;
    AppUpdater *updater() const;
    void setUpdater(AppUpdater *updater);

    // The component of a popup document, made once; null (and a log line)
    // while the document cannot be loaded.
    Q_INVOKABLE QQmlComponent *documentComponent(const QString &name);
    // Makes the component's popup over `parent` (the host when none), shows
    // it and counts it until it goes.
    Q_INVOKABLE QObject *showPopup(QQmlComponent *component, QQuickItem *parent = nullptr);
    // The popup of the document `name` with its settings, shown and counted.
    Q_INVOKABLE QObject *showDocument(const QString &name, const QVariantMap &settings = {});
    // A popup that an item keeps for itself (an edit row's date popup): made
    // hidden over the host and counted only while it is shown.
    Q_INVOKABLE virtual QObject *createKeptPopup(const QString &name, const QVariantMap &settings = {});
    // The popup on top: the last one that is shown or that is not one that
    // only hides on a click beside it; undefined when none is open.
    Q_INVOKABLE QVariant getCurrentPopup() const;

    // above: the dialog shows over that popup (the passcode lock's own
    // dialogs), else in the dialogs' usual place.
    Q_INVOKABLE QObject *showMessageBox(const QString &title, const QString &message, const QJSValue &yesCallback,
                                        const QString &acceptButtonText, bool question, QQuickItem *above = nullptr);
    Q_INVOKABLE virtual void showMessageDialog(const QString &title, const QString &message,
                                               const QJSValue &yesCallback = QJSValue(),
                                               const QString &acceptButtonText = {});
    Q_INVOKABLE void showQuestionDialog(const QString &title, const QString &message,
                                        const QJSValue &yesCallback = QJSValue(), const QString &checkBoxText = {},
                                        const QString &checkBoxSettingsParam = {}, bool cancelActive = false);
    // A change the store did not take, with its reason (the store's last one
    // when none is given). One such message at a time: a refusal of several
    // objects in a row is said once.
    Q_INVOKABLE void showWriteError(const QString &message = {});
    Q_INVOKABLE void showNoUpdatesAvailablePopup();
    Q_INVOKABLE void showNotificationLimitMessage();

    // Windows of their own, made after the events already queued; each goes
    // once it is closed and is made anew for the next time.
    Q_INVOKABLE void showWhatsNewPopup();
    Q_INVOKABLE void showUpdateAvailablePopup();
    Q_INVOKABLE void showWindow(const QString &name);
    // The welcome over the whole window; welcomeWizardClosed when it went.
    Q_INVOKABLE QObject *showWelcomeWizard();

    // Pops the menu up below the tool bar, under the menu button; it goes
    // 300 ms after it closed.
    Q_INVOKABLE QObject *showMenu(QQmlComponent *menuComponent);
    Q_INVOKABLE QObject *showToolTip(const QString &text);

    // One lock at a time, also when a message opened while locked lies on
    // top of the list (the lock shows above it): undefined when one is open.
    Q_INVOKABLE QVariant showCheckPasscodePopup();
    Q_INVOKABLE QObject *showConfirmPasscodePopup();
    // The record picker field places the picker itself; it gives the tree's
    // kind and the height it has room for.
    Q_INVOKABLE QObject *showTreeViewPopup(const QVariant &treeModelType = QVariant(),
                                           const QVariant &popupHeight = QVariant());
    Q_INVOKABLE QObject *showDateTimeEditPopup();
    Q_INVOKABLE QObject *showReminderPopup();
    Q_INVOKABLE QObject *showAboutPopup();
    Q_INVOKABLE QObject *showTaskPopup(const QVariantMap &settings = {});
    Q_INVOKABLE QObject *showZelvoBoxTaskPopup();
    Q_INVOKABLE QObject *showDailyPlanTaskPopup();
    Q_INVOKABLE QObject *showProjectPopup();
    Q_INVOKABLE QObject *showFolderPopup();
    Q_INVOKABLE QObject *showContextPopup();

    // Opens what an add command chose (SectionActions): a new-object popup
    // or the menu of what may be made; answers the menu or the popup.
    Q_INVOKABLE virtual QObject *showAddPopup(const QVariantMap &choice);

    // Esc: closes the context menu (contextMenuCloseRequested) or the popup
    // on top (never the passcode lock). Return: the popup on top takes it
    // when its document says so. Each answers whether a menu or popup took
    // the key.
    Q_INVOKABLE virtual bool dismissCurrentPopup();
    Q_INVOKABLE virtual bool confirmCurrentPopup();

    // The due time of a task made in the daily plan: the day's date at the
    // "H:MM" time (midnight without one), as a wall-clock value.
    static QDateTime dueDateTimeOn(const QDateTime &day, const QString &time);

Q_SIGNALS:
    void hostChanged();
    void pageChanged();
    void menuYChanged();
    void menuButtonChanged();
    void storeChanged();
    void predefinedChanged();
    void openPopupsChanged();
    void activeContextMenuChanged();
    void welcomeWizardPopupChanged();
    void welcomeWizardClosed();
    // The what's-new window went: the main window takes the keys again.
    void whatsNewClosed();
    void updateAvailableWindowChanged();
    void updaterChanged();
    // The open context menu is to close (Esc reached the window).
    void contextMenuCloseRequested();

private:
    PopupBase *showOver(QQmlComponent *component, QQuickItem *parent, const QVariantMap &settings);
    PopupBase *messageBox(const QString &title, const QString &message, const QJSValue &yesCallback,
                          const QString &acceptButtonText, bool question, QQuickItem *above, QVariantMap settings);
    PopupBase *currentPopup() const;
    void forget(PopupBase *popup);
    void forgetWelcomeWizard();
    void newVersionAvailable();
    std::unique_ptr<PopupManagerPrivate> d;
    QString m_zelvoBoxId;
    QString m_oneStepActionsId;
    QString m_defaultDueTime;
    QVariant m_pageFolderId;
    QVariant m_pageContextId;
    QDateTime m_pageDay;
    QQmlComponent *m_projectAddMenu = nullptr;
    QQmlComponent *m_contextAddMenu = nullptr;
};
