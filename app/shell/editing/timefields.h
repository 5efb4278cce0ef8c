#pragma once

#include <QObject>
#include <QString>

// The fields of the time editor: hours, minutes and, in the 12-hour form,
// AM or PM, as shown, and the time of day they make. Steps keep each field in
// its range; digits typed one after the other within the editor's typing
// pause join into one number where it fits.
class TimeFields : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool twelveHourForm READ twelveHourForm WRITE setTwelveHourForm NOTIFY changed)
    Q_PROPERTY(QString hoursText READ hoursText NOTIFY changed)
    Q_PROPERTY(QString minsText READ minsText NOTIFY changed)
    Q_PROPERTY(QString ampmText READ ampmText NOTIFY changed)
    // The hours of the day (0-23) and the minutes.
    Q_PROPERTY(int hours READ hours NOTIFY changed)
    Q_PROPERTY(int mins READ mins NOTIFY changed)
    // Hours and minutes without zero filling, as the default times are stored ("8:5").
    Q_PROPERTY(QString time24String READ time24String NOTIFY changed)
    // The fields as shown: "9:05", or "9:05 AM" in the 12-hour form.
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit TimeFields(QObject *parent = nullptr);

    bool twelveHourForm() const;
    void setTwelveHourForm(bool twelveHourForm);
    QString hoursText() const;
    QString minsText() const;
    QString ampmText() const;
    int hours() const;
    int mins() const;
    QString time24String() const;
    QString text() const;

    Q_INVOKABLE void init(int hours, int mins);
    Q_INVOKABLE void stepHours(int step);
    Q_INVOKABLE void stepMinutes(int step);
    Q_INVOKABLE void switchAmPm();
    Q_INVOKABLE void setAfternoon(bool afternoon);
    // A digit typed into the hours; continuing when it follows the last one
    // within the typing pause. False when the digit is ignored.
    Q_INVOKABLE bool typeHoursDigit(int digit, bool continuing);
    // A digit typed into the minutes; true while they wait for a second digit.
    Q_INVOKABLE bool typeMinutesDigit(int digit, bool continuing);
    // The pause has passed: a single minute digit gets its leading zero.
    Q_INVOKABLE void padMinutes();

Q_SIGNALS:
    void changed();

private:
    void set(int shownHours, const QString &minsText, bool afternoon);

    bool m_twelveHourForm = false;
    // The hours as the field shows them: 0-23, or 0-12 in the 12-hour form.
    int m_shownHours = 0;
    QString m_minsText = QStringLiteral("00");
    bool m_afternoon = false;
};
