/*
 * Checks that each method page's entries have articles laid out by the build. Each row reads a
 * page document from the resources, collects every pageId literal in it and compares their count
 * with the row's figure. Then, for each listed language and for both light and dark, it looks for
 * the folder's style.css and a non-empty "<kind>/<pageId>.html" file under ZELVORA_ARTICLES_DIR. A
 * data row names the page document, the article kind, the languages and the expected entry count.
 */
#include "uiresources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

// Every entry of the method pages opens an article that the build laid out,
// in each language that shows the page and in both appearances.
class TestMethodArticles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initUiResources(); }

    void entriesHaveTheirArticles_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<int>("entries");

        const QStringList both{QStringLiteral("en"), QStringLiteral("ru")};
        const QStringList russian{QStringLiteral("ru")};
        // The entry counts are fixed here, so adding or removing an entry on a page means changing
        // its count too.
        QTest::newRow("basics") << QStringLiteral(":/MethodPages/BasicsPage.qml") << QStringLiteral("basics") << both
                                << 10;
        QTest::newRow("articles (Russian only)")
            << QStringLiteral(":/MethodPages/ArticlesPage.qml") << QStringLiteral("articles") << russian << 3;
        QTest::newRow("books (Russian only)")
            << QStringLiteral(":/MethodPages/BooksPage.qml") << QStringLiteral("books") << russian << 3;
    }

    void entriesHaveTheirArticles()
    {
        QFETCH(QString, document);
        QFETCH(QString, kind);
        QFETCH(QStringList, languages);
        QFETCH(int, entries);

        QFile file(document);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(document));
        const QString text = QString::fromUtf8(file.readAll());
        QStringList pageIds;
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("pageId: \"([^\"]+)\"")).globalMatch(text);
        while (it.hasNext())
            pageIds.append(it.next().captured(1));
        // The count check catches entries written in a form the pattern misses, which would
        // otherwise leave their articles unchecked.
        QCOMPARE(pageIds.size(), entries);

        const QDir articles(QStringLiteral(ZELVORA_ARTICLES_DIR));
        for (const QString &language : languages) {
            for (const QString &appearance : {QStringLiteral("light"), QStringLiteral("dark")}) {
                // For example, "method_ru/dark/" for Russian in the dark appearance.
                const QString folder = QStringLiteral("method_%1/%2/").arg(language, appearance);
                QVERIFY2(articles.exists(folder + QStringLiteral("style.css")), qPrintable(folder));
                for (const QString &pageId : pageIds) {
                    // For the books row and a pageId p this gives "method_ru/dark/books/p.html".
                    const QString path = folder + QStringLiteral("%1/%2.html").arg(kind, pageId);
                    // size() is 0 for a missing file as well as an empty one, so this single check
                    // covers both.
                    QVERIFY2(QFileInfo(articles.filePath(path)).size() > 0, qPrintable(path));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestMethodArticles)
#include "tst_methodarticles.moc"
