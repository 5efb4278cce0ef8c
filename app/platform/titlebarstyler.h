#pragma once

class QColor;

// Colours the main window's title bar. On Linux the window manager draws the
// title bar in the desktop's own theme, so there is nothing to do; callers
// keep one call for every platform.
class TitleBarStyler
{
public:
    static void setTitleBarColor(const QColor &color);
};
