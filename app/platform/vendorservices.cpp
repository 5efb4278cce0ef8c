/*
 * Logs the notice at the first start() only; later calls return at once.
 */
#include "vendorservices.h"

#include "logger.h"

void VendorServices::start()
{
    static bool logged = false;
    if (logged)
        return;
    logged = true;
    QLOG_INFO() << "Feedback, issue reporting and usage reports are not available on this platform";
}
