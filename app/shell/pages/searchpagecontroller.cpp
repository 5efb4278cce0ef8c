/*
 * Keeps the shared search model in step with the typed text and the store. setModel and
 * setSearchString both end in apply. apply reads the model again only when a text is typed and a
 * store change was put off, and then hands the text on. storeChanged reads at once while a text is
 * typed, and otherwise marks the rows stale; storeReloaded clears the rows before it applies.
 * listStarting and listEnding go out before the text is stored, so the list hears of a new or
 * ending list ahead of its rows.
 */
#include "searchpagecontroller.h"

#include "searchhelper.h"
#include "searchsortfiltermodel.h"
#include "urlhelper.h"

SearchPageController::SearchPageController(QObject *parent)
    : QObject(parent), m_highlighter(new SearchHelper(this)), m_links(new UrlHelper(this))
{
}

SearchPageController::~SearchPageController() = default;

SearchSortFilterModel *SearchPageController::model() const
{
    return m_model;
}

void SearchPageController::setModel(SearchSortFilterModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    apply();
    Q_EMIT modelChanged();
}

QString SearchPageController::searchString() const
{
    return m_searchString;
}

void SearchPageController::setSearchString(const QString &searchString)
{
    if (m_searchString == searchString)
        return;
    // These checks read m_searchString before it is overwritten. Going from "" to "a" starts a
    // list, going from "a" to "" ends one, and going from "a" to "ab" sends neither signal.
    if (m_model && m_searchString.isEmpty())
        Q_EMIT listStarting();
    else if (m_model && searchString.isEmpty())
        Q_EMIT listEnding();
    m_searchString = searchString;
    apply();
    Q_EMIT searchStringChanged();
}

QString SearchPageController::highlighted(const QString &searchString, const QVariant &text) const
{
    return m_highlighter->highlightSearchString(searchString, m_links->convertToHtmlUrls(text.toString()));
}

bool SearchPageController::memoMatches(const QString &searchString, const QVariant &memo)
{
    return !searchString.isEmpty() && memo.toString().contains(searchString, Qt::CaseInsensitive);
}

void SearchPageController::storeChanged()
{
    if (!m_model)
        return;
    if (m_searchString.isEmpty()) {
        m_stale = true;
        return;
    }
    m_model->update();
}

void SearchPageController::storeReloaded()
{
    if (!m_model)
        return;
    m_model->clear();
    m_stale = true;
    apply();
}

void SearchPageController::apply()
{
    if (!m_model)
        return;
    // m_stale is cleared before the update, so a second apply in the same state does not read
    // again. The update comes before setSearchString, so the new text filters fresh rows.
    if (!m_searchString.isEmpty() && m_stale) {
        m_stale = false;
        m_model->update();
    }
    m_model->setSearchString(m_searchString);
}

void SearchPageController::leaveSearch(const QString &action)
{
    Q_EMIT searchLeft();
    if (m_analytics)
        m_analytics->sendEvent(QStringLiteral("SEARCH_LIST"), action);
}
