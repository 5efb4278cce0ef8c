#pragma once

#include "analyticsmanager.h"
#include "guimanager.h"
#include "helper.h"
#include "settings.h"
#include "taskhandler.h"

#include <QObject>
#include <QPointer>
#include <QString>

// What the general and language settings pages write: the switches of what
// the lists show and of the launcher's number, the default times of new dates
// and the interface language. Each write of the general page that changes a
// setting is told to the analytics.
class GeneralChoices : public QObject
{
    Q_OBJECT
    // The analytics, the tasks counted for the launcher's number, and the
    // general helper that shows it and tells "now".
    Q_PROPERTY(AnalyticsManager *analytics READ analytics WRITE setAnalytics NOTIFY servicesChanged)
    Q_PROPERTY(TaskHandler *tasks READ tasks WRITE setTasks NOTIFY servicesChanged)
    Q_PROPERTY(Helper *helper READ helper WRITE setHelper NOTIFY servicesChanged)
    // Translates the interface again.
    Q_PROPERTY(GuiManager *gui READ gui WRITE setGui NOTIFY servicesChanged)
    // True while the interface is translated again after a language was
    // chosen: the settings page keeps its language tab through it.
    Q_PROPERTY(bool retranslating READ isRetranslating NOTIFY retranslatingChanged)

public:
    // The settings the switches write.
    enum Switch { ShowCompletedTasks, ShowCompletedProjects, ShowFutureTasks, ShowAppIconBadge };
    Q_ENUM(Switch)
    // The default times of new dates.
    enum DefaultTime { DefaultStartTime, DefaultDueTime };
    Q_ENUM(DefaultTime)

    explicit GeneralChoices(QObject *parent = nullptr, Settings *settings = Settings::instance());

    AnalyticsManager *analytics() const;
    void setAnalytics(AnalyticsManager *analytics);
    TaskHandler *tasks() const;
    void setTasks(TaskHandler *tasks);
    Helper *helper() const;
    void setHelper(Helper *helper);
    GuiManager *gui() const;
    void setGui(GuiManager *gui);
    bool isRetranslating() const;

    // Writes the switch's setting and reports it under the category, only
    // when its state really changes.
    Q_INVOKABLE void applySwitch(GeneralChoices::Switch setting, const QString &category, bool checked);
    // The launcher's number follows at once: today's and the overdue tasks, or none.
    Q_INVOKABLE void applyBadgeSwitch(bool checked);
    // Writes the time editor's time (its hours, minutes and 24-hour text) as
    // the default time, unless it holds the stored time already.
    Q_INVOKABLE void storeTime(GeneralChoices::DefaultTime setting, int hours, int mins, const QString &time24String,
                               const QString &action);
    // Stores another language and translates the interface again.
    Q_INVOKABLE void chooseLanguage(const QString &language);

Q_SIGNALS:
    void servicesChanged();
    void retranslatingChanged();

private:
    Settings *m_settings;
    QPointer<AnalyticsManager> m_analytics;
    QPointer<TaskHandler> m_tasks;
    QPointer<Helper> m_helper;
    QPointer<GuiManager> m_gui;
    bool m_retranslating = false;
};
