#pragma once

#include "passcodemanager.h"

// A passcode file that cannot be removed.
class RefusingPasscodes : public PasscodeManager
{
    Q_OBJECT

public:
    explicit RefusingPasscodes(QObject *parent = nullptr);

    bool removePasscode() override;
};
