#pragma once

#include <QObject>
#include <QString>

class Settings;

// What the general and language settings pages write: the switches of what
// the lists show and of the launcher's number, the default times of new dates
// and the interface language. Each write of the general page that changes a
// setting is told to the analytics.
class GeneralChoices : public QObject
{
    Q_OBJECT
    // The analytics (AnalyticsManager), the tasks (TaskHandler) counted for
    // the launcher's number, and the general helper (Helper) that shows it
    // and tells "now"; called by their method names.
    Q_PROPERTY(QObject *analytics MEMBER m_analytics NOTIFY servicesChanged)
    Q_PROPERTY(QObject *tasks MEMBER m_tasks NOTIFY servicesChanged)
    Q_PROPERTY(QObject *helper MEMBER m_helper NOTIFY servicesChanged)
    // The GUI manager (GuiManager), which translates the interface again.
    Q_PROPERTY(QObject *gui MEMBER m_gui NOTIFY servicesChanged)

public:
    // settings: Settings::instance() unless given.
    explicit GeneralChoices(QObject *parent = nullptr, Settings *settings = nullptr);

    // Writes the boolean setting of that name and reports it under the
    // category, only when its state really changes.
    Q_INVOKABLE void applySwitch(const QString &name, const QString &category, bool checked);
    // The launcher's number follows at once: today's and the overdue tasks, or none.
    Q_INVOKABLE void applyBadgeSwitch(bool checked);
    // Writes the time editor's time ("hours", "mins", "time24String") as the
    // default time of that name, unless it holds the stored time already.
    Q_INVOKABLE void storeTime(QObject *editor, const QString &name, const QString &action);
    // Stores another language and translates the interface again. The
    // retranslation re-evaluates the settings page's bindings: the page's
    // loader carries "willChangeAppLanguage" through it, and only through it,
    // so that the language tab stays chosen.
    Q_INVOKABLE void chooseLanguage(const QString &language, QObject *pageLoader);

Q_SIGNALS:
    void servicesChanged();

private:
    Settings *m_settings;
    QObject *m_analytics = nullptr;
    QObject *m_tasks = nullptr;
    QObject *m_helper = nullptr;
    QObject *m_gui = nullptr;
};
