#include "colorediconsource.h"

#include <QColor>
#include <QSignalSpy>
#include <QtTest>

// Stands in for the settings' accent colour and the window's appearance.
class FakeTheme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor applicationColor MEMBER applicationColor NOTIFY applicationColorChanged)
    Q_PROPERTY(bool isAppInDarkMode MEMBER dark NOTIFY macThemeChanged)

public:
    QColor applicationColor;
    bool dark = false;

Q_SIGNALS:
    void applicationColorChanged(const QColor &color);
    void macThemeChanged();
};

// GIVEN an icon's address, WHEN the accent colour or the appearance changes,
// THEN the address is given up and given again, so that the icon is drawn anew.
class TestColoredIconSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reloads_data();
    void reloads();
};

void TestColoredIconSource::reloads_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("seen");

    const QString icon = QStringLiteral("image://coloredicon/toolbar/sync_blue.svg");
    QTest::newRow("the accent colour") << icon << "colour" << QStringList{QString(), icon};
    QTest::newRow("the appearance") << icon << "appearance" << QStringList{QString(), icon};
    QTest::newRow("another address") << icon << "address"
                                     << QStringList{QStringLiteral("image://coloredicon/other.svg")};
    QTest::newRow("no address: nothing to draw") << QString() << "colour" << QStringList();
    QTest::newRow("a theme no longer followed") << icon << "unfollowed" << QStringList();
}

void TestColoredIconSource::reloads()
{
    QFETCH(QString, source);
    QFETCH(QString, change);
    QFETCH(QStringList, seen);

    FakeTheme theme;
    ColoredIconSource icon;
    icon.setSettings(&theme);
    icon.setAppearance(&theme);
    icon.setSource(source);
    QCOMPARE(icon.current(), source);

    QStringList shown;
    connect(&icon, &ColoredIconSource::currentChanged, &icon, [&] { shown << icon.current(); });
    if (change == QLatin1String("colour")) {
        Q_EMIT theme.applicationColorChanged(Qt::red);
    } else if (change == QLatin1String("appearance")) {
        Q_EMIT theme.macThemeChanged();
    } else if (change == QLatin1String("address")) {
        icon.setSource(QStringLiteral("image://coloredicon/other.svg"));
    } else {
        icon.setSettings(nullptr);
        icon.setAppearance(nullptr);
        Q_EMIT theme.applicationColorChanged(Qt::red);
        Q_EMIT theme.macThemeChanged();
    }
    QCOMPARE(shown, seen);
}

QTEST_GUILESS_MAIN(TestColoredIconSource)
#include "tst_colorediconsource.moc"
