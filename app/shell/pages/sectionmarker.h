#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The marker a page's history keeps of the section the user came from
// ("dppage_<task ID>", "zbpage_<task ID>", "prjpage_<ID>", "ctxpage_<ID>", as
// a row's command writes it before it leaves for another section). Every
// other history entry (a record, a day, null) is a place of the page itself.
// Published to the documents as the singleton "SectionMarker".
class SectionMarker : public QObject
{
    Q_OBJECT

public:
    explicit SectionMarker(QObject *parent = nullptr);

    // The section the entry leads back to (Section::DailyPlan, ZelvoBox,
    // Projects or Contexts); -1 for an entry that is no marker.
    Q_INVOKABLE static int section(const QVariant &entry);
    // The ID after the marker's code; empty for an entry that is no marker.
    Q_INVOKABLE static QString taskId(const QVariant &entry);
};
