#pragma once

#include <QCollatorSortKey>
#include <QString>

// The order of names in every list and tree: the collation of the language
// the user chose for the interface, whatever the system's collation locale
// is (under "C" QString::localeAwareCompare falls back to code points and
// puts "Weekly review" before "café"). Names the collation holds equal are
// ordered by their code points, so that a sort never depends on the order
// it found them in.
class NameCollation
{
public:
    // The interface's language code ("en", "ru"); English until set.
    static void setLanguage(const QString &languageCode);

    // Negative, zero or positive as left sorts before, with or after right.
    static int compare(const QString &left, const QString &right);
    static bool less(const QString &left, const QString &right) { return compare(left, right) < 0; }

    // A name's key under the chosen language: two keys compare as the
    // collation compares their names (before the tie-break by code points).
    static QCollatorSortKey sortKey(const QString &name);
    // Changes whenever setLanguage does: keys made before are stale then.
    static quint64 revision();
};
