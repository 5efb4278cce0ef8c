#pragma once

#include <QQuickImageProvider>

// Serves "image://coloredicon/<path>[&<colour>]": the SVG icon at
// ":/icons/<path>" with its placeholder colours replaced for the current
// appearance and accent colour, or by the colour given after "&". A drawn
// icon is kept in the cache folder, so that the next start reads it.
class ColoredIconProvider : public QQuickImageProvider
{
public:
    ColoredIconProvider();

    // Reports no size and ignores the requested one: the icon keeps its own
    // size, scaled for the display.
    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;
};
