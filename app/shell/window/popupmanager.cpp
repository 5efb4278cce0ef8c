#include "popupmanager.h"

#include "logger.h"
#include "wallclock.h"

#include <QHash>
#include <QMetaMethod>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace {

const QString CheckPasscodePopup = QStringLiteral("CheckPasscodePopup");

// Connects a signal of a document's object, named without its parameters,
// to a slot of the receiver.
void connectByName(QObject *sender, const char *signal, QObject *receiver, const char *slot)
{
    const QMetaObject *meta = sender->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == signal) {
            QObject::connect(sender, method, receiver,
                             receiver->metaObject()->method(receiver->metaObject()->indexOfSlot(slot)));
            return;
        }
    }
}

// Calls a function of a document's object that only JavaScript can call.
void callScript(QObject *object, const QString &function, const QJSValueList &arguments = {})
{
    QQmlEngine *engine = qmlEngine(object);
    if (!engine)
        return;
    QJSValue value = engine->newQObject(object);
    const QJSValue result = value.property(function).callWithInstance(value, arguments);
    if (result.isError()) {
        QLOG_ERROR() << "Calling" << function << "failed:" << result.toString();
    }
}

bool boolProperty(const QObject *object, const char *name)
{
    return object->property(name).toBool();
}

} // namespace

class PopupManagerPrivate
{
public:
    QPointer<QQuickItem> host;
    qreal menuY = 0;
    QPointer<DatabaseHandler> store;
    QList<QPointer<QObject>> openPopups;
    QPointer<QObject> activeContextMenu;
    QPointer<QObject> welcomeWizard;
    QPointer<QWindow> updateAvailableWindow;
    QPointer<AppUpdater> updater;
    QPointer<QObject> writeErrorPopup;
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
    for (const QPointer<QObject> &popup : d->openPopups) {
        if (popup)
            popups.append(QVariant::fromValue(popup.data()));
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
    QObject *object = menu.value<QObject *>();
    if (d->activeContextMenu == object)
        return;
    d->activeContextMenu = object;
    if (object) {
        // A menu that goes while open must not stay the open one.
        connect(
            object, &QObject::destroyed, this,
            [this, object] {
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
    if (!settings.isEmpty())
        component->setInitialProperties(object, settings);
    component->completeCreate();
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

void PopupManager::forgetSender()
{
    QObject *popup = sender();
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
    QObject *popup = createOver(component, this, parent ? parent : d->host.data(), {});
    if (!popup)
        return nullptr;
    connectByName(popup, "aboutToBeDestroyed", this, "forgetSender()");
    if (auto *item = qobject_cast<QQuickItem *>(popup))
        item->setVisible(true);
    else if (auto *window = qobject_cast<QWindow *>(popup))
        window->show();
    d->openPopups.append(popup);
    Q_EMIT openPopupsChanged();
    return popup;
}

QObject *PopupManager::showDocument(const QString &name, const QVariantMap &settings)
{
    QObject *popup = showPopup(documentComponent(name));
    if (!popup)
        return nullptr;
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        QQmlProperty::write(popup, it.key(), it.value());
    return popup;
}

QObject *PopupManager::createKeptPopup(const QString &name, const QVariantMap &settings)
{
    QObject *popup = createOver(documentComponent(name), this, d->host, settings);
    auto *item = qobject_cast<QQuickItem *>(popup);
    if (!item)
        return popup;
    connect(item, &QQuickItem::visibleChanged, this, [this, item] {
        const int index = d->openPopups.indexOf(item);
        if (!item->isVisible() && index >= 0)
            d->openPopups.removeAt(index);
        else if (item->isVisible() && index < 0)
            d->openPopups.append(item);
        else
            return;
        Q_EMIT openPopupsChanged();
    });
    connectByName(item, "aboutToBeDestroyed", this, "forgetSender()");
    return popup;
}

QVariant PopupManager::getCurrentPopup() const
{
    for (int i = d->openPopups.size() - 1; i >= 0; --i) {
        QObject *popup = d->openPopups.at(i);
        if (popup && (!boolProperty(popup, "hideOnClick") || boolProperty(popup, "visible")))
            return QVariant::fromValue(popup);
    }
    return {};
}

QObject *PopupManager::showMessageBox(const QString &title, const QString &message, const QJSValue &yesCallback,
                                      const QString &acceptButtonText, bool question, QQuickItem *above)
{
    const QString accept = !acceptButtonText.isEmpty() ? acceptButtonText : question ? tr("Yes") : tr("Ok");
    QObject *popup = showDocument(QStringLiteral("MessagePopup"),
                                  {{QStringLiteral("rejectButtonVisible"), question},
                                   {QStringLiteral("titleText"), title},
                                   {QStringLiteral("messageText"), message},
                                   {QStringLiteral("acceptButtonText"), accept}});
    if (auto *item = qobject_cast<QQuickItem *>(popup); item && above)
        item->setZ(above->z() + 1);
    if (popup && yesCallback.isCallable()) {
        QJSValue accepted = qmlEngine(popup)->newQObject(popup).property(QStringLiteral("accepted"));
        accepted.property(QStringLiteral("connect")).callWithInstance(accepted, {yesCallback});
    }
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
    QObject *popup = showMessageBox(title, message, yesCallback, QString(), true);
    if (!popup)
        return;
    if (!checkBoxText.isEmpty()) {
        QQmlProperty::write(popup, QStringLiteral("checkBoxText"), checkBoxText);
        QQmlProperty::write(popup, QStringLiteral("checkBoxVisible"), true);
        QQmlProperty::write(popup, QStringLiteral("checkBoxSettingsParam"), checkBoxSettingsParam);
    }
    if (cancelActive)
        QMetaObject::invokeMethod(popup, "selectCancelButton");
}

void PopupManager::showWriteError(const QString &message)
{
    QString text = message;
    if (text.isEmpty() && d->store)
        text = d->store->lastWriteErrorString();
    if (text.isEmpty())
        text = tr("The change could not be saved.");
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
            if (d->updateAvailableWindow == window) {
                d->updateAvailableWindow = nullptr;
                Q_EMIT updateAvailableWindowChanged();
            }
            QTimer::singleShot(0, window, &QObject::deleteLater);
        });
        window->show();
    });
}

void PopupManager::showWindow(const QString &name)
{
    auto *window = qobject_cast<QQuickWindow *>(createOver(documentComponent(name), this, d->host, {}));
    if (!window)
        return;
    // It goes once its close has been handled.
    connect(window, SIGNAL(closing(QQuickCloseEvent *)), this, SLOT(destroySenderLater()));
    window->show();
}

QObject *PopupManager::showWelcomeWizard()
{
    QObject *popup = showDocument(QStringLiteral("WelcomeWizardPopup"));
    if (!popup)
        return nullptr;
    d->welcomeWizard = popup;
    Q_EMIT welcomeWizardPopupChanged();
    connectByName(popup, "aboutToBeDestroyed", this, "forgetWelcomeWizard()");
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
    QObject *menu = createOver(menuComponent, this, d->host, {});
    if (!menu)
        return nullptr;
    connect(menu, SIGNAL(visibleChanged()), this, SLOT(destroySenderWhenHidden()));
    callScript(menu, QStringLiteral("popup"), {d->host->width() / 2 - 80, d->menuY});
    return menu;
}

void PopupManager::destroySenderLater()
{
    if (QObject *window = sender())
        QTimer::singleShot(0, window, &QObject::deleteLater);
}

void PopupManager::destroySenderWhenHidden()
{
    QObject *menu = sender();
    // Bound to the menu: the window may go first.
    if (menu && !boolProperty(menu, "visible"))
        QTimer::singleShot(300, menu, &QObject::deleteLater);
}

QObject *PopupManager::showToolTip(const QString &text)
{
    return createOver(documentComponent(QStringLiteral("ToolTipPopup")), this, d->host,
                      {{QStringLiteral("text"), text}});
}

QVariant PopupManager::showCheckPasscodePopup()
{
    for (const QPointer<QObject> &popup : d->openPopups) {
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
    QObject *popup = showDocument(QStringLiteral("TreeViewPopup"));
    if (!popup)
        return nullptr;
    const QMetaObject *meta = popup->metaObject();
    if (treeModelType.isValid() && meta->indexOfProperty("treeModelType") >= 0)
        QQmlProperty::write(popup, QStringLiteral("treeModelType"), treeModelType);
    if (popupHeight.isValid() && meta->indexOfProperty("popupHeight") >= 0)
        QQmlProperty::write(popup, QStringLiteral("popupHeight"), popupHeight);
    return popup;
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
    if (d->activeContextMenu) {
        QMetaObject::invokeMethod(d->activeContextMenu, "close");
        return true;
    }
    if (d->openPopups.isEmpty())
        return false;
    QObject *popup = getCurrentPopup().value<QObject *>();
    if (!popup || popup->objectName() == CheckPasscodePopup)
        return true;
    closePopup(popup);
    return true;
}

void PopupManager::closePopup(QObject *popup)
{
    if (popup)
        QMetaObject::invokeMethod(popup, boolProperty(popup, "hideOnClick") ? "hide" : "destroyPopup");
}

bool PopupManager::confirmCurrentPopup()
{
    QObject *popup = getCurrentPopup().value<QObject *>();
    if (!popup)
        return false;
    if (popup->objectName() == QLatin1String("DateTimeEditPopup")) {
        closePopup(popup);
        return true;
    }
    if (popup->objectName() == QLatin1String("TreeViewPopup")) {
        QMetaObject::invokeMethod(popup, "selectCurrentListItem");
        return true;
    }
    return false;
}
