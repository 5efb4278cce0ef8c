#pragma once

#include "jsonrpcservice.h"

#include <functional>

// "gui": lets a second start of the program hand over to the running one.
class GuiService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "gui")

public:
    explicit GuiService(QObject *parent = nullptr);
    ~GuiService() override;

    // What showWindow() does; brings the main window to the front unless replaced.
    void setShowWindowAction(const std::function<void()> &action);

public Q_SLOTS:
    void showWindow();

private:
    std::function<void()> m_showWindow;
};
