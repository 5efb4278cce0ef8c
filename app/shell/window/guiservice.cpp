/*
 * Runs a replaceable show-window action when a second start of the program calls the gui service's
 * showWindow.
 */
#include "guiservice.h"

#include "guimanager.h"

GuiService::GuiService(QObject *parent)
    : JsonRpcService(parent), m_showWindow([] { GuiManager::instance()->showMainWindow(); })
{
}

GuiService::~GuiService() = default;

void GuiService::setShowWindowAction(const std::function<void()> &action)
{
    m_showWindow = action;
}

void GuiService::showWindow()
{
    m_showWindow();
}
