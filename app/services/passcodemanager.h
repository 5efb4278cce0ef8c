#pragma once

#include <QObject>
#include <QString>

#include <memory>

class PasscodeManagerPrivate;

// Keeps the passcode that locks the application and the lock option in
// "zrpsc.dat" in the application data folder. The passcode itself is never
// stored: only a salted PBKDF2-HMAC-SHA256 digest of it.
class PasscodeManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPasscodeSet READ isPasscodeSet NOTIFY isPasscodeSetChanged)
    Q_PROPERTY(RequirePasscodeOption requirePasscodeOption READ requirePasscodeOption WRITE setRequirePasscodeOption
                   NOTIFY requirePasscodeOptionChanged)

public:
    enum RequirePasscodeOption { WhenAppLaunches = 0, WhenAppWindowBecomesActive = 1 };
    Q_ENUM(RequirePasscodeOption)

    // The record the manager writes: a magic word, this version, the option,
    // then the salt, the iteration count and the derived key.
    static constexpr quint32 FileMagic = 0x5A525043; // "ZRPC"
    static constexpr quint32 FileVersion = 2;
    static constexpr int SaltLength = 16;
    static constexpr int Iterations = 100000;
    // The counts a record read from the file may have.
    static constexpr int MinimumIterations = 100000;
    static constexpr int MaximumIterations = 1000000;
    static constexpr int KeyLength = 32;

    explicit PasscodeManager(QObject *parent = nullptr);
    // Over the given file instead of "zrpsc.dat" in the application data
    // folder, saving with the given PBKDF2 work; a record with less work than
    // both that and MinimumIterations is not accepted.
    explicit PasscodeManager(const QString &fileName, int iterations = Iterations, QObject *parent = nullptr);
    ~PasscodeManager() override;

    QString fileName() const;

    // The PBKDF2 work of passcodes saved (the record keeps its own count, so
    // records of other counts within the bounds stay readable).
    int iterations() const;

    bool isPasscodeSet() const;
    RequirePasscodeOption requirePasscodeOption() const;

    Q_INVOKABLE void setRequirePasscodeOption(PasscodeManager::RequirePasscodeOption option);

public Q_SLOTS:
    bool verifyPasscode(const QString &passcode);
    bool savePasscode(const QString &passcode);
    virtual bool removePasscode();

Q_SIGNALS:
    void isPasscodeSetChanged(bool isPasscodeSet);
    void requirePasscodeOptionChanged(PasscodeManager::RequirePasscodeOption option);

private:
    std::unique_ptr<PasscodeManagerPrivate> d;
};
