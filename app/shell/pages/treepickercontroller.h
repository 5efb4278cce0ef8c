#pragma once

#include "contexthandler.h"
#include "databasehandler.h"
#include "projecthandler.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <functional>

class SortModel;

// The logic of the picker of a project, a context or a parent folder: which
// rows it offers, how they read, and the tree and search models it shows,
// each made once by the handlers and released a little after no view reads
// it any more.
class TreePickerController : public QObject
{
    Q_OBJECT
    // "PROJECT", "CONTEXT" or "FOLDER".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    // The object being edited: neither it nor anything below it is offered,
    // so it never becomes its own ancestor.
    Q_PROPERTY(QString filteredObjectId READ filteredObjectId WRITE setFilteredObjectId NOTIFY filteredObjectIdChanged)
    Q_PROPERTY(ProjectHandler *projectHandler MEMBER m_projectHandler NOTIFY servicesChanged)
    Q_PROPERTY(ContextHandler *contextHandler MEMBER m_contextHandler NOTIFY servicesChanged)
    Q_PROPERTY(QString zelvoBoxId MEMBER m_zelvoBoxId NOTIFY servicesChanged)
    Q_PROPERTY(QString oneStepActionsId MEMBER m_oneStepActionsId NOTIFY servicesChanged)
    Q_PROPERTY(SortModel *treeModel READ treeModel NOTIFY modelsChanged)
    Q_PROPERTY(SortModel *searchModel READ searchModel NOTIFY modelsChanged)
    // Every model made and not yet released.
    Q_PROPERTY(QVariantList createdModels READ createdModels NOTIFY modelsChanged)

public:
    // A record by its ID; an empty map when there is none.
    using Lookup = std::function<QVariantMap(const QString &)>;

    // Records are read from store, which must outlive the controller.
    explicit TreePickerController(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance());
    ~TreePickerController() override;

    QString kind() const;
    void setKind(const QString &kind);
    QString filteredObjectId() const;
    void setFilteredObjectId(const QString &id);
    // Records read elsewhere than in the store (a test's own).
    void setLookup(const Lookup &lookup);
    SortModel *treeModel() const;
    SortModel *searchModel() const;
    QVariantList createdModels() const;

    // The IDs above the record, the root last; a circular chain ends the walk.
    Q_INVOKABLE QStringList ancestorIds(const QString &objectId) const;
    Q_INVOKABLE bool isOffered(const QVariant &record) const;
    // The row of the search list's model `step` rows on from `row` (-1 up,
    // 1 down), passing over the rows not offered; `row` itself when there is
    // none.
    Q_INVOKABLE int offeredRow(SortModel *model, int row, int step) const;
    // The row of the only record the search list offers; -1 for none or several.
    Q_INVOKABLE int singleOfferedRow(SortModel *model) const;
    Q_INVOKABLE QString rowText(const QVariant &record) const;
    // The row's icon; the document adds the accent in the dark appearance.
    Q_INVOKABLE QString rowIcon(const QVariant &record, bool inTree) const;

    // The tree's model for the present kind and filter; made again when
    // either changed.
    Q_INVOKABLE SortModel *ensureTreeModel();
    // The search list replaces the tree: the tree's model goes.
    Q_INVOKABLE SortModel *openSearchModel();
    Q_INVOKABLE void closeSearchModel();
    Q_INVOKABLE void releaseAll();
    // The user's pick: only the first one counts, as the picker closes after it.
    Q_INVOKABLE void choose(const QString &objectId);

Q_SIGNALS:
    void kindChanged();
    void filteredObjectIdChanged();
    void servicesChanged();
    void modelsChanged();
    void chosen(const QString &itemId);

private:
    QVariantMap recordOf(const QString &objectId) const;
    SortModel *keep(const QVariant &model);
    void release(SortModel *model);

    DatabaseHandler *m_store;
    Lookup m_lookup;
    bool m_chosen = false;
    QString m_kind = QStringLiteral("PROJECT");
    QString m_filteredObjectId;
    QPointer<ProjectHandler> m_projectHandler;
    QPointer<ContextHandler> m_contextHandler;
    QString m_zelvoBoxId;
    QString m_oneStepActionsId;
    QPointer<SortModel> m_treeModel;
    QString m_treeModelKey;
    QPointer<SortModel> m_searchModel;
    QList<QPointer<SortModel>> m_createdModels;
};
