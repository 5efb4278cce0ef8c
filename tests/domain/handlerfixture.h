#pragma once

#include "databasehandler.h"
#include "repeatedtaskhelper.h"
#include "settingsfile.h"
#include "sortmodel.h"
#include "taskhandler.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A task handler over a fresh copy of the template database and a settings
// file of its own. The models it hands out through take() are checked as
// models and freed with their sources on close().
class HandlerFixture
{
public:
    // Once per test program: test paths and the clock at midday local time,
    // the given day in every zone the tests run in.
    static void prepare(const QDate &day)
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        const Clock clock([day] { return QDateTime(day, QTime(12, 0)); });
        DatabaseHandler::instance()->setClock(clock);
        RepeatedTaskHelper::instance()->setClock(clock);
    }

    // Before each test; a failed step fails the test.
    void open()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        QVERIFY(DatabaseHandler::instance()->connectDatabase(m_path));
        m_settingsFile = std::make_unique<SettingsFile>();
        QVERIFY(m_settingsFile->isValid());
        m_settings = m_settingsFile->open();
        m_handler = std::make_unique<TaskHandler>(nullptr, m_settings.get());
    }

    void close()
    {
        // The proxies own nothing of the test; their sources free the occurrences.
        for (SortModel *model : qAsConst(m_models)) {
            delete model->sourceModel();
            delete model;
        }
        m_models.clear();
        m_handler.reset();
        m_settings.reset();
        m_settingsFile.reset();
        DatabaseHandler::instance()->disconnectDatabase();
        m_dir.reset();
    }

    TaskHandler *handler() const { return m_handler.get(); }
    // The database file the store reads, for rows written into it with SQL.
    QString databasePath() const { return m_path; }
    Settings *settings() const { return m_settings.get(); }

    // Every model a factory hands out is a SortModel over its source; both are checked as models.
    SortModel *take(const QVariant &value)
    {
        auto *model = qvariant_cast<SortModel *>(value);
        if (!model || !model->sourceModel())
            return nullptr;
        m_models.append(model);
        new QAbstractItemModelTester(model->sourceModel(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     model);
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
        return model;
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<SettingsFile> m_settingsFile;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<TaskHandler> m_handler;
    QList<SortModel *> m_models;
};
