#include "colorediconprovider.h"
#include "guimanager.h"
#include "settings.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The test icon has four 12 by 12 quadrants, one per placeholder colour:
// top left "#2196F3", top right "#b1b1b1", bottom left "#ffffff", bottom
// right "#3f51b5" (lower case, as the replacement ignores case).
QColor quadrant(const QImage &image, int column, int row)
{
    return image.pixelColor(image.width() * (2 * column + 1) / 4, image.height() * (2 * row + 1) / 4);
}

} // namespace

class TestColoredIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void recolours_data();
    void recolours();
    void askedAgainFollowsTheNewColours();
    void resourceIconScalesByTheFallbackFactor();
    void missingIconGivesANullPixmap_data();
    void missingIconGivesANullPixmap();
};

void TestColoredIcon::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
}

void TestColoredIcon::recolours_data()
{
    QTest::addColumn<Settings::AppTheme>("theme");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QColor>("placeholderColor");

    const QColor accent(QStringLiteral("#123456"));
    QTest::newRow("dark appearance") << Settings::DarkTheme << QString() << QColor(QStringLiteral("#D8D8D8"));
    QTest::newRow("light appearance takes the accent") << Settings::LightTheme << QString() << accent;
    QTest::newRow("explicit colour over the dark appearance")
        << Settings::DarkTheme << QStringLiteral("&#FF0000") << QColor(Qt::red);
    QTest::newRow("explicit colour name") << Settings::LightTheme << QStringLiteral("&green") << QColor(Qt::darkGreen);
}

void TestColoredIcon::recolours()
{
    QFETCH(Settings::AppTheme, theme);
    QFETCH(QString, suffix);
    QFETCH(QColor, placeholderColor);

    // The theme switch swaps the accent, so the accent is set after it.
    Settings::instance()->setAppTheme(theme);
    const QColor accent(QStringLiteral("#123456"));
    Settings::instance()->setApplicationColor(accent);
    QCOMPARE(GuiManager::instance()->isAppInDarkMode(), theme == Settings::DarkTheme);

    ColoredIconProvider provider;
    QSize reported(-1, -1);
    const QPixmap pixmap = provider.requestPixmap(QStringLiteral("test/quadrants.svg") + suffix, &reported,
                                                  QSize(8, 8));
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(34, 34));
    QCOMPARE(reported, QSize(-1, -1));

    const QImage image = pixmap.toImage();
    QCOMPARE(quadrant(image, 0, 0), placeholderColor);
    QCOMPARE(quadrant(image, 1, 0), placeholderColor);
    QCOMPARE(quadrant(image, 0, 1), placeholderColor);
    // The accent placeholder follows the accent whatever else is asked.
    QCOMPARE(quadrant(image, 1, 1), accent);
}

// An icon is drawn once for its colours: asked again after the accent or the
// appearance changed, it comes in the new ones, and in the old ones once
// they are back.
void TestColoredIcon::askedAgainFollowsTheNewColours()
{
    ColoredIconProvider provider;
    QSize reported;
    const QString id = QStringLiteral("test/quadrants.svg");
    Settings::instance()->setAppTheme(Settings::LightTheme);
    const QColor first(QStringLiteral("#123456"));
    const QColor second(QStringLiteral("#D81B60"));

    Settings::instance()->setApplicationColor(first);
    QCOMPARE(quadrant(provider.requestPixmap(id, &reported, QSize()).toImage(), 0, 0), first);
    Settings::instance()->setApplicationColor(second);
    const QImage recoloured = provider.requestPixmap(id, &reported, QSize()).toImage();
    QCOMPARE(quadrant(recoloured, 0, 0), second);
    QCOMPARE(quadrant(recoloured, 1, 1), second);

    Settings::instance()->setAppTheme(Settings::DarkTheme);
    Settings::instance()->setApplicationColor(second);
    const QImage dark = provider.requestPixmap(id, &reported, QSize()).toImage();
    QCOMPARE(quadrant(dark, 0, 0), QColor(QStringLiteral("#D8D8D8")));
    QCOMPARE(quadrant(dark, 1, 1), second);

    Settings::instance()->setAppTheme(Settings::LightTheme);
    Settings::instance()->setApplicationColor(first);
    const QImage back = provider.requestPixmap(id, &reported, QSize()).toImage();
    QCOMPARE(quadrant(back, 0, 0), first);
    QCOMPARE(quadrant(back, 1, 1), first);
}

void TestColoredIcon::resourceIconScalesByTheFallbackFactor()
{
    ColoredIconProvider provider;
    QSize reported;
    const QPixmap pixmap = provider.requestPixmap(QStringLiteral("task/plus.svg"), &reported, QSize());
    // 24 by 24 at 1.4, rounded.
    QCOMPARE(pixmap.size(), QSize(34, 34));
    QVERIFY(pixmap.hasAlphaChannel());
    QCOMPARE(pixmap.toImage().pixelColor(0, 0).alpha(), 0);
}

void TestColoredIcon::missingIconGivesANullPixmap_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("unknown file") << QStringLiteral("task/none.svg");
    QTest::newRow("unknown file with a colour") << QStringLiteral("task/none.svg&#FF0000");
    QTest::newRow("empty ID") << QString();
    QTest::newRow("colour alone") << QStringLiteral("&#FF0000");
}

void TestColoredIcon::missingIconGivesANullPixmap()
{
    QFETCH(QString, id);
    ColoredIconProvider provider;
    QSize reported;
    QVERIFY(provider.requestPixmap(id, &reported, QSize()).isNull());
}

QTEST_MAIN(TestColoredIcon)
#include "tst_coloredicon.moc"
