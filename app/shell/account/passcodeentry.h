#pragma once

#include "passcodemanager.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The passcode page's entry: a new passcode as the user types it twice, what
// the page warns about while it is typed, whether it may be saved (at least six
// characters, the same in both fields), its saving, whether it replaces the
// current one, and switching the passcode off.
class PasscodeEntry : public QObject
{
    Q_OBJECT
    // Where the passcode is kept.
    Q_PROPERTY(PasscodeManager *manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(QString first READ first WRITE setFirst NOTIFY changed)
    Q_PROPERTY(QString second READ second WRITE setSecond NOTIFY changed)
    // Empty while there is nothing to say, so a field still being filled is not scolded.
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(bool acceptable READ acceptable NOTIFY changed)
    // The current passcode was confirmed and the typed one is to replace it.
    Q_PROPERTY(bool changing READ changing WRITE setChanging NOTIFY changingChanged)
    // The look of a set passcode, which the page never holds: as many masked
    // characters as the shortest passcode has, so none looks longer than shown.
    Q_PROPERTY(QString setLook READ setLook CONSTANT)

public:
    explicit PasscodeEntry(QObject *parent = nullptr);

    static constexpr int minimumLength = 6;

    QString first() const;
    void setFirst(const QString &first);
    QString second() const;
    void setSecond(const QString &second);
    QString warning() const;
    QString setLook() const;
    bool acceptable() const;
    PasscodeManager *manager() const;
    void setManager(PasscodeManager *manager);
    bool changing() const;
    void setChanging(bool changing);

    // Saves the typed passcode once it is acceptable; a changed one must
    // differ from the current one. A refusal is told through refused() with
    // the dialog's title and text; a saved one ends the change and asks for
    // empty fields.
    Q_INVOKABLE bool save();
    // Switching the passcode off and changing it ask for the current one
    // first, with the text given (currentPasscodeRequested); each step
    // follows once it is confirmed.
    Q_INVOKABLE void confirmRemoval(const QString &text);
    Q_INVOKABLE void confirmChange(const QString &text);
    // The current passcode was entered: the step asked for last follows, once.
    Q_INVOKABLE void currentPasscodeConfirmed();

    // Once the current passcode was confirmed: empty fields for the new one.
    void startChange();
    // Once the current passcode was confirmed: no passcode any more.
    bool remove();

Q_SIGNALS:
    void changed();
    void managerChanged();
    void changingChanged();
    void refused(const QString &title, const QString &message);
    // The page empties both fields.
    void cleared();
    // The fields are shown for the new passcode.
    void changeStarted();
    void removed();
    // The page asks for the current passcode with this text.
    void currentPasscodeRequested(const QString &text);

private:
    enum class Pending { Nothing, Removal, Change };

    QPointer<PasscodeManager> m_manager;
    Pending m_pending = Pending::Nothing;
    QString m_first;
    QString m_second;
    bool m_changing = false;
};
