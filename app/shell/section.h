#pragma once

#include <QObject>

// The sections of the side panel, in the order it shows them; the screens
// switch and test sections by these names.
namespace Section {
Q_NAMESPACE

enum Index {
    ZelvoBox = 0,
    DailyPlan = 1,
    Projects = 2,
    Contexts = 3,
    Method = 4,
    Settings = 5
};
Q_ENUM_NS(Index)
}
