#pragma once

#include <QHash>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

class QCollatorSortKey;
class Settings;
class SortModelPrivate;

// The proxy every list and tree screen shows. Its source answers role 257
// with a row's record. Rows are ordered by state, the user's manual order of
// the list (kept in one of the settings' sort hashes), then dates, names and
// change times; completed rows can be hidden.
//
// Subclasses steer the order through the hooks predefinedObjectsSort (asked
// right after the state) and doAdditionalSort (asked when neither row has a
// manual position). Both answer 0 (no decision), 1 (left first) or 2 (right first).
class SortModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int activeObjectCount READ activeObjectCount NOTIFY activeObjectCountChanged)
    // The role whose text names a row's section (a list page's section
    // property), and the sections folded by their headers: a folded section
    // keeps one row, which carries its header, so that a view makes no row
    // for the others.
    Q_PROPERTY(QString sectionRole READ sectionRole WRITE setSectionRole NOTIFY foldsChanged)
    Q_PROPERTY(QStringList foldedSections READ foldedSections WRITE setFoldedSections NOTIFY foldsChanged)

public:
    // The role of the source that holds a row's record.
    static constexpr int RecordRole = Qt::UserRole + 1;

    enum HookResult { NoDecision = 0, LeftFirst = 1, RightFirst = 2 };

    // What the order reads of a row, taken once: a sort compares each row
    // many times.
    struct RowKey
    {
        QVariantMap record;
        QString id;
        int state = 0;
        // The row's place in the user's order, when it has one.
        bool placed = false;
        int position = 0;
        // START and DUE, when set, in milliseconds since 1970 (UTC).
        bool hasStart = false;
        bool hasDue = false;
        qint64 start = 0;
        qint64 due = 0;
        QString name;
        // Where the name's collation key is kept, once a sort has compared
        // the name by it (NameKeys).
        mutable const QCollatorSortKey *nameKey = nullptr;
        qint64 timestamp = 0;
        // A subclass's own grouping (the daily plan's dailyPlanRole).
        int group = 0;
        // The row's place in an order worked out for all rows at once
        // (arrangeSourceRows, or the rows re-placed after an edit); -1
        // without one. Two ranked rows compare by their ranks.
        int rank = -1;
        bool read = false;

        bool sameStart(const RowKey &other) const
        {
            return hasStart == other.hasStart && (!hasStart || start == other.start);
        }
        bool sameDue(const RowKey &other) const { return hasDue == other.hasDue && (!hasDue || due == other.due); }
    };

    explicit SortModel(QObject *parent = nullptr);
    ~SortModel() override;

    void setExcludeCompletedObjects(bool exclude);
    bool isExcludeCompletedObjects() const;

    // Where the manual order is kept: Settings::instance() unless set (before
    // setModelType); the settings must outlive the model.
    void setSettings(Settings *settings);
    Settings *settings() const;

    // type names the sort hash ("project", "context" or "dailyPlan"), listKey
    // the list within it. Set before the source, so the first sort uses it.
    void setModelType(const QString &type, const QString &listKey);
    QString modelType() const;
    QString modelId() const;
    // Reloads the list's manual order from the settings (other types: unchanged).
    void initSortHash();
    // Stores the list's manual order in the settings (other types: nothing).
    void saveSortHash();

    void setSourceModel(QAbstractItemModel *model) override;
    // While a new order is announced row by row, a row stands where the
    // views were last told it stands.
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QString getObjectIdByIndex(int row) const;
    // Makes the proxy filter and sort every row again.
    void forceUpdateSourceModel();
    int activeObjectCount() const;

    QString sectionRole() const;
    void setSectionRole(const QString &role);
    QStringList foldedSections() const;
    void setFoldedSections(const QStringList &sections);

    using QSortFilterProxyModel::sort;
    Q_INVOKABLE void update();
    Q_INVOKABLE void moveItem(int oldIndex, int newIndex);
    Q_INVOKABLE void sort();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void requestDeletion();
    Q_INVOKABLE QVariantList getTaskList() const;
    // Whether getTaskList() would list any task, without copying the list.
    Q_INVOKABLE bool hasTasks() const;
    Q_INVOKABLE int getIndexByObjectId(const QString &objectId) const;
    Q_INVOKABLE QVariant getObjectByIndex(int index) const;

    // Whether a source change naming roles can move or hide a row: false when
    // it names only what the rows show of their dates (their texts and due
    // state), which no order or filter reads; true for an empty list (any role).
    static bool changesOrder(const QVector<int> &roles);

Q_SIGNALS:
    void activeObjectCountChanged(int activeObjectCount);
    void updated();
    void foldsChanged();

protected:
    // Announces the change of order from before to after (the source rows of
    // the shown rows, the same rows in both) that the base class has made
    // with its signals held back: as row moves, or as one change of layout
    // when the moves are many.
    void announceOrder(const std::vector<int> &before, const std::vector<int> &after);
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

    virtual int predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const;
    virtual int doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const;
    // Recounts the source's records in state 0, visible or not.
    virtual void checkHasActiveObjects();
    // Called when a source is set, once the count has read its rows' keys
    // and before the first sort: may put the rows in order, so that the
    // sort finds them in place. The default leaves them as they are.
    virtual void arrangeSource();
    // The keys of every row of a list source, when all are read (as the
    // count reads them); else null.
    const std::vector<RowKey> *allRowKeys() const;
    // Has the keys of every row of a list source read on several threads as
    // a long list fills from empty (and at readAllRowKeys), ahead of a sort
    // that compares them all; for a subclass whose readRowKey only reads the
    // row. Otherwise each key is read when a comparison first asks for it.
    void setReadsRowKeysAhead(bool ahead);
    // Whether a row's place and filter follow from its own record and the
    // manual order alone (the default): then an edit of a few records of a
    // list re-places only their rows. Off for an order that also reads what
    // the rows derive from other records.
    void setOrderFromRecordsAlone(bool alone);
    // Reads the keys of every row of a list source not read yet, on several
    // threads when the rows are many (else nothing: they are read as asked).
    void readAllRowKeys() const;
    // Puts the rows of a list source in the given order (each row as it
    // stands, in its new place) and ranks their keys so; nothing unless
    // allRowKeys() gives the keys.
    void arrangeSourceRows(const std::vector<int> &order);

    // The order after the user's: dated records above undated ones, those
    // with a due date above start-only ones, then by due date, start date,
    // name and creation time.
    static bool datesThenNameOrder(const QVariantMap &left, const QVariantMap &right);
    static bool datesThenNameOrder(const RowKey &left, const RowKey &right);
    // The key of a source row. For the rows of a flat source it is read once
    // and kept until the source next announces a change (or the manual order
    // changes); scratch holds a key that is not kept.
    const RowKey &rowKey(const QModelIndex &sourceIndex, RowKey *scratch) const;
    // The same without a scratch: null for a row whose key is not kept.
    const RowKey *keptRowKey(const QModelIndex &sourceIndex) const;
    // The kept keys of the two rows a comparison asks for; false when
    // either is not kept.
    bool keptRowKeys(const QModelIndex &left, const QModelIndex &right, const RowKey **leftKey,
                     const RowKey **rightKey) const;
    // Fills a row's key from its record; subclasses add their own fields.
    virtual void readRowKey(const QModelIndex &sourceIndex, RowKey *key) const;
    // The same from a record (of a row to come), the base class's fields only.
    void readRecordKey(const QVariantMap &record, RowKey *key) const;
    // For the subclasses' own rules and counts.
    const QHash<QString, int> &sortHash() const;
    QVariantMap recordAt(const QModelIndex &sourceIndex) const;
    // Emits activeObjectCountChanged when the count differs.
    void setActiveObjectCount(int count);
    // For an edit of a list: the rows from first to last whose records
    // changed since their keys were read, rising, their keys to be read anew
    // (past RowMoves::MaxMoves of them, the rows are re-placed all at once,
    // and the list may stop there); false when that cannot be told. A
    // subclass that keeps keys of its own tells from those.
    virtual bool takeChangedRows(int first, int last, std::vector<int> *changed);
    // Ranks the keys of the source rows given in that order and unranks the
    // others: the order compares two ranked rows by their ranks alone.
    virtual void rankRows(const std::vector<int> &ranked);
    // While an edit has the proxy filter the rows again, whether a source
    // row passes is known ahead: true, with the answer in passes.
    bool knownVerdict(int sourceRow, const QModelIndex &sourceParent, bool *passes) const;

private:
    // Takes a source's dataChanged in place of the base class, which filters
    // and sorts every named row again whatever the roles.
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    // Re-places only the rows of a list whose records changed (each where
    // the full sort would put it) and filters them again; false, doing
    // nothing, when the change is not one of a few rows of a list that this
    // can tell apart.
    bool placeChangedRows(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // Has the proxy put the moving rows (marked by source row) in their
    // ranks' places by filtering them out and in again, the others passing
    // as they did (shownBefore): where the moving rows hold no persistent
    // index, which the filter would drop; else false, with nothing done.
    // Unannounced.
    bool setAsideRows(const std::vector<int> &before, const std::vector<bool> &moving,
                      const std::vector<bool> &shownBefore);
    // Whether each of the source rows given that shown names stands where
    // shown (the source row of each shown row) puts it.
    bool standAsShown(const std::vector<int> &rows, const std::vector<int> &shown) const;
    // The source row of each shown row, kept between changes of the rows.
    const std::vector<int> &shownSourceRows();
    // Sorts the rows again. For a list, the rows that change place are
    // announced as moves, so that each row a view made keeps its record
    // (after a vertical sort's change of layout the views keep their rows
    // where they stand and show other records in them). A tree gets the
    // base class's change of layout; a list whose rows move by the hundred,
    // a change of layout after which the views make their rows anew.
    void sortAsMoves();
    // Points every persistent index of the shown rows to the row that
    // rowFor names for its row.
    void movePersistentRows(const std::vector<int> &rowFor);
    // Whether the shown row sorts neither before the row above it nor after
    // the row below (a row not shown does).
    bool standsInOrder(const QModelIndex &shown) const;
    // Whether a row of a folded section is the one it keeps (the first the
    // filter meets while the section has none).
    bool keptByFold(int sourceRow, const QModelIndex &sourceParent) const;
    // Picks the rows the folded sections keep anew and filters every row again.
    void refold();

    std::unique_ptr<SortModelPrivate> d;
};
