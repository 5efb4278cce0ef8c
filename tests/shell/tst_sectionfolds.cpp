/*
 * Tests SectionFolds, which keeps the keys of folded sections and flips one key per toggle call.
 * Each toggle emits foldedChanged and, when the "events" map holds a close/open pair for the key,
 * emits usageEvent with the category and the matching action. unfoldAll clears every fold at once.
 * eventsOf turns the usageEvent spy into "category/action" strings so they can be compared as a
 * list.
 */
#include "sectionfolds.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The usage events told, as "category/action".
QStringList eventsOf(const QSignalSpy &spy)
{
    // Each spied emission holds the category at argument 0 and the action at 1.
    QStringList told;
    for (const QList<QVariant> &event : spy)
        told.append(event.at(0).toString() + QLatin1Char('/') + event.at(1).toString());
    return told;
}

QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

} // namespace

// GIVEN a page's sections with their usage events, WHEN the user clicks their
// headers, THEN each folds or unfolds alone and the event says which.
class TestSectionFolds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toggles_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("folded");
        QTest::addColumn<QStringList>("events");

        // The first action of a pair is sent on folding and the second on unfolding.
        QTest::newRow("one header folds its section")
            << QStringList{"0"_q} << QStringList{"0"_q} << QStringList{"DP_SECTION_HEADER/CLOSE_ACTIVE"_q};
        QTest::newRow("a second click opens it again")
            << QStringList{"0"_q, "0"_q} << QStringList{}
            << QStringList{"DP_SECTION_HEADER/CLOSE_ACTIVE"_q, "DP_SECTION_HEADER/OPEN_ACTIVE"_q};
        // Trace: "2" folds (CLOSE_COMPLETED), "1" folds (CLOSE_AVAILABLE), "2" opens again
        // (OPEN_COMPLETED), leaving only "1" folded.
        QTest::newRow("sections fold each on its own")
            << QStringList{"2"_q, "1"_q, "2"_q} << QStringList{"1"_q}
            << QStringList{"DP_SECTION_HEADER/CLOSE_COMPLETED"_q, "DP_SECTION_HEADER/CLOSE_AVAILABLE"_q,
                           "DP_SECTION_HEADER/OPEN_COMPLETED"_q};
        // Key "7" has no entry in the events map, so it still folds but sends no event.
        QTest::newRow("a section without events folds silently")
            << QStringList{"7"_q} << QStringList{"7"_q} << QStringList{};
    }

    void toggles()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, folded);
        QFETCH(QStringList, events);
        SectionFolds folds;
        QSignalSpy analytics(&folds, &SectionFolds::usageEvent);
        folds.setProperty("category", QStringLiteral("DP_SECTION_HEADER"));
        folds.setProperty("events",
                          QVariantMap{{"0"_q, QStringList{"CLOSE_ACTIVE"_q, "OPEN_ACTIVE"_q}},
                                      {"1"_q, QStringList{"CLOSE_AVAILABLE"_q, "OPEN_AVAILABLE"_q}},
                                      {"2"_q, QStringList{"CLOSE_COMPLETED"_q, "OPEN_COMPLETED"_q}}});
        QSignalSpy changes(&folds, &SectionFolds::foldedChanged);
        for (const QString &section : clicks)
            folds.toggle(section);
        QCOMPARE(folds.folded(), folded);
        QCOMPARE(eventsOf(analytics), events);
        // foldedChanged fires once per click, including clicks that send no event.
        QCOMPARE(changes.count(), clicks.size());
    }

    // A tree page without a category sends nothing; a new node opens every
    // section, and an open page stays as it is.
    void unfoldAll()
    {
        SectionFolds folds;
        QSignalSpy analytics(&folds, &SectionFolds::usageEvent);
        folds.setProperty("events", QVariantMap{{"0"_q, QStringList{"CLOSE_ACTIVE"_q, "OPEN_ACTIVE"_q}}});
        // No category is set, so even "0", which has events, sends nothing.
        folds.toggle(QStringLiteral("0"));
        // "2" has no events entry and folds silently.
        folds.toggle(QStringLiteral("2"));
        QCOMPARE(folds.folded(), (QStringList{"0"_q, "2"_q}));
        QSignalSpy changes(&folds, &SectionFolds::foldedChanged);
        folds.unfoldAll();
        QCOMPARE(folds.folded(), QStringList{});
        // A second unfoldAll with nothing folded changes nothing and emits no signal, so the count
        // stays at 1.
        folds.unfoldAll();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(eventsOf(analytics), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestSectionFolds)
#include "tst_sectionfolds.moc"
