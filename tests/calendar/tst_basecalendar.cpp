/*
 * Checks the system-data block that BaseCalendar writes into an event's notes, and the reader that
 * takes a task ID back out of them. The first test pins the exact text and its lengths. The
 * data-driven test feeds notes where the block is whole, absent, damaged or followed by text, and
 * expects the ID only when an intact block ends the notes.
 */
#include "basecalendar.h"

#include <QtTest>

namespace {

const QString TaskId = QStringLiteral("6f1c2a3e-9b0d-4e5f-8a7b-1c2d3e4f5a6b");
const QString OtherId = QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");

QString marker(const QString &id = TaskId)
{
    return BaseCalendar::eventMarker(id);
}

// Replaces one character by position, damaging the block at a known offset without changing its
// length.
QString withChar(QString text, int position, QChar character)
{
    text[position] = character;
    return text;
}

} // namespace

class TestBaseCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markerIsWrittenExactly();
    void taskIdIsFoundAtTheEndOfTheNotes_data();
    void taskIdIsFoundAtTheEndOfTheNotes();
};

void TestBaseCalendar::markerIsWrittenExactly()
{
    const QString block = marker();
    QCOMPARE(block,
             QString(QStringLiteral("*** Zelvora system data. Please don\u2019t edit ***\n#") + TaskId
                     + QStringLiteral("#\n*** End of Zelvora system data ***")));
    // The reader's positions follow from these lengths.
    QCOMPARE(block.size(), 120);
    // The opening line is 46 characters and its line feed sits at 46, so the '#' before the
    // 36-character ID is at 47 and the closing '#' at 84; the line feed at 85 and the 34-character
    // closing line bring the block to 120.
    QCOMPARE(block.indexOf(QLatin1Char('#')), 47);
    QCOMPARE(BaseCalendar::taskIdFromNotes(block), TaskId);
}

void TestBaseCalendar::taskIdIsFoundAtTheEndOfTheNotes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("taskId");

    const QString block = marker();
    QTest::newRow("no notes") << QString() << QString();
    QTest::newRow("long notes without a block") << QString(200, QLatin1Char('*')) << QString();
    QTest::newRow("the block alone") << block << TaskId;
    // Dropping the first character leaves 119 characters, so the block no longer fits its fixed
    // positions from the end of the notes.
    QTest::newRow("one character short") << block.mid(1) << QString();
    QTest::newRow("the memo before it") << QString(QStringLiteral("Call back\nabout the invoice\n") + block) << TaskId;
    QTest::newRow("non-Latin memo before it") << QString(QStringLiteral("Позвонить \U0001F4DE\n") + block) << TaskId;
    QTest::newRow("two blocks: the last one counts")
        << QString(marker(OtherId) + QStringLiteral("\n") + block) << TaskId;
    QTest::newRow("a line feed after it") << QString(block + QStringLiteral("\n")) << QString();
    QTest::newRow("text after it") << QString(block + QStringLiteral(" edited")) << QString();
    QTest::newRow("text in the middle of it")
        << QString(block.left(60) + QStringLiteral("x") + block.mid(60)) << QString();
    const QString stars = QStringLiteral("***");
    // These lines have the same lengths as the real ones (3+40+3 and 3+28+3) but other words, and
    // the ID is still expected, so the reader goes by stars, fences and positions rather than by
    // wording.
    QTest::newRow("other words of the same lengths")
        << QString(stars + QString(40, QLatin1Char('a')) + stars + QStringLiteral("\n#") + TaskId
                   + QStringLiteral("#\n") + stars + QString(28, QLatin1Char('b')) + stars)
        << TaskId;
    QTest::newRow("a shorter ID") << marker(TaskId.left(35)) << QString();
    QTest::newRow("a longer ID") << QString(QStringLiteral("memo\n") + marker(TaskId + QStringLiteral("0")))
                                 << QString();
    QTest::newRow("no opening stars") << withChar(block, 0, QLatin1Char('-')) << QString();
    QTest::newRow("no closing stars") << withChar(block, 119, QLatin1Char('-')) << QString();
    QTest::newRow("no opening fence") << withChar(block, 47, QLatin1Char('x')) << QString();
    QTest::newRow("no closing fence") << withChar(block, 84, QLatin1Char('x')) << QString();
    QTest::newRow("a fence inside the ID") << withChar(block, 60, QLatin1Char('#')) << QString();
    // Swaps the line feed at 46 with the star at 45, keeping the length; the break then comes one
    // place early and the ID is rejected.
    QTest::newRow("a line break moved") << withChar(withChar(block, 46, QLatin1Char(' ')), 45, QLatin1Char('\n'))
                                        << QString();
}

void TestBaseCalendar::taskIdIsFoundAtTheEndOfTheNotes()
{
    QFETCH(QString, notes);
    QFETCH(QString, taskId);
    QCOMPARE(BaseCalendar::taskIdFromNotes(notes), taskId);
}

QTEST_GUILESS_MAIN(TestBaseCalendar)
#include "tst_basecalendar.moc"
