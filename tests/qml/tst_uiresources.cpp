/*
 * Checks that every icon address written whole in a compiled-in QML document names a resource that
 * exists and decodes. addresses() scans each .qml file under the resource root with a pattern and
 * keeps each address once, with the first document it came from; the two data functions turn that
 * map into rows. plainIcon reads each file with QImageReader, and coloredIcon asks
 * ColoredIconProvider for a pixmap. initTestCase switches paths to test mode and sets up the UI
 * resources before any row runs. missingIconIsCaught shows that both checks do fail for an absent
 * icon.
 */
#include "colorediconprovider.h"
#include "guimanager.h"
#include "uiresources.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

// Every icon address written out in a document exists in the resources and
// decodes: plain ones as images, coloured ones through the icon provider.
class TestUiResources : public QObject
{
    Q_OBJECT

private:
    // address -> the first document that names it
    static QMap<QString, QString> addresses(const QRegularExpression &pattern)
    {
        // A QMap keeps its keys sorted, so rows come out in address order from run to run.
        QMap<QString, QString> found;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString document = it.next();
            QFile file(document);
            // A document that cannot be opened is skipped rather than failed.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            auto matches = pattern.globalMatch(text);
            while (matches.hasNext()) {
                const QString address = matches.next().captured(1);
                // Only the first document seen keeps the entry; which one that is follows the
                // iterator's order.
                if (!found.contains(address))
                    found.insert(address, document);
            }
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps the standard paths used during the run in their test-mode locations.
        QStandardPaths::setTestModeEnabled(true);
        initUiResources();
    }

    void plainIcon_data()
    {
        QTest::addColumn<QString>("address");
        // Whole literals only: an address put together at run time ends its
        // literal before the file name's extension.
        const auto found = addresses(QRegularExpression(QStringLiteral("\"(qrc:/icons/[^\"]+\\.(?:svg|png|jpg))\"")));
        // Without this, a pattern that matched nothing would pass with no rows at all.
        QVERIFY2(!found.isEmpty(), "the documents name no icon at all");
        // Row names read like "qrc:/icons/a.svg in :/Main.qml", so a failure points at the
        // document to fix.
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            QTest::newRow(qPrintable(it.key() + QStringLiteral(" in ") + it.value())) << it.key();
    }

    void plainIcon()
    {
        QFETCH(QString, address);
        const QString path = address.mid(3); // "qrc:/x" -> ":/x"
        // Existence is checked apart from decoding, so a missing file and a broken one fail with
        // different messages.
        QVERIFY2(QFile::exists(path), "missing from the resources");
        QImageReader reader(path);
        QVERIFY2(!reader.read().isNull(), qPrintable(reader.errorString()));
    }

    void coloredIcon_data()
    {
        QTest::addColumn<QString>("id");
        const auto found = addresses(
            QRegularExpression(QStringLiteral("\"image://coloredicon/([^\"]+\\.svg(?:&[^\"]*)?)\"")));
        QVERIFY2(!found.isEmpty(), "the documents name no coloured icon at all");
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            QTest::newRow(qPrintable(it.key() + QStringLiteral(" in ") + it.value())) << it.key();
    }

    void coloredIcon()
    {
        QFETCH(QString, id);
        ColoredIconProvider provider;
        QSize size;
        // No size is requested; only a null pixmap counts as a failure.
        QVERIFY2(!provider.requestPixmap(id, &size, QSize()).isNull(), "does not render");
    }

    void missingIconIsCaught()
    {
        ColoredIconProvider provider;
        QSize size;
        // Guards against both icon checks passing vacuously: an unknown name must give a null
        // pixmap and a null image.
        QVERIFY(provider.requestPixmap(QStringLiteral("no/such_icon.svg"), &size, QSize()).isNull());
        QVERIFY(QImageReader(QStringLiteral(":/icons/no/such_icon.svg")).read().isNull());
    }
};

QTEST_MAIN(TestUiResources)
#include "tst_uiresources.moc"
