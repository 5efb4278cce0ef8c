#pragma once

#include <QObject>
#include <QString>

// A new passcode as the user types it twice: what the page warns about while
// it is typed, and whether it may be saved (at least six characters, the same
// in both fields).
class PasscodeEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString first READ first WRITE setFirst NOTIFY changed)
    Q_PROPERTY(QString second READ second WRITE setSecond NOTIFY changed)
    // Empty while there is nothing to say, so a field still being filled is not scolded.
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(bool acceptable READ acceptable NOTIFY changed)

public:
    explicit PasscodeEntry(QObject *parent = nullptr);

    static constexpr int minimumLength = 6;

    QString first() const;
    void setFirst(const QString &first);
    QString second() const;
    void setSecond(const QString &second);
    QString warning() const;
    bool acceptable() const;

Q_SIGNALS:
    void changed();

private:
    QString m_first;
    QString m_second;
};
