#pragma once

#include <QColor>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QQmlApplicationEngine;
class QQmlEngine;
class QWindow;
class DatabaseHandler;
class GuiManagerPrivate;
class NotificationManager;
class PredefinedDataHelper;
class RepeatedTaskHelper;
class Settings;

// Hosts the Qt Quick user interface: creates the services the documents use,
// publishes them as root-context properties, loads the main document and acts
// as the native side of the main window.
class GuiManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAppInDarkMode READ isAppInDarkMode WRITE setAppInDarkMode NOTIFY macThemeChanged)
    // The window holds typing the store does not have yet: quitting asks first.
    Q_PROPERTY(bool unsavedTyping READ unsavedTyping WRITE setUnsavedTyping NOTIFY unsavedTypingChanged)

public:
    static GuiManager *instance();
    ~GuiManager() override;

    // Whether initialize() has the engine's loading thread start on the
    // documents of the first frame (for a loadUi() that follows) or leaves
    // them to loadUi() (a process that may never load them, like a test's).
    enum class Documents { LoadedByLoadUi, LoadedAhead };

    // Creates the services, the engine and the published properties on the
    // first call; every call reloads the translations.
    void initialize(Documents documents = Documents::LoadedByLoadUi);
    // Loads the main document; its first root object becomes the main window.
    void loadUi();
    // "qrc:/main.qml" unless a test loads a document of its own.
    void setMainDocumentUrl(const QUrl &url);
    // The import lines of the Qt Quick modules of the first frame.
    static QByteArray qtQuickImports();

    // Both do nothing before initialize().
    void setContextProperty(const QString &name, QObject *object);
    void setContextProperty(const QString &name, const QVariant &value);
    // Publishes everything published so far, and the icon provider, in
    // another engine too: the one of the documents' test runner.
    void publishTo(QQmlEngine *engine) const;

    // Opens the editor of the task, e.g. after a reminder was clicked.
    void showTaskById(const QString &taskId);
    // Asks for a proxy's user name and password in a modal dialog. Returns
    // {"username", "password"} when accepted (stored too when the user asked
    // for it), an empty object when cancelled or left unanswered.
    QJsonObject showProxyDialog(const QString &proxyName);
    // How long the dialog waits for an answer (29 s unless a test says otherwise).
    void setProxyDialogTimeout(int milliseconds);

    bool isAppInDarkMode() const;
    bool unsavedTyping() const;
    void setUnsavedTyping(bool unsaved);
    // What ends the program; QCoreApplication::quit() unless a test records it.
    void setQuitFunction(std::function<void()> quit);

    // Null until initialize() / loadUi().
    QQmlApplicationEngine *engine() const;
    QWindow *mainWindow() const;

public Q_SLOTS:
    void showMainWindow();
    void showMainWindowMinimized();
    void hideMainWindow();
    bool isWindowActive();
    // Sign-in pages open in the system browser (http and https only), which
    // keeps the user's own session and password manager at hand.
    void showWebBrowserWindow(const QUrl &url);
    // The browser tab is the user's to close.
    void closeWebBrowserWindow();
    // Loads the web view of the articles, and with it the web engine, on the
    // first call: the documents ask before they make the first view. False
    // when it cannot be loaded.
    bool prepareWebView();
    void shakeWindow();
    virtual void reloadTranslations();
    void setTitleBarColor(const QColor &color);
    void setAppInDarkMode(bool isAppInDarkMode);
    // File > Quit of the document's menu bar, Ctrl+Q and the tray's Quit:
    // with typing not yet stored the window asks first, else the program ends.
    void quit();
    // Ends the program without asking about typing: the window's answer to
    // its question, a fatal start. Records that live only in memory since
    // the data file was lost still wait for the user's answer.
    void quitNow();
    // The session's quit signals: nothing is asked.
    void quitBySignal();

Q_SIGNALS:
    void windowDidShow();
    void macThemeChanged();
    void unsavedTypingChanged();
    // Quit was asked for with typing not yet stored: the window asks whether to save it.
    void quitQuestionRequested();

protected:
    // The services it publishes and works with, passed in where the
    // program's one manager is made: the handlers, the calendar export and
    // the documents work on store.
    struct Services
    {
        DatabaseHandler *store;
        Settings *settings;
        PredefinedDataHelper *predefined;
        NotificationManager *notifications;
        RepeatedTaskHelper *repeatedTasks;
    };
    explicit GuiManager(const Services &services);

private:
    // While the system decides the theme, its default accent follows the
    // system's appearance; an accent the user chose is kept.
    void applySystemAccent();
    // Starts loading the documents of the first frame on the engine's
    // loading thread.
    void loadAhead();
    void quitOrAsk();

    std::unique_ptr<GuiManagerPrivate> d;
};
