#include "colorediconprovider.h"
#include "guimanager.h"
#include "settings.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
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

// Where drawn icons are kept between starts.
QDir keptIcons()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/icons"));
}

QStringList keptIconFiles()
{
    return keptIcons().entryList(QDir::Files);
}

// An icon as a start that has drawn none yet in this process asks for it.
QImage iconOfANewStart(const QString &id)
{
    QPixmapCache::clear();
    ColoredIconProvider provider;
    QSize reported;
    return provider.requestPixmap(id, &reported, QSize()).toImage();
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
    void nextStartReadsTheDrawnIcon();
    void damagedKeptIconIsDrawnAgain_data();
    void damagedKeptIconIsDrawnAgain();
};

void TestColoredIcon::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(keptIcons().removeRecursively());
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

// A start draws an icon once for its colours and scale and keeps it; the next
// start shows the kept one, pixel for pixel, and other colours are drawn anew.
void TestColoredIcon::nextStartReadsTheDrawnIcon()
{
    QVERIFY(keptIcons().removeRecursively());
    Settings::instance()->setAppTheme(Settings::LightTheme);
    Settings::instance()->setApplicationColor(QColor(QStringLiteral("#123456")));
    const QString id = QStringLiteral("task/plus.svg");

    const QImage drawn = iconOfANewStart(id);
    QVERIFY(!drawn.isNull());
    const QStringList kept = keptIconFiles();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(iconOfANewStart(id), drawn);

    // What is kept is what is shown: a kept file with other pixels shows them.
    QFile file(keptIcons().filePath(kept.first()));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(file.size() - 4));
    QCOMPARE(file.write(QByteArray(4, char(0xff))), qint64(4));
    file.close();
    const QImage read = iconOfANewStart(id);
    QCOMPARE(read.size(), drawn.size());
    QCOMPARE(read.pixelColor(read.width() - 1, read.height() - 1), QColor(Qt::white));

    Settings::instance()->setApplicationColor(QColor(QStringLiteral("#D81B60")));
    const QImage recoloured = iconOfANewStart(QStringLiteral("test/quadrants.svg"));
    QCOMPARE(quadrant(recoloured, 0, 0), QColor(QStringLiteral("#D81B60")));
    QCOMPARE(keptIconFiles().size(), 2);
}

void TestColoredIcon::damagedKeptIconIsDrawnAgain_data()
{
    QTest::addColumn<int>("keptBytes");
    QTest::addColumn<QByteArray>("appended");
    QTest::newRow("empty file") << 0 << QByteArray();
    QTest::newRow("header alone") << 12 << QByteArray();
    QTest::newRow("rows cut short") << 100 << QByteArray();
    QTest::newRow("trailing bytes") << -1 << QByteArrayLiteral("more");
}

// A kept file cut short or grown (a full disk, a crash while writing, another
// program) is not shown: the icon is drawn again and kept anew.
void TestColoredIcon::damagedKeptIconIsDrawnAgain()
{
    QFETCH(int, keptBytes);
    QFETCH(QByteArray, appended);
    QVERIFY(keptIcons().removeRecursively());
    Settings::instance()->setAppTheme(Settings::LightTheme);
    Settings::instance()->setApplicationColor(QColor(QStringLiteral("#123456")));
    const QString id = QStringLiteral("test/quadrants.svg");
    const QImage drawn = iconOfANewStart(id);
    const QStringList kept = keptIconFiles();
    QCOMPARE(kept.size(), 1);

    QFile file(keptIcons().filePath(kept.first()));
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (keptBytes >= 0)
        QVERIFY(file.resize(keptBytes));
    QVERIFY(file.seek(file.size()));
    QCOMPARE(file.write(appended), qint64(appended.size()));
    file.close();

    QCOMPARE(iconOfANewStart(id), drawn);
    QCOMPARE(iconOfANewStart(id), drawn);
    QCOMPARE(keptIconFiles(), kept);
}

QTEST_MAIN(TestColoredIcon)
#include "tst_coloredicon.moc"
