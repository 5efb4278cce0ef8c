#pragma once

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
    // Where the passcode is kept (the page's PasscodeManager), called by its
    // method names.
    Q_PROPERTY(QObject *manager READ manager WRITE setManager NOTIFY managerChanged)
    // Asks for the current passcode ("showConfirmPasscodePopup"; the popup's
    // text and passcodeVerified()).
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY managerChanged)
    Q_PROPERTY(QString first READ first WRITE setFirst NOTIFY changed)
    Q_PROPERTY(QString second READ second WRITE setSecond NOTIFY changed)
    // Empty while there is nothing to say, so a field still being filled is not scolded.
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(bool acceptable READ acceptable NOTIFY changed)
    // The current passcode was confirmed and the typed one is to replace it.
    Q_PROPERTY(bool changing READ changing WRITE setChanging NOTIFY changingChanged)

public:
    explicit PasscodeEntry(QObject *parent = nullptr);

    static constexpr int minimumLength = 6;

    QString first() const;
    void setFirst(const QString &first);
    QString second() const;
    void setSecond(const QString &second);
    QString warning() const;
    bool acceptable() const;
    QObject *manager() const;
    void setManager(QObject *manager);
    bool changing() const;
    void setChanging(bool changing);

    // Saves the typed passcode once it is acceptable; a changed one must
    // differ from the current one. A refusal is told through refused() with
    // the dialog's title and text; a saved one ends the change and asks for
    // empty fields.
    Q_INVOKABLE bool save();
    // Switching the passcode off and changing it ask for the current one
    // first, with the text given; each step follows once it is confirmed.
    Q_INVOKABLE void confirmRemoval(const QString &text);
    Q_INVOKABLE void confirmChange(const QString &text);

public Q_SLOTS:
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

private:
    // The confirmation popup, or null when none could be shown.
    QObject *askForCurrent(const QString &text) const;

    QPointer<QObject> m_manager;
    QPointer<QObject> m_popups;
    QString m_first;
    QString m_second;
    bool m_changing = false;
};
