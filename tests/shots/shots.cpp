// zelvora_shots OUTDIR [NAME...]: renders every state document of states/
// (or those named) in each variant into OUTDIR/<state>-<variant>.png.
// zelvora_shots --layout[=LANGUAGE] [NAME...]: checks the states' layouts
// instead, in English and Russian (or the one language named), at the state's
// size and at the window's smallest, and prints each fault; it fails when
// there is one. Either way a warning of a document fails the run.
//
// A state document is an Item (shown in a window of its size, with the theme
// object published as "appStyle"), a Window (shown as it is) or an object
// whose "shotWindow" is the window to shoot. It reads the
// program's objects as the documents do, and "Fixture" for the IDs of the
// fixture's objects, and "Shot" for the variant being rendered.

#include "clock.h"
#include "databasehandler.h"
#include "fakeappupdater.h"
#include "fakecalendarmanager.h"
#include "fakesyncmanager.h"
#include "guimanager.h"
#include "helper.h"
#include "layoutcheck.h"
#include "repeatedtaskhelper.h"
#include "settings.h"
#include "uifixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

struct Variant
{
    QString name;
    bool dark;
    QString language;
    QString accent; // empty: the theme's own
};

const QList<Variant> &variants()
{
    static const QList<Variant> list{
        {QStringLiteral("light-en"), false, QStringLiteral("en"), QString()},
        {QStringLiteral("dark-en"), true, QStringLiteral("en"), QString()},
        {QStringLiteral("light-ru"), false, QStringLiteral("ru"), QString()},
        {QStringLiteral("dark-ru"), true, QStringLiteral("ru"), QString()},
        {QStringLiteral("light-en-pink"), false, QStringLiteral("en"), QStringLiteral("#E91E63")},
        {QStringLiteral("dark-en-orange"), true, QStringLiteral("en"), QStringLiteral("#FF9800")},
    };
    return list;
}

void applyVariant(const Variant &variant, QQmlEngine *engine)
{
    GuiManager *gui = GuiManager::instance();
    gui->setAppInDarkMode(variant.dark);
    // Without an accent of its own a variant takes the appearance's, as a
    // theme change sets it, not the one the variant before left behind.
    const QString accent = !variant.accent.isEmpty() ? variant.accent
        : variant.dark                               ? QStringLiteral("#73ABFC")
                                                     : QStringLiteral("#3F51B5");
    Settings::instance()->setApplicationColor(QColor(accent));
    Settings::instance()->setApplicationLanguage(variant.language);
    QLocale::setDefault(
        QLocale(variant.language == QStringLiteral("ru") ? QStringLiteral("ru_RU") : QStringLiteral("en_US")));
    gui->reloadTranslations();
    engine->rootContext()->setContextProperty(QStringLiteral("Shot"),
                                              QVariantMap{{QStringLiteral("variant"), variant.name},
                                                          {QStringLiteral("language"), variant.language}});
}

// Whether the run checks layouts instead of saving pictures.
bool checkingLayout = false;
QString layoutLanguage; // empty: every language
int layoutFaults = 0;
// A warning of a document is a fault as in the document tests: the state and
// the variant it came in name it.
QString shownNow;
int qmlWarnings = 0;

void reportWarnings(const QList<QQmlError> &warnings)
{
    for (const QQmlError &warning : warnings)
        std::printf("%s: QML warning: %s\n", qPrintable(shownNow), qPrintable(warning.toString()));
    qmlWarnings += warnings.size();
}

// Shows the window and lets it draw. A state that needs time first (an
// overlay loaded in the background) says when it is ready in "shotReady".
void showWindow(QQuickWindow *window, const QString &path, const QObject *state)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->show();
    if (swapped.isEmpty() && !swapped.wait(5000))
        std::fprintf(stderr, "zelvora_shots: no frame drawn for %s\n", qPrintable(path));
    if (state->property("shotReady").isValid()) {
        if (!QTest::qWaitFor([state] { return state->property("shotReady").toBool(); }, 10000))
            std::fprintf(stderr, "zelvora_shots: %s was not ready in time\n", qPrintable(path));
        swapped.clear();
        window->update();
        swapped.wait(5000);
    }
}

void reportLayout(QQuickWindow *window, const QString &where)
{
    const QStringList faults = LayoutCheck::faults(window);
    for (const QString &fault : faults)
        std::printf("%s: %s\n", qPrintable(where), qPrintable(fault));
    layoutFaults += faults.size();
}

// Checks the window as shown and, where it has a smallest size of its own
// below that, again at the smallest size.
void checkWindow(QQuickWindow *window, const QString &where)
{
    reportLayout(window, QStringLiteral("%1 %2x%3").arg(where).arg(window->width()).arg(window->height()));
    const QSize smallest = window->minimumSize();
    if (smallest.width() <= 1 || smallest.height() <= 1 || smallest == window->size())
        return;
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->resize(smallest);
    // The first frame may still show what was laid out before the resize.
    if (!QTest::qWaitFor([&swapped] { return swapped.count() >= 2; }, 5000))
        std::fprintf(stderr, "zelvora_shots: %s was not drawn again at its smallest\n", qPrintable(where));
    reportLayout(window, QStringLiteral("%1 %2x%3").arg(where).arg(smallest.width()).arg(smallest.height()));
}

// Saves what the window shows, or checks its layout.
bool saveWindow(QQuickWindow *window, const QString &path, const QObject *state)
{
    showWindow(window, path, state);
    if (checkingLayout) {
        checkWindow(window, QFileInfo(path).baseName());
        window->hide();
        return true;
    }
    const QImage image = window->grabWindow();
    window->hide();
    return !image.isNull() && image.save(path);
}

bool renderState(QQmlEngine *engine, const QFileInfo &state, const Variant &variant, const QString &outDir)
{
    shownNow = QStringLiteral("%1-%2").arg(state.baseName(), variant.name);
    applyVariant(variant, engine);
    QQmlComponent component(engine, QUrl::fromLocalFile(state.absoluteFilePath()));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        std::fprintf(stderr, "zelvora_shots: %s: %s\n", qPrintable(state.fileName()),
                     qPrintable(component.errorString()));
        return false;
    }
    const QString path = QStringLiteral("%1/%2-%3.png").arg(outDir, state.baseName(), variant.name);
    if (auto *window = qobject_cast<QQuickWindow *>(root.get()))
        return saveWindow(window, path, root.get());
    // A state that makes its window itself, such as the program's main
    // window, names it in "shotWindow".
    if (auto *window = qobject_cast<QQuickWindow *>(root->property("shotWindow").value<QObject *>()))
        return saveWindow(window, path, root.get());
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item)
        return false;
    QQuickWindow window;
    window.setColor(variant.dark ? QColor(QStringLiteral("#1E2022")) : QColor(QStringLiteral("#ededed")));
    window.resize(int(item->width()), int(item->height()));
    item->setParentItem(window.contentItem());
    const bool saved = saveWindow(&window, path, root.get());
    item->setParentItem(nullptr);
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QStringList arguments = QApplication::arguments().mid(1);
    checkingLayout = !arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--layout"));
    if (checkingLayout) {
        layoutLanguage = arguments.first().section(QLatin1Char('='), 1);
        arguments.first() = QString();
    }
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: zelvora_shots OUTDIR [STATE...] | --layout[=LANGUAGE] [STATE...]\n");
        return 2;
    }
    const QString outDir = arguments.first();
    const QStringList wanted = arguments.mid(1);
    if (!checkingLayout)
        QDir().mkpath(outDir);

    UiFixture::setUp();
    // One fixed moment for the screens, the store and the repeating tasks.
    const auto now = [] { return QDateTime(QDate(2026, 3, 18), QTime(10, 30)); };
    Helper::instance()->setNowFunction(now);
    DatabaseHandler::instance()->setClock(Clock(now));
    RepeatedTaskHelper::instance()->setClock(Clock(now));
    GuiManager *gui = GuiManager::instance();
    gui->initialize();
    gui->setContextProperty(QStringLiteral("FIRST_LAUNCH"), QVariant(false));
    gui->setContextProperty(QStringLiteral("SHOW_WHATS_NEW"), QVariant(false));
    gui->setContextProperty(QStringLiteral("LOCAL_SERVER_ACTIVE"), QVariant(true));
    QQmlEngine *engine = gui->engine();
    engine->setOutputWarningsToStandardError(false);
    QObject::connect(engine, &QQmlEngine::warnings, &reportWarnings);
    engine->rootContext()->setContextProperty(QStringLiteral("Fixture"), UiFixture::ids());
    QQmlComponent styleComponent(engine, QUrl(QStringLiteral("qrc:/Components/AppStyle.qml")));
    QObject *appStyle = styleComponent.create();
    if (!appStyle)
        qFatal("The theme does not load: %s", qPrintable(styleComponent.errorString()));
    appStyle->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("appStyle"), appStyle);
    // The tool bar reads the sync manager, which would reach for the sync
    // server, the calendar settings show states only a linked calendar
    // service gives, and the update window shows an offer and a download only
    // an update server gives: the document tests' stand-ins take their places.
    engine->rootContext()->setContextProperty(QStringLiteral("SyncManager"), new FakeSyncManager(engine));
    engine->rootContext()->setContextProperty(QStringLiteral("CalendarManager"), new FakeCalendarManager(engine));
    engine->rootContext()->setContextProperty(QStringLiteral("AppUpdater"), new FakeAppUpdater(engine));

    int failures = 0;
    const QFileInfoList states =
        QDir(QStringLiteral(ZELVORA_SHOT_STATES)).entryInfoList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    for (const QFileInfo &state : states) {
        if (!wanted.isEmpty() && !wanted.contains(state.baseName()))
            continue;
        for (const Variant &variant : variants()) {
            // The layout depends on the language, not on the colours.
            if (checkingLayout
                && (variant.dark || !variant.accent.isEmpty()
                    || (!layoutLanguage.isEmpty() && variant.language != layoutLanguage)))
                continue;
            if (!renderState(engine, state, variant, outDir))
                ++failures;
            else if (!checkingLayout)
                std::printf("%s/%s-%s.png\n", qPrintable(outDir), qPrintable(state.baseName()),
                            qPrintable(variant.name));
        }
    }
    if (checkingLayout)
        std::printf("%d layout faults\n", layoutFaults);
    if (qmlWarnings > 0)
        std::printf("%d QML warnings\n", qmlWarnings);
    return failures == 0 && layoutFaults == 0 && qmlWarnings == 0 ? 0 : 1;
}
