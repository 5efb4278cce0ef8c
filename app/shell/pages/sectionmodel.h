#pragma once

#include "databasehandler.h"
#include "settings.h"
#include "syncmanager.h"
#include "taskhandler.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <functional>

// The side panel's sections as rows: the window's entries (name, icon, page,
// layout flags, badge setting) with what the panel counts and marks. The
// inbox and the daily plan count their overdue and other tasks; the counts
// are read again when a task, project, folder or context is added or changed
// or the store reloads (but not during a
// synchronisation: once when it ends), at login and logout, and at the
// next local midnight, when the day number follows too. Each reading also
// gives the launcher icon's number (today's overdue and active tasks)
// while the setting asks for it. The services are handed in by the panel.
class SectionModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The window's entries, one map per section in the panel's order.
    Q_PROPERTY(QVariantList sections READ sections WRITE setSections NOTIFY sectionsChanged)
    // Asked for the counts; heard for tasks added and changed.
    Q_PROPERTY(TaskHandler *tasks READ tasks WRITE setTasks NOTIFY servicesChanged)
    // The store whose project, folder and context changes (and their
    // cascades over tasks, which raise no task signal) and reloads make the
    // counts read again.
    Q_PROPERTY(DatabaseHandler *store READ store WRITE setStore NOTIFY servicesChanged)
    // Heard for its runs and for login and logout.
    Q_PROPERTY(SyncManager *sync READ sync WRITE setSync NOTIFY servicesChanged)
    // Read for the launcher's number and the badges' settings (each
    // section's "badgeKeyName" names its setting).
    Q_PROPERTY(Settings *settings MEMBER m_settings NOTIFY servicesChanged)
    Q_PROPERTY(QString zelvoBoxId MEMBER m_zelvoBoxId NOTIFY servicesChanged)
    // Today's day of the month, drawn over the daily plan's icon.
    Q_PROPERTY(int currentDate READ currentDate NOTIFY currentDateChanged)
    // Waits for the next local midnight.
    Q_PROPERTY(QTimer *dayTimer READ dayTimer CONSTANT)

public:
    enum Role {
        ItemNameRole = Qt::UserRole + 1,
        InactiveIconRole,
        ShowTextLabelRole,
        HideLabelRole,
        HasErrorIconRole,
        // Whether the section counts tasks, and its numbers.
        HasCountersRole,
        OverdueCountRole,
        TaskCountRole,
        // The badge setting of the section is on (as last read).
        BadgeVisibleRole,
        // The first section marked "bottom": it takes up the free height,
        // which puts it and the sections after it at the panel's bottom.
        StretchedRole
    };
    Q_ENUM(Role)

    explicit SectionModel(QObject *parent = nullptr);

    // The clock "today" is taken from (the general helper's "now" unless a
    // test sets one).
    void setClock(std::function<QDateTime()> now);
    DatabaseHandler *store() const;
    void setStore(DatabaseHandler *store);

    QVariantList sections() const;
    void setSections(const QVariantList &sections);
    TaskHandler *tasks() const;
    void setTasks(TaskHandler *tasks);
    SyncManager *sync() const;
    void setSync(SyncManager *sync);
    int currentDate() const;
    QTimer *dayTimer();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Takes today's date again: the day number and the counts follow it.
    Q_INVOKABLE void updateUI();
    // Reads every section's badge setting again.
    Q_INVOKABLE void updateBadges();

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void sectionsChanged();
    void servicesChanged();
    void currentDateChanged();
    // Today's overdue and active tasks, read with the counts while the
    // launcher icon shows a number.
    void launcherCountRead(int count);

private Q_SLOTS:
    // The sections count again, the launcher's number follows today's plan,
    // and the day timer waits for the next midnight.
    void updateIndicators();
    void tasksChanged();
    void syncActiveChanged(bool active);

private:
    struct Counts
    {
        int overdue = 0;
        int tasks = 0;
    };

    bool counted(int row) const;
    int stretchedRow() const;
    void emitRoles(const QVector<int> &roles);

    std::function<QDateTime()> m_now;
    QVariantList m_sections;
    QPointer<DatabaseHandler> m_store;
    QPointer<TaskHandler> m_tasks;
    QPointer<SyncManager> m_sync;
    QPointer<Settings> m_settings;
    QString m_zelvoBoxId;
    int m_currentDate = 0;
    Counts m_zelvoBox;
    Counts m_dailyPlan;
    QVector<bool> m_badges;
    QTimer m_dayTimer;
};
