/*
 * Holds the out-of-line destructor of the abstract calendar store interface.
 */
#include "systemcalendarstore.h"

SystemCalendarStore::~SystemCalendarStore() = default;
