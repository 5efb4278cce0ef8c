/*
 * Keeps pending reminders in a list sorted by fire time, read from a JSON file when the scheduler
 * is made and written back whole after each change. One single-shot timer waits for the first
 * entry, never longer than MaximumWaitMsecs. Its timeout runs recheck(), which takes the due
 * entries off the front, saves, emits reminderDue for each and arms again. Nothing is armed or
 * emitted before start().
 */
#include "reminderscheduler.h"

#include "logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>

namespace {

// Key names of the JSON file; save() and load() must use the same ones.
const QString RemindersKey = QStringLiteral("reminders");
const QString IdentifierKey = QStringLiteral("identifier");
const QString TaskIdKey = QStringLiteral("taskId");
const QString TitleKey = QStringLiteral("title");
const QString TextKey = QStringLiteral("text");
const QString FireAtKey = QStringLiteral("fireAt");
const QString VersionKey = QStringLiteral("version");
constexpr int FileVersion = 1;

// Compares fire times only, so entries with equal times count as equal and keep their insertion
// order under stable_sort and upper_bound.
bool firesEarlier(const ReminderScheduler::Reminder &left, const ReminderScheduler::Reminder &right)
{
    return left.fireAt < right.fireAt;
}

} // namespace

class ReminderSchedulerPrivate
{
public:
    ReminderSchedulerPrivate(const QString &path, ReminderScheduler::ClockSource source)
        : filePath(path), clock(std::move(source))
    {
        // A null clock source becomes the system clock in UTC.
        if (!clock)
            clock = [] { return QDateTime::currentDateTimeUtc(); };
        timer.setSingleShot(true);
    }

    void load();
    bool save();
    bool keepUnreadableFile();
    void arm();
    QDateTime now() const { return clock().toUTC(); }

    QString filePath;
    ReminderScheduler::ClockSource clock;
    // Kept in firing order.
    QVector<ReminderScheduler::Reminder> reminders;
    QTimer timer;
    bool started = false;
    // The file at start could not be read; it is kept before the first save.
    bool unreadableFile = false;
};

void ReminderSchedulerPrivate::load()
{
    QFile file(filePath);
    // A missing file is not an unreadable one: the list stays empty and the first save writes a
    // new file.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        QLOG_ERROR() << "Unable to read the reminders!" << filePath << file.errorString();
        unreadableFile = true;
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        QLOG_ERROR() << "The reminders file is unreadable!" << filePath << error.errorString();
        // A parse error or a root that is not an object also marks the file, so that save() moves
        // it aside instead of replacing it.
        unreadableFile = true;
        return;
    }
    const QJsonArray entries = document.object().value(RemindersKey).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        ReminderScheduler::Reminder reminder;
        reminder.identifier = entry.value(IdentifierKey).toString();
        reminder.taskId = entry.value(TaskIdKey).toString();
        reminder.title = entry.value(TitleKey).toString();
        reminder.text = entry.value(TextKey).toString();
        // Read as ISO text with milliseconds, as save() writes it; unparsable text gives an
        // invalid time and the entry is skipped.
        reminder.fireAt = QDateTime::fromString(entry.value(FireAtKey).toString(), Qt::ISODateWithMs).toUTC();
        if (reminder.identifier.isEmpty() || !reminder.fireAt.isValid()) {
            QLOG_WARN() << "Skipping an unreadable reminder!" << reminder.identifier;
            continue;
        }
        reminders.append(reminder);
    }
    std::stable_sort(reminders.begin(), reminders.end(), firesEarlier);
}

bool ReminderSchedulerPrivate::save()
{
    QJsonArray entries;
    for (const ReminderScheduler::Reminder &reminder : reminders) {
        entries.append(QJsonObject{
            {IdentifierKey, reminder.identifier},
            {TaskIdKey, reminder.taskId},
            {TitleKey, reminder.title},
            {TextKey, reminder.text},
            {FireAtKey, reminder.fireAt.toUTC().toString(Qt::ISODateWithMs)},
        });
    }
    const QJsonObject root{{VersionKey, FileVersion}, {RemindersKey, entries}};

    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        QLOG_ERROR() << "Unable to create the folder of the reminders!" << folder;
        return false;
    }
    // A file that failed to load is moved aside once before anything is written; if that fails,
    // nothing is written over it.
    if (unreadableFile && !keepUnreadableFile())
        return false;
    // QSaveFile replaces the old file only on commit(), so a failed write leaves it whole.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        QLOG_ERROR() << "Unable to save the reminders!" << filePath << file.errorString();
        return false;
    }
    const QByteArray data = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (file.write(data) != data.size() || !file.commit()) {
        QLOG_ERROR() << "Unable to save the reminders!" << filePath << file.errorString();
        return false;
    }
    return true;
}

bool ReminderSchedulerPrivate::keepUnreadableFile()
{
    // The user's reminders may still be in it: it goes aside instead of
    // being overwritten by what this run knows.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss"));
    // The aside name is the path, ".unreadable-" and a UTC stamp, then "-2", "-3" and so on until
    // the name is free.
    QString aside = filePath + QStringLiteral(".unreadable-") + stamp;
    for (int i = 2; QFileInfo::exists(aside); ++i)
        aside = filePath + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(i);
    if (QFileInfo::exists(filePath) && !QFile::rename(filePath, aside)) {
        QLOG_ERROR() << "Unable to keep the unreadable reminders file aside; not saving over it!" << filePath;
        return false;
    }
    QLOG_WARN() << "The unreadable reminders file was kept as" << aside;
    // Cleared only on success, so a failed rename is tried again at the next save.
    unreadableFile = false;
    return true;
}

void ReminderSchedulerPrivate::arm()
{
    // With no start yet or nothing pending the timer is stopped, so msecsToNextCheck() reports -1.
    if (!started || reminders.isEmpty()) {
        timer.stop();
        return;
    }
    // Example: a reminder five minutes off gives 300000, clamped to 60000, so the timer runs
    // recheck() in a minute, which arms again; a past one gives a negative wait, clamped to 0.
    const qint64 wait = now().msecsTo(reminders.constFirst().fireAt);
    timer.start(int(std::clamp<qint64>(wait, 0, ReminderScheduler::MaximumWaitMsecs)));
}

ReminderScheduler::ReminderScheduler(const QString &filePath, ClockSource clock, QObject *parent)
    : QObject(parent), d(std::make_unique<ReminderSchedulerPrivate>(filePath, std::move(clock)))
{
    qRegisterMetaType<ReminderScheduler::Reminder>();
    connect(&d->timer, &QTimer::timeout, this, &ReminderScheduler::recheck);
    d->load();
}

ReminderScheduler::~ReminderScheduler() = default;

void ReminderScheduler::start()
{
    // A second call does nothing, so reminders that fell due before start are shown once.
    if (d->started)
        return;
    d->started = true;
    recheck();
}

bool ReminderScheduler::schedule(const Reminder &reminder)
{
    if (reminder.identifier.isEmpty() || !reminder.fireAt.isValid())
        return false;
    Reminder entry = reminder;
    entry.fireAt = reminder.fireAt.toUTC();
    auto found = std::find_if(d->reminders.begin(), d->reminders.end(),
                              [&](const Reminder &r) { return r.identifier == entry.identifier; });
    // The entry with the same identifier is taken out first, so one remains per identifier and the
    // new time decides its place.
    if (found != d->reminders.end())
        d->reminders.erase(found);
    // upper_bound places the entry after others with the same time, so equal times fire in the
    // order they were scheduled.
    const auto position = std::upper_bound(d->reminders.begin(), d->reminders.end(), entry, firesEarlier);
    d->reminders.insert(position, entry);
    const bool saved = d->save();
    d->arm();
    return saved;
}

bool ReminderScheduler::remove(const QString &identifier)
{
    auto found = std::find_if(d->reminders.begin(), d->reminders.end(),
                              [&](const Reminder &r) { return r.identifier == identifier; });
    // An empty identifier never matches; true means an entry was removed, whether or not the save
    // succeeded.
    if (identifier.isEmpty() || found == d->reminders.end())
        return false;
    d->reminders.erase(found);
    d->save();
    d->arm();
    return true;
}

int ReminderScheduler::removeTask(const QString &taskId)
{
    if (taskId.isEmpty())
        return 0;
    // remove_if moves the kept entries to the front; the tail after its result holds the removed
    // ones, and their count is returned.
    const auto end = std::remove_if(d->reminders.begin(), d->reminders.end(),
                                    [&](const Reminder &r) { return r.taskId == taskId; });
    const int removed = int(d->reminders.end() - end);
    if (removed == 0)
        return 0;
    d->reminders.erase(end, d->reminders.end());
    d->save();
    d->arm();
    return removed;
}

int ReminderScheduler::removeAll()
{
    const int removed = d->reminders.size();
    if (removed == 0)
        return 0;
    d->reminders.clear();
    d->save();
    d->arm();
    return removed;
}

bool ReminderScheduler::contains(const QString &identifier) const
{
    return !identifier.isEmpty() && std::any_of(d->reminders.cbegin(), d->reminders.cend(), [&](const Reminder &r) {
        return r.identifier == identifier;
    });
}

bool ReminderScheduler::hasTask(const QString &taskId) const
{
    return !taskId.isEmpty() && std::any_of(d->reminders.cbegin(), d->reminders.cend(), [&](const Reminder &r) {
        return r.taskId == taskId;
    });
}

int ReminderScheduler::count() const
{
    return d->reminders.size();
}

QVector<ReminderScheduler::Reminder> ReminderScheduler::reminders() const
{
    return d->reminders;
}

int ReminderScheduler::msecsToNextCheck() const
{
    // The interval the timer was last armed with, not the time left; at most MaximumWaitMsecs.
    return d->timer.isActive() ? d->timer.interval() : -1;
}

void ReminderScheduler::recheck()
{
    if (!d->started)
        return;
    const QDateTime now = d->now();
    // The list is sorted, so every entry before the first one later than now is due; an entry due
    // exactly now fires.
    const auto due = std::find_if(d->reminders.begin(), d->reminders.end(),
                                  [&](const Reminder &r) { return r.fireAt > now; });
    const QVector<Reminder> fired(d->reminders.begin(), due);
    if (!fired.isEmpty()) {
        // Saved before they are shown, so that a reminder is shown once even
        // when the program ends while showing it.
        d->reminders.erase(d->reminders.begin(), due);
        d->save();
    }
    // Emitted after the list changed, so a handler sees only the reminders still pending and may
    // schedule new ones.
    for (const Reminder &reminder : fired) {
        QLOG_INFO() << "Reminder due" << reminder.identifier;
        Q_EMIT reminderDue(reminder);
    }
    d->arm();
}
