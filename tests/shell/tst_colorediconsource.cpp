/*
 * Checks when ColoredIconSource republishes its image address through current() and
 * currentChanged. A change of accent colour or appearance hands out an empty address first and
 * then the same address again, so the image is asked for anew. A new address is handed out once.
 * An empty source or a colour set to the value it already has hands out nothing. Between
 * classBegin and componentComplete the setters only gather values, and the whole build reports a
 * single change.
 */
#include "colorediconsource.h"

#include <QColor>
#include <QSignalSpy>
#include <QtTest>

// GIVEN an icon's address, WHEN the accent colour or the appearance changes,
// THEN the address is given up and given again, so that the icon is drawn anew.
class TestColoredIconSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reloads_data();
    void reloads();
    void notWhileTheDocumentStarts();
};

void TestColoredIconSource::reloads_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("change");
    // Each value that current() holds when currentChanged fires, in order; an empty string is the
    // step where the address is given up.
    QTest::addColumn<QStringList>("seen");

    const QString icon = QStringLiteral("image://coloredicon/toolbar/sync_blue.svg");
    // Blue becomes red, so two signals come: the first finds current() empty and the second finds
    // the icon again.
    QTest::newRow("the accent colour") << icon << "colour" << QStringList{QString(), icon};
    QTest::newRow("the appearance") << icon << "appearance" << QStringList{QString(), icon};
    QTest::newRow("another address") << icon << "address"
                                     << QStringList{QStringLiteral("image://coloredicon/other.svg")};
    // With no address the colour change reports nothing, although the colour did change.
    QTest::newRow("no address: nothing to draw") << QString() << "colour" << QStringList();
    // Blue is set again over blue, so nothing is reported.
    QTest::newRow("the same colour again") << icon << "same colour" << QStringList();
}

void TestColoredIconSource::reloads()
{
    QFETCH(QString, source);
    QFETCH(QString, change);
    QFETCH(QStringList, seen);

    ColoredIconSource icon;
    icon.setAccentColor(Qt::blue);
    icon.setSource(source);
    QCOMPARE(icon.current(), source);

    QStringList shown;
    // Connected only after the starting colour and source are set, so that setup never enters
    // shown; the lambda reads current() while each signal runs, which is how the empty step
    // becomes visible.
    connect(&icon, &ColoredIconSource::currentChanged, &icon, [&] { shown << icon.current(); });
    if (change == QLatin1String("colour"))
        icon.setAccentColor(Qt::red);
    else if (change == QLatin1String("appearance"))
        icon.setDarkMode(true);
    else if (change == QLatin1String("address"))
        icon.setSource(QStringLiteral("image://coloredicon/other.svg"));
    else
        icon.setAccentColor(Qt::blue);
    QCOMPARE(shown, seen);
}

// The document's first values are no change: the icon is drawn once.
void TestColoredIconSource::notWhileTheDocumentStarts()
{
    ColoredIconSource icon;
    QSignalSpy changes(&icon, &ColoredIconSource::currentChanged);
    icon.classBegin();
    icon.setSource(QStringLiteral("image://coloredicon/toolbar/sync_blue.svg"));
    icon.setAccentColor(Qt::red);
    icon.setDarkMode(true);
    icon.componentComplete();
    // Source, colour and appearance, all set inside classBegin and componentComplete, add up to
    // one signal.
    QCOMPARE(changes.count(), 1);
    icon.setDarkMode(false);
    // After completion a change of appearance gives two signals, the empty address and then the
    // icon again: 1 + 2 = 3.
    QCOMPARE(changes.count(), 3);
}

// Runs under a QCoreApplication only, with no GUI application object.
QTEST_GUILESS_MAIN(TestColoredIconSource)
#include "tst_colorediconsource.moc"
