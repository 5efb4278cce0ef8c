/*
 * Shows the main window when the application becomes active while already active, by filtering its
 * own ApplicationStateChange events and comparing each with the last state seen.
 */
#include "zrapplication.h"

#include "guimanager.h"

#include <QApplicationStateChangeEvent>

namespace {

// Starts hidden, so the first activation after launch shows nothing; only a second Active in a row
// does.
Qt::ApplicationState lastApplicationState = Qt::ApplicationHidden;

} // namespace

ZRApplication::ZRApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    installEventFilter(this);
}

ZRApplication::~ZRApplication() = default;

bool ZRApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::ApplicationStateChange) {
        const Qt::ApplicationState state = static_cast<QApplicationStateChangeEvent *>(event)->applicationState();
        if (lastApplicationState == Qt::ApplicationActive && state == Qt::ApplicationActive) {
            GuiManager *gui = GuiManager::instance();
            gui->showMainWindow();
            Q_EMIT gui->windowDidShow();
        }
        lastApplicationState = state;
    }
    return QApplication::eventFilter(watched, event);
}
