#pragma once

#include <QString>

#include <memory>
#include <optional>

class SingleInstancePrivate;

// Keeps one running program per data folder: a start hands over to a running
// instance through its control server, and otherwise takes a lock in the data
// folder before it touches the database. The lock is held until this object
// is destroyed; a lock left by a killed run is taken over.
class SingleInstance
{
public:
    enum class Outcome {
        // This process holds the lock and goes on starting.
        Claimed,
        // A running instance was asked to show its window; this start ends.
        HandedOver,
        // The lock is held by an instance that does not answer, or cannot be
        // taken at all; this start ends without opening the database.
        Refused,
        // A running instance took the request to show its window but did not
        // answer within handOverTimeout; this start ends.
        Unanswered,
    };

    static constexpr int probeTimeout = 300;
    // How long a start waits for an instance that holds the lock to answer:
    // one that is itself still starting listens within this time.
    static constexpr int defaultWaitForRunning = 5000;
    // How long a hand-over waits for the running instance's answer.
    static constexpr int handOverTimeout = 5000;

    SingleInstance(const QString &lockFilePath, const QString &controlServerPath);
    ~SingleInstance();

    // "zelvora.lock" in the application data folder.
    static QString defaultLockFilePath();
    // Whether a server listens at the control server's path now, found
    // without Qt's event loop (before the application object exists) and
    // without a word sent: a start that will hand over need not read the
    // store or the fonts ahead. claim() decides; this only saves the work.
    // The socket's folder is made the user's alone first, as for claim().
    static bool isRunningInstanceListening(const QString &controlServerPath);

    void setWaitForRunning(int milliseconds);

    Outcome claim();
    // Only the first step of claim(), the lock left alone: asks a running
    // instance to show its window. HandedOver or Unanswered when one took the
    // request, nothing when none listens (claim() then decides).
    std::optional<Outcome> handOver();
    bool isClaimed() const;
    // Takes the lock again when its file went while the program ran (with a
    // removed data folder): a later start must still find this instance
    // holding the folder. True when this process holds the file at the path.
    bool holdAgain();
    // Why claim() refused, for the user.
    QString errorString() const;

private:
    std::unique_ptr<SingleInstancePrivate> d;
};
