/*
 * Q_INIT_RESOURCE registers both compiled resource collections by their resource file names.
 */
#include "uiresources.h"

#include <QtGlobal>

void initUiResources()
{
    Q_INIT_RESOURCE(zelvora_ui);
    Q_INIT_RESOURCE(artwork);
}
