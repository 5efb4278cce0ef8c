/*
 * Serves the side panel's section entries as list rows and keeps their counters, badges and day
 * number current. The service setters connect store, task and sync signals to tasksChanged,
 * syncActiveChanged and updateIndicators. updateIndicators reads the counts, reports the launcher
 * number and restarts the single-shot day timer, whose timeout calls updateUI to take the new day.
 * componentComplete makes the first reading once the document has set its properties. data answers
 * each role from the row's entry map, and only the inbox and daily plan rows count.
 */
#include "sectionmodel.h"

#include "databasehandler.h"
#include "daychange.h"
#include "heldservice.h"
#include "helper.h"
#include "section.h"

SectionModel::SectionModel(QObject *parent)
    : QAbstractListModel(parent), m_now([] { return Helper::instance()->now(); })
{
    // Single shot: each updateIndicators starts it again for the next midnight.
    m_dayTimer.setSingleShot(true);
    connect(&m_dayTimer, &QTimer::timeout, this, &SectionModel::updateUI);
}

void SectionModel::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

DatabaseHandler *SectionModel::store() const
{
    return m_store;
}

void SectionModel::setStore(DatabaseHandler *store)
{
    // When replaceHeldService returns false, nothing else happens: no signal is sent and no
    // connection is made.
    if (!replaceHeldService(m_store, store, this))
        return;
    Q_EMIT servicesChanged();
    if (!store)
        return;
    // Project and context changes can change the counts without a task signal. All four go through
    // tasksChanged, which waits out a synchronisation.
    for (const auto signal : {&DatabaseHandler::projectAdded, &DatabaseHandler::projectUpdated,
                              &DatabaseHandler::contextAdded, &DatabaseHandler::contextUpdated})
        connect(store, signal, this, &SectionModel::tasksChanged);
    connect(store, &DatabaseHandler::databaseReloaded, this, &SectionModel::tasksChanged);
}

QVariantList SectionModel::sections() const
{
    return m_sections;
}

void SectionModel::setSections(const QVariantList &sections)
{
    if (sections == m_sections)
        return;
    beginResetModel();
    m_sections = sections;
    // The badges are all false through the reset. updateBadges then reads the settings and sends
    // BadgeVisibleRole only if some badge turns on.
    m_badges.fill(false, sections.size());
    endResetModel();
    updateBadges();
    Q_EMIT sectionsChanged();
}

TaskHandler *SectionModel::tasks() const
{
    return m_tasks;
}

void SectionModel::setTasks(TaskHandler *tasks)
{
    if (!replaceHeldService(m_tasks, tasks, this))
        return;
    if (tasks) {
        connect(tasks, &TaskHandler::taskAdded, this, &SectionModel::tasksChanged);
        connect(tasks, &TaskHandler::taskUpdated, this, &SectionModel::tasksChanged);
    }
    Q_EMIT servicesChanged();
}

SyncManager *SectionModel::sync() const
{
    return m_sync;
}

void SectionModel::setSync(SyncManager *sync)
{
    if (!replaceHeldService(m_sync, sync, this))
        return;
    if (sync) {
        connect(sync, &SyncManager::activeChanged, this, &SectionModel::syncActiveChanged);
        connect(sync, &SyncManager::loggedInChanged, this, &SectionModel::updateIndicators);
    }
    Q_EMIT servicesChanged();
}

int SectionModel::currentDate() const
{
    return m_currentDate;
}

QTimer *SectionModel::dayTimer()
{
    return &m_dayTimer;
}

int SectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sections.size();
}

// Rows are compared with Section indexes directly, so the inbox and daily plan entries must stand
// at those positions in the list.
bool SectionModel::counted(int row) const
{
    return row == Section::ZelvoBox || row == Section::DailyPlan;
}

// Scans from the top and returns the first row marked "bottom". With no such row it returns -1,
// and no row stretches.
int SectionModel::stretchedRow() const
{
    for (int row = 0; row < m_sections.size(); ++row) {
        if (m_sections.at(row).toMap().value(QStringLiteral("bottom")).toBool())
            return row;
    }
    return -1;
}

QVariant SectionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const QVariantMap entry = m_sections.at(row).toMap();
    // Every row other than the inbox picks the daily plan's counts, but the counted checks below
    // give 0 for every row except the two counted ones.
    const Counts &counts = row == Section::ZelvoBox ? m_zelvoBox : m_dailyPlan;
    switch (role) {
    case ItemNameRole:
        return entry.value(QStringLiteral("itemName")).toString();
    case InactiveIconRole:
        return entry.value(QStringLiteral("inactiveIcon")).toString();
    case ShowTextLabelRole:
        return entry.value(QStringLiteral("showTextLabel")).toBool();
    case HideLabelRole:
        return entry.value(QStringLiteral("hideLabel")).toBool();
    case HasErrorIconRole:
        return entry.value(QStringLiteral("hasErrorIcon")).toBool();
    case HasCountersRole:
        return counted(row);
    case OverdueCountRole:
        return counted(row) ? counts.overdue : 0;
    case TaskCountRole:
        return counted(row) ? counts.tasks : 0;
    case BadgeVisibleRole:
        // QVector::value gives false for a row past the end of m_badges.
        return m_badges.value(row);
    case StretchedRole:
        return row == stretchedRow();
    default:
        return {};
    }
}

QHash<int, QByteArray> SectionModel::roleNames() const
{
    return {{ItemNameRole, "itemName"},           {InactiveIconRole, "inactiveIcon"},
            {ShowTextLabelRole, "showTextLabel"}, {HideLabelRole, "hideLabel"},
            {HasErrorIconRole, "hasErrorIcon"},   {HasCountersRole, "hasCounters"},
            {OverdueCountRole, "overdueCount"},   {TaskCountRole, "taskCount"},
            {BadgeVisibleRole, "badgeVisible"},   {StretchedRole, "stretched"}};
}

void SectionModel::emitRoles(const QVector<int> &roles)
{
    // Sends one dataChanged over every row, limited to the given roles. With no sections there is
    // no range to send.
    if (!m_sections.isEmpty())
        Q_EMIT dataChanged(index(0), index(m_sections.size() - 1), roles);
}

void SectionModel::updateUI()
{
    // Only the local day of the month is kept, e.g. 14, and currentDateChanged goes out only when
    // it differs from the last one.
    const int date = m_now().toLocalTime().date().day();
    if (date != m_currentDate) {
        m_currentDate = date;
        Q_EMIT currentDateChanged();
    }
    // The counts are read at every call, whether or not the day changed.
    updateIndicators();
}

// The badge setting a section names: "showMethodNewBadge" or
// "showAppearanceNewBadge"; any other name shows none.
static bool badgeShown(const Settings *settings, const QString &key)
{
    if (key == QLatin1String("showMethodNewBadge"))
        return settings->showMethodNewBadge();
    if (key == QLatin1String("showAppearanceNewBadge"))
        return settings->showAppearanceNewBadge();
    return false;
}

void SectionModel::updateBadges()
{
    QVector<bool> badges(m_sections.size(), false);
    for (int row = 0; row < m_sections.size(); ++row) {
        const QString key = m_sections.at(row).toMap().value(QStringLiteral("badgeKeyName")).toString();
        // Without settings every badge is off, and so is a row whose badgeKeyName is missing or
        // unknown.
        badges[row] = m_settings && badgeShown(m_settings, key);
    }
    if (badges == m_badges)
        return;
    m_badges = badges;
    emitRoles({BadgeVisibleRole});
}

void SectionModel::updateIndicators()
{
    const QDateTime now = m_now();
    // Without a task handler the last counts stay, and they are still sent and used for the
    // launcher.
    if (m_tasks) {
        // The inbox counts the tasks of the project whose ID is zelvoBoxId; the daily plan counts
        // by the clock's current time.
        m_zelvoBox = {m_tasks->getProjectOverdueTaskCount(m_zelvoBoxId), m_tasks->getProjectTaskCount(m_zelvoBoxId)};
        m_dailyPlan = {m_tasks->getOverdueDayTaskCount(now), m_tasks->getActiveDayTaskCount(now)};
    }
    emitRoles({OverdueCountRole, TaskCountRole});
    if (m_settings && m_settings->showAppIconBadge())
        Q_EMIT launcherCountRead(m_dailyPlan.overdue + m_dailyPlan.tasks);
    // The wait is held to at least 1 ms, so a wait of zero or below still gives a later timeout.
    m_dayTimer.start(int(qMax<qint64>(1, DayChange::untilNextMidnight(now))));
}

void SectionModel::tasksChanged()
{
    // During a synchronisation the counts wait for its end.
    if (!m_sync || !m_sync->isActive())
        updateIndicators();
}

void SectionModel::syncActiveChanged(bool active)
{
    // When a synchronisation ends, the counts are read once, which covers every change made during
    // it.
    if (!active)
        updateIndicators();
}

void SectionModel::classBegin()
{
}

void SectionModel::componentComplete()
{
    // Runs after the document has set the sections, services and settings, so the first day
    // number, badges and counts use them.
    m_currentDate = m_now().toLocalTime().date().day();
    Q_EMIT currentDateChanged();
    updateBadges();
    updateIndicators();
}
