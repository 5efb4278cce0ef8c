#pragma once

#include <QColor>
#include <QImage>
#include <QObject>

// Reads the pixels of an item grabbed by a test (Item.grabToImage), for
// colours that only the pixels tell (an icon recoloured by the image provider).
class PixelProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The colour of the pixel farthest from the one at the top left corner
    // (the background, or nothing): an icon's ink. Invalid for no image.
    Q_INVOKABLE QColor inkOf(const QImage &image) const;
};
