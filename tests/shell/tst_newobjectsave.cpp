#include "newobjectsave.h"

#include "objectrecord.h"

#include <QtTest>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// A popup's form: its fields as dynamic properties, the repetition and the
// chosen reminders as its document gives them.
class FakeForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *reminders READ reminders CONSTANT)

public:
    QString period;
    QVariantList scheduled;

    QObject *reminders() { return this; }

public Q_SLOTS:
    QString getPeriodString() { return period; }
    void schedule(const QVariantMap &task, int limit) { scheduled << QVariant(task) << limit; }
};

// The popup helper and the handlers: what they are asked, and whether the store takes it.
class FakeServices : public QObject
{
    Q_OBJECT

public:
    bool takes = true;
    QStringList messages;
    QList<QPair<QString, QVariantMap>> stored;

public Q_SLOTS:
    void showMessageDialog(const QString &title, const QString &text) { messages << title + ": "_q + text; }
    void showWriteError() { messages << "write error"_q; }
    bool createTask(const QVariantMap &record) { return take("task"_q, record); }
    bool createProject(const QVariantMap &record) { return take("project"_q, record); }
    bool createFolder(const QVariantMap &record) { return take("folder"_q, record); }
    bool createContext(const QVariantMap &record) { return take("context"_q, record); }
    QString lastCreatedTaskId() { return "new-task"_q; }

private:
    bool take(const QString &kind, const QVariantMap &record)
    {
        if (takes)
            stored.append({kind, record});
        return takes;
    }
};

class TestNewObjectSave : public QObject
{
    Q_OBJECT

private:
    static QDateTime wallClock(int day, int hour)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
    }

    static bool create(NewObjectSave &saving, const QString &kind, FakeForm &form)
    {
        if (kind == QLatin1String("task"))
            return saving.createTask(&form, 64);
        if (kind == QLatin1String("project"))
            return saving.createProject(&form);
        if (kind == QLatin1String("folder"))
            return saving.createFolder(&form);
        return saving.createContext(&form);
    }

private Q_SLOTS:
    // Each kind's record holds only its keys: the name and the memo trimmed,
    // the dates only where set.
    void records_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QVariantMap>("record");

        QTest::newRow("task with a due date")
            << "task"_q
            << QVariantMap{{"taskNameText"_q, "  Buy twine \n"_q}, {"memoText"_q, "Green "_q},
                           {"currentProjectId"_q, "inbox"_q}, {"currentContextId"_q, ""_q},
                           {"dueDate"_q, wallClock(19, 23)}, {"startDate"_q, QVariant()}}
            << "m;1"_q
            << QVariantMap{{RecordKey::Name, "Buy twine"_q}, {RecordKey::Memo, "Green"_q},
                           {RecordKey::Parent, "inbox"_q}, {RecordKey::Context, ""_q},
                           {RecordKey::Period, "m;1"_q}, {RecordKey::Due, wallClock(19, 23)}};
        QTest::newRow("completed project with both dates")
            << "project"_q
            << QVariantMap{{"projectName"_q, " Beehives "_q}, {"memoText"_q, ""_q}, {"parentFolderId"_q, "f1"_q},
                           {"contextId"_q, "c1"_q}, {"projectState"_q, CompletedObjectState},
                           {"startDate"_q, wallClock(18, 9)}, {"dueDate"_q, wallClock(20, 9)}}
            << QString()
            << QVariantMap{{RecordKey::Name, "Beehives"_q}, {RecordKey::Memo, ""_q}, {RecordKey::Parent, "f1"_q},
                           {RecordKey::Context, "c1"_q}, {RecordKey::State, CompletedObjectState},
                           {RecordKey::Start, wallClock(18, 9)}, {RecordKey::Due, wallClock(20, 9)}};
        QTest::newRow("folder")
            << "folder"_q << QVariantMap{{"folderName"_q, "Tools"_q}, {"memoText"_q, " m"_q}, {"folderParent"_q, "f1"_q}}
            << QString()
            << QVariantMap{{RecordKey::Name, "Tools"_q}, {RecordKey::Memo, "m"_q}, {RecordKey::Folder, true},
                           {RecordKey::Parent, "f1"_q}};
        QTest::newRow("context at the top")
            << "context"_q << QVariantMap{{"contextName"_q, "Shop"_q}, {"memoText"_q, ""_q}, {"contextParent"_q, ""_q}}
            << QString() << QVariantMap{{RecordKey::Name, "Shop"_q}, {RecordKey::Memo, ""_q}, {RecordKey::Parent, ""_q}};
    }

    void records()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, period);
        QFETCH(QVariantMap, record);

        FakeForm form;
        form.period = period;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            form.setProperty(it.key().toLatin1().constData(), it.value());
        FakeServices services;
        NewObjectSave saving;
        for (const char *name : {"popups", "tasks", "projects", "contexts"})
            saving.setProperty(name, QVariant::fromValue<QObject *>(&services));

        QVERIFY(create(saving, kind, form));
        QCOMPARE(services.messages, QStringList());
        QCOMPARE(services.stored.size(), 1);
        QCOMPARE(services.stored.at(0).first, kind);
        QCOMPARE(services.stored.at(0).second, record);
        if (kind == QLatin1String("task")) {
            QVariantMap scheduled = record;
            scheduled.insert(RecordKey::Id, "new-task"_q);
            QCOMPARE(form.scheduled, QVariantList({scheduled, 64}));
        }
    }

    // A refusal is said and nothing is stored or scheduled.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<bool>("storeTakes");
        QTest::addColumn<QString>("message");

        QTest::newRow("task of blanks") << "task"_q << QVariantMap{{"taskNameText"_q, "   "_q}} << true
                                        << "Save Error: Please input task name."_q;
        QTest::newRow("task due before its start")
            << "task"_q
            << QVariantMap{{"taskNameText"_q, "Sow"_q}, {"startDate"_q, wallClock(20, 10)}, {"dueDate"_q, wallClock(20, 9)}}
            << true << "Save Error: Due Date can't be earlier than Start Date. Please correct the dates."_q;
        QTest::newRow("project without a name") << "project"_q << QVariantMap{{"projectName"_q, ""_q}} << true
                                                << "Save Error: Please input project name."_q;
        QTest::newRow("folder of blanks") << "folder"_q << QVariantMap{{"folderName"_q, "\n"_q}} << true
                                          << "Save Error: Please input folder name."_q;
        QTest::newRow("context without a name") << "context"_q << QVariantMap{{"contextName"_q, " "_q}} << true
                                                << "Save Error: Please input context name."_q;
        QTest::newRow("task the store refuses") << "task"_q << QVariantMap{{"taskNameText"_q, "Sow"_q}} << false
                                                << "write error"_q;
        QTest::newRow("context the store refuses") << "context"_q << QVariantMap{{"contextName"_q, "Shop"_q}} << false
                                                   << "write error"_q;
    }

    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, fields);
        QFETCH(bool, storeTakes);
        QFETCH(QString, message);

        FakeForm form;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            form.setProperty(it.key().toLatin1().constData(), it.value());
        FakeServices services;
        services.takes = storeTakes;
        NewObjectSave saving;
        for (const char *name : {"popups", "tasks", "projects", "contexts"})
            saving.setProperty(name, QVariant::fromValue<QObject *>(&services));

        QVERIFY(!create(saving, kind, form));
        QCOMPARE(services.messages, QStringList({message}));
        QCOMPARE(services.stored.size(), 0);
        QCOMPARE(form.scheduled, QVariantList());
    }
};

QTEST_GUILESS_MAIN(TestNewObjectSave)
#include "tst_newobjectsave.moc"
