/*
 * The colour is ignored; the call exists so every platform compiles it.
 */
#include "titlebarstyler.h"

void TitleBarStyler::setTitleBarColor(const QColor &)
{
}
