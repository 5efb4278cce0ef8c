#pragma once

#include <QString>

// A data file whose index no longer matches its rows while every page is
// whole: SQLite's quick check passes, its integrity check names the index,
// and a write that changes a task's name is refused as damage. Made with
// SQL alone: the task table's index is declared over the names in the
// schema while its entries still hold the IDs.
namespace IndexMismatch {

// Breaks the file's task index; it must hold at least one task. False when
// the file could not be changed.
bool make(const QString &path);

} // namespace IndexMismatch
