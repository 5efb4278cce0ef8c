#include "searchhelper.h"
#include "settings.h"

#include <QTextDocumentFragment>
#include <QtTest>

namespace {

QString mark(const QString &text, const QString &color = QStringLiteral("#3f51b5"))
{
    return QStringLiteral("<font color=\"%1\"><b>%2</b></font>").arg(color, text);
}

} // namespace

class TestSearchHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void highlight_data();
    void highlight();
    void accentColour_data();
    void accentColour();
};

void TestSearchHelper::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSearchHelper::init()
{
    Settings::instance()->setApplicationColor(QColor("#3F51B5"));
}

void TestSearchHelper::highlight_data()
{
    const QString link = QStringLiteral("<a href=\"https://a.example/amp?href=1&amp;b=2\">");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every match, in its own case") << "ab" << "xAbyab"
                                                  << "x" + mark("Ab") + "y" + mark("ab");
    QTest::newRow("match at the start") << "x" << "xyz" << mark("x") + "yz";
    QTest::newRow("empty search") << "" << "<b>bold</b>" << "<b>bold</b>";
    QTest::newRow("empty text") << "a" << "" << "";
    QTest::newRow("a: never inside tags or the link's address")
        << "a" << "Call " + link + "a friend</a>"
        << "C" + mark("a") + "ll " + link + mark("a") + " friend</a>";
    QTest::newRow("href: only in the link's shown text")
        << "href" << link + "read href</a>" << link + "read " + mark("href") + "</a>";
    QTest::newRow("amp: not inside an entity")
        << "amp" << "Tom &amp; Jerry, " + link + "camp</a>"
        << "Tom &amp; Jerry, " + link + "c" + mark("amp") + "</a>";
    QTest::newRow("an entity is matched as the character it shows")
        << "&" << "Tom &amp; Jerry" << "Tom " + mark("&amp;") + " Jerry";
    QTest::newRow("<b>: the typed text is matched as shown, real tags stay")
        << "<b>" << "Use &lt;b&gt; for <b>bold</b>, " + link + "&lt;b&gt;</a>"
        << "Use " + mark("&lt;b&gt;") + " for <b>bold</b>, " + link + mark("&lt;b&gt;") + "</a>";
    QTest::newRow("a match across a tag is marked on each side")
        << "ab" << "a<i>b</i>" << mark("a") + "<i>" + mark("b") + "</i>";
    QTest::newRow("a match running up to a link is left alone")
        << "see" << "see" + link + "x</a>" << "see" + link + "x</a>";
    QTest::newRow("an unclosed link tag hides the rest")
        << "a" << "a <a href=\"a" << mark("a") + " <a href=\"a";
    QTest::newRow("numeric entity") << "é" << "caf&#233;" << "caf" + mark("&#233;");
}

void TestSearchHelper::highlight()
{
    QFETCH(QString, search);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    SearchHelper helper;
    const QString result = helper.highlightSearchString(search, text);
    QCOMPARE(result, expected);
    // The marks add no shown text and break none of the markup.
    QCOMPARE(QTextDocumentFragment::fromHtml(result).toPlainText(),
             QTextDocumentFragment::fromHtml(text).toPlainText());
}

void TestSearchHelper::accentColour_data()
{
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dark grey gives the default blue") << "#424242" << "#3f51b5";
    QTest::newRow("any other accent is used") << "#E91E63" << "#e91e63";
}

void TestSearchHelper::accentColour()
{
    QFETCH(QString, accent);
    QFETCH(QString, expected);
    Settings::instance()->setApplicationColor(QColor(accent));
    SearchHelper helper;
    QCOMPARE(helper.highlightSearchString("b", "abc"), "a" + mark("b", expected) + "c");
}

QTEST_MAIN(TestSearchHelper)
#include "tst_searchhelper.moc"
