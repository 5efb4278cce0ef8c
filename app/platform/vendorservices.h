#pragma once

// Feedback, issue reporting and usage reports come from a vendor service
// that does not exist on Linux; starting them only says so, once per run.
class VendorServices
{
public:
    static void start();
};
