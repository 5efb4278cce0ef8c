#pragma once

#include "objectrecord.h"
#include "sortmodel.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <iterator>

// After an update of a list that showed the record IDs `before` and now shows
// `after`: each persistent index made on a row before (`kept`, one a row, or
// none) whose record stays still stands on that record, and the update moved
// rows (`moved`) exactly when the rows that stay changed their order. A
// failure is the running test's; the caller checks QTest::currentTestFailed().
inline void compareKeptRows(const QList<QPersistentModelIndex> &kept, const QStringList &before,
                            const QStringList &after, bool moved)
{
    for (int i = 0; i < kept.size(); ++i) {
        if (!after.contains(before.at(i)))
            continue;
        QVERIFY(kept.at(i).isValid());
        QCOMPARE(kept.at(i).data(SortModel::RecordRole).toMap().value(RecordKey::Id).toString(), before.at(i));
    }
    QStringList stayed;
    std::copy_if(before.cbegin(), before.cend(), std::back_inserter(stayed),
                 [&after](const QString &id) { return after.contains(id); });
    QStringList stayedAfter;
    std::copy_if(after.cbegin(), after.cend(), std::back_inserter(stayedAfter),
                 [&before](const QString &id) { return before.contains(id); });
    QCOMPARE(moved, stayed != stayedAfter);
}
