/*
 * Turns QtKeychain's asynchronous jobs into blocking calls. Each public method builds a read,
 * write or delete job for the store's service name and hands it to run. run waits up to the
 * timeout and folds the answer into Done, NotFound or Failed. The public methods differ only in
 * which of those outcomes they count as success.
 */
#include "credentialstore.h"

#include "logger.h"

#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

#include <functional>

class CredentialStorePrivate
{
public:
    enum class Outcome { Done, NotFound, Failed };

    explicit CredentialStorePrivate(const QString &serviceName) : service(serviceName) {}

    // Runs one job and waits for its answer; collect sees the finished job.
    // A job that outlives the wait keeps running and deletes itself when it
    // ends; its answer is then ignored.
    Outcome run(QKeychain::Job *job, const char *action,
                const std::function<void(QKeychain::Job *)> &collect = {}) const;

    QString service;
    int timeout = CredentialStore::DefaultTimeout;
};

CredentialStorePrivate::Outcome CredentialStorePrivate::run(QKeychain::Job *job, const char *action,
                                                            const std::function<void(QKeychain::Job *)> &collect) const
{
    // Read before the job starts, because the auto-deleting job may be gone by the time the key is
    // logged.
    const QString key = job->key();
    job->setAutoDelete(true);
    job->setInsecureFallback(false);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    // The loop is the connection's context, so once run returns and the loop is destroyed, a late
    // answer no longer reaches this lambda or its references to these locals.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        error = done->error();
        errorText = done->errorString();
        // collect runs only on success, so a value the caller captured stays untouched on any
        // error.
        if (collect && error == QKeychain::NoError)
            collect(done);
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    timer.start(timeout);
    // User input is held back while waiting, so clicks are not handled in the middle of this call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!finished) {
        QLOG_WARN() << "Credential store did not answer in time:" << action << key;
        return Outcome::Failed;
    }
    if (error == QKeychain::NoError)
        return Outcome::Done;
    if (error == QKeychain::EntryNotFound)
        return Outcome::NotFound;
    QLOG_WARN() << "Credential store failed:" << action << key << errorText;
    return Outcome::Failed;
}

CredentialStore::CredentialStore(const QString &service) : d(std::make_unique<CredentialStorePrivate>(service))
{
}

CredentialStore::~CredentialStore() = default;

QString CredentialStore::service() const
{
    return d->service;
}

int CredentialStore::timeout() const
{
    return d->timeout;
}

void CredentialStore::setTimeout(int milliseconds)
{
    d->timeout = milliseconds;
}

bool CredentialStore::readPassword(const QString &key, QString *secret) const
{
    auto *job = new QKeychain::ReadPasswordJob(d->service);
    job->setKey(key);
    QString value;
    const auto outcome = d->run(job, "read", [&value](QKeychain::Job *done) {
        value = static_cast<QKeychain::ReadPasswordJob *>(done)->textData();
    });
    // Cleared first, so a failure and a missing entry both leave the secret empty.
    secret->clear();
    if (outcome == CredentialStorePrivate::Outcome::Failed)
        return false;
    if (outcome == CredentialStorePrivate::Outcome::Done)
        *secret = value;
    return true;
}

bool CredentialStore::writePassword(const QString &key, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(d->service);
    job->setKey(key);
    job->setTextData(secret);
    return d->run(job, "write") == CredentialStorePrivate::Outcome::Done;
}

bool CredentialStore::removePassword(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(d->service);
    job->setKey(key);
    // A missing entry counts as removed; only a timeout or an error fails.
    return d->run(job, "remove") != CredentialStorePrivate::Outcome::Failed;
}
