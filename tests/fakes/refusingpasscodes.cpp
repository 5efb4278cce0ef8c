/*
 * Passcode manager whose removePasscode reports failure without removing anything.
 */
#include "refusingpasscodes.h"

RefusingPasscodes::RefusingPasscodes(QObject *parent) : PasscodeManager(parent)
{
}

bool RefusingPasscodes::removePasscode()
{
    return false;
}
