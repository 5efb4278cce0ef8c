#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

// The sections of the side panel, in the order it shows them; the screens
// switch and test sections by these names.
namespace Section {
Q_NAMESPACE

enum Index { ZelvoBox = 0, DailyPlan = 1, Projects = 2, Contexts = 3, Method = 4, Settings = 5 };
Q_ENUM_NS(Index)

// The code a page's history marks a jump from a section's task row with
// ("zbpage", "dppage", "prjpage", "ctxpage"); empty for a section without
// task rows.
QString pageCode(Index section);
// The section whose code text is; false when text is no section's code.
bool fromPageCode(QStringView text, Index *section);
} // namespace Section
