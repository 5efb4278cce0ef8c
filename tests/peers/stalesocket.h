#pragma once

#include <QString>

// What a server killed before it could clean up leaves behind: a socket file
// at path that nothing listens on. False when it could not be made.
bool leaveStaleSocket(const QString &path);
