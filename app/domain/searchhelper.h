#pragma once

#include "settings.h"

#include <QObject>

// Marks the matches of a search text in a rich text (bold, in the accent
// colour) for the search results. The search text is matched against what
// the text shows: tags are never touched, an entity counts as the character
// it stands for and is kept whole, and the opening tag of a link is skipped.
class SearchHelper : public QObject
{
    Q_OBJECT

public:
    // The accent colour comes from settings, which must outlive the helper.
    explicit SearchHelper(QObject *parent = nullptr, Settings *settings = Settings::instance());
    ~SearchHelper() override;

    Q_INVOKABLE QString highlightSearchString(const QString &searchString, const QString &text) const;

private:
    Settings *m_settings;
};
