#include "colorediconprovider.h"

#include "guimanager.h"
#include "settings.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <cmath>

namespace {

// A drawn icon is kept on disk as its premultiplied pixels, the very ones the
// drawing gave, under a digest of the recoloured SVG and the scale: the next
// start reads the icons of its first frame instead of drawing them (a fifth
// of the work), and an icon, colour or scale that changes is another file.
QString drawnIconPath(const QByteArray &svg, qreal factor)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(svg);
    digest.addData(QByteArray::number(factor));
    // Another Qt may draw the same SVG otherwise.
    digest.addData(QByteArray(qVersion()));
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/icons/")
        + QString::fromLatin1(digest.result().toHex()) + QStringLiteral(".argb");
}

// A change to how requestPixmap draws an icon takes the next number here, so
// that the icons an earlier build kept are drawn again.
constexpr quint32 drawnIconMagic = 0x5a494331; // "ZIC1"
// Larger than any icon; a file that claims more is not one of ours.
constexpr int drawnIconMaximumSide = 1024;

QPixmap readDrawnIcon(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QDataStream in(&file);
    quint32 magic = 0;
    qint32 width = 0;
    qint32 height = 0;
    in >> magic >> width >> height;
    if (in.status() != QDataStream::Ok || magic != drawnIconMagic || width <= 0 || height <= 0
        || width > drawnIconMaximumSide || height > drawnIconMaximumSide)
        return QPixmap();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const qint64 rowBytes = qint64(width) * 4;
    for (int y = 0; y < height; ++y) {
        if (in.readRawData(reinterpret_cast<char *>(image.scanLine(y)), int(rowBytes)) != rowBytes)
            return QPixmap();
    }
    if (!in.atEnd())
        return QPixmap();
    // As drawn: an opaque icon stays in the format with alpha that it was drawn in.
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

void writeDrawnIcon(const QString &path, const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/')))))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out << drawnIconMagic << qint32(image.width()) << qint32(image.height());
    for (int y = 0; y < image.height(); ++y)
        out.writeRawData(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    if (out.status() == QDataStream::Ok)
        file.commit();
}

} // namespace

ColoredIconProvider::ColoredIconProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

QPixmap ColoredIconProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    Q_UNUSED(size)
    Q_UNUSED(requestedSize)

    const QStringList parts = id.split(QLatin1Char('&'));
    const QString accent = Settings::instance()->applicationColor().name();
    QString color = GuiManager::instance()->isAppInDarkMode() ? QStringLiteral("#D8D8D8") : accent;
    if (parts.size() > 1)
        color = parts.at(1);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const qreal factor = ratio > 1.0 ? ratio : 1.4;

    // The images do not cache (the address stays when the theme changes), so
    // an icon shown in several places, or shown again, is drawn once for
    // each set of colours and scale.
    const QString key = QStringLiteral("coloredicon:%1|%2|%3|%4").arg(parts.first(), color, accent).arg(factor);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    QFile file(QStringLiteral(":/icons/") + parts.first());
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QString svg = QString::fromUtf8(file.readAll().constData());

    for (const QString &placeholder : {QStringLiteral("#2196F3"), QStringLiteral("#B1B1B1"), QStringLiteral("#FFFFFF")})
        svg.replace(placeholder, color, Qt::CaseInsensitive);
    svg.replace(QStringLiteral("#3F51B5"), accent, Qt::CaseInsensitive);

    const QByteArray recoloured = svg.toUtf8();
    const QString drawnPath = drawnIconPath(recoloured, factor);
    pixmap = readDrawnIcon(drawnPath);
    if (pixmap.isNull()) {
        QSvgRenderer renderer(recoloured);
        const QSize defaultSize = renderer.defaultSize();
        pixmap = QPixmap(int(std::lround(defaultSize.width() * factor)),
                         int(std::lround(defaultSize.height() * factor)));
        if (pixmap.isNull())
            return pixmap;
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        writeDrawnIcon(drawnPath, pixmap);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
