/*
 * Builds the window's popups, windows and menus from the QML documents under qrc:/Popups and keeps
 * track of the popups that are open. Each document's component is loaded once through the
 * manager's engine and cached. showOver makes a PopupBase over the host, shows it and appends it
 * to openPopups. createKeptPopup instead tracks a popup only while it is visible. Both kinds leave
 * the list when the popup announces its destruction. currentPopup picks the newest entry that
 * counts as open, which dismissCurrentPopup closes and confirmCurrentPopup hands Return to. Calls
 * that take no parent create nothing until setHost has given a host.
 */
#include "popupmanager.h"

#include "logger.h"
#include "popupbase.h"
#include "wallclock.h"

#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace {

// Compared with each tracked popup's objectName(): it refuses a second passcode check and keeps
// dismissCurrentPopup from closing one.
const QString CheckPasscodePopup = QStringLiteral("CheckPasscodePopup");

} // namespace

// Every object is held through a QPointer, so a popup, menu or window deleted elsewhere reads back
// as null instead of dangling.
class PopupManagerPrivate
{
public:
    QPointer<QQuickItem> host;
    qreal menuY = 0;
    QPointer<QQuickItem> menuButton;
    QPointer<DatabaseHandler> store;
    // Kept in the order the popups were shown, so the last entry that counts is the top one;
    // entries can turn null, and openPopups() skips those.
    QList<QPointer<PopupBase>> openPopups;
    QPointer<QObject> activeContextMenu;
    QPointer<QObject> welcomeWizard;
    QPointer<QWindow> updateAvailableWindow;
    QPointer<AppUpdater> updater;
    QPointer<QObject> writeErrorPopup;
    // Cached by document name; each component is created as a child of the manager and lives as
    // long as it.
    QHash<QString, QQmlComponent *> components;
};

PopupManager::PopupManager(QObject *parent) : QObject(parent), d(std::make_unique<PopupManagerPrivate>())
{
}

PopupManager::~PopupManager() = default;

QQuickItem *PopupManager::host() const
{
    return d->host;
}

void PopupManager::setHost(QQuickItem *host)
{
    if (d->host == host)
        return;
    d->host = host;
    Q_EMIT hostChanged();
}

qreal PopupManager::menuY() const
{
    return d->menuY;
}

void PopupManager::setMenuY(qreal y)
{
    if (qFuzzyCompare(d->menuY, y))
        return;
    d->menuY = y;
    Q_EMIT menuYChanged();
}

QQuickItem *PopupManager::menuButton() const
{
    return d->menuButton;
}

void PopupManager::setMenuButton(QQuickItem *button)
{
    if (d->menuButton == button)
        return;
    d->menuButton = button;
    Q_EMIT menuButtonChanged();
}

DatabaseHandler *PopupManager::store() const
{
    return d->store;
}

void PopupManager::setStore(DatabaseHandler *store)
{
    if (d->store == store)
        return;
    d->store = store;
    Q_EMIT storeChanged();
}

QVariantList PopupManager::openPopups() const
{
    QVariantList popups;
    for (const QPointer<PopupBase> &popup : d->openPopups) {
        if (popup)
            popups.append(QVariant::fromValue<QObject *>(popup.data()));
    }
    return popups;
}

int PopupManager::visiblePopupCount() const
{
    return d->openPopups.size();
}

QVariant PopupManager::activeContextMenu() const
{
    return d->activeContextMenu ? QVariant::fromValue(d->activeContextMenu.data()) : QVariant();
}

void PopupManager::setActiveContextMenu(const QVariant &menu)
{
    // A variant that holds no QObject gives null here, which clears the active menu.
    QObject *object = menu.value<QObject *>();
    if (d->activeContextMenu == object)
        return;
    d->activeContextMenu = object;
    if (object) {
        // A menu that goes while open must not stay the open one.
        connect(
            object, &QObject::destroyed, this,
            [this, object] {
                // The change is told only while this menu is still the active one or none is set,
                // so a menu set after it is not reported as changed.
                if (d->activeContextMenu == object || !d->activeContextMenu)
                    Q_EMIT activeContextMenuChanged();
            },
            Qt::UniqueConnection);
    }
    Q_EMIT activeContextMenuChanged();
}

QVariant PopupManager::welcomeWizardPopup() const
{
    return d->welcomeWizard ? QVariant::fromValue(d->welcomeWizard.data()) : QVariant();
}

QWindow *PopupManager::updateAvailableWindow() const
{
    return d->updateAvailableWindow;
}

// A failed load is deleted and not cached, so the next call for the same name tries again; without
// a QML engine nothing can be loaded and null is returned.
QQmlComponent *PopupManager::documentComponent(const QString &name)
{
    QQmlComponent *component = d->components.value(name);
    if (component)
        return component;
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/Popups/%1.qml").arg(name)), this);
    if (component->isError()) {
        QLOG_ERROR() << "Unable to load the popup" << name << ":" << component->errorString();
        delete component;
        return nullptr;
    }
    d->components.insert(name, component);
    return component;
}

// Made as the documents' createObject makes it: in the component's own
// context, a child of `parent` in both trees before it completes, and left
// to the scripts to destroy.
static QObject *createOver(QQmlComponent *component, QObject *context, QQuickItem *parent, const QVariantMap &settings)
{
    if (!component || !parent)
        return nullptr;
    // A component without a creation context falls back to the context of `context`, the manager
    // for every call in this file.
    QQmlContext *creationContext = component->creationContext() ? component->creationContext() : qmlContext(context);
    QObject *object = component->beginCreate(creationContext);
    if (!object) {
        QLOG_ERROR() << "Unable to create a popup:" << component->errorString();
        return nullptr;
    }
    object->setParent(parent);
    if (auto *item = qobject_cast<QQuickItem *>(object))
        item->setParentItem(parent);
    else if (auto *window = qobject_cast<QWindow *>(object); window && !window->transientParent())
        window->setTransientParent(parent->window());
    // A value left unset (a page without a folder) keeps the document's own.
    QVariantMap initial;
    // For example {text: "Hi", projectId: QVariant()} sets only text.
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it) {
        if (!it.value().isNull())
            initial.insert(it.key(), it.value());
    }
    if (!initial.isEmpty())
        component->setInitialProperties(object, initial);
    component->completeCreate();
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

// Removes the first matching entry and tells the change only when one was found, so a second call
// for the same popup does nothing.
void PopupManager::forget(PopupBase *popup)
{
    for (int i = 0; i < d->openPopups.size(); ++i) {
        if (d->openPopups.at(i) == popup) {
            d->openPopups.removeAt(i);
            Q_EMIT openPopupsChanged();
            return;
        }
    }
}

QObject *PopupManager::showPopup(QQmlComponent *component, QQuickItem *parent)
{
    return showOver(component, parent, {});
}

PopupBase *PopupManager::showOver(QQmlComponent *component, QQuickItem *parent, const QVariantMap &settings)
{
    // With no parent given, the popup goes over the host, and nothing is made while there is no
    // host.
    QObject *object = createOver(component, this, parent ? parent : d->host.data(), settings);
    auto *popup = qobject_cast<PopupBase *>(object);
    // Anything the document makes that is not a PopupBase is deleted later and the call answers
    // null.
    if (!popup) {
        if (object) {
            QLOG_ERROR() << "Not a popup:" << component->url();
            object->deleteLater();
        }
        return nullptr;
    }
    // Connected before the popup joins the list, so its destruction always removes it again.
    connect(popup, &PopupBase::aboutToBeDestroyed, this, [this, popup] { forget(popup); });
    popup->show();
    d->openPopups.append(popup);
    Q_EMIT openPopupsChanged();
    return popup;
}

QObject *PopupManager::showDocument(const QString &name, const QVariantMap &settings)
{
    return showOver(documentComponent(name), nullptr, settings);
}

// Unlike showOver, the popup is not shown here and is returned even if it is not a PopupBase; such
// an object is simply not tracked.
QObject *PopupManager::createKeptPopup(const QString &name, const QVariantMap &settings)
{
    QObject *popup = createOver(documentComponent(name), this, d->host, settings);
    auto *item = qobject_cast<PopupBase *>(popup);
    if (!item)
        return popup;
    connect(item, &QQuickItem::visibleChanged, this, [this, item] {
        // Only real changes are told: a popup hidden while listed is removed, one shown while
        // unlisted is added, and any other case returns before openPopupsChanged.
        const int index = d->openPopups.indexOf(item);
        if (!item->isVisible() && index >= 0)
            d->openPopups.removeAt(index);
        else if (item->isVisible() && index < 0)
            d->openPopups.append(item);
        else
            return;
        Q_EMIT openPopupsChanged();
    });
    connect(item, &PopupBase::aboutToBeDestroyed, this, [this, item] { forget(item); });
    return popup;
}

QVariant PopupManager::getCurrentPopup() const
{
    PopupBase *popup = currentPopup();
    return popup ? QVariant::fromValue<QObject *>(popup) : QVariant();
}

PopupBase *PopupManager::currentPopup() const
{
    // A hidden popup counts only when hideOnClick is off; for example, with [M, K] where K hides
    // on click and is hidden, M is answered.
    for (int i = d->openPopups.size() - 1; i >= 0; --i) {
        PopupBase *popup = d->openPopups.at(i);
        if (popup && (!popup->hideOnClick() || popup->isVisible()))
            return popup;
    }
    return nullptr;
}

QObject *PopupManager::showMessageBox(const QString &title, const QString &message, const QJSValue &yesCallback,
                                      const QString &acceptButtonText, bool question, QQuickItem *above)
{
    return messageBox(title, message, yesCallback, acceptButtonText, question, above, {});
}

PopupBase *PopupManager::messageBox(const QString &title, const QString &message, const QJSValue &yesCallback,
                                    const QString &acceptButtonText, bool question, QQuickItem *above,
                                    QVariantMap settings)
{
    // The caller's text wins; otherwise a question gets "Yes" and a plain message "Ok".
    const QString accept = !acceptButtonText.isEmpty() ? acceptButtonText : question ? tr("Yes") : tr("Ok");
    // These four keys overwrite any the caller put in settings.
    settings.insert({{QStringLiteral("rejectButtonVisible"), question},
                     {QStringLiteral("titleText"), title},
                     {QStringLiteral("messageText"), message},
                     {QStringLiteral("acceptButtonText"), accept}});
    // The dialog runs the callback itself as it is accepted.
    if (yesCallback.isCallable())
        settings.insert(QStringLiteral("acceptAction"), QVariant::fromValue(yesCallback));
    PopupBase *popup = showOver(documentComponent(QStringLiteral("MessagePopup")), nullptr, settings);
    // Raised one z step over `above`, so it shows over the popup that asked for it.
    if (popup && above)
        popup->setZ(above->z() + 1);
    return popup;
}

void PopupManager::showMessageDialog(const QString &title, const QString &message, const QJSValue &yesCallback,
                                     const QString &acceptButtonText)
{
    showMessageBox(title, message, yesCallback, acceptButtonText, false);
}

void PopupManager::showQuestionDialog(const QString &title, const QString &message, const QJSValue &yesCallback,
                                      const QString &checkBoxText, const QString &checkBoxSettingsParam,
                                      bool cancelActive)
{
    QVariantMap settings{{QStringLiteral("cancelFocused"), cancelActive}};
    // Without a check box text, none of the check box settings are passed and the document keeps
    // its own.
    if (!checkBoxText.isEmpty()) {
        settings.insert({{QStringLiteral("checkBoxText"), checkBoxText},
                         {QStringLiteral("checkBoxVisible"), true},
                         {QStringLiteral("checkBoxSettingsParam"), checkBoxSettingsParam}});
    }
    messageBox(title, message, yesCallback, QString(), true, nullptr, settings);
}

void PopupManager::showWriteError(const QString &message)
{
    // The text comes from the caller, else from the store's last write error, else from a fixed
    // sentence.
    QString text = message;
    if (text.isEmpty() && d->store)
        text = d->store->lastWriteErrorString();
    if (text.isEmpty())
        text = tr("The change could not be saved.");
    // Only one save error box at a time: while the last one still exists, later errors are
    // dropped; the QPointer turns null once that box is deleted.
    if (d->writeErrorPopup)
        return;
    d->writeErrorPopup = showMessageBox(tr("Save Error"), text, QJSValue(), QString(), false);
}

void PopupManager::showNoUpdatesAvailablePopup()
{
    showMessageDialog(tr("No updates available"), tr("You have the latest version of Zelvora app."));
}

void PopupManager::showNotificationLimitMessage()
{
    showMessageDialog(tr("Warning"),
                      tr("Unfortunately, macOS limits the number of notifications we can create (64 total). That's "
                         "why we can't add one or more notifications to this task"),
                      QJSValue(), tr("Ok, I see"));
}

void PopupManager::showWhatsNewPopup()
{
    // Created on a later turn of the event loop; once it hides, the window is deleted later and
    // whatsNewClosed is said.
    QTimer::singleShot(0, this, [this] {
        auto *window = qobject_cast<QWindow *>(
            createOver(documentComponent(QStringLiteral("WhatsNewPopup")), this, d->host, {}));
        if (!window)
            return;
        connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
            if (visible)
                return;
            window->deleteLater();
            Q_EMIT whatsNewClosed();
        });
        window->show();
    });
}

AppUpdater *PopupManager::updater() const
{
    return d->updater;
}

void PopupManager::setUpdater(AppUpdater *updater)
{
    if (d->updater == updater)
        return;
    // Every connection from the old updater to the manager is cut, not only the one made below.
    if (d->updater)
        d->updater->disconnect(this);
    d->updater = updater;
    if (updater)
        connect(updater, &AppUpdater::newVersionAvailable, this, &PopupManager::newVersionAvailable);
    Q_EMIT updaterChanged();
}

void PopupManager::newVersionAvailable()
{
    showUpdateAvailablePopup();
}

void PopupManager::showUpdateAvailablePopup()
{
    QTimer::singleShot(0, this, [this] {
        auto *window = qobject_cast<QWindow *>(
            createOver(documentComponent(QStringLiteral("UpdateAvailablePopup")), this, d->host, {}));
        if (!window)
            return;
        d->updateAvailableWindow = window;
        Q_EMIT updateAvailableWindowChanged();
        connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
            if (visible)
                return;
            // Cleared only if this window is still the one held, so a newer update window stays
            // reported.
            if (d->updateAvailableWindow == window) {
                d->updateAvailableWindow = nullptr;
                Q_EMIT updateAvailableWindowChanged();
            }
            // Deleted on a later turn, with the window as context, so the handlers of its hiding
            // run first.
            QTimer::singleShot(0, window, &QObject::deleteLater);
        });
        window->show();
    });
}

void PopupManager::showWindow(const QString &name)
{
    // Only a QQuickWindow is shown; for anything else this call does nothing more.
    auto *window = qobject_cast<QQuickWindow *>(createOver(documentComponent(name), this, d->host, {}));
    if (!window)
        return;
    // It goes once it closed, after what its hiding set off.
    connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        if (!visible)
            QTimer::singleShot(0, window, &QObject::deleteLater);
    });
    window->show();
}

QObject *PopupManager::showWelcomeWizard()
{
    // Tracked twice: as an open popup and as the welcome wizard, and both entries are cleared when
    // it announces its destruction.
    PopupBase *popup = showOver(documentComponent(QStringLiteral("WelcomeWizardPopup")), nullptr, {});
    if (!popup)
        return nullptr;
    d->welcomeWizard = popup;
    Q_EMIT welcomeWizardPopupChanged();
    connect(popup, &PopupBase::aboutToBeDestroyed, this, &PopupManager::forgetWelcomeWizard);
    return popup;
}

void PopupManager::forgetWelcomeWizard()
{
    d->welcomeWizard = nullptr;
    Q_EMIT welcomeWizardPopupChanged();
    Q_EMIT welcomeWizardClosed();
}

QObject *PopupManager::showMenu(QQmlComponent *menuComponent)
{
    if (!d->host)
        return nullptr;
    // Made open at its place; the menu goes 300 ms after it closed.
    const qreal x = d->menuButton ? d->menuButton->mapToItem(d->host, QPointF()).x() : 0;
    // Menus are not added to openPopups, so dismissCurrentPopup reaches them only through
    // activeContextMenu.
    return createOver(menuComponent, this, d->host,
                      {{QStringLiteral("x"), x},
                       {QStringLiteral("y"), d->menuY},
                       {QStringLiteral("destroyWhenClosed"), true},
                       {QStringLiteral("visible"), true}});
}

QObject *PopupManager::showToolTip(const QString &text)
{
    return createOver(documentComponent(QStringLiteral("ToolTipPopup")), this, d->host,
                      {{QStringLiteral("text"), text}});
}

QVariant PopupManager::showCheckPasscodePopup()
{
    // An empty variant means one is open already and no second one was made.
    for (const QPointer<PopupBase> &popup : d->openPopups) {
        if (popup && popup->objectName() == CheckPasscodePopup)
            return {};
    }
    return QVariant::fromValue(showDocument(CheckPasscodePopup));
}

QObject *PopupManager::showConfirmPasscodePopup()
{
    return showDocument(QStringLiteral("ConfirmPasscodePopup"));
}

QObject *PopupManager::showTreeViewPopup(const QVariant &treeModelType, const QVariant &popupHeight)
{
    return showDocument(QStringLiteral("TreeViewPopup"),
                        {{QStringLiteral("treeModelType"), treeModelType},
                         {QStringLiteral("popupHeight"), popupHeight}});
}

QObject *PopupManager::showDateTimeEditPopup()
{
    return showDocument(QStringLiteral("DateTimeEditPopup"));
}

QObject *PopupManager::showReminderPopup()
{
    return showDocument(QStringLiteral("ReminderPopup"));
}

QObject *PopupManager::showAboutPopup()
{
    QLOG_INFO() << "Showing about popup...";
    return showDocument(QStringLiteral("AboutPopup"));
}

QObject *PopupManager::showTaskPopup(const QVariantMap &settings)
{
    QLOG_INFO() << "Showing task popup...";
    return showDocument(QStringLiteral("NewTaskPopup"), settings);
}

QObject *PopupManager::showZelvoBoxTaskPopup()
{
    QLOG_INFO() << "Showing Zelvo Box task popup...";
    return showTaskPopup({{QStringLiteral("projectId"), m_zelvoBoxId}});
}

QDateTime PopupManager::dueDateTimeOn(const QDateTime &day, const QString &time)
{
    return WallClock::atTime(day, time);
}

QObject *PopupManager::showDailyPlanTaskPopup()
{
    QLOG_INFO() << "Showing Daily Plan task popup...";
    // The new task goes to m_oneStepActionsId, due on m_pageDay at m_defaultDueTime.
    return showTaskPopup({{QStringLiteral("projectId"), m_oneStepActionsId},
                          {QStringLiteral("dueDateTime"), dueDateTimeOn(m_pageDay, m_defaultDueTime)}});
}

QObject *PopupManager::showProjectPopup()
{
    QLOG_INFO() << "Showing project popup...";
    return showDocument(QStringLiteral("NewProjectPopup"), {{QStringLiteral("parentFolderId"), m_pageFolderId}});
}

QObject *PopupManager::showFolderPopup()
{
    QLOG_INFO() << "Showing folder popup...";
    return showDocument(QStringLiteral("NewFolderPopup"), {{QStringLiteral("parentFolderId"), m_pageFolderId}});
}

QObject *PopupManager::showContextPopup()
{
    QLOG_INFO() << "Showing context popup...";
    return showDocument(QStringLiteral("NewContextPopup"), {{QStringLiteral("parentContextId"), m_pageContextId}});
}

QObject *PopupManager::showAddPopup(const QVariantMap &choice)
{
    // The "popup" key picks the popup to show; any other value shows nothing and answers null.
    const QString popup = choice.value(QStringLiteral("popup")).toString();
    const QString projectId = QStringLiteral("projectId");
    if (popup == QLatin1String("zelvoBoxTask"))
        return showZelvoBoxTaskPopup();
    if (popup == QLatin1String("dailyPlanTask"))
        return showDailyPlanTaskPopup();
    if (popup == QLatin1String("task"))
        return showTaskPopup({{projectId, choice.value(projectId)}});
    if (popup == QLatin1String("contextTask")) {
        const QString contextId = QStringLiteral("contextId");
        // A context task always goes to m_oneStepActionsId, with the context taken from the
        // choice.
        return showTaskPopup({{projectId, m_oneStepActionsId}, {contextId, choice.value(contextId)}});
    }
    if (popup == QLatin1String("project"))
        return showProjectPopup();
    if (popup == QLatin1String("context"))
        return showContextPopup();
    if (popup == QLatin1String("projectMenu"))
        return showMenu(m_projectAddMenu);
    if (popup == QLatin1String("contextMenu"))
        return showMenu(m_contextAddMenu);
    return nullptr;
}

bool PopupManager::dismissCurrentPopup()
{
    // An open context menu is asked to close through a signal and comes before every popup.
    if (d->activeContextMenu) {
        Q_EMIT contextMenuCloseRequested();
        return true;
    }
    if (d->openPopups.isEmpty())
        return false;
    PopupBase *popup = currentPopup();
    // True means the key was used even though nothing closed: the passcode check cannot be
    // dismissed, and a list without a popup that counts is treated the same way.
    if (!popup || popup->objectName() == CheckPasscodePopup)
        return true;
    popup->close();
    return true;
}

bool PopupManager::confirmCurrentPopup()
{
    PopupBase *popup = currentPopup();
    // False when no popup counts as open or the top one does not take Return, so the key stays
    // with the caller.
    return popup && popup->confirm();
}
