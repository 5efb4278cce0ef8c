#include "pagearea.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// The synchronisation without its server: whether a run is under way is the test's.
class SteeredSync : public SyncManager
{
    Q_OBJECT

public:
    SteeredSync() = default;

    bool active = false;

    bool isActive() const override { return active; }
    void setActive(bool value)
    {
        active = value;
        Q_EMIT activeChanged(value);
    }
};

// The page area inside a small window document, over page documents written
// for the test: which page shows, which are kept, and when they go.
class TestPageArea : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QQmlEngine *m_engine = nullptr;
    std::unique_ptr<QObject> m_host;
    PageArea *m_area = nullptr;
    std::unique_ptr<SteeredSync> m_sync;

    QUrl page(const QString &name) const { return QUrl::fromLocalFile(m_dir.filePath(name + ".qml"_q)); }

    void write(const QString &name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static void deleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_sync = std::make_unique<SteeredSync>();
        QVERIFY(m_dir.isValid());
        qmlRegisterType<PageArea>("com.brenik.managers", 1, 0, "PageArea");
        write("Host.qml"_q,
              "import QtQuick 2.15\n"
              "import com.brenik.managers 1.0\n"
              "Item {\n"
              "    id: window\n"
              "    objectName: \"window\"\n"
              "    width: 300; height: 200\n"
              "    PageArea { id: pages; objectName: \"area\"; anchors.fill: parent }\n"
              "}\n");
        // A page reads the window's parts by their ids, and its size as it completes.
        const QByteArray pageText = "import QtQuick 2.15\n"
                                    "Item {\n"
                                    "    property string windowName: window.objectName\n"
                                    "    property real widthAtCompletion: -1\n"
                                    "    Component.onCompleted: widthAtCompletion = width\n"
                                    "}\n";
        write("Kept.qml"_q, pageText);
        write("Watching.qml"_q,
              "import QtQuick 2.15\n"
              "import com.brenik.managers 1.0\n"
              "Item {\n"
              "    property var shownAtChanges: []\n"
              "    PageArea.onShownChanged: shownAtChanges = shownAtChanges.concat([PageArea.shown, visible])\n"
              "}\n");
        write("Fresh.qml"_q, pageText);
        write("Broken.qml"_q, "import QtQuick 2.15\nItem { noSuchProperty: 1 }\n");
        write("NotAnItem.qml"_q, "import QtQml 2.15\nQtObject {}\n");
    }

    void init()
    {
        m_engine = new QQmlEngine(this);
        QQmlComponent host(m_engine, QUrl::fromLocalFile(m_dir.filePath("Host.qml"_q)));
        m_host.reset(host.create());
        QVERIFY2(m_host, qPrintable(host.errorString()));
        m_area = m_host->findChild<PageArea *>("area"_q);
        QVERIFY(m_area);
        m_sync->active = false;
        m_area->setStore(DatabaseHandler::instance());
        m_area->setSync(m_sync.get());
    }

    void cleanup()
    {
        m_host.reset();
        delete m_engine;
        m_engine = nullptr;
    }

    // GIVEN pages shown in turn THEN a kept page is the same at every visit,
    // another is made anew and the page left behind goes.
    void keptPagesComeBackOthersAreMadeAnew()
    {
        QSignalSpy loading(m_area, &PageArea::pageIsLoadingChanged);
        m_area->show(page("Fresh"_q), false);
        QPointer<QQuickItem> fresh = m_area->item();
        QVERIFY(fresh);
        QVERIFY(fresh->isVisible());
        QCOMPARE(fresh->parentItem(), m_area);
        QCOMPARE(fresh->property("windowName").toString(), "window"_q);
        QCOMPARE(fresh->property("widthAtCompletion").toReal(), 0.0);
        QCOMPARE(fresh->size(), QSizeF(300, 200));
        QVERIFY(!m_area->itemCached());
        QCOMPARE(loading.count(), 2);
        QVERIFY(!m_area->pageIsLoading());

        m_area->show(page("Kept"_q), true);
        QPointer<QQuickItem> kept = m_area->item();
        QVERIFY(m_area->itemCached());
        QVERIFY(!fresh->isVisible());
        deleteLaterNow();
        QVERIFY(fresh.isNull());
        QCOMPARE(m_area->cachedPages().keys(), QStringList({page("Kept"_q).toString()}));

        m_area->show(page("Fresh"_q), false);
        QPointer<QQuickItem> second = m_area->item();
        QVERIFY(second && second != fresh);
        deleteLaterNow();
        QVERIFY(kept);
        QVERIFY(!kept->isVisible());

        m_area->show(page("Kept"_q), true);
        QCOMPARE(m_area->item(), kept.data());
        QVERIFY(kept->isVisible());
        deleteLaterNow();
        QVERIFY(second.isNull());

        qobject_cast<QQuickItem *>(m_host.get())->setSize(QSizeF(500, 400));
        QCOMPARE(kept->size(), QSizeF(500, 400));
    }

    // GIVEN a kept page WHEN another page shows THEN the kept one learns it is
    // no longer shown once it is hidden, and shown again once it is visible
    // again; a page made anew at every visit is never told.
    void keptPageLearnsWhenItShows()
    {
        m_area->show(page("Watching"_q), true);
        QPointer<QQuickItem> kept = m_area->item();
        QVERIFY(kept);
        auto *attached = qobject_cast<PageAreaAttached *>(qmlAttachedPropertiesObject<PageArea>(kept, false));
        QVERIFY(attached);
        QVERIFY(attached->shown());
        QCOMPARE(kept->property("shownAtChanges").toList(), QVariantList());

        m_area->show(page("Fresh"_q), false);
        QVERIFY(!attached->shown());
        QCOMPARE(kept->property("shownAtChanges").toList(), (QVariantList{false, false}));
        QVERIFY(!qmlAttachedPropertiesObject<PageArea>(m_area->item(), false));

        m_area->show(page("Watching"_q), true);
        QCOMPARE(m_area->item(), kept.data());
        QVERIFY(attached->shown());
        QCOMPARE(kept->property("shownAtChanges").toList(), (QVariantList{false, false, true, true}));
    }

    // A logout or the store letting go of its file takes the kept pages; a
    // page made anew at every visit stays until the next visit. Once the
    // store has a file again, the section's page is made again.
    void pagesDroppedWithTheData_data()
    {
        QTest::addColumn<bool>("keptShown");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("keptGone");
        QTest::addColumn<QString>("shownAfter");

        QTest::newRow("logout, a kept page shown") << true << QStringList({"logout"_q}) << true << "none";
        QTest::newRow("logout, a page made anew shown") << false << QStringList({"logout"_q}) << true << "same";
        QTest::newRow("file let go, a kept page shown") << true << QStringList({"disconnected"_q}) << true << "none";
        QTest::newRow("file let go and back")
            << true << QStringList({"disconnected"_q, "connected"_q}) << true << "new";
        QTest::newRow("file back while a page shows") << false << QStringList({"connected"_q}) << false << "same";
    }

    void pagesDroppedWithTheData()
    {
        QFETCH(bool, keptShown);
        QFETCH(QStringList, events);
        QFETCH(bool, keptGone);
        QFETCH(QString, shownAfter);

        m_area->show(page("Kept"_q), true);
        QPointer<QQuickItem> kept = m_area->item();
        if (!keptShown)
            m_area->show(page("Fresh"_q), false);
        QPointer<QQuickItem> shown = m_area->item();

        for (const QString &event : qAsConst(events)) {
            if (event == QLatin1String("logout")) {
                Q_EMIT m_sync->userIsAboutToLogout();
            } else {
                // As the store tells its file coming and going.
                Q_EMIT DatabaseHandler::instance()->connectedChanged(event == QLatin1String("connected"));
            }
        }
        deleteLaterNow();
        QCOMPARE(kept.isNull(), keptGone);
        QCOMPARE(m_area->cachedPages().size(), keptGone && shownAfter != QLatin1String("new") ? 0 : 1);
        if (shownAfter == QLatin1String("none")) {
            QCOMPARE(m_area->item(), nullptr);
        } else if (shownAfter == QLatin1String("same")) {
            QCOMPARE(m_area->item(), shown.data());
            QVERIFY(shown->isVisible());
        } else {
            QVERIFY(m_area->item());
            QVERIFY(m_area->item()->isVisible());
            QCOMPARE(m_area->cachedPages().keys(), QStringList({page("Kept"_q).toString()}));
        }
    }

    // A page shown while a synchronisation runs is told until it ends.
    void pageChangedDuringSync()
    {
        m_area->show(page("Fresh"_q), false);
        QVERIFY(!m_area->pageChangedDuringSync());
        m_sync->setActive(true);
        QVERIFY2(!m_area->pageChangedDuringSync(), "a synchronisation alone changes nothing");
        m_area->show(page("Kept"_q), true);
        QVERIFY(m_area->pageChangedDuringSync());
        m_sync->setActive(false);
        QVERIFY(!m_area->pageChangedDuringSync());
    }

    void documentsThatMakeNoPage_data()
    {
        QTest::addColumn<QString>("name");

        QTest::newRow("a document with an error") << "Broken";
        QTest::newRow("a document that is no item") << "NotAnItem";
        QTest::newRow("a missing document") << "Missing";
    }

    void documentsThatMakeNoPage()
    {
        QFETCH(QString, name);

        m_area->show(page("Kept"_q), true);
        m_area->show(page(name), false);
        QCOMPARE(m_area->item(), nullptr);
        QVERIFY(!m_area->pageIsLoading());
        QCOMPARE(m_area->cachedPages().size(), 1);
    }

    // The section picks the page document and whether it is kept.
    void pageOfTheSection()
    {
        m_area->setProperty("pageFolder", QUrl::fromLocalFile(m_dir.path() + QLatin1Char('/')));
        m_area->setProperty("sections",
                            QVariantList{QVariantMap{{"pageName"_q, "Fresh.qml"_q}, {"cacheable"_q, false}},
                                         QVariantMap{{"pageName"_q, "Kept.qml"_q}, {"cacheable"_q, true}}});
        m_area->showSection(1);
        QCOMPARE(m_area->cachedPages().keys(), QStringList({page("Kept"_q).toString()}));
        QPointer<QQuickItem> kept = m_area->item();
        QVERIFY(kept && kept->isVisible());

        m_area->showSection(0);
        QVERIFY(m_area->item() != kept);
        QVERIFY(!m_area->itemCached());

        m_area->showSection(1);
        QCOMPARE(m_area->item(), kept.data());

        // A section without a page leaves the page shown.
        m_area->showSection(2);
        QCOMPARE(m_area->item(), kept.data());
    }
};

QTEST_MAIN(TestPageArea)
#include "tst_pagearea.moc"
