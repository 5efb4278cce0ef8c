/*
 * Stores and checks the app's passcode in a small file. The key is derived with PBKDF2-SHA256 from
 * the passcode, a random salt and an iteration count; the file holds, through QDataStream, a magic
 * number, the format version, the require option, salt, iterations and key. A file without the
 * magic is an earlier version's record of the option and an unsalted MD5 text; it is still
 * checked, and a correct passcode rewrites it in the salted form. load runs once at construction,
 * and every change goes through save, which replaces the file in one step.
 */
#include "passcodemanager.h"

#include "logger.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// A file larger than this is not ours.
constexpr qint64 MaxFileSize = 4096;

// Ors every byte difference instead of stopping at the first, so the time taken does not show how
// many leading bytes match; only a length mismatch returns early.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

QByteArray deriveKey(const QString &passcode, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passcode.toUtf8(), salt, iterations,
                                              PasscodeManager::KeyLength);
}

} // namespace

class PasscodeManagerPrivate
{
public:
    explicit PasscodeManagerPrivate(const QString &path) : fileName(path) {}

    // A passcode counts as set with either form in memory.
    bool isSet() const { return !key.isEmpty() || !legacyDigest.isEmpty(); }
    void clearPasscode()
    {
        salt.clear();
        key.clear();
        iterations = 0;
        legacyDigest.clear();
    }

    void load();
    bool save();
    bool setPasscode(const QString &passcode);

    QString fileName;
    qint32 option = PasscodeManager::WhenAppLaunches;
    QByteArray salt;
    QByteArray key;
    int iterations = 0;
    // The unsalted MD5 text of a file from an earlier version, kept until the
    // next successful check replaces it.
    QString legacyDigest;
    int newIterations = PasscodeManager::Iterations;
};

void PasscodeManagerPrivate::load()
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Access by group or others is dropped whenever the file is read; when that fails the file is
    // still read, with a warning.
    const QFileDevice::Permissions shared = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if ((file.permissions() & shared) && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QLOG_WARN() << "Unable to restrict the passcode file:" << fileName;
    }
    // Checked before readAll, so an oversized file is never read into memory.
    if (file.size() > MaxFileSize) {
        QLOG_WARN() << "The passcode file is not readable:" << fileName;
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return;

    QDataStream in(bytes);
    quint32 first = 0;
    in >> first;
    if (in.status() != QDataStream::Ok)
        return;

    // The earlier record begins with the option itself, read here as the first word; only the
    // magic tells the two forms apart.
    if (first != PasscodeManager::FileMagic) {
        // An earlier version's record: the option, then the MD5 text or a null text.
        option = static_cast<qint32>(first);
        QString digest;
        in >> digest;
        if (in.status() == QDataStream::Ok)
            legacyDigest = digest;
        return;
    }

    // The stream version is fixed for reading and writing alike, so the layout does not follow the
    // Qt version in use.
    in.setVersion(QDataStream::Qt_5_15);
    quint32 version = 0;
    qint32 storedOption = 0;
    QByteArray storedSalt;
    quint32 storedIterations = 0;
    QByteArray storedKey;
    in >> version >> storedOption >> storedSalt >> storedIterations >> storedKey;
    if (in.status() != QDataStream::Ok || version != PasscodeManager::FileVersion) {
        QLOG_WARN() << "The passcode file is not readable:" << fileName;
        return;
    }
    // The option is kept even when no key follows, so a saved option holds without a passcode.
    option = storedOption;
    if (storedKey.isEmpty())
        return;
    // Bounds the work a damaged or hostile file can ask of a check, and keeps
    // a weakened record from being taken as the user's.
    const quint32 fewestIterations = quint32(qMin(newIterations, PasscodeManager::MinimumIterations));
    if (storedKey.size() != PasscodeManager::KeyLength || storedSalt.isEmpty() || storedIterations < fewestIterations
        || storedIterations > quint32(PasscodeManager::MaximumIterations)) {
        QLOG_WARN() << "The passcode file is not readable:" << fileName;
        return;
    }
    salt = storedSalt;
    key = storedKey;
    iterations = static_cast<int>(storedIterations);
}

bool PasscodeManagerPrivate::save()
{
    // The folder may not exist yet on the first save.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        QLOG_ERROR() << "Unable to write the passcode file:" << fileName << file.errorString();
        return false;
    }
    // Before anything is written; the replaced file's mode is not inherited.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QLOG_ERROR() << "Unable to restrict the passcode file:" << fileName << file.errorString();
        file.cancelWriting();
        return false;
    }
    QDataStream out(&file);
    if (!legacyDigest.isEmpty()) {
        // Still unconverted (only the passcode itself can convert it): keep the earlier form.
        out << option << legacyDigest;
    } else {
        out.setVersion(QDataStream::Qt_5_15);
        out << PasscodeManager::FileMagic << PasscodeManager::FileVersion << option << salt << quint32(iterations)
            << key;
    }
    // commit replaces the old file only when everything was written; on any failure the previous
    // file stays as it was.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        QLOG_ERROR() << "Unable to write the passcode file:" << fileName << file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool PasscodeManagerPrivate::setPasscode(const QString &passcode)
{
    // The previous values are kept so that a failed save can restore them.
    const QByteArray oldSalt = salt;
    const QByteArray oldKey = key;
    const int oldIterations = iterations;
    const QString oldLegacyDigest = legacyDigest;

    // A fresh salt from the system generator for every saved passcode, so equal passcodes give
    // different keys.
    QByteArray newSalt(PasscodeManager::SaltLength, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(newSalt.data()),
                                          PasscodeManager::SaltLength / int(sizeof(quint32)));
    salt = newSalt;
    iterations = newIterations;
    key = deriveKey(passcode, salt, iterations);
    // Clearing the legacy text makes save write the salted format.
    legacyDigest.clear();
    if (save())
        return true;
    // The file still holds the previous record: keep memory in step with it.
    salt = oldSalt;
    key = oldKey;
    iterations = oldIterations;
    legacyDigest = oldLegacyDigest;
    return false;
}

// The default file in the application data folder, with the default iteration count.
PasscodeManager::PasscodeManager(QObject *parent)
    : PasscodeManager(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/zrpsc.dat"),
                      Iterations, parent)
{
}

PasscodeManager::PasscodeManager(const QString &fileName, int iterations, QObject *parent)
    : QObject(parent), d(std::make_unique<PasscodeManagerPrivate>(fileName))
{
    // Clamped to 1..MaximumIterations; the count applies to keys made from now on, while checks
    // use the count stored with each key.
    d->newIterations = qBound(1, iterations, MaximumIterations);
    // Registered so the option type can travel in QVariant and queued signals.
    qRegisterMetaType<PasscodeManager::RequirePasscodeOption>();
    d->load();
}

PasscodeManager::~PasscodeManager() = default;

QString PasscodeManager::fileName() const
{
    return d->fileName;
}

int PasscodeManager::iterations() const
{
    return d->newIterations;
}

bool PasscodeManager::isPasscodeSet() const
{
    return d->isSet();
}

PasscodeManager::RequirePasscodeOption PasscodeManager::requirePasscodeOption() const
{
    return static_cast<RequirePasscodeOption>(d->option);
}

void PasscodeManager::setRequirePasscodeOption(PasscodeManager::RequirePasscodeOption option)
{
    // An unchanged option neither writes nor emits.
    if (option == d->option)
        return;
    d->option = option;
    // A failed save keeps the new option in memory and still notifies listeners.
    if (!d->save()) {
        QLOG_WARN() << "The passcode option holds for this session only";
    }
    Q_EMIT requirePasscodeOptionChanged(option);
}

bool PasscodeManager::verifyPasscode(const QString &passcode)
{
    // An empty passcode never matches.
    if (passcode.isEmpty())
        return false;
    // The salted key takes precedence; the legacy text is consulted only when no key is loaded.
    if (!d->key.isEmpty())
        return constantTimeEquals(deriveKey(passcode, d->salt, d->iterations), d->key);
    if (d->legacyDigest.isEmpty())
        return false;

    // The legacy form is the lowercase hex MD5 of the passcode's UTF-8 bytes.
    const QByteArray digest = QCryptographicHash::hash(passcode.toUtf8(), QCryptographicHash::Md5).toHex();
    if (!constantTimeEquals(digest, d->legacyDigest.toLatin1()))
        return false;
    // The right passcode of an earlier version's file: store it in the salted form.
    if (d->setPasscode(passcode)) {
        QLOG_INFO() << "The passcode was moved to the salted form";
    }
    return true;
}

bool PasscodeManager::savePasscode(const QString &passcode)
{
    if (passcode.isEmpty())
        return false;
    if (!d->setPasscode(passcode))
        return false;
    // Emitted with true even when a passcode was already set.
    Q_EMIT isPasscodeSetChanged(true);
    return true;
}

bool PasscodeManager::removePasscode()
{
    // The file goes first and memory is cleared only once it is gone, so a failed removal leaves
    // both the file and the passcode in memory.
    QFile file(d->fileName);
    if (file.exists()) {
        if (!file.remove()) {
            QLOG_ERROR() << "Unable to remove the passcode file:" << d->fileName << file.errorString();
            return false;
        }
    } else if (!d->isSet()) {
        // No file and nothing in memory: there is nothing to remove, reported as failure.
        return false;
    }
    // A file that is already gone while a passcode is in memory counts as removed.
    d->clearPasscode();
    Q_EMIT isPasscodeSetChanged(false);
    return true;
}
