/*
 * Checks how ArticleLinks::linkAction sorts an address into Load, OpenOutside or Refuse, and how
 * articlesFolder cuts a resource address back to its folder. Each row of linkAction_data pairs an
 * address with the expected action as an int. linkAction then passes each row through with one
 * resource address, whose folder is the prefix the rows build on.
 */
#include "articlelinks.h"

#include <QtTest>

// Which addresses the article view shows, hands to the browser or refuses,
// for articles kept in a folder with a blank, as an installation may have.
class TestArticleLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linkAction_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("action");
        // The blank is escaped as %20, so matching must work on the escaped folder. This prefix
        // must stay the folder of the resource address used in linkAction below.
        const QString folder = QStringLiteral("file:///opt/Zelvora%20Data/MethodArticles/");
        QTest::newRow("an article") << folder + QStringLiteral("method_en/light/basics/contexts.html")
                                    << int(ArticleLinks::Load);
        QTest::newRow("an article, blanks around")
            << QStringLiteral("  ") + folder + QStringLiteral("method_en/a.html\n") << int(ArticleLinks::Load);
        QTest::newRow("an article by localhost")
            << "file://LocalHost/opt/Zelvora%20Data/MethodArticles/a.html" << int(ArticleLinks::Load);
        QTest::newRow("an article with a query")
            << folder + QStringLiteral("a.html?x=../../b") << int(ArticleLinks::Load);
        QTest::newRow("https") << "https://example.org/" << int(ArticleLinks::OpenOutside);
        QTest::newRow("upper-case http") << "HTTP://example.org/" << int(ArticleLinks::OpenOutside);
        QTest::newRow("javascript") << "javascript:alert(1)" << int(ArticleLinks::Refuse);
        QTest::newRow("a file elsewhere") << "file:///etc/passwd" << int(ArticleLinks::Refuse);
        // Plain and escaped climbs are both refused, so the check must judge the path after
        // decoding, not the raw text.
        QTest::newRow("a climb out") << folder + QStringLiteral("method_en/../../secret.html")
                                     << int(ArticleLinks::Refuse);
        QTest::newRow("an escaped climb out")
            << folder + QStringLiteral("%2e%2e/secret.html") << int(ArticleLinks::Refuse);
        QTest::newRow("an escaped slash and climb")
            << folder + QStringLiteral("a%2F..%2F..%2Fsecret.html") << int(ArticleLinks::Refuse);
        QTest::newRow("a climb above the root")
            << "file:///../../opt/Zelvora%20Data/MethodArticles/a.html" << int(ArticleLinks::Refuse);
        // Broken, cut or signed escapes and escaped bytes that are not valid UTF-8 are refused
        // rather than guessed at, while valid escaped UTF-8 loads.
        QTest::newRow("a broken escape") << folder + QStringLiteral("a%zz.html") << int(ArticleLinks::Refuse);
        QTest::newRow("a cut escape") << folder + QStringLiteral("a.html%4") << int(ArticleLinks::Refuse);
        QTest::newRow("an escape with a sign") << folder + QStringLiteral("a%+1.html") << int(ArticleLinks::Refuse);
        QTest::newRow("escaped bytes that are no UTF-8")
            << folder + QStringLiteral("a%E0%A4.html") << int(ArticleLinks::Refuse);
        QTest::newRow("escaped UTF-8") << folder + QStringLiteral("%D1%81%D1%82%D0%B0%D1%82%D1%8C%D1%8F.html")
                                       << int(ArticleLinks::Load);
        // The folder alone is not an article; only something under it loads.
        QTest::newRow("the folder itself") << folder << int(ArticleLinks::Refuse);
        // A plain text prefix would take this sibling as inside, so matching must stop at the
        // folder's final slash.
        QTest::newRow("a sibling sharing the prefix")
            << "file:///opt/Zelvora%20Data/MethodArticlesOld/a.html" << int(ArticleLinks::Refuse);
        QTest::newRow("another host") << "file://elsewhere/opt/Zelvora%20Data/MethodArticles/a.html"
                                      << int(ArticleLinks::Refuse);
        QTest::newRow("no scheme") << "method_en/a.html" << int(ArticleLinks::Refuse);
        QTest::newRow("empty") << QString() << int(ArticleLinks::Refuse);
    }

    void linkAction()
    {
        QFETCH(QString, url);
        QFETCH(int, action);
        // The resource address names a file, not the folder; the rows expect the folder it sits
        // in.
        QCOMPARE(int(ArticleLinks::linkAction(url, QStringLiteral("file:///opt/Zelvora%20Data/MethodArticles/method"))),
                 action);
    }

    void articlesFolder()
    {
        // The folder runs up to and including the last slash; an address with no slash gives an
        // empty string.
        QCOMPARE(ArticleLinks::articlesFolder(QStringLiteral("file:///a/b/method")), QStringLiteral("file:///a/b/"));
        QCOMPARE(ArticleLinks::articlesFolder(QStringLiteral("method")), QString());
    }
};

QTEST_GUILESS_MAIN(TestArticleLinks)
#include "tst_articlelinks.moc"
