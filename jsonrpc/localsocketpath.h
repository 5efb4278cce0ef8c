#pragma once

#include "jsonrpc_export.h"

#include <QString>

// Where the program's local servers listen, and the checks made before one
// takes a path over.
class JSONRPC_EXPORT LocalSocketPath
{
public:
    enum class Kind {
        Missing,
        Socket,
        // A file, folder, link or anything unreadable: never removed.
        Other,
    };

    // How long a client waits for a connection before it takes it that no
    // server is there (the start-up probe, the proxy lookup).
    static constexpr int ConnectTimeout = 300;

    LocalSocketPath() = delete;

    // "$XDG_RUNTIME_DIR/zelvora" when XDG_RUNTIME_DIR is set, else the home folder.
    static QString folder();
    // The control server: "<folder>/zr".
    static QString controlServerPath();
    // The sync server: "<folder>/zrs".
    static QString syncServerPath();

    // Makes sure the socket's folder is the user's alone before anything is
    // listened on or connected to in it: creates it with mode 0700, takes wider
    // modes away from the user's own folder, and refuses a symbolic link,
    // anything but a folder, another user's folder and a shared (sticky) one.
    // The home folder (the fallback) keeps its mode; it is refused when others
    // can write into it. error, when given, gets the reason for the user.
    static bool prepareFolder(const QString &socketPath, QString *error = nullptr);
    // Whether the process at the other end of a connected local socket runs
    // as this user (SO_PEERCRED).
    static bool isPeerThisUser(qintptr socketDescriptor);
    // What is at the path itself, without following a link.
    static Kind kind(const QString &path);
    // Whether a server accepts a connection at the path within the time given.
    static bool isAnswered(const QString &path, int timeoutMs);
};
