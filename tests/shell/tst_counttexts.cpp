/*
 * Checks the count texts `CountTexts::count` gives in English and Russian, and that a row's count
 * line built by `RowRules` matches the page summary built by `TreePageTexts` for the same numbers.
 * Each test row loads and installs the translation it names through `useLanguage`, and `cleanup`
 * removes it again, so one row's language never reaches the next.
 */
#include "counttexts.h"

#include "rowrules.h"
#include "treepagetexts.h"

#include <QTranslator>
#include <QtTest>

// Registers the enum with the meta-type system so it can be a test-data column and be read back
// with `QFETCH`.
Q_DECLARE_METATYPE(CountTexts::Kind)

static void initTranslations()
{
    // Registers the compiled-in translation resource so the `:/translations/` paths that
    // `useLanguage` loads can be found.
    Q_INIT_RESOURCE(zelvora_translations);
}

// The counts in the English and Russian translations the program ships (the
// Russian plural has three forms); a row and a page's summary share them.
class TestCountTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void count_data();
    void count();
    void rowAndPageSayTheSame_data();
    void rowAndPageSayTheSame();

private:
    void useLanguage(const QString &language);

    // Every row reuses this one translator; each `load` replaces what it held before.
    QTranslator m_translator;
};

void TestCountTexts::init()
{
    initTranslations();
}

void TestCountTexts::cleanup()
{
    // Qt searches the most recently installed translator first, so removing it after every row
    // keeps rows from stacking on each other.
    QCoreApplication::removeTranslator(&m_translator);
}

void TestCountTexts::useLanguage(const QString &language)
{
    // The path is built from the row's language code, so "ru" loads ":/translations/zr_ru.qm".
    QVERIFY(m_translator.load(QStringLiteral(":/translations/zr_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&m_translator);
}

void TestCountTexts::count_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<CountTexts::Kind>("kind");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");

    using Kind = CountTexts::Kind;
    QTest::newRow("en: one folder") << "en" << Kind::Folder << 1 << "1 folder";
    QTest::newRow("en: no projects as a count") << "en" << Kind::Project << 0 << "0 projects";
    QTest::newRow("en: contexts") << "en" << Kind::Context << 2 << "2 contexts";
    QTest::newRow("en: tasks") << "en" << Kind::Task << 7 << "7 tasks";
    QTest::newRow("ru: one") << "ru" << Kind::Folder << 1 << QStringLiteral("1 папка");
    QTest::newRow("ru: two to four") << "ru" << Kind::Folder << 3 << QStringLiteral("3 папки");
    QTest::newRow("ru: five and more") << "ru" << Kind::Folder << 5 << QStringLiteral("5 папок");
    // Twelve ends in 2 but is a teen, so it takes the "5 and more" form, not the "two to four"
    // form.
    QTest::newRow("ru: the teens take the third form") << "ru" << Kind::Project << 12 << QStringLiteral("12 проектов");
    QTest::newRow("ru: twenty-one takes the first") << "ru" << Kind::Project << 21 << QStringLiteral("21 проект");
    QTest::newRow("ru: contexts") << "ru" << Kind::Context << 22 << QStringLiteral("22 контекста");
    // Zero takes the same form as five in Russian, while English gives "0 projects".
    QTest::newRow("ru: tasks") << "ru" << Kind::Task << 0 << QStringLiteral("0 задач");
}

void TestCountTexts::count()
{
    QFETCH(QString, language);
    QFETCH(CountTexts::Kind, kind);
    QFETCH(int, n);
    QFETCH(QString, text);

    useLanguage(language);
    QCOMPARE(CountTexts::count(kind, n), text);
}

// Where the row's count line and the page's summary line show the same
// counts, they read the same.
void TestCountTexts::rowAndPageSayTheSame_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("folderText");
    QTest::addColumn<QString>("contextText");

    QTest::newRow("en") << "en"
                        << "1 folder, 3 projects"
                        << "2 contexts, 5 tasks";
    QTest::newRow("ru") << "ru" << QStringLiteral("1 папка, 3 проекта") << QStringLiteral("2 контекста, 5 задач");
}

void TestCountTexts::rowAndPageSayTheSame()
{
    QFETCH(QString, language);
    QFETCH(QString, folderText);
    QFETCH(QString, contextText);

    useLanguage(language);
    const TreePageTexts page;
    // The arguments are a kind word, then the two counts the line shows.
    QCOMPARE(RowRules::contentsText(QStringLiteral("folder"), 1, 3), folderText);
    QCOMPARE(page.folderSummary(1, 3), folderText);
    QCOMPARE(RowRules::contentsText(QStringLiteral("context"), 2, 5), contextText);
    QCOMPARE(page.contextSummary(2, 5, true), contextText);
    // No fixed text is expected here; a project row with 5 tasks and 0 of the second count must
    // simply match the page's task summary for 5.
    QCOMPARE(RowRules::contentsText(QStringLiteral("project"), 5, 0), page.taskSummary(5));
}

QTEST_GUILESS_MAIN(TestCountTexts)
#include "tst_counttexts.moc"
