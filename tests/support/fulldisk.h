#pragma once

// A disk that can be made full: an SQLite file layer over the system's own
// that, while full, fails every write and growth of a file with SQLITE_FULL,
// as the system's layer does when the disk has no space left. Installed as
// SQLite's default, so it must come before the connections it is to serve
// are opened; until then and while not full it passes everything through.
namespace FullDisk {

// Idempotent; false when SQLite refused the layer.
bool install();
void setFull(bool full);
bool isFull();

} // namespace FullDisk
