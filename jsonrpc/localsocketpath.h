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

    // Makes sure the socket's folder exists; a folder created here gets mode 0700.
    static bool prepareFolder(const QString &socketPath);
    // What is at the path itself, without following a link.
    static Kind kind(const QString &path);
    // Whether a server accepts a connection at the path within the time given.
    static bool isAnswered(const QString &path, int timeoutMs);
};
