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
    // The list lets go of the old model before the new one takes the text.
    if (m_shownModel) {
        m_shownModel = nullptr;
        Q_EMIT shownModelChanged();
    }
    m_model = model;
    apply();
    updateShownModel();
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
    m_searchString = searchString;
    // A cleared text: the list lets go of the rows before they leave.
    if (m_searchString.isEmpty())
        updateShownModel();
    apply();
    updateShownModel();
    Q_EMIT searchStringChanged();
}

SearchSortFilterModel *SearchPageController::shownModel() const
{
    return m_shownModel;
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
    if (!m_searchString.isEmpty() && m_stale) {
        m_stale = false;
        m_model->update();
    }
    m_model->setSearchString(m_searchString);
}

void SearchPageController::updateShownModel()
{
    SearchSortFilterModel *const shown = m_searchString.isEmpty() ? nullptr : m_model.data();
    if (m_shownModel == shown)
        return;
    m_shownModel = shown;
    Q_EMIT shownModelChanged();
}

void SearchPageController::leaveSearch(const QString &action)
{
    Q_EMIT searchLeft();
    if (m_analytics)
        m_analytics->sendEvent(QStringLiteral("SEARCH_LIST"), action);
}
