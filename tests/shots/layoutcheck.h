#pragma once

#include <QStringList>

class QQuickWindow;

// What a person would find wrong with a window's layout: a control that takes
// input and runs past the window's edge, or that lies under another control
// that takes the clicks meant for it. Each fault is one line naming the
// control by its object name (or type) and text where it has them.
class LayoutCheck
{
public:
    static QStringList faults(QQuickWindow *window);
};
