/*
 * Checks that SearchHelper::highlightSearchString wraps each case-insensitive match of the search
 * text in a coloured bold font tag. Only the text a reader sees is matched: never tag names,
 * attribute values or entity names, and entities are compared as the characters they show. Every
 * data row goes through highlight(), which compares the exact markup and also renders input and
 * output as plain text, so the marks change nothing visible. init() gives each test a fresh
 * settings file whose application colour yields the default mark colour, and accentColour() shows
 * how that setting picks the colour of the marks.
 */
#include "searchhelper.h"
#include "settings.h"
#include "settingsfile.h"

#include <QTextDocumentFragment>
#include <QtTest>

#include <memory>

namespace {

// Builds the markup expected around one match. The colour defaults to the lower-case hex the
// helper gives for the colour set in init(), so most rows can leave it out.
QString mark(const QString &text, const QString &color = QStringLiteral("#3f51b5"))
{
    // The two-argument arg() fills %1 and %2 in a single pass, so a "%1" inside the text would not
    // be replaced again.
    return QStringLiteral("<font color=\"%1\"><b>%2</b></font>").arg(color, text);
}

} // namespace

class TestSearchHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void highlight_data();
    void highlight();
    void accentColour_data();
    void accentColour();

private:
    // The accent colour lives in a settings file of each test's own.
    std::unique_ptr<SettingsFile> m_settingsFile;
    // Opened from m_settingsFile, so it is reset before that file is replaced in init().
    std::unique_ptr<Settings> m_settings;
};

void TestSearchHelper::initTestCase()
{
    // Points QStandardPaths at test locations, so the settings files made here stay apart from the
    // user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSearchHelper::init()
{
    // Reset before the file it was opened from is replaced, so no Settings outlives its file.
    m_settings.reset();
    m_settingsFile = std::make_unique<SettingsFile>();
    // A file that could not be created fails the test here, not at the first comparison.
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
    // Written in upper case while the expected marks are lower case, so the comparisons also show
    // the colour comes out lower-cased.
    m_settings->setApplicationColor(QColor(QStringLiteral("#3F51B5")));
}

void TestSearchHelper::highlight_data()
{
    // The address holds "a", "amp", "href" and an &amp; entity, so the rows below can show that
    // nothing inside an opening tag gets marked.
    const QString link = QStringLiteral("<a href=\"https://a.example/amp?href=1&amp;b=2\">");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Case-insensitive: "Ab" is marked as it is written, not as the search text.
    QTest::newRow("every match, in its own case")
        << "ab"
        << "xAbyab"
        << QStringLiteral("x") + mark(QStringLiteral("Ab")) + QStringLiteral("y") + mark(QStringLiteral("ab"));
    QTest::newRow("match at the start") << QStringLiteral("x") << QStringLiteral("xyz")
                                        << mark(QStringLiteral("x")) + QStringLiteral("yz");
    // An empty search returns the text unchanged, markup included.
    QTest::newRow("empty search") << ""
                                  << "<b>bold</b>"
                                  << "<b>bold</b>";
    QTest::newRow("empty text") << "a"
                                << ""
                                << "";
    // Only the "a" in "Call" and the one in the link's text are marked; the "a" of the tag name
    // and the ones in the address stay bare.
    QTest::newRow("a: never inside tags or the link's address")
        << QStringLiteral("a") << QStringLiteral("Call ") + link + QStringLiteral("a friend</a>")
        << QStringLiteral("C") + mark(QStringLiteral("a")) + QStringLiteral("ll ") + link + mark(QStringLiteral("a"))
            + QStringLiteral(" friend</a>");
    QTest::newRow("href: only in the link's shown text")
        << QStringLiteral("href") << link + QStringLiteral("read href</a>")
        << link + QStringLiteral("read ") + mark(QStringLiteral("href")) + QStringLiteral("</a>");
    QTest::newRow("amp: not inside an entity")
        << QStringLiteral("amp") << QStringLiteral("Tom &amp; Jerry, ") + link + QStringLiteral("camp</a>")
        << QStringLiteral("Tom &amp; Jerry, ") + link + QStringLiteral("c") + mark(QStringLiteral("amp"))
            + QStringLiteral("</a>");
    // The search "&" finds the &amp; entity, and the whole entity goes inside the mark so it still
    // renders as one character.
    QTest::newRow("an entity is matched as the character it shows")
        << QStringLiteral("&") << QStringLiteral("Tom &amp; Jerry")
        << QStringLiteral("Tom ") + mark(QStringLiteral("&amp;")) + QStringLiteral(" Jerry");
    // The escaped &lt;b&gt; shows as "<b>" and is marked whole, while the real <b> tag is not
    // treated as text.
    QTest::newRow("<b>: the typed text is matched as shown, real tags stay")
        << QStringLiteral("<b>")
        << QStringLiteral("Use &lt;b&gt; for <b>bold</b>, ") + link + QStringLiteral("&lt;b&gt;</a>")
        << QStringLiteral("Use ") + mark(QStringLiteral("&lt;b&gt;")) + QStringLiteral(" for <b>bold</b>, ") + link
            + mark(QStringLiteral("&lt;b&gt;")) + QStringLiteral("</a>");
    // The match is split by <i>, so it is marked as two pieces and no mark straddles a tag; the
    // nesting stays valid.
    QTest::newRow("a match across a tag is marked on each side")
        << QStringLiteral("ab") << QStringLiteral("a<i>b</i>")
        << mark(QStringLiteral("a")) + QStringLiteral("<i>") + mark(QStringLiteral("b")) + QStringLiteral("</i>");
    QTest::newRow("a match running up to a link is left alone")
        << QStringLiteral("see") << QStringLiteral("see") + link + QStringLiteral("x</a>")
        << QStringLiteral("see") + link + QStringLiteral("x</a>");
    // Everything after an opening tag that never closes counts as inside the tag, so only the
    // first "a" is marked.
    QTest::newRow("an unclosed link tag hides the rest") << QStringLiteral("a") << QStringLiteral("a <a href=\"a")
                                                         << mark(QStringLiteral("a")) + QStringLiteral(" <a href=\"a");
    // Numeric entities are decoded as well: "é" matches &#233;, which is marked whole.
    QTest::newRow("numeric entity") << QStringLiteral("é") << QStringLiteral("caf&#233;")
                                    << QStringLiteral("caf") + mark(QStringLiteral("&#233;"));
}

void TestSearchHelper::highlight()
{
    QFETCH(QString, search);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Built for each row on the settings that init() made fresh; the first argument is passed as
    // null.
    SearchHelper helper(nullptr, m_settings.get());
    const QString result = helper.highlightSearchString(search, text);
    QCOMPARE(result, expected);
    // The marks add no shown text and break none of the markup.
    QCOMPARE(QTextDocumentFragment::fromHtml(result).toPlainText(),
             QTextDocumentFragment::fromHtml(text).toPlainText());
}

// One row gives the fallback colour for a dark grey accent; the other shows any other accent used
// as given, in lower case.
void TestSearchHelper::accentColour_data()
{
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dark grey gives the default blue") << "#424242"
                                                      << "#3f51b5";
    QTest::newRow("any other accent is used") << "#E91E63"
                                              << "#e91e63";
}

void TestSearchHelper::accentColour()
{
    QFETCH(QString, accent);
    QFETCH(QString, expected);
    // The accent is set before the helper is built, so this test does not cover a change made
    // after construction.
    m_settings->setApplicationColor(QColor(accent));
    SearchHelper helper(nullptr, m_settings.get());
    // A single match in a short text isolates the colour, passed to mark() explicitly.
    QCOMPARE(helper.highlightSearchString(QStringLiteral("b"), QStringLiteral("abc")),
             QStringLiteral("a") + mark(QStringLiteral("b"), expected) + QStringLiteral("c"));
}

// QTEST_MAIN creates a GUI application when the Qt GUI module is linked, and QColor and
// QTextDocumentFragment belong to that module.
QTEST_MAIN(TestSearchHelper)
#include "tst_searchhelper.moc"
