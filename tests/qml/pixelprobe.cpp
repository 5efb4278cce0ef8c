/*
 * Finds an icon's colour in a grabbed image. It takes the top-left pixel as the background and
 * scans every pixel for the one farthest from it.
 */
#include "pixelprobe.h"

#include <cstdlib>

QColor PixelProbe::inkOf(const QImage &image) const
{
    if (image.isNull())
        return QColor();
    const QColor background = image.pixelColor(0, 0);
    QColor ink = background;
    int farthest = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // The distance is the sum of the channel differences, alpha included: against a
            // transparent black corner, opaque red (255, 0, 0, 255) scores 510.
            const int distance = std::abs(colour.red() - background.red())
                + std::abs(colour.green() - background.green()) + std::abs(colour.blue() - background.blue())
                + std::abs(colour.alpha() - background.alpha());
            // The strict comparison keeps the first of equally distant pixels in row order; an
            // image of one colour answers the corner colour.
            if (distance > farthest) {
                farthest = distance;
                ink = colour;
            }
        }
    }
    // Forced opaque, so tests compare against a plain colour.
    ink.setAlpha(255);
    return ink;
}
