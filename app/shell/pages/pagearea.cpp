/*
 * Makes page items from QML components in the area's own context, keeping one component per URL
 * and, for cacheable visits, one page per URL in m_cached. show hides or destroys the current
 * page, then reuses or makes one and records it through setItem; only kept pages get the attached
 * shown flag set. The sync's logout and the store's disconnection drop every kept page. The
 * store's reconnection shows the last URL again when nothing is shown.
 */
#include "pagearea.h"

#include "heldservice.h"
#include "logger.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

PageArea::PageArea(QQuickItem *parent) : QQuickItem(parent)
{
}

PageArea::~PageArea() = default;

QQuickItem *PageArea::item() const
{
    return m_item;
}

bool PageArea::itemCached() const
{
    return m_itemCached;
}

QVariantMap PageArea::cachedPages() const
{
    QVariantMap pages;
    for (auto it = m_cached.cbegin(); it != m_cached.cend(); ++it) {
        if (it.value())
            pages.insert(it.key().toString(), QVariant::fromValue<QObject *>(it.value()));
    }
    return pages;
}

bool PageArea::pageIsLoading() const
{
    return m_pageIsLoading;
}

bool PageArea::pageChangedDuringSync() const
{
    return m_pageChangedDuringSync;
}

DatabaseHandler *PageArea::store() const
{
    return m_store;
}

void PageArea::setStore(DatabaseHandler *store)
{
    if (!replaceHeldService(m_store, store, this))
        return;
    if (store)
        connect(store, &DatabaseHandler::connectedChanged, this, &PageArea::storeConnectedChanged);
    Q_EMIT servicesChanged();
}

SyncManager *PageArea::sync() const
{
    return m_sync;
}

void PageArea::setSync(SyncManager *sync)
{
    if (!replaceHeldService(m_sync, sync, this))
        return;
    if (sync) {
        connect(sync, &SyncManager::userIsAboutToLogout, this, &PageArea::dropCachedPages);
        connect(sync, &SyncManager::activeChanged, this, &PageArea::syncActiveChanged);
    }
    Q_EMIT servicesChanged();
}

void PageArea::show(const QUrl &url, bool cacheable)
{
    // The last request is remembered so that a store that reconnects can show it again.
    m_lastUrl = url;
    m_lastCacheable = cacheable;
    if (m_sync && m_sync->isActive())
        setPageChangedDuringSync(true);
    setPageIsLoading(true);
    if (m_item) {
        m_item->setVisible(false);
        // A kept page is only hidden and told it is not shown; an unkept one is destroyed later,
        // outside this call.
        if (m_itemCached)
            setShown(m_item, false);
        else
            m_item->deleteLater();
    }
    // A QPointer turned null by a destroyed page counts as no kept page, so a new one is made.
    QQuickItem *page = cacheable ? m_cached.value(url).data() : nullptr;
    if (!page) {
        page = createPage(url);
        if (!page) {
            // On failure nothing is shown, but m_lastUrl still holds the URL for a reconnect.
            setItem(nullptr, false);
            setPageIsLoading(false);
            return;
        }
        if (cacheable) {
            m_cached.insert(url, page);
            Q_EMIT cachedPagesChanged();
        }
    }
    setItem(page, cacheable);
    page->setVisible(true);
    if (cacheable)
        setShown(page, true);
    setPageIsLoading(false);
}

void PageArea::showSection(int section)
{
    if (section < 0 || section >= m_sections.size()) {
        QLOG_ERROR() << "No page for the section" << section;
        return;
    }
    const QVariantMap entry = m_sections.at(section).toMap();
    // pageName resolves against pageFolder: "Today.qml" under the default folder becomes
    // qrc:/Pages/Today.qml.
    show(m_pageFolder.resolved(QUrl(entry.value(QStringLiteral("pageName")).toString())),
         entry.value(QStringLiteral("cacheable")).toBool());
}

PageAreaAttached *PageArea::qmlAttachedProperties(QObject *object)
{
    return new PageAreaAttached(object);
}

void PageArea::dropCachedPages()
{
    // The shown page is skipped here and handled below, so it is destroyed only when it is kept.
    for (const QPointer<QQuickItem> &page : qAsConst(m_cached)) {
        if (page && page != m_item)
            page->deleteLater();
    }
    if (m_item && m_itemCached) {
        m_item->deleteLater();
        setItem(nullptr, false);
    }
    m_cached.clear();
    Q_EMIT cachedPagesChanged();
}

QQuickItem *PageArea::createPage(const QUrl &url)
{
    QQmlContext *context = qmlContext(this);
    if (!context) {
        QLOG_ERROR()
            << QStringLiteral("Unable to create the page %1: the page area has no document").arg(url.toString());
        return nullptr;
    }
    // Components stay per URL for the area's lifetime, parented to the area, so a later visit
    // skips loading the document.
    QQmlComponent *component = m_components.value(url);
    if (!component) {
        component = new QQmlComponent(context->engine(), url, QQmlComponent::PreferSynchronous, this);
        m_components.insert(url, component);
    }
    // beginCreate lets the parent item and the visibility be set before completeCreate runs; a
    // component that is not ready creates nothing.
    QObject *object = component->isReady() ? component->beginCreate(context) : nullptr;
    auto *page = qobject_cast<QQuickItem *>(object);
    if (!page) {
        QLOG_ERROR()
            << QStringLiteral("Unable to create the page %1: %2").arg(url.toString(), component->errorString());
        if (object) {
            // A created object that is not an item still gets completeCreate before it is deleted.
            component->completeCreate();
            delete object;
        }
        return nullptr;
    }
    // As a page made by the document over the area: the area is its parent,
    // it starts hidden and takes the area's size once it is complete.
    page->setParent(this);
    page->setParentItem(this);
    page->setVisible(false);
    component->completeCreate();
    fit(page);
    return page;
}

void PageArea::setItem(QQuickItem *item, bool cached)
{
    if (m_item == item && m_itemCached == cached)
        return;
    m_item = item;
    m_itemCached = cached;
    Q_EMIT itemChanged();
}

void PageArea::setPageIsLoading(bool loading)
{
    if (m_pageIsLoading == loading)
        return;
    m_pageIsLoading = loading;
    Q_EMIT pageIsLoadingChanged();
}

void PageArea::setPageChangedDuringSync(bool changed)
{
    if (m_pageChangedDuringSync == changed)
        return;
    m_pageChangedDuringSync = changed;
    Q_EMIT pageChangedDuringSyncChanged();
}

void PageArea::fit(QQuickItem *page) const
{
    page->setPosition(QPointF(0, 0));
    page->setSize(size());
}

void PageArea::setShown(QQuickItem *page, bool shown)
{
    if (auto *attached = qobject_cast<PageAreaAttached *>(qmlAttachedPropertiesObject<PageArea>(page, true)))
        attached->setShown(shown);
}

void PageArea::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // Only a size change refits; a move leaves the children at 0,0 within the area.
    if (newGeometry.size() == oldGeometry.size())
        return;
    // Every child item is refitted, hidden kept pages too, so a page that returns already has the
    // area's size.
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children)
        fit(child);
}

void PageArea::storeConnectedChanged(bool connected)
{
    // Losing the file drops the kept pages, and the shown one if it is kept; getting it back
    // remakes the last page only when nothing is shown.
    if (!connected)
        dropCachedPages();
    else if (!m_item && !m_lastUrl.isEmpty())
        show(m_lastUrl, m_lastCacheable);
}

void PageArea::syncActiveChanged(bool active)
{
    if (!active)
        setPageChangedDuringSync(false);
}
