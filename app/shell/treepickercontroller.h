#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>

// The logic of the picker of a project, a context or a parent folder: which
// rows it offers, how they read, and the tree and search models it shows,
// each made once and released a little after no view reads it any more.
// The handlers are handed in by the picker's document.
class TreePickerController : public QObject
{
    Q_OBJECT
    // "PROJECT", "CONTEXT" or "FOLDER".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    // The object being edited: neither it nor anything below it is offered,
    // so it never becomes its own ancestor.
    Q_PROPERTY(QString filteredObjectId READ filteredObjectId WRITE setFilteredObjectId NOTIFY filteredObjectIdChanged)
    Q_PROPERTY(QObject *projectHandler MEMBER m_projectHandler NOTIFY servicesChanged)
    Q_PROPERTY(QObject *contextHandler MEMBER m_contextHandler NOTIFY servicesChanged)
    Q_PROPERTY(QString zelvoBoxId MEMBER m_zelvoBoxId NOTIFY servicesChanged)
    Q_PROPERTY(QString oneStepActionsId MEMBER m_oneStepActionsId NOTIFY servicesChanged)
    Q_PROPERTY(QObject *treeModel READ treeModel NOTIFY modelsChanged)
    Q_PROPERTY(QObject *searchModel READ searchModel NOTIFY modelsChanged)
    // Every model made and not yet released.
    Q_PROPERTY(QVariantList createdModels READ createdModels NOTIFY modelsChanged)
    // The window's content, heard for "requestUp" and "requestDown": they
    // move the search list's current row over the rows offered.
    Q_PROPERTY(QObject *commands READ commands WRITE setCommands NOTIFY servicesChanged)
    // The search list while it is shown (its "model" and "currentIndex").
    Q_PROPERTY(QObject *searchList MEMBER m_searchList NOTIFY searchListChanged)

public:
    explicit TreePickerController(QObject *parent = nullptr);
    ~TreePickerController() override;

    QString kind() const;
    void setKind(const QString &kind);
    QString filteredObjectId() const;
    void setFilteredObjectId(const QString &id);
    QObject *treeModel() const;
    QObject *searchModel() const;
    QVariantList createdModels() const;
    QObject *commands() const;
    void setCommands(QObject *commands);

    // The IDs above the record, the root last; a circular chain ends the walk.
    Q_INVOKABLE QStringList ancestorIds(const QString &objectId) const;
    Q_INVOKABLE bool isOffered(const QVariant &record) const;
    // The row of the search list `step` rows on from `row` (-1 up, 1 down),
    // passing over the rows not offered; `row` itself when there is none.
    Q_INVOKABLE int offeredRow(QObject *list, int row, int step) const;
    Q_INVOKABLE QString rowText(const QVariant &record) const;
    // The row's icon; the document adds the accent in the dark appearance.
    Q_INVOKABLE QString rowIcon(const QVariant &record, bool inTree) const;

    // The tree's model for the present kind and filter; made again when
    // either changed.
    Q_INVOKABLE QObject *ensureTreeModel();
    // The search list replaces the tree: the tree's model goes.
    Q_INVOKABLE QObject *openSearchModel();
    Q_INVOKABLE void closeSearchModel();
    Q_INVOKABLE void releaseAll();
    // The user's pick: only the first one counts, as the picker closes after it.
    Q_INVOKABLE void choose(const QString &objectId);

Q_SIGNALS:
    void kindChanged();
    void filteredObjectIdChanged();
    void servicesChanged();
    void modelsChanged();
    void searchListChanged();
    void chosen(const QString &itemId);

private Q_SLOTS:
    void moveUp();
    void moveDown();

private:
    bool m_chosen = false;
    QVariantMap recordOf(const QString &objectId) const;
    void move(int step);
    QObject *keep(const QVariant &model);
    void release(QObject *model);

    QString m_kind = QStringLiteral("PROJECT");
    QString m_filteredObjectId;
    QObject *m_projectHandler = nullptr;
    QObject *m_contextHandler = nullptr;
    QString m_zelvoBoxId;
    QString m_oneStepActionsId;
    QPointer<QObject> m_treeModel;
    QString m_treeModelKey;
    QPointer<QObject> m_searchModel;
    QList<QPointer<QObject>> m_createdModels;
    QPointer<QObject> m_commands;
    QPointer<QObject> m_searchList;
};
