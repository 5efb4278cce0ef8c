/*
 * Stands in for a system calendar store in tests. Events are kept by UID as the VEVENT text they
 * were written with, and events() parses that text back into UID, start and notes. Every call
 * first parks in hangIfAsked() while hanging is set, then logs itself in `calls` under `mutex`.
 * This lets a test read the order of calls and also hold a worker thread inside one until cancel()
 * or setHang(false). The public flags choose each failure: absent or read-only on open, a failed
 * listing or rewrite, or `gone`, which fails listing, create, modify and remove.
 */
#pragma once

#include "systemcalendarstore.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTimeZone>
#include <QWaitCondition>

// A calendar store in memory: events kept as the VEVENT text they were
// written with and read back from it. It can be absent, read-only, fail its
// listing or its rewrites, lose its connection for good, or hang in its calls.
class MemoryCalendarStore : public SystemCalendarStore
{
public:
    // Reports an absent store ahead of a read-only one when both flags are set; the call succeeds
    // only when neither applies.
    bool open(QString *errorText) override
    {
        // Parks before taking `mutex`, so a waiting call holds no lock that cancel(), setHang() or
        // takeCalls() need.
        hangIfAsked();
        QMutexLocker lock(&mutex);
        calls.append(QStringLiteral("open"));
        if (!present)
            *errorText = QStringLiteral("no store on the bus");
        else if (!writable)
            *errorText = QStringLiteral("read-only");
        return present && writable;
    }

    QString calendarName() const override { return name; }

    bool events(const QString &notesText, QList<Event> *events) override
    {
        hangIfAsked();
        QMutexLocker lock(&mutex);
        calls.append(QStringLiteral("events"));
        searched = notesText;
        // A failed listing leaves `events` untouched, but `searched` has already been recorded.
        if (failListing || gone)
            return false;
        // Each stored text is unfolded and its DESCRIPTION unescaped before the substring test, so
        // notes split over folded lines or holding escaped line feeds still match; the raw text
        // goes back as the event's last field.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const QStringList lines = unfolded(it.value());
            const QString notes = unescaped(value(lines, QStringLiteral("DESCRIPTION")));
            if (notes.contains(notesText))
                events->append({it.key(), startOf(lines), notes, it.value()});
        }
        return true;
    }

    bool createEvent(const QString &event) override
    {
        hangIfAsked();
        QMutexLocker lock(&mutex);
        const QString uid = value(unfolded(event), QStringLiteral("UID"));
        calls.append(QStringLiteral("create ") + uid);
        // An already stored UID makes creation fail instead of overwriting, so a duplicate create
        // shows up as a failure.
        if (gone || texts.contains(uid))
            return false;
        texts.insert(uid, event);
        return true;
    }

    bool modifyEvent(const QString &event) override
    {
        hangIfAsked();
        QMutexLocker lock(&mutex);
        const QString uid = value(unfolded(event), QStringLiteral("UID"));
        calls.append(QStringLiteral("modify ") + uid);
        // Unlike createEvent, this also stores a UID that was not there before.
        if (gone || failModify)
            return false;
        texts.insert(uid, event);
        return true;
    }

    bool removeEvent(const QString &uid) override
    {
        hangIfAsked();
        QMutexLocker lock(&mutex);
        calls.append(QStringLiteral("remove ") + uid);
        // False for an unknown UID as well as for a lost store.
        return !gone && texts.remove(uid) > 0;
    }

    bool unreachable() const override { return gone; }

    void cancel() override
    {
        // Bumping `cancels` releases every call parked at this moment, because each one compares
        // it with the count it saw on entry; `hang` stays set, so calls started afterwards park
        // again.
        QMutexLocker lock(&hangMutex);
        ++cancels;
        released.wakeAll();
    }

    // While set, every call waits until it is cancelled or this is cleared.
    void setHang(bool hanging)
    {
        QMutexLocker lock(&hangMutex);
        hang = hanging;
        released.wakeAll();
    }

    // A content line's value by its name, parameters skipped.
    static QString value(const QStringList &lines, const QString &name)
    {
        for (const QString &line : lines) {
            // Requiring the name to be followed by ':' or ';' keeps DTSTART from matching a longer
            // name that begins with it; the value is everything after the first colon.
            if (line.startsWith(name + QLatin1Char(':')) || line.startsWith(name + QLatin1Char(';')))
                return line.mid(line.indexOf(QLatin1Char(':')) + 1);
        }
        return QString();
    }

    static QStringList unfolded(QString text)
    {
        // A line break followed by one space continues the previous line, so the pair is removed
        // before splitting.
        text.replace(QStringLiteral("\r\n "), QString());
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    static QString unescaped(const QString &text)
    {
        QString plain;
        for (int i = 0; i < text.size(); ++i) {
            // A backslash escapes the next character: \n becomes a line feed, and any other, such
            // as \, or \\, stands for itself; a lone trailing backslash is kept.
            if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) {
                ++i;
                plain += text.at(i) == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : text.at(i);
            } else {
                plain += text.at(i);
            }
        }
        return plain;
    }

    static QDateTime startOf(const QStringList &lines)
    {
        for (const QString &line : lines) {
            if (!line.startsWith(QStringLiteral("DTSTART")))
                continue;
            const QString value = line.mid(line.indexOf(QLatin1Char(':')) + 1);
            // An all-day start such as DTSTART;VALUE=DATE:20310310 becomes local midnight of that
            // date.
            if (line.contains(QStringLiteral("VALUE=DATE:")))
                return QDateTime(QDate::fromString(value, QStringLiteral("yyyyMMdd")), QTime(0, 0), Qt::LocalTime);
            const int zone = line.indexOf(QStringLiteral("TZID="));
            if (zone < 0)
                return QDateTime::fromString(value, QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toUTC();
            // The zone ID runs from just after TZID= (five characters) to the first colon;
            // DTSTART;TZID=Europe/Paris:20310310T090000 gives Europe/Paris, and 09:00 wall time
            // there is turned to UTC.
            const QByteArray zoneId = line.mid(zone + 5, line.indexOf(QLatin1Char(':')) - zone - 5).toLatin1();
            QDateTime wall = QDateTime::fromString(value, QStringLiteral("yyyyMMdd'T'HHmmss"));
            return QDateTime(wall.date(), wall.time(), QTimeZone(zoneId)).toUTC();
        }
        // No DTSTART line gives a null date-time.
        return QDateTime();
    }

    QStringList takeCalls()
    {
        QMutexLocker lock(&mutex);
        // Hands over the log and empties it in one locked step, so no call is reported twice or
        // lost between two takes.
        return std::exchange(calls, QStringList());
    }

    bool present = true;
    bool writable = true;
    bool failListing = false;
    bool failModify = false;
    // The store cannot be reached, also on a new connection.
    bool gone = false;
    QString name = QStringLiteral("Personal");
    QMap<QString, QString> texts;
    QString searched;

private:
    void hangIfAsked()
    {
        QMutexLocker lock(&hangMutex);
        // The count at entry means only a cancel() made after this call began ends its wait.
        const int seen = cancels;
        while (hang && cancels == seen)
            released.wait(&hangMutex);
    }

    QMutex mutex;
    QStringList calls;
    QMutex hangMutex;
    QWaitCondition released;
    bool hang = false;
    int cancels = 0;
};
