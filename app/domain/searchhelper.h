#pragma once

#include <QObject>

// Marks the matches of a search text in a rich text (bold, in the accent
// colour) for the search results. The search text is matched against what
// the text shows: tags are never touched, an entity counts as the character
// it stands for and is kept whole, and the opening tag of a link is skipped.
class SearchHelper : public QObject
{
    Q_OBJECT

public:
    explicit SearchHelper(QObject *parent = nullptr);
    ~SearchHelper() override;

    Q_INVOKABLE QString highlightSearchString(const QString &searchString, const QString &text) const;
};
