/*
 * Checks UrlHelper with two table-driven tests. convert passes memo text through convertToHtmlUrls
 * and compares the exact HTML. exclusions calls the static replaceUsingRegexp with the pattern
 * "ab", the template "[%1]" and changing lists of characters before and after. Each _data slot
 * declares named columns and adds rows, and QtTest then runs the matching slot once per row,
 * fetching each value by column name.
 */
#include "urlhelper.h"

#include <QtTest>

class TestUrlHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convert_data();
    void convert();
    void exclusions_data();
    void exclusions();
};

void TestUrlHelper::convert_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");

    QTest::newRow("markup characters and line breaks are escaped")
        << "a < b & c > d\nnext \"quoted\""
        << "a &lt; b &amp; c &gt; d<br>next &quot;quoted&quot;";
    QTest::newRow("web address ends at a blank")
        << "see http://example.com/page next"
        << "see <a href=\"http://example.com/page\">http://example.com/page</a> next";
    QTest::newRow("web address ends before a line break")
        << "https://example.com\nline"
        << "<a href=\"https://example.com\">https://example.com</a><br>line";
    // The & in the query appears as &amp; both in the href and in the visible text, so links carry
    // the already escaped text rather than the raw one.
    QTest::newRow("ampersands stay escaped inside the link")
        << "https://a.example.org/q?x=1&y=2"
        << "<a href=\"https://a.example.org/q?x=1&amp;y=2\">https://a.example.org/q?x=1&amp;y=2</a>";
    // These two rows pin down the host rule: a dot is required, and the last label must have two
    // to four letters, so the one-letter "c" stays plain text.
    QTest::newRow("host without a dot is not linked") << "http://localhost/x"
                                                      << "http://localhost/x";
    QTest::newRow("host must end in two to four letters") << "http://example.c/x"
                                                          << "http://example.c/x";
    QTest::newRow("e-mail address") << "write to me.you@example.com today"
                                    << "write to <a href=\"mailto:me.you@example.com\">me.you@example.com</a> today";
    // The e-mail pattern must not match a second time inside an anchor already made for a web
    // address, or a mailto link would be nested in it.
    QTest::newRow("e-mail inside a web address is not linked again")
        << "http://ex.com/?u=a@b.com&x=1"
        << "<a href=\"http://ex.com/?u=a@b.com&amp;x=1\">http://ex.com/?u=a@b.com&amp;x=1</a>";
    QTest::newRow("e-mail alone and inside a web address")
        << "a@b.com http://ex.com/?u=a@b.com&x=1"
        << "<a href=\"mailto:a@b.com\">a@b.com</a> "
           "<a href=\"http://ex.com/?u=a@b.com&amp;x=1\">http://ex.com/?u=a@b.com&amp;x=1</a>";
    // Each occurrence must be linked at its own position, even when one address is a prefix of
    // another or the same address repeats.
    QTest::newRow("one address the prefix of another")
        << "http://a.com/x and http://a.com"
        << "<a href=\"http://a.com/x\">http://a.com/x</a> and <a href=\"http://a.com\">http://a.com</a>";
    QTest::newRow("same address twice")
        << "http://a.com http://a.com"
        << "<a href=\"http://a.com\">http://a.com</a> <a href=\"http://a.com\">http://a.com</a>";

    // Only http and https (and mailto for e-mail addresses) become links.
    QTest::newRow("ftp is plain text") << "ftp://files.example.com/a"
                                       << "ftp://files.example.com/a";
    QTest::newRow("file URL is plain text") << "file:///home/u/doc.txt"
                                            << "file:///home/u/doc.txt";
    QTest::newRow("quoted file URL is plain text") << "open \"file:///home/u/my doc.txt\""
                                                   << "open &quot;file:///home/u/my doc.txt&quot;";
    QTest::newRow("javascript is plain text") << "javascript:alert(1)"
                                              << "javascript:alert(1)";

    // Nothing in a memo can leave the href attribute or add markup.
    QTest::newRow("quote inside an address")
        << "http://ex.com/a\"onmouseover=\"alert(1)"
        << "<a href=\"http://ex.com/a&quot;onmouseover=&quot;alert(1)\">http://ex.com/a&quot;onmouseover=&quot;alert(1)</a>";
    QTest::newRow("angle brackets inside an address")
        << "http://ex.com/<script>x</script>"
        << "<a href=\"http://ex.com/&lt;script&gt;x&lt;/script&gt;\">http://ex.com/&lt;script&gt;x&lt;/script&gt;</a>";
    QTest::newRow("quote before an e-mail address") << "a\"b@c.com"
                                                    << "a&quot;<a href=\"mailto:b@c.com\">b@c.com</a>";
}

void TestUrlHelper::convert()
{
    QFETCH(QString, text);
    QFETCH(QString, html);

    UrlHelper helper;
    QCOMPARE(helper.convertToHtmlUrls(text), html);
}

void TestUrlHelper::exclusions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("expected");

    // A match is left unchanged only when one of the before characters precedes it and one of the
    // after characters follows it. Having only one side match, reaching the end of the text, or
    // passing an empty after list all still lead to a replacement.
    const QStringList eq{QStringLiteral("=")};
    const QStringList amp{QStringLiteral("&")};
    QTest::newRow("between the excluded characters") << "x=ab&y" << eq << amp << "x=ab&y";
    QTest::newRow("only before") << "x=ab y" << eq << amp << "x=[ab] y";
    QTest::newRow("at the end of the text") << "x=ab" << eq << amp << "x=[ab]";
    QTest::newRow("no exclusions after") << "x=ab&y" << eq << QStringList() << "x=[ab]&y";
    // Matches inside an existing anchor, whether in its attribute or in its text, are skipped even
    // with empty exclusion lists. Only the trailing "ab" becomes "[ab]".
    QTest::newRow("inside a link made before")
        << "<a href=\"ab\">ab</a> ab" << QStringList() << QStringList() << "<a href=\"ab\">ab</a> [ab]";
}

void TestUrlHelper::exclusions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, expected);

    // %1 in the template receives the matched text, so "ab" turns into "[ab]".
    QCOMPARE(UrlHelper::replaceUsingRegexp(text, QRegularExpression(QStringLiteral("ab")), QStringLiteral("[%1]"),
                                           before, after),
             expected);
}

QTEST_GUILESS_MAIN(TestUrlHelper)
#include "tst_urlhelper.moc"
