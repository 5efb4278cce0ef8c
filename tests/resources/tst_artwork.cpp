/*
 * Checks the artwork in the source resource folder in three ways. Every SVG under icons, artwork
 * and hicolor must load in QtSvg without a logged complaint. Every file under icons and the slide
 * folders must be present in the compiled resources and decode. Every rendered file listed in
 * artwork/render.txt must exist at its expected size. A message handler installed in initTestCase
 * gathers qt.svg messages into svgWarnings, which each drawing row clears before it loads its
 * file. The data functions build their rows from filesUnder() and manifestLines().
 */
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Fixed at build time; every relative path below is joined to it with "/".
const QString resources = QStringLiteral(ZELVORA_RESOURCES_DIR);

// Shared by the message handler and drawingsAreCleanForQtSvg; holds the messages logged since the
// last clear.
QStringList svgWarnings;

void collectSvgWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug messages are ignored, and warnings or worse from any qt.svg category are kept;
    // messages from other categories are dropped, not passed on to another handler.
    if (type != QtDebugMsg && QByteArray(context.category).startsWith("qt.svg"))
        svgWarnings.append(message);
}

// Paths relative to the resource folder of the files below the given folders.
QStringList filesUnder(const QStringList &folders, const QStringList &patterns)
{
    QStringList files;
    for (const QString &folder : folders) {
        QDirIterator it(resources + QLatin1Char('/') + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next().mid(resources.size() + 1));
    }
    // Sorted so the rows keep a stable order.
    files.sort();
    return files;
}

// The rendered files: "<source> <target> [<width>x<height>]" per line.
QVector<QStringList> manifestLines()
{
    QVector<QStringList> lines;
    QFile manifest(resources + QStringLiteral("/artwork/render.txt"));
    // A missing manifest gives no lines, which renderedFilesHaveTheirSize_data then fails on.
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    while (!manifest.atEnd()) {
        const QString line = QString::fromUtf8(manifest.readLine()).trimmed();
        // Blank lines and lines starting with "#" are skipped; fields are split on any run of
        // whitespace.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.append(line.split(QRegularExpression(QStringLiteral("\\s+"))));
    }
    return lines;
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void drawingsAreCleanForQtSvg_data();
    void drawingsAreCleanForQtSvg();
    void everyIconIsCompiledIn_data();
    void everyIconIsCompiledIn();
    void renderedFilesHaveTheirSize_data();
    void renderedFilesHaveTheirSize();
};

void TestArtwork::initTestCase()
{
    // Registers the artwork resources linked into this test, so the ":/" addresses checked below
    // can resolve.
    Q_INIT_RESOURCE(artwork);
    // Installed before any SVG is loaded, so no complaint escapes the collection.
    qInstallMessageHandler(collectSvgWarnings);
}

void TestArtwork::drawingsAreCleanForQtSvg_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = filesUnder({QStringLiteral("icons"), QStringLiteral("artwork"),
                                          QStringLiteral("hicolor")},
                                         {QStringLiteral("*.svg")});
    // A floor on the count, so a wrong resources path or an emptied folder cannot pass with few or
    // no rows.
    QVERIFY(files.size() > 60);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void TestArtwork::drawingsAreCleanForQtSvg()
{
    // QtSvg skips what it cannot draw with no more than a log line, so the
    // log decides: a drawing must load without a single complaint.
    QFETCH(QString, file);
    // Cleared for each row, so any complaint collected belongs to this file only.
    svgWarnings.clear();
    QSvgRenderer renderer(resources + QLatin1Char('/') + file);
    QVERIFY(renderer.isValid());
    QCOMPARE(svgWarnings, QStringList());
    // A drawing without a usable default size also fails.
    QVERIFY(!renderer.defaultSize().isEmpty());
}

void TestArtwork::everyIconIsCompiledIn_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("address");
    // An empty pattern list matches every file, whatever its type.
    for (const QString &file : filesUnder({QStringLiteral("icons")}, {}))
        QTest::newRow(qPrintable(file)) << file << QStringLiteral(":/") + file;
    // The slides are asked for without their extension.
    for (const QString &file : filesUnder({QStringLiteral("images_en"), QStringLiteral("images_ru")}, {}))
        QTest::newRow(qPrintable(file)) << file << QStringLiteral(":/") + file.section(QLatin1Char('.'), 0, -2);
}

void TestArtwork::everyIconIsCompiledIn()
{
    // A file added without running scripts/render-icons is missing from the qrc.
    QFETCH(QString, file);
    QFETCH(QString, address);
    QVERIFY2(QFile::exists(address), qPrintable(address + QStringLiteral(" is not in artwork.qrc")));
    QImageReader reader(address);
    // canRead() checks the format first, so its error string explains a file the reader does not
    // recognise.
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QVERIFY(!reader.read().isNull());
}

void TestArtwork::renderedFilesHaveTheirSize_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QSize>("size");
    const QVector<QStringList> lines = manifestLines();
    QVERIFY(!lines.isEmpty());
    for (const QStringList &line : lines) {
        QSize size;
        // With "64x64" the split gives width 64 and height 64; a malformed "64" gives QSize(64,
        // 0), which is empty, so it falls back to the drawing's own size like a line with no size
        // field.
        if (line.size() > 2) {
            const QStringList wh = line.at(2).split(QLatin1Char('x'));
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        }
        // Rows are named by target; a line with only one field gets an empty target.
        QTest::newRow(qPrintable(line.value(1))) << line.value(0) << line.value(1) << size;
    }
}

void TestArtwork::renderedFilesHaveTheirSize()
{
    // A line added to the manifest without rendering, or a stale file of
    // another size, shows here.
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QSize, size);
    QVERIFY(QFile::exists(resources + QLatin1Char('/') + source));
    // An invalid QSize() also counts as empty, so a missing size field and a zero dimension both
    // take the source's default size.
    if (size.isEmpty())
        size = QSvgRenderer(resources + QLatin1Char('/') + source).defaultSize();
    const QImage image(resources + QLatin1Char('/') + target);
    QVERIFY2(!image.isNull(), qPrintable(target + QStringLiteral(" is missing: run scripts/render-icons")));
    QCOMPARE(image.size(), size);
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
