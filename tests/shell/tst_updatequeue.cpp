#include "updatequeue.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// Stands in for the handlers, the repeating-task helper and the reminders at
// once: the queue calls them by their method names. It keeps stored records
// by ID, refuses the writes of the IDs in `refused` and records every call.
class FakeServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active MEMBER active NOTIFY activeChanged)
    Q_PROPERTY(QString lastWriteErrorString MEMBER lastWriteErrorString)

public:
    bool active = false;
    QString lastWriteErrorString;
    QMap<QString, QVariantMap> stored;
    QSet<QString> refused;
    QVariantList startReminders;
    QVariantList dueReminders;
    // "method ID"_q per call, with the record or request it was given.
    QStringList calls;
    QList<QVariantMap> written;

public Q_SLOTS:
    QVariant getTaskById(const QString &id) { return stored.value(id); }
    QVariant getProjectById(const QString &id) { return stored.value(id); }
    QVariant getContextById(const QString &id) { return stored.value(id); }
    bool updateTask(const QVariantMap &record) { return write(QStringLiteral("updateTask"), record); }
    bool removeTask(const QVariantMap &record) { return write(QStringLiteral("removeTask"), record); }
    bool completeRepeatedTask(const QVariantMap &record) { return write(QStringLiteral("completeRepeatedTask"), record); }
    bool updateProject(const QVariantMap &record) { return write(QStringLiteral("updateProject"), record); }
    bool removeProject(const QVariantMap &record) { return write(QStringLiteral("removeProject"), record); }
    bool updateContext(const QVariantMap &record) { return write(QStringLiteral("updateContext"), record); }
    bool removeContext(const QVariantMap &record) { return write(QStringLiteral("removeContext"), record); }
    QVariantList getStartDateReminders(const QString &) { return startReminders; }
    QVariantList getDueDateReminders(const QString &) { return dueReminders; }
    void removeAllNotificationsById(const QString &id) { calls.append(QStringLiteral("removeAllNotificationsById ") + id); }
    void scheduleNotification(const QVariantMap &request, int type)
    {
        calls.append(QStringLiteral("scheduleNotification %1 %2").arg(request.value(QStringLiteral("ID")).toString()).arg(type));
        written.append(request);
    }

Q_SIGNALS:
    void activeChanged();

private:
    bool write(const QString &method, const QVariantMap &record)
    {
        const QString id = record.value(QStringLiteral("ID")).toString();
        calls.append(method + QLatin1Char(' ') + id);
        written.append(record);
        return !refused.contains(id);
    }
};

class TestUpdateQueue : public QObject
{
    Q_OBJECT

private:
    static QVariantMap record(const QString &id, const QVariantMap &fields = {})
    {
        QVariantMap result = fields;
        result.insert(QStringLiteral("ID"), id);
        return result;
    }

    void wire(UpdateQueue &queue, FakeServices &services)
    {
        queue.setTaskHandler(&services);
        queue.setProjectHandler(&services);
        queue.setContextHandler(&services);
        queue.setRepeatedTaskHelper(&services);
        queue.setNotifications(&services);
        queue.setSyncManager(&services);
        queue.setStore(&services);
    }

    static QStringList ids(const QVariantList &records)
    {
        QStringList result;
        for (const QVariant &value : records)
            result.append(value.toMap().value(QStringLiteral("ID")).toString());
        return result;
    }

private Q_SLOTS:
    // GIVEN a synchronisation runs, WHEN these requests come, THEN the queue
    // holds one entry per object at its first place, and the commit after
    // the synchronisation writes them in that order.
    void waitsDuringSync_data()
    {
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<QVariantMap>("firstWritten");

        const QString name = QStringLiteral("NAME");
        const QString memo = QStringLiteral("MEMO");
        QTest::newRow("two edits of a stored task lay their fields over each other")
            << QStringList {"updateTask t1 NAME=Prune"_q, "updateTask t1 MEMO=Frost"_q} << QStringList {"t1"_q}
            << QStringList {"updateTask"_q}
            << QVariantMap {{"ID"_q, "t1"_q}, {name, "Prune"_q}, {memo, "Frost"_q}, {"STATE"_q, 0}, {"PERIOD"_q, ""_q}};
        QTest::newRow("a later edit of a field wins")
            << QStringList {"updateTask t1 NAME=Prune"_q, "updateTask t1 NAME=Rake"_q} << QStringList {"t1"_q}
            << QStringList {"updateTask"_q}
            << QVariantMap {{"ID"_q, "t1"_q}, {name, "Rake"_q}, {memo, "stored memo"_q}, {"STATE"_q, 0}, {"PERIOD"_q, ""_q}};
        QTest::newRow("a removal replaces the pending edit")
            << QStringList {"updateTask t1 NAME=Prune"_q, "removeTask t1"_q} << QStringList {"t1"_q}
            << QStringList {"removeTask"_q} << QVariantMap {{"ID"_q, "t1"_q}};
        QTest::newRow("an object no longer stored keeps only the last request")
            << QStringList {"updateTask gone NAME=Prune"_q, "updateTask gone MEMO=Frost"_q} << QStringList {"gone"_q}
            << QStringList {"updateTask"_q} << QVariantMap {{"ID"_q, "gone"_q}, {memo, "Frost"_q}};
        QTest::newRow("kinds keep the order they came in")
            << QStringList {"updateProject p1 MEMO=Spring"_q, "updateTask t1 NAME=Prune"_q, "updateContext c1 MEMO=Sat"_q,
                            "removeProject p1"_q}
            << QStringList {"p1"_q, "t1"_q, "c1"_q} << QStringList {"removeProject"_q, "updateTask"_q, "updateContext"_q}
            << QVariantMap {{"ID"_q, "p1"_q}};
    }

    void waitsDuringSync()
    {
        QFETCH(QStringList, requests);
        QFETCH(QStringList, queued);
        QFETCH(QStringList, functions);
        QFETCH(QVariantMap, firstWritten);

        FakeServices services;
        services.stored.insert(QStringLiteral("t1"), QVariantMap {{"ID"_q, "t1"_q}, {"NAME"_q, "stored name"_q},
                                                                  {"MEMO"_q, "stored memo"_q}, {"STATE"_q, 0}, {"PERIOD"_q, ""_q}});
        services.stored.insert(QStringLiteral("p1"), QVariantMap {{"ID"_q, "p1"_q}, {"NAME"_q, "Garden"_q}});
        services.stored.insert(QStringLiteral("c1"), QVariantMap {{"ID"_q, "c1"_q}, {"NAME"_q, "@home"_q}});
        services.active = true;
        UpdateQueue queue;
        wire(queue, services);

        for (const QString &request : requests) {
            const QStringList parts = request.split(QLatin1Char(' '));
            QVariantMap fields;
            if (parts.size() > 2)
                fields.insert(parts.at(2).section(QLatin1Char('='), 0, 0), parts.at(2).section(QLatin1Char('='), 1));
            bool answer = false;
            QVERIFY(QMetaObject::invokeMethod(&queue, parts.at(0).toLatin1().constData(), Q_RETURN_ARG(bool, answer),
                                              Q_ARG(QVariantMap, record(parts.at(1), fields))));
            QVERIFY2(answer, "queued during a synchronisation");
        }
        QVERIFY(services.calls.isEmpty());
        QCOMPARE(ids(queue.objectsToSave()), queued);
        QCOMPARE(queue.functionsToSave(), functions);

        services.active = false;
        QVERIFY(queue.commit());
        QVERIFY(queue.objectsToSave().isEmpty());
        QCOMPARE(services.written.value(0), firstWritten);
        QStringList expectedCalls;
        for (int i = 0; i < queued.size(); ++i)
            expectedCalls.append(functions.at(i) + QLatin1Char(' ') + queued.at(i));
        QStringList writes = services.calls.filter(QRegularExpression(QStringLiteral("^(update|remove)")));
        writes.removeAll(QStringLiteral("removeAllNotificationsById t1"));
        QCOMPARE(writes, expectedCalls);
    }

    // GIVEN a change waits for a synchronisation WHEN the synchronisation
    // ends THEN the queue writes it without being asked.
    void writtenWhenTheSynchronisationEnds()
    {
        FakeServices services;
        services.stored.insert(QStringLiteral("t1"), QVariantMap {{"ID"_q, "t1"_q}, {"NAME"_q, "Weed"_q},
                                                                  {"STATE"_q, 0}, {"PERIOD"_q, ""_q}});
        services.active = true;
        UpdateQueue queue;
        wire(queue, services);
        QVERIFY(queue.updateTask(record(QStringLiteral("t1"), {{"NAME"_q, "Weed the beds"_q}})));

        Q_EMIT services.activeChanged();
        QVERIFY2(services.calls.isEmpty(), "still running: still waiting");
        services.active = false;
        Q_EMIT services.activeChanged();
        QCOMPARE(services.calls.filter(QStringLiteral("updateTask")), QStringList({"updateTask t1"_q}));
        QCOMPARE(services.written.value(0).value(QStringLiteral("NAME")), QVariant("Weed the beds"_q));
        QVERIFY(queue.objectsToSave().isEmpty());
    }

    // A refused write: outside a synchronisation the request answers false and
    // goes; one that waited for a synchronisation stays for the next commit.
    void refusedWrites_data()
    {
        QTest::addColumn<bool>("duringSync");
        QTest::addColumn<QString>("storeReason");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("keptAfterCommit");
        QTest::addColumn<QString>("message");

        QTest::newRow("at once, with the store's reason") << false << "The disk is full."_q << false << 0
                                                          << "The disk is full."_q;
        QTest::newRow("at once, without a reason") << false << ""_q << false << 0 << "The change could not be saved."_q;
        QTest::newRow("after a synchronisation")
            << true << "The disk is full."_q << true << 1
            << "The changes made during the synchronisation could not be saved yet: The disk is full. They will be "_q
               "saved with your next change.";
    }

    void refusedWrites()
    {
        QFETCH(bool, duringSync);
        QFETCH(QString, storeReason);
        QFETCH(bool, answer);
        QFETCH(int, keptAfterCommit);
        QFETCH(QString, message);

        FakeServices services;
        services.stored.insert(QStringLiteral("t1"), QVariantMap {{"ID"_q, "t1"_q}, {"STATE"_q, 0}, {"PERIOD"_q, ""_q}});
        services.refused.insert(QStringLiteral("t1"));
        services.lastWriteErrorString = storeReason;
        services.active = duringSync;
        UpdateQueue queue;
        wire(queue, services);
        QSignalSpy failed(&queue, &UpdateQueue::writeFailed);

        QCOMPARE(queue.removeTask(record(QStringLiteral("t1"))), answer);
        if (duringSync) {
            services.active = false;
            QVERIFY(!queue.commit());
        }
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), message);
        QCOMPARE(queue.objectsToSave().size(), keptAfterCommit);
        QCOMPARE(queue.tasksToRemove().size(), keptAfterCommit);

        // The next commit tries the kept entry again and then succeeds.
        services.refused.clear();
        QVERIFY(queue.commit());
        QVERIFY(queue.objectsToSave().isEmpty());
        QCOMPARE(services.calls.count(QStringLiteral("removeTask t1")), 1 + keptAfterCommit);
    }

    // GIVEN a repeating task WHEN its occurrence is completed THEN its
    // reminders go and the next occurrence's start and due reminders of the
    // stored types are set at its stored dates.
    void completingARepeatingTaskMovesItsReminders()
    {
        FakeServices services;
        const QDateTime start(QDate(2026, 5, 2), QTime(9, 0), Qt::UTC);
        const QDateTime due(QDate(2026, 5, 2), QTime(18, 0), Qt::UTC);
        services.stored.insert(QStringLiteral("t1"), QVariantMap {{"ID"_q, "t1"_q}, {"NAME"_q, "Water"_q}, {"STATE"_q, 0},
                                                                  {"PERIOD"_q, "d;1"_q}, {"START"_q, start}, {"DUE"_q, due}});
        services.startReminders = {1, 3};
        services.dueReminders = {0};
        UpdateQueue queue;
        wire(queue, services);

        QVERIFY(queue.updateTask(QVariantMap {{"ID"_q, "t1"_q}, {"STATE"_q, 2}}));

        QCOMPARE(services.calls, (QStringList {"updateTask t1"_q, "removeAllNotificationsById t1"_q,
                                               "scheduleNotification t1 1"_q, "scheduleNotification t1 3"_q,
                                               "scheduleNotification t1 0"_q}));
        QCOMPARE(services.written.at(1), (QVariantMap {{"ID"_q, "t1"_q}, {"NAME"_q, "Water"_q}, {"STARTDATE"_q, start}}));
        QCOMPARE(services.written.at(3), (QVariantMap {{"ID"_q, "t1"_q}, {"NAME"_q, "Water"_q}, {"DUEDATE"_q, due}}));
    }

    // Removing an occurrence removes the stored series, whose reminders go.
    void removingAnOccurrenceRemovesTheSeries()
    {
        FakeServices services;
        services.stored.insert(QStringLiteral("t1"), QVariantMap {{"ID"_q, "t1"_q}, {"NAME"_q, "Water"_q}, {"STATE"_q, 0},
                                                                  {"PERIOD"_q, "d;1"_q}});
        UpdateQueue queue;
        wire(queue, services);

        QVERIFY(queue.removeTask(QVariantMap {{"ID"_q, "t1"_q}, {"REPEATED"_q, true}, {"NAME"_q, "occurrence"_q}}));
        QCOMPARE(services.calls, (QStringList {"removeTask t1"_q, "removeAllNotificationsById t1"_q}));
        QCOMPARE(services.written.at(0).value(QStringLiteral("NAME")).toString(), QStringLiteral("Water"));

        QVERIFY(!queue.removeTask(QVariantMap {{"ID"_q, "gone"_q}, {"REPEATED"_q, true}}));
        QCOMPARE(services.calls.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestUpdateQueue)
#include "tst_updatequeue.moc"
