#pragma once

#include "databasehandler.h"
#include "pageareaattached.h"
#include "syncmanager.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

class QQmlComponent;

// The window's page area: shows the page document of the section chosen,
// made in the window document's context (the pages reach the window's parts
// by their ids) and filling the area. The pages of the sections that keep
// their state are kept until a logout or until the store lets go of its
// file; the others are made anew at every visit. Once the store has a file
// again, the section shown is made again. A kept page learns whether it is
// shown through the attached PageArea.shown.
class PageArea : public QQuickItem
{
    Q_OBJECT
    // The page now shown; null before the first one and after it was dropped.
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)
    Q_PROPERTY(bool itemCached READ itemCached NOTIFY itemChanged)
    // The kept pages by their document's address.
    Q_PROPERTY(QVariantMap cachedPages READ cachedPages NOTIFY cachedPagesChanged)
    Q_PROPERTY(bool pageIsLoading READ pageIsLoading NOTIFY pageIsLoadingChanged)
    // A page was shown while a synchronisation ran; cleared when it ends.
    Q_PROPERTY(bool pageChangedDuringSync READ pageChangedDuringSync NOTIFY pageChangedDuringSyncChanged)
    // Heard for its file coming and going.
    Q_PROPERTY(DatabaseHandler *store READ store WRITE setStore NOTIFY servicesChanged)
    // Heard for a logout and for its runs.
    Q_PROPERTY(SyncManager *sync READ sync WRITE setSync NOTIFY servicesChanged)
    // The window's sections (their "pageName" and "cacheable").
    Q_PROPERTY(QVariantList sections MEMBER m_sections NOTIFY sectionsChanged)
    // Where the sections' page documents are.
    Q_PROPERTY(QUrl pageFolder MEMBER m_pageFolder NOTIFY sectionsChanged)

public:
    explicit PageArea(QQuickItem *parent = nullptr);
    ~PageArea() override;

    QQuickItem *item() const;
    bool itemCached() const;
    QVariantMap cachedPages() const;
    bool pageIsLoading() const;
    bool pageChangedDuringSync() const;
    DatabaseHandler *store() const;
    void setStore(DatabaseHandler *store);
    SyncManager *sync() const;
    void setSync(SyncManager *sync);

    // Hides the page shown (destroying it unless it is kept) and shows the
    // page of `url`: the kept one when `cacheable` and there is one, else a
    // new one, kept when `cacheable`.
    Q_INVOKABLE void show(const QUrl &url, bool cacheable);
    // Shows the page of the section (an index of sections).
    Q_INVOKABLE void showSection(int section);

    static PageAreaAttached *qmlAttachedProperties(QObject *object);

public Q_SLOTS:
    // Destroys the kept pages, the shown one too when it is kept.
    void dropCachedPages();

Q_SIGNALS:
    void itemChanged();
    void cachedPagesChanged();
    void pageIsLoadingChanged();
    void pageChangedDuringSyncChanged();
    void servicesChanged();
    void sectionsChanged();

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private Q_SLOTS:
    void storeConnectedChanged(bool connected);
    void syncActiveChanged(bool active);

private:
    QQuickItem *createPage(const QUrl &url);
    void setItem(QQuickItem *item, bool cached);
    void setPageIsLoading(bool loading);
    void setPageChangedDuringSync(bool changed);
    void fit(QQuickItem *page) const;
    static void setShown(QQuickItem *page, bool shown);

    QPointer<QQuickItem> m_item;
    bool m_itemCached = false;
    QMap<QUrl, QPointer<QQuickItem>> m_cached;
    QMap<QUrl, QQmlComponent *> m_components;
    bool m_pageIsLoading = false;
    bool m_pageChangedDuringSync = false;
    QUrl m_lastUrl;
    bool m_lastCacheable = false;
    QPointer<DatabaseHandler> m_store;
    QPointer<SyncManager> m_sync;
    QVariantList m_sections;
    QUrl m_pageFolder = QUrl(QStringLiteral("qrc:/Pages/"));
};

QML_DECLARE_TYPEINFO(PageArea, QML_HAS_ATTACHED_PROPERTIES)
