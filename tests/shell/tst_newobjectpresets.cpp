/*
 * Tests NewObjectPresets, which holds a new-object popup's project, context, due date and parent
 * folder for the popup's form. FormRecord connects to the four preset signals and logs each
 * emission as text, so a test compares the whole order of what the form was handed. The rows set
 * the presets either before or after setFormShown(true) and expect the same list both ways. Empty
 * IDs and an invalid date are expected to send nothing, and a preset set after the form is hidden
 * is expected to reach nothing.
 */
#include "newobjectpresets.h"

#include <QDateTime>
#include <QtTest>

namespace {

QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

// A new-object popup's form: the presets it was handed, in order.
struct FormRecord
{
    // One entry per emission in the order received, such as "project p1".
    QStringList calls;

    explicit FormRecord(NewObjectPresets *presets)
    {
        QObject::connect(presets, &NewObjectPresets::projectPreset,
                         [this](const QString &id) { calls << "project "_q + id; });
        QObject::connect(presets, &NewObjectPresets::contextPreset,
                         [this](const QString &id) { calls << "context "_q + id; });
        // ISODate on a UTC time ends in Z, so 23:00 on day 19 logs as "2026-03-19T23:00:00Z".
        QObject::connect(presets, &NewObjectPresets::dueDateTimePreset, [this](const QVariant &value) {
            calls << "due "_q + value.toDateTime().toString(Qt::ISODate);
        });
        QObject::connect(presets, &NewObjectPresets::parentFolderPreset,
                         [this](const QString &id) { calls << "folder "_q + id; });
    }
};

// One fixed UTC moment, so the expected text in the rows is known in advance.
const QDateTime due(QDate(2026, 3, 19), QTime(23, 0), Qt::UTC);

} // namespace

// What a new-object popup's form starts with, whichever of the form and the presets comes first.
class TestNewObjectPresets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reachTheForm_data()
    {
        QTest::addColumn<bool>("formFirst");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("contextId");
        QTest::addColumn<QVariant>("dueDateTime");
        QTest::addColumn<QString>("parentFolderId");
        QTest::addColumn<QStringList>("calls");
        // Set before the form, the presets are expected in the order project, context, due, which
        // is also the order they were set in.
        QTest::newRow("given before the form: all at once, the project first")
            << false << "p1"
            << "c1" << QVariant(due) << QString()
            << QStringList{"project p1"_q, "context c1"_q, "due 2026-03-19T23:00:00Z"_q};
        QTest::newRow("given after the form: each as it comes")
            << true << "p1"
            << "c1" << QVariant(due) << QString()
            << QStringList{"project p1"_q, "context c1"_q, "due 2026-03-19T23:00:00Z"_q};
        QTest::newRow("empty IDs and no date are left out")
            << false << QString() << QString() << QVariant() << QString() << QStringList();
        // A QVariant holding a default QDateTime counts as no date, so only the context reaches
        // the form.
        QTest::newRow("an invalid date is no date")
            << true << QString() << "c1" << QVariant(QDateTime()) << QString() << QStringList{"context c1"_q};
        QTest::newRow("a project's folder")
            << false << QString() << QString() << QVariant() << "f1" << QStringList{"folder f1"_q};
    }

    void reachTheForm()
    {
        QFETCH(bool, formFirst);
        QFETCH(QString, projectId);
        QFETCH(QString, contextId);
        QFETCH(QVariant, dueDateTime);
        QFETCH(QString, parentFolderId);
        QFETCH(QStringList, calls);
        NewObjectPresets presets;
        FormRecord form(&presets);
        if (formFirst)
            presets.setFormShown(true);
        presets.setProjectId(projectId);
        presets.setContextId(contextId);
        presets.setDueDateTime(dueDateTime);
        presets.setParentFolderId(parentFolderId);
        if (!formFirst)
            presets.setFormShown(true);
        QCOMPARE(form.calls, calls);
    }

    // A preset changed later reaches the form again, alone; the same value does not.
    void changedLater()
    {
        NewObjectPresets presets;
        FormRecord form(&presets);
        presets.setProjectId(QStringLiteral("p1"));
        presets.setContextId(QStringLiteral("c1"));
        presets.setFormShown(true);
        // Drops what the form got when shown, so only the later changes are compared.
        form.calls.clear();
        presets.setProjectId(QStringLiteral("p2"));
        // The same value a second time sends nothing, so one entry is expected.
        presets.setProjectId(QStringLiteral("p2"));
        QCOMPARE(form.calls, QStringList{"project p2"_q});
    }

    // A form that went (the popup closing) takes nothing more.
    void formGone()
    {
        NewObjectPresets presets;
        FormRecord form(&presets);
        presets.setFormShown(true);
        // Once hidden, the form gets nothing from the project set after it.
        presets.setFormShown(false);
        presets.setProjectId(QStringLiteral("p1"));
        QCOMPARE(form.calls, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestNewObjectPresets)
#include "tst_newobjectpresets.moc"
