// The drawing tool behind scripts/render-icons: renders the artwork's SVG
// sources into the PNG and JPEG files the program loads, and draws contact
// sheets for a person to look at. It renders through QSvgRenderer, the same
// renderer the program uses, and refuses a drawing QtSvg complains about.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

// Warnings seen since loadSvg last reset it; shared by the message handler and loadSvg.
int svgWarnings = 0;

// Every Qt message still goes to stderr, but any non-debug one from a category starting with
// "qt.svg" also counts against the drawing being loaded.
void countSvgWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && QByteArray(context.category).startsWith("qt.svg"))
        ++svgWarnings;
    fprintf(stderr, "%s\n", qPrintable(message));
}

// The count is reset before loading, so only warnings raised while parsing this data count; a load
// that succeeds yet warns is still refused, with the name on stderr.
bool loadSvg(QSvgRenderer &renderer, const QByteArray &data, const QString &name)
{
    svgWarnings = 0;
    if (!renderer.load(data) || svgWarnings > 0) {
        fprintf(stderr, "%s: not a clean SVG for QtSvg\n", qPrintable(name));
        return false;
    }
    return true;
}

// An unopenable file yields empty data, which callers pass on to loadSvg without a separate check.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The background is filled first: white for JPEG, which has no alpha, transparent otherwise.
// render draws the SVG stretched over the whole image.
QImage renderImage(QSvgRenderer &renderer, const QSize &size, const QColor &background)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// Manifest lines: "<source svg> <target file> [<width>x<height>]", paths relative
// to the resource folder. A missing size is the SVG's own.
int renderManifest(const QString &manifestPath, const QDir &root)
{
    QFile manifest(manifestPath);
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fprintf(stderr, "cannot read %s\n", qPrintable(manifestPath));
        return 1;
    }
    int failures = 0;
    QTextStream in(&manifest);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are split on any run of whitespace, so paths cannot contain blanks; fields after
        // the third are ignored.
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        QSvgRenderer renderer;
        // A short line or a refused SVG counts as one failure and the loop goes on, so one run
        // reports every bad entry.
        if (fields.size() < 2 || !loadSvg(renderer, readFile(root.filePath(fields.at(0))), fields.at(0))) {
            ++failures;
            continue;
        }
        QSize size = renderer.defaultSize();
        if (fields.size() > 2) {
            const QStringList wh = fields.at(2).split(QLatin1Char('x'));
            // "48x32" gives 48 by 32; a size without the "x", such as "48", gives a height of 0
            // because the missing value converts to 0.
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        }
        const QString target = root.filePath(fields.at(1));
        // The result is not checked; a folder that cannot be made shows up as a failed save.
        QDir().mkpath(QFileInfo(target).path());
        // Only a lowercase ".jpg" suffix selects JPEG, since endsWith is case-sensitive here.
        const bool jpeg = target.endsWith(QLatin1String(".jpg"));
        QImage image = renderImage(renderer, size, jpeg ? QColor(Qt::white) : QColor(Qt::transparent));
        // Premultiplied data is converted back before saving; RGB32 drops the alpha channel for
        // JPEG.
        if (jpeg)
            image = image.convertToFormat(QImage::Format_RGB32);
        else
            image = image.convertToFormat(QImage::Format_ARGB32);
        // No format is passed, so it follows the file suffix; quality 90 for JPEG, the writer's
        // default (-1) otherwise.
        if (!image.save(target, nullptr, jpeg ? 90 : -1)) {
            fprintf(stderr, "cannot write %s\n", qPrintable(target));
            ++failures;
        }
    }
    // Exit status 1 when any manifest line failed, else 0.
    return failures == 0 ? 0 : 1;
}

// The provider's replacement, so that the sheet shows a tinted glyph as the program does.
QByteArray tinted(QByteArray svg, const QByteArray &color, const QByteArray &accent)
{
    // Every occurrence in the text is replaced, case-insensitively: the three placeholder colours
    // become color and the fourth becomes accent.
    QString text = QString::fromUtf8(svg);
    for (const QString &placeholder : {QStringLiteral("#2196F3"), QStringLiteral("#B1B1B1"), QStringLiteral("#FFFFFF")})
        text.replace(placeholder, QString::fromLatin1(color), Qt::CaseInsensitive);
    text.replace(QStringLiteral("#3F51B5"), QString::fromLatin1(accent), Qt::CaseInsensitive);
    return text.toUtf8();
}

// One tile per SVG, three to a row: the drawing as it is on light and on dark,
// and tinted as in the light and in the dark appearance, each at 1x and 2x of
// its own size (big drawings scaled down to fit).
int drawSheet(const QString &output, const QStringList &files)
{
    struct Cell
    {
        QColor background;
        QByteArray color;
        QByteArray accent;
    };
    // Untinted on light, untinted on dark, then tinted for the light and the dark appearance; an
    // empty color means untinted.
    const QVector<Cell> cells = {
        {QColor(0xFFFFFF), QByteArray(), QByteArray()},
        {QColor(0x1E2022), QByteArray(), QByteArray()},
        {QColor(0xFFFFFF), QByteArrayLiteral("#3f51b5"), QByteArrayLiteral("#3f51b5")},
        {QColor(0x2C2D2F), QByteArrayLiteral("#D8D8D8"), QByteArrayLiteral("#73abfc")},
    };
    // With box 56: cellWidth 168, tileWidth 4 * 168 + 8 = 680 and tileHeight 2 * 56 + 22 = 134; 7
    // files give 3 rows, a 2040 by 402 sheet.
    const int box = 56;
    const int cellWidth = 3 * box;
    const int tileWidth = cells.size() * cellWidth + 8;
    const int tileHeight = 2 * box + 22;
    const int columns = 3;
    const int rows = (files.size() + columns - 1) / columns;
    QImage sheet(columns * tileWidth, rows * tileHeight, QImage::Format_ARGB32);
    sheet.fill(QColor(0xC8C8C8));
    QPainter painter(&sheet);
    int failures = 0;
    for (int i = 0; i < files.size(); ++i) {
        const QByteArray data = readFile(files.at(i));
        const int tileLeft = (i % columns) * tileWidth;
        const int top = (i / columns) * tileHeight;
        painter.setPen(Qt::black);
        painter.drawText(QRect(tileLeft + 4, top, tileWidth - 8, 20), Qt::AlignVCenter, files.at(i));
        for (int c = 0; c < cells.size(); ++c) {
            const Cell &cell = cells.at(c);
            QSvgRenderer renderer;
            // The first refused cell ends that tile, so its later cells stay grey; the sheet is
            // still saved, but the exit status becomes 1.
            if (!loadSvg(renderer, cell.color.isEmpty() ? data : tinted(data, cell.color, cell.accent), files.at(i))) {
                ++failures;
                break;
            }
            QSize size = renderer.defaultSize();
            // Drawings are fitted into 48 by 56: 100 by 100 becomes 48 by 48, and its 2x copy (96
            // by 96) still fits the 168 by 112 cell.
            if (size.width() > box - 8 || size.height() > box)
                size.scale(box - 8, box, Qt::KeepAspectRatio);
            const int left = tileLeft + c * cellWidth;
            painter.fillRect(QRect(left, top + 20, cellWidth - 2, 2 * box), cell.background);
            for (int scale = 1; scale <= 2; ++scale) {
                const QSize scaled = size * scale;
                const QImage image = renderImage(renderer, scaled, Qt::transparent);
                // 1x starts 6 px into the cell and 2x right after it: 12 + width, leaving a 6 px
                // gap.
                const int x = left + (scale == 1 ? 6 : 12 + size.width());
                // Centred vertically in the 2 * box band below the 20 px file name.
                painter.drawImage(x, top + 20 + (2 * box - scaled.height()) / 2, image);
            }
        }
    }
    painter.end();
    if (!sheet.save(output)) {
        fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

// Rendered files side by side on light and on dark, as they are and magnified
// three times without smoothing, so that single pixels can be judged.
int drawStrip(const QString &output, const QStringList &files)
{
    QVector<QImage> images;
    // Starts at the 8 px left margin. Each image adds its width plus 16, and a magnified one adds
    // four widths (itself and the 3x copy); height takes the tallest, counting 3x copies.
    int width = 8;
    int height = 0;
    for (const QString &file : files) {
        QImage image(file);
        if (image.isNull()) {
            fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 1;
        }
        // Scaling comes first, so a scaled image is 600 wide and is never magnified.
        if (image.width() > 600)
            image = image.scaledToWidth(600, Qt::SmoothTransformation);
        images.append(image);
        const bool magnify = image.width() <= 200;
        width += image.width() * (magnify ? 4 : 1) + 16;
        height = qMax(height, image.height() * (magnify ? 3 : 1));
    }
    QImage strip(width, 2 * (height + 16), QImage::Format_ARGB32);
    strip.fill(QColor(0xFFFFFF));
    QPainter painter(&strip);
    // The lower half is dark, and every image is drawn once per half, so its transparency shows on
    // both.
    painter.fillRect(0, height + 16, width, height + 16, QColor(0x1E2022));
    for (int half = 0; half < 2; ++half) {
        int x = 8;
        const int top = 8 + half * (height + 16);
        for (const QImage &image : images) {
            painter.drawImage(x, top, image);
            x += image.width() + 8;
            // Same 200 px rule as when measuring. The painter has no smoothing hint, so the 3x
            // copy repeats each pixel.
            if (image.width() <= 200) {
                painter.drawImage(QRect(x, top, image.width() * 3, image.height() * 3), image);
                x += image.width() * 3 + 8;
            }
        }
    }
    painter.end();
    return strip.save(output) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform lets QGuiApplication, which QPainter's text drawing needs, start
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // From here on, every Qt message passes through countSvgWarnings.
    qInstallMessageHandler(countSvgWarnings);
    const QStringList args = app.arguments().mid(1);
    // render needs exactly the manifest and the folder; sheet and strip take an output file and at
    // least one input.
    if (args.size() == 3 && args.at(0) == QLatin1String("render"))
        return renderManifest(args.at(1), QDir(args.at(2)));
    if (args.size() >= 3 && args.at(0) == QLatin1String("sheet"))
        return drawSheet(args.at(1), args.mid(2));
    if (args.size() >= 3 && args.at(0) == QLatin1String("strip"))
        return drawStrip(args.at(1), args.mid(2));
    fprintf(
        stderr,
        "usage: rendericons render <manifest> <resource folder> | sheet <output.png> <svg>... | strip <output.png> <image>...\n");
    // Status 2 for a bad command line, apart from 1 for failed renders.
    return 2;
}
