#pragma once

#include <QStringList>

class QQuickWindow;

// What a person would find wrong with a window's layout:
// - a control that takes clicks and runs past the window's edge;
// - a control whose click another item takes: an item of another control
//   drawn over it. A layer that shuts off what lies under it on purpose (a
//   popup's shade, the edit panel's shield, a first-visit note, the lock)
//   may cover anything but the form the popup was opened over: a popup's
//   content never lies over the controls of the edit panel or of another
//   popup below it;
// - a text that runs out of its item or past the window's edge without being
//   elided, or that is wrapped inside a word.
// Each fault is one line naming the item by its document type, object name
// and text where it has them.
class LayoutCheck
{
public:
    static QStringList faults(QQuickWindow *window);
};
