/*
 * Qt Test cases for the texts the tree page builds: the count summaries under a folder or a
 * context, the "Press +" prompts, the names and chain titles of projects, and the section headers
 * for tasks grouped by project. Each data-driven slot reads its rows from the matching _data
 * function with QFETCH and compares against a fresh TreePageTexts. The built-in projects' IDs are
 * read from the PredefinedDataHelper instance, so the rows follow whatever IDs that helper holds.
 */
#include "treepagetexts.h"

#include "predefineddatahelper.h"

#include <QtTest>

// Without a translator the source texts show, with their numbers put in.
class TestTreePageTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderSummary_data();
    void folderSummary();
    void contextSummary_data();
    void contextSummary();
    void prompts();
    void builtInProjects_data();
    void builtInProjects();
    void projectSections();
};

void TestTreePageTexts::folderSummary_data()
{
    // Each row gives a folder count, a project count and the exact summary expected for them.
    QTest::addColumn<int>("folders");
    QTest::addColumn<int>("projects");
    QTest::addColumn<QString>("text");

    // Both counts show when both are zero, while a single nonzero count drops the zero one in the
    // next two rows.
    QTest::newRow("an empty folder: both counts, each 0") << 0 << 0 << "0 folder(s), 0 project(s)";
    QTest::newRow("only folders: the folders alone") << 2 << 0 << "2 folder(s)";
    QTest::newRow("only projects: the projects alone") << 0 << 3 << "3 project(s)";
    // With both nonzero the folders come first, joined to the projects by a comma.
    QTest::newRow("both") << 1 << 4 << "1 folder(s), 4 project(s)";
}

void TestTreePageTexts::folderSummary()
{
    QFETCH(int, folders);
    QFETCH(int, projects);
    QFETCH(QString, text);

    // A default-built TreePageTexts is enough: the summary depends only on the two counts.
    QCOMPARE(TreePageTexts().folderSummary(folders, projects), text);
}

void TestTreePageTexts::contextSummary_data()
{
    QTest::addColumn<int>("contexts");
    QTest::addColumn<int>("tasks");
    // Whether a context, rather than the root, is open; it decides how zero counts are shown.
    QTest::addColumn<bool>("contextSelected");
    QTest::addColumn<QString>("text");

    // At the root the context count shows even when it is zero, so the root never gets an empty
    // summary.
    QTest::newRow("the root without contexts still counts them") << 0 << 0 << false << "0 context(s)";
    QTest::newRow("the root with contexts") << 6 << 0 << false << "6 context(s)";
    QTest::newRow("a context with contexts and tasks") << 2 << 5 << true << "2 context(s), 5 task(s)";
    QTest::newRow("a context with tasks only") << 0 << 5 << true << "5 task(s)";
    // A selected context with nothing under it gives an empty string, unlike the root in the first
    // row.
    QTest::newRow("an empty context: nothing") << 0 << 0 << true << "";
    QTest::newRow("a context with contexts only") << 3 << 0 << true << "3 context(s)";
}

void TestTreePageTexts::contextSummary()
{
    QFETCH(int, contexts);
    QFETCH(int, tasks);
    QFETCH(bool, contextSelected);
    QFETCH(QString, text);

    // The three values go in the order contexts, tasks, selected.
    QCOMPARE(TreePageTexts().contextSummary(contexts, tasks, contextSelected), text);
}

// At the deepest level no folder or context can be added: the prompt offers what can.
void TestTreePageTexts::prompts()
{
    const TreePageTexts texts;
    // When the first flag is true the task prompt wins whatever the second flag holds.
    QCOMPARE(texts.projectsPrompt(true, true), QStringLiteral("Press + to add a task to this project"));
    QCOMPARE(texts.projectsPrompt(true, false), QStringLiteral("Press + to add a task to this project"));
    // With the first flag false the second flag decides whether a folder is offered beside the
    // project.
    QCOMPARE(texts.projectsPrompt(false, true), QStringLiteral("Press + to add a folder or a project"));
    QCOMPARE(texts.projectsPrompt(false, false), QStringLiteral("Press + to add a project"));
    // Only when both flags are true is a context offered; either flag false leaves the task alone.
    QCOMPARE(texts.contextsPrompt(true, true), QStringLiteral("Press + to add a context or a task"));
    QCOMPARE(texts.contextsPrompt(true, false), QStringLiteral("Press + to add a task"));
    QCOMPARE(texts.contextsPrompt(false, true), QStringLiteral("Press + to add a task"));
}

void TestTreePageTexts::builtInProjects_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chainTitle");

    // The IDs are fetched when the rows are built, from the same instance the code under test
    // would read.
    const PredefinedDataHelper *predefined = PredefinedDataHelper::instance();
    // The record's NAME is "ZB", yet the shown name is the built-in one, so the built-in ID, not
    // NAME, decides the text.
    QTest::newRow("the inbox by its own name") << predefined->zelvoBoxId() << "ZB"
                                               << "Zelvo Box"
                                               << "Zelvo Box";
    QTest::newRow("One Step Actions by its own name") << predefined->oneStepActionsId() << "OSA"
                                                      << "One Step Actions"
                                                      << "One Step Actions";
    // An ordinary ID shows its NAME unchanged, and its chain is joined with " > ": Home, Garden
    // gives "Home > Garden".
    QTest::newRow("a project by its name, its chain joined") << "p7"
                                                             << "Garden"
                                                             << "Garden"
                                                             << "Home > Garden";
    // An empty ID is not taken for a built-in project: the NAME shows and the chain is still
    // joined.
    QTest::newRow("a record without an ID") << ""
                                            << "No context"
                                            << "No context"
                                            << "Home > Garden";
}

void TestTreePageTexts::builtInProjects()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, chainTitle);

    const TreePageTexts texts;
    // displayName reads the ID and NAME keys of the map it is given.
    QCOMPARE(texts.displayName(QVariantMap{{QStringLiteral("ID"), id}, {QStringLiteral("NAME"), name}}), shown);
    // A null QVariant, as before any row is set, yields an empty string.
    QCOMPARE(texts.displayName(QVariant()), QString());
    // For the two built-in IDs the chain passed in is ignored and their own name is returned
    // instead.
    QCOMPARE(texts.projectChainTitle(id, {QStringLiteral("Home"), QStringLiteral("Garden")}), chainTitle);
}

// Tasks grouped by project: each project's group headed by its chain, the
// built-in projects' by their names, without reading their chains.
void TestTreePageTexts::projectSections()
{
    TreePageTexts texts;
    QStringList asked;
    // The lookup logs every ID it is asked for and answers Home plus the upper-cased ID, so "p1"
    // gives "Home > P1".
    texts.setChainLookup([&asked](const QString &id) {
        asked.append(id);
        return QStringList{QStringLiteral("Home"), id.toUpper()};
    });
    const PredefinedDataHelper *predefined = PredefinedDataHelper::instance();
    const QVariantMap sections = texts.projectSections({QVariantMap{{QStringLiteral("ID"), QStringLiteral("p1")}},
                                                        QVariantMap{{QStringLiteral("ID"), QStringLiteral("p2")}}});
    // Each section is a map keyed by project ID whose value is a map holding at least "text" and
    // "hasIcon".
    const auto header = [&sections](const QString &id) { return sections.value(id).toMap(); };
    // Four sections from two given projects: the two built-in projects get sections even though
    // they were not passed in.
    QCOMPARE(sections.size(), 4);
    QCOMPARE(header(QStringLiteral("p1")).value(QStringLiteral("text")).toString(), QStringLiteral("Home > P1"));
    QCOMPARE(header(QStringLiteral("p2")).value(QStringLiteral("text")).toString(), QStringLiteral("Home > P2"));
    QCOMPARE(header(predefined->zelvoBoxId()).value(QStringLiteral("text")).toString(), QStringLiteral("Zelvo Box"));
    QCOMPARE(header(predefined->oneStepActionsId()).value(QStringLiteral("text")).toString(),
             QStringLiteral("One Step Actions"));
    // An ordinary project's header carries no icon.
    QCOMPARE(header(QStringLiteral("p1")).value(QStringLiteral("hasIcon")), QVariant(false));
    // The chain lookup ran once for each given project, in their order, and never for a built-in
    // project.
    QCOMPARE(asked, (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTreePageTexts)
#include "tst_treepagetexts.moc"
