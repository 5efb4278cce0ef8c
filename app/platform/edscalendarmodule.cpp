// The module the program loads at the first use of the desktop's calendar
// store (see SystemCalendarModule): it holds the store's client alone.
#include "edscalendarstore.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SystemCalendarStore *zelvora_create_system_calendar_store()
{
    return new EdsCalendarStore;
}
