#include "searchsortfiltermodel.h"

#include "databasehandler.h"
#include "listmodel.h"
#include "objectrecord.h"

#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

namespace {

enum class Kind { Folder, Project, Context, Task };

// Projects read from the database carry every column of their table, CONTEXT
// included; one created in this session carries the keys it was created with,
// but always FOLDER and STATE. The built-in projects' pseudo entries have no
// STATE and rank, like contexts, after the projects.
Kind kindOf(const QVariantMap &record)
{
    if (record.value(RecordKey::Folder).toBool())
        return Kind::Folder;
    if (record.contains(RecordKey::Period))
        return Kind::Task;
    if (record.contains(RecordKey::Context)
        || (record.contains(RecordKey::Folder) && record.contains(RecordKey::State)))
        return Kind::Project;
    return Kind::Context;
}

bool isPseudoName(const QString &name)
{
    return name == QLatin1String("No context") || name == QLatin1String("No folder")
        || name == QLatin1String("Zelvo Box") || name == QLatin1String("One Step Actions");
}

// The pseudo entries are found by the words the screen shows, in the
// interface's language of the moment.
QString displayedName(const QString &name)
{
    if (name == QLatin1String("No context"))
        return QObject::tr("No context");
    if (name == QLatin1String("No folder"))
        return QObject::tr("No folder");
    if (name == QLatin1String("Zelvo Box"))
        return QObject::tr("Zelvo Box");
    if (name == QLatin1String("One Step Actions"))
        return QObject::tr("One Step Actions");
    return name;
}

// The kind a list row is drawn as: a FOLDER key makes a folder or a project,
// a PERIOD key or a cached task's ID a task, a CONTEXT key a project.
QString shownKindOf(const QVariantMap &record, const DatabaseHandler *store)
{
    if (record.contains(RecordKey::Folder))
        return record.value(RecordKey::Folder).toBool() ? QStringLiteral("folder") : QStringLiteral("project");
    if (record.contains(RecordKey::Period) || store->getTasksHash().contains(record.value(RecordKey::Id).toString()))
        return QStringLiteral("task");
    if (record.contains(RecordKey::Context))
        return QStringLiteral("project");
    return QStringLiteral("context");
}

// The text folded as QString::contains(..., Qt::CaseInsensitive) folds it,
// one UTF-16 unit for one (a pair for a pair): a case-sensitive search of
// folded texts finds what a case-insensitive one of the texts does.
void appendFolded(QString *to, const QString &text)
{
    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < length && text.at(i + 1).isLowSurrogate()) {
            const uint folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text.at(i + 1)));
            to->append(QChar(QChar::highSurrogate(folded)));
            to->append(QChar(QChar::lowSurrogate(folded)));
            ++i;
        } else {
            to->append(c.toCaseFolded());
        }
    }
}

// Ends a row's name and its memo in the folded texts: no text the search is
// given holds it, so no match runs from one into the other.
constexpr QChar TextEnd(0);

// Beyond this many separate removals and insertions, announcing each costs the
// proxy and the views more than building the list anew.
constexpr int MaxAnnouncedChanges = 200;
// The proxy handles each row a change removes or adds on its own, and moves
// its row mapping for each: beyond this many rows, and more rows than stay,
// building the list anew is cheaper, even in a few changes (a long list
// narrowed to a few runs of rows).
constexpr int MaxAnnouncedRows = 1000;

} // namespace

// What the filter and the order read of a source row, taken from its record
// when the row enters or changes, so that typing reads no record.
struct SearchRowKey
{
    // A copy of a list's record, which shares the record's data until the
    // store writes to it: the key of a record not written since is kept.
    QVariantMap record;
    QString name;
    QString memo;
    int state = 0;
    Kind kind = Kind::Context;
    bool pseudo = false;
    // A pseudo entry's name as shown when the key was read: found by it, the
    // row is filtered again in another language.
    QString shownName;
    // Whether the name begins with the search text, and whether the row is
    // shown, for the text and switches of their stamps.
    quint32 beginsStamp = 0;
    bool begins = false;
    quint32 acceptedStamp = 0;
    bool accepted = false;
    // The row's place in an order worked out after an edit (see
    // SortModel::rankRows), for the text it was worked out with; -1 without.
    int rank = -1;
};

class SearchSortFilterModelPrivate
{
public:
    SearchSortFilterModelPrivate(bool matchNamesOnly, DatabaseHandler *taskStore)
        : namesOnly(matchNamesOnly), store(taskStore)
    {
    }

    SearchRowKey keyOf(int row) const
    {
        const QVariantMap *listed = list ? list->recordAt(list->index(row)) : nullptr;
        const QVariantMap record = listed ? *listed : source->index(row, 0).data(SortModel::RecordRole).toMap();
        SearchRowKey key;
        if (listed)
            key.record = record;
        key.name = record.value(RecordKey::Name).toString();
        if (!namesOnly)
            key.memo = record.value(RecordKey::Memo).toString();
        key.state = record.value(RecordKey::State).toInt();
        key.kind = kindOf(record);
        key.pseudo = isPseudoName(key.name);
        if (key.pseudo)
            key.shownName = displayedName(key.name);
        return key;
    }

    // Whether the key was read from the record as it is, unwritten, and
    // shows it in the same words.
    static bool holds(const SearchRowKey &key, const QVariantMap &record)
    {
        return key.record.isSharedWith(record) && (!key.pseudo || displayedName(key.name) == key.shownName);
    }

    void rebuild()
    {
        textsRead = false;
        foundStamp = 0;
        changedTold = false;
        const int rows = source ? source->rowCount() : 0;
        keys.clear();
        keys.reserve(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            keys.push_back(keyOf(row));
    }

    void insert(int first, int last)
    {
        textsRead = false;
        foundStamp = 0;
        if (first < 0 || first > static_cast<int>(keys.size()) || last < first)
            return rebuild();
        std::vector<SearchRowKey> added;
        added.reserve(static_cast<size_t>(last - first + 1));
        for (int row = first; row <= last; ++row)
            added.push_back(keyOf(row));
        keys.insert(keys.begin() + first, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    }

    void remove(int first, int last)
    {
        textsRead = false;
        foundStamp = 0;
        if (first < 0 || last >= static_cast<int>(keys.size()) || last < first)
            return rebuild();
        keys.erase(keys.begin() + first, keys.begin() + last + 1);
    }

    // Reads again the keys of the rows whose records changed, and notes
    // those rows for the proxy (takeChanged). The rows found by the text keep
    // their verdicts but for those; the folded texts are made again for the
    // next text.
    void refresh(int first, int last)
    {
        if (first < 0 || last >= static_cast<int>(keys.size()) || static_cast<int>(keys.size()) != source->rowCount())
            return rebuild();
        changed.clear();
        const ListModel *listed = list.data();
        const QList<QVariantMap *> records = listed ? listed->records() : QList<QVariantMap *>();
        for (int row = first; row <= last; ++row) {
            SearchRowKey &key = keys[static_cast<size_t>(row)];
            if (listed && holds(key, *records.at(row)))
                continue;
            key = keyOf(row);
            changed.push_back(row);
            if (foundStamp == searchStamp)
                found[static_cast<size_t>(row)] = textFoundIn(key);
        }
        if (!changed.empty())
            textsRead = false;
        changedFirst = first;
        changedLast = last;
        changedTold = true;
    }

    // The rows from first to last that the last refresh read again, once.
    bool takeChanged(int first, int last, std::vector<int> *rows)
    {
        if (!changedTold || first != changedFirst || last != changedLast)
            return false;
        changedTold = false;
        *rows = std::move(changed);
        changed.clear();
        return true;
    }

    // The keys follow the source's signals; a source that changed without
    // saying so is read again whole.
    SearchRowKey &key(int row)
    {
        if (static_cast<int>(keys.size()) != source->rowCount())
            rebuild();
        return keys[static_cast<size_t>(row)];
    }

    bool begins(SearchRowKey &key) const
    {
        if (key.beginsStamp != searchStamp) {
            key.begins = key.name.startsWith(searchString, Qt::CaseInsensitive);
            key.beginsStamp = searchStamp;
        }
        return key.begins;
    }

    // Remembered until the text or a switch changes: a new text is tried on
    // every row before the proxy filters with it.
    bool accepts(int row)
    {
        SearchRowKey &entry = key(row);
        if (entry.acceptedStamp != searchStamp) {
            entry.accepted = matches(row, entry);
            entry.acceptedStamp = searchStamp;
        }
        return entry.accepted;
    }

    // A row the text is known not to find.
    void reject(int row)
    {
        SearchRowKey &entry = key(row);
        entry.accepted = false;
        entry.acceptedStamp = searchStamp;
    }

    // Every row's folded name and memo in one text, in row order: one pass
    // over it finds the rows a search text matches, where reading each row's
    // own texts would fetch them from all over the heap.
    // A row's text as the search reads it: name and memo folded, each ended.
    // The pseudo entries are matched by their shown names, row by row.
    static void appendSearchText(QString *texts, const SearchRowKey &key)
    {
        if (!key.pseudo)
            appendFolded(texts, key.name);
        texts->append(TextEnd);
        appendFolded(texts, key.memo);
        texts->append(TextEnd);
    }

    void readTexts()
    {
        texts.clear();
        textStarts.clear();
        textStarts.reserve(keys.size() + 1);
        for (const SearchRowKey &key : keys) {
            textStarts.push_back(texts.size());
            appendSearchText(&texts, key);
        }
        textStarts.push_back(texts.size());
        textsRead = true;
    }

    // Whether the row's name or memo holds the search text (pseudo entries aside).
    bool textFound(int row)
    {
        if (foundStamp != searchStamp) {
            if (!textsRead || textStarts.size() != keys.size() + 1)
                readTexts();
            found.assign(keys.size(), false);
            QString needle;
            appendFolded(&needle, searchString);
            for (int at = texts.indexOf(needle, 0, Qt::CaseSensitive); at >= 0;) {
                const auto next = std::upper_bound(textStarts.cbegin(), textStarts.cend(), at);
                found[static_cast<size_t>(next - textStarts.cbegin() - 1)] = true;
                at = next == textStarts.cend() ? -1 : texts.indexOf(needle, *next, Qt::CaseSensitive);
            }
            foundStamp = searchStamp;
        }
        return found[static_cast<size_t>(row)];
    }

    // The same for one key, as the search of all rows' texts finds it: no
    // match runs past a text's end.
    bool textFoundIn(const SearchRowKey &key) const
    {
        QString needle;
        appendFolded(&needle, searchString);
        QString text;
        appendSearchText(&text, key);
        return text.contains(needle, Qt::CaseSensitive);
    }

    void unrank()
    {
        for (SearchRowKey &key : keys)
            key.rank = -1;
    }

    bool matches(int row, const SearchRowKey &entry)
    {
        // The store keeps a removed project or context until it is synchronised.
        if (entry.state & DeletedObjectState)
            return false;
        if (searchString.isEmpty() && nothingWithoutText)
            return false;
        if (entry.state == CompletedObjectState) {
            if (excludeCompletedTasks && entry.kind == Kind::Task)
                return false;
            if (excludeCompletedProjects && (entry.kind == Kind::Project || entry.kind == Kind::Folder))
                return false;
        }
        if (searchString.isEmpty())
            return true;
        if (searchString.contains(TextEnd))
            return false;
        if (entry.pseudo && displayedName(entry.name).contains(searchString, Qt::CaseInsensitive))
            return true;
        return textFound(row);
    }

    bool less(int leftRow, int rightRow)
    {
        SearchRowKey &left = key(leftRow);
        SearchRowKey &right = key(rightRow);
        if (left.rank >= 0 && right.rank >= 0)
            return left.rank < right.rank;
        if (left.kind != right.kind)
            return left.kind < right.kind;
        if ((left.kind == Kind::Project || left.kind == Kind::Task) && left.state != right.state)
            return left.state < right.state;
        if (!searchString.isEmpty()) {
            const bool leftBegins = begins(left);
            const bool rightBegins = begins(right);
            if (leftBegins != rightBegins)
                return leftBegins;
        }
        if (left.name != right.name)
            return left.name < right.name;
        // Rows otherwise equal stand in the list's order, as a first sort
        // leaves them, whichever way they came in since.
        return leftRow < rightRow;
    }

    QAbstractItemModel *source = nullptr;
    // The source when it is a list, whose records are read in place.
    QPointer<const ListModel> list;
    QList<QMetaObject::Connection> connections;
    // The context of those connections: the proxy lets go of every one of
    // the source's changes it hears itself when it takes the source.
    QObject keyWatch;
    std::vector<SearchRowKey> keys;
    // The rows' folded texts (see readTexts), where each row's begin, and
    // the rows they match for the search text of foundStamp.
    QString texts;
    std::vector<int> textStarts;
    bool textsRead = false;
    std::vector<bool> found;
    quint32 foundStamp = 0;
    // The rows the last change of data from changedFirst to changedLast
    // changed, until the proxy takes them.
    std::vector<int> changed;
    int changedFirst = 0;
    int changedLast = -1;
    bool changedTold = false;
    QString searchString;
    quint32 searchStamp = 1;
    bool excludeCompletedTasks = false;
    bool excludeCompletedProjects = false;
    bool nothingWithoutText = false;
    // The rows shown were filtered with other switches: a narrower text may find more.
    bool switchesChanged = false;
    const bool namesOnly;
    DatabaseHandler *const store;
};

SearchSortFilterModel::SearchSortFilterModel(QObject *parent, bool namesOnly, DatabaseHandler *store)
    : SortModel(parent), d(std::make_unique<SearchSortFilterModelPrivate>(namesOnly, store))
{
}

SearchSortFilterModel::~SearchSortFilterModel() = default;

QString SearchSortFilterModel::searchString() const
{
    return d->searchString;
}

void SearchSortFilterModel::setExcludeCompletedTasks(bool exclude)
{
    d->excludeCompletedTasks = exclude;
    d->switchesChanged = true;
    ++d->searchStamp;
}

void SearchSortFilterModel::setExcludeCompletedProjects(bool exclude)
{
    d->excludeCompletedProjects = exclude;
    d->switchesChanged = true;
    ++d->searchStamp;
}

void SearchSortFilterModel::setFindsNothingWithoutText(bool nothing)
{
    d->nothingWithoutText = nothing;
    d->switchesChanged = true;
    ++d->searchStamp;
}

void SearchSortFilterModel::setSourceModel(QAbstractItemModel *model)
{
    if (!model)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(d->connections))
        disconnect(connection);
    d->connections.clear();
    d->source = model;
    d->list = qobject_cast<const ListModel *>(model);
    d->switchesChanged = false;
    d->rebuild();
    // Connected before the proxy's own handlers, so the keys are in step
    // when it filters and sorts the rows a change brings.
    d->connections << connect(model, &QAbstractItemModel::rowsInserted, &d->keyWatch,
                              [this](const QModelIndex &parent, int first, int last) {
                                  if (!parent.isValid())
                                      d->insert(first, last);
                              })
                   << connect(model, &QAbstractItemModel::rowsRemoved, &d->keyWatch,
                              [this](const QModelIndex &parent, int first, int last) {
                                  if (!parent.isValid())
                                      d->remove(first, last);
                              })
                   << connect(model, &QAbstractItemModel::dataChanged, &d->keyWatch,
                              [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                     const QVector<int> &roles) {
                                  if (!topLeft.parent().isValid() && changesOrder(roles))
                                      d->refresh(topLeft.row(), bottomRight.row());
                              })
                   << connect(model, &QAbstractItemModel::rowsMoved, &d->keyWatch, [this] { d->rebuild(); })
                   << connect(model, &QAbstractItemModel::layoutChanged, &d->keyWatch, [this] { d->rebuild(); })
                   << connect(model, &QAbstractItemModel::modelReset, &d->keyWatch, [this] { d->rebuild(); })
                   << connect(model, &QObject::destroyed, &d->keyWatch, [this] {
                          d->source = nullptr;
                          d->keys.clear();
                          d->foundStamp = 0;
                          d->changedTold = false;
                      });
    SortModel::setSourceModel(model);
}

QVariant SearchSortFilterModel::data(const QModelIndex &index, int role) const
{
    if (role != ObjectKindRole)
        return SortModel::data(index, role);
    const QVariantMap record = recordAt(mapToSource(index));
    if (record.isEmpty())
        return QVariant();
    return shownKindOf(record, d->store);
}

QHash<int, QByteArray> SearchSortFilterModel::roleNames() const
{
    QHash<int, QByteArray> roles = SortModel::roleNames();
    roles.insert(ObjectKindRole, QByteArrayLiteral("objectKindRole"));
    return roles;
}

void SearchSortFilterModel::setSearchString(const QString &str)
{
    if (d->searchString == str)
        return;
    // A text that holds the previous one finds no row that one did not (where
    // no text found every row).
    const bool narrower = !d->switchesChanged && !(d->nothingWithoutText && d->searchString.isEmpty())
        && str.contains(d->searchString, Qt::CaseInsensitive);
    d->switchesChanged = false;
    d->searchString = str;
    ++d->searchStamp;
    // Names that begin with the text come first: the order worked out for the last text no longer holds.
    d->unrank();
    // The rows are in place before anyone hears of the new text.
    applySearchString(narrower);
    Q_EMIT searchStringChanged(str);
}

// The rows the new text drops and adds are announced as removed and inserted
// rows, so the views keep the rows that stay; a list whose order changed is
// sorted again in place. Too many separate changes, or long runs of them
// beside the rows that stay, rebuild the list instead.
void SearchSortFilterModel::applySearchString(bool narrower)
{
    if (!d->source)
        return;
    const int sourceRows = d->source->rowCount();
    const int shown = rowCount();
    std::vector<bool> wasShown(static_cast<size_t>(sourceRows), false);
    std::vector<int> kept;
    kept.reserve(static_cast<size_t>(shown));
    int changes = 0;
    bool inDroppedRun = false;
    for (int proxyRow = 0; proxyRow < shown; ++proxyRow) {
        const int row = mapToSource(index(proxyRow, 0)).row();
        wasShown[static_cast<size_t>(row)] = true;
        if (d->accepts(row)) {
            kept.push_back(row);
            inDroppedRun = false;
        } else {
            if (!inDroppedRun)
                ++changes;
            inDroppedRun = true;
        }
    }
    bool ordered = true;
    for (size_t i = 1; i < kept.size() && ordered; ++i)
        ordered = !d->less(kept[i], kept[i - 1]);

    std::vector<int> added;
    for (int row = 0; row < sourceRows; ++row) {
        if (wasShown[static_cast<size_t>(row)])
            continue;
        if (narrower)
            d->reject(row);
        else if (d->accepts(row))
            added.push_back(row);
    }
    if (ordered && !added.empty()) {
        // The added rows come in runs, one per gap between kept rows they fill.
        std::vector<int> gaps;
        gaps.reserve(added.size());
        for (int row : added) {
            const auto gap = std::upper_bound(kept.cbegin(), kept.cend(), row,
                                              [this](int value, int keptRow) { return d->less(value, keptRow); });
            gaps.push_back(static_cast<int>(gap - kept.cbegin()));
        }
        std::sort(gaps.begin(), gaps.end());
        changes += static_cast<int>(std::unique(gaps.begin(), gaps.end()) - gaps.begin());
    } else {
        changes += static_cast<int>(added.size());
    }

    // With no row staying the change is one removal and one insertion at
    // most: the views set the rows they made aside for the rows that come,
    // where building the list anew would make them all again.
    const size_t moved = static_cast<size_t>(shown) - kept.size() + added.size();
    if (!kept.empty() && (changes > MaxAnnouncedChanges || (moved > MaxAnnouncedRows && moved > kept.size()))) {
        invalidate();
        return;
    }
    invalidateFilter();
    if (!ordered)
        sortAsMoves();
}

void SearchSortFilterModel::sortAsMoves()
{
    const int rows = rowCount();
    std::vector<int> sourceRows(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        sourceRows[static_cast<size_t>(row)] = mapToSource(index(row, 0)).row();
    {
        // Told below, once the new places are known.
        const QSignalBlocker quiet(this);
        setDynamicSortFilter(true);
    }
    std::vector<int> sortedRows(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        sortedRows[static_cast<size_t>(row)] = mapToSource(index(row, 0)).row();
    announceOrder(sourceRows, sortedRows);
}

bool SearchSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid() || !d->source)
        return false;
    bool passes = false;
    if (knownVerdict(sourceRow, sourceParent, &passes))
        return passes;
    return d->accepts(sourceRow);
}

bool SearchSortFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return d->less(left.row(), right.row());
}

bool SearchSortFilterModel::takeChangedRows(int first, int last, std::vector<int> *changed)
{
    return d->takeChanged(first, last, changed);
}

void SearchSortFilterModel::rankRows(const std::vector<int> &ranked)
{
    d->unrank();
    for (size_t place = 0; place < ranked.size(); ++place)
        d->keys[static_cast<size_t>(ranked[place])].rank = static_cast<int>(place);
}

// Counted on the keys: the records are not read again.
void SearchSortFilterModel::checkHasActiveObjects()
{
    if (!d->source)
        return;
    const int rows = d->source->rowCount();
    int count = 0;
    for (int row = 0; row < rows; ++row) {
        if (d->key(row).state == DefaultObjectState)
            ++count;
    }
    setActiveObjectCount(count);
}
