#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "rowdates.h"
#include "settings.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class HelperPrivate;

// Small application services that belong to no single screen: the database
// file and its replacement, date texts of the lists, recent projects, a
// self-deleting timer, the launcher badge, and clipboard, online and wake-up
// signals.
class Helper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool clipboardHasText READ clipboardHasText NOTIFY clipboardHasTextChanged)
    // The locale every date text of the interface is written in (for
    // Qt.locale()): the chosen interface language, in the system's country.
    Q_PROPERTY(QString localeName READ localeName NOTIFY localeNameChanged)

public:
    static Helper *instance();
    ~Helper() override;

    static constexpr int recentProjectLimit = 10;

    // The application data folder followed by "/zelvo_data.db".
    QString databaseFilePath() const;
    // The same path before there is a helper (or an application object).
    static QString defaultDatabaseFilePath();
    bool databaseExists() const;
    // Copies the template database to databaseFilePath(); false when the file
    // already exists or the template cannot be read.
    bool unpackDatabase();

    // "Today" for the date words; the system date unless a test sets one.
    void setTodayFunction(std::function<QDate()> today);
    // The one "now" of the documents: the system clock unless a test fixes
    // it. Fixing it fixes "today" too.
    void setNowFunction(std::function<QDateTime()> now);
    Q_INVOKABLE QDateTime now() const;

    bool clipboardHasText() const;
    // The chosen language with the system's formats where the system speaks
    // it, else in the system's country where the language is written there,
    // else the language's own (English in the United States, Russian in Russia).
    // Taken from the settings when the interface's language is applied.
    QLocale locale() const;
    QString localeName() const;
    // After the translations of a newly chosen language are in place.
    void updateLocale();

    // Replaces the database with a fresh template and connects the store to
    // it; also when the file was already missing.
    Q_INVOKABLE virtual bool recreateDatabase();
    // A start or due as the lists write it, in the interface's locale or the
    // one named (a binding that passes localeName follows a change of language).
    Q_INVOKABLE QString toUtcString(const QDateTime &dt, const QString &localeName = QString()) const;
    Q_INVOKABLE QDateTime toUtcDateTime(const QDateTime &dt) const;
    Q_INVOKABLE QVariant getSearchModel();
    Q_INVOKABLE QVariantList handleRecentProjectList(const QVariantList &list, const QVariantMap &newProject) const;
    // Drops the recent projects whose project the store no longer holds
    // (removed by the user, with its folder, by a sync, or before this start);
    // the inbox stays. Nothing is dropped while the store is not read whole.
    // A removal in this program and every load of the store do it themselves;
    // a sync's changes to single records are found when the list is shown.
    Q_INVOKABLE void forgetRemovedRecentProjects();
    // The project of a recent entry as the store holds it now; empty (and
    // the entry forgotten) when it is gone.
    Q_INVOKABLE QVariantMap recentProject(const QString &id);
    // A single-shot timer that deletes itself after it fired.
    Q_INVOKABLE QVariant getTemporaryTimer() const;
    Q_INVOKABLE bool hasDefaultMailClient() const;
    Q_INVOKABLE virtual void setBadgeLabelTaskCount(int count);
    Q_INVOKABLE bool isTouchDeviceAvailable() const;

Q_SIGNALS:
    void clipboardHasTextChanged(bool clipboardHasText);
    void localeNameChanged(const QString &localeName);
    void internetConnectionOnline();
    void computerWokeUp();

protected:
    // store is the one recreateDatabase() connects and the search lists;
    // dates are given the clock and language, predefined forgets the built-in
    // projects with the database, settings choose the language and what the
    // search leaves out.
    explicit Helper(DatabaseHandler *store, RowDates *dates = RowDates::instance(),
                    PredefinedDataHelper *predefined = PredefinedDataHelper::instance(),
                    Settings *settings = Settings::instance());

private:
    std::unique_ptr<HelperPrivate> d;
};
