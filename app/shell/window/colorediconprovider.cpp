#include "colorediconprovider.h"

#include "guimanager.h"
#include "settings.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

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

    QSvgRenderer renderer(svg.toUtf8());
    const QSize defaultSize = renderer.defaultSize();
    pixmap = QPixmap(int(std::lround(defaultSize.width() * factor)), int(std::lround(defaultSize.height() * factor)));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
