#pragma once

#include <QString>

#include <memory>

class CredentialStorePrivate;

// Secrets kept in the desktop's Secret Service through QtKeychain. There is no
// plain-text fallback: when no service answers, nothing is stored and the call
// reports failure. Each call waits for the service's answer in a local event
// loop, bounded by the timeout, so a silent service never freezes the program.
class CredentialStore
{
public:
    static constexpr int DefaultTimeout = 5000;

    explicit CredentialStore(const QString &service);
    ~CredentialStore();

    QString service() const;

    int timeout() const;
    void setTimeout(int milliseconds);

    // False when the service did not answer; a missing entry reads as an empty secret.
    bool readPassword(const QString &key, QString *secret) const;
    bool writePassword(const QString &key, const QString &secret);
    // True also when there was no entry to remove.
    bool removePassword(const QString &key);

private:
    std::unique_ptr<CredentialStorePrivate> d;
};
