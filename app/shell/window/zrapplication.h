#pragma once

#include <QApplication>

// The program's application object. It watches its own state changes: an
// activation while already active (the launcher clicked again) shows the main
// window.
class ZRApplication : public QApplication
{
    Q_OBJECT

public:
    ZRApplication(int &argc, char **argv);
    ~ZRApplication() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
