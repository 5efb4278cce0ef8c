/*
 * Qt Test cases for TreePickerController, the logic behind a picker that chooses a folder, project
 * or context from a tree or a search list. Most cases wire the picker to a fixed hash of records
 * through setLookup and set the built-in project IDs as the properties "zelvoBoxId" and
 * "oneStepActionsId"; from there the tests check the walk up a parent chain, which records may be
 * offered while an object is edited, stepping over rows not offered, and the text and icon of a
 * row. The models case instead runs on a real store fixture with project and context handlers, and
 * follows the life of the tree and search models the picker makes. SearchList and SourceOrderModel
 * give the picker a sort model over records the test owns, kept in their given order.
 */
#include "treepickercontroller.h"

#include "../domain/storefixture.h"
#include "contexthandler.h"
#include "contexttreesortmodel.h"
#include "foldertreesortmodel.h"
#include "listmodel.h"
#include "projecthandler.h"
#include "projecttreesortmodel.h"
#include "sortmodel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The _q literal turns a UTF-8 literal into a QString; size excludes the terminator, so "a"_q is
// one character long.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// The kind of a model the handlers made.
QString kindOf(const SortModel *model)
{
    // The known tree model types are tried one by one with dynamic_cast, so a subclass still
    // reports its base name.
    if (dynamic_cast<const FolderTreeSortModel *>(model))
        return QStringLiteral("FolderTreeSortModel");
    if (dynamic_cast<const ProjectTreeSortModel *>(model))
        return QStringLiteral("ProjectTreeSortModel");
    if (dynamic_cast<const ContextTreeSortModel *>(model))
        return QStringLiteral("ContextTreeSortModel");
    // Any other type falls back to its Qt class name, which is how the search model's kind is
    // compared.
    return QString::fromLatin1(model->metaObject()->className());
}

// The search list's model in the order of its records.
class SourceOrderModel : public SortModel
{
protected:
    // Comparing source rows keeps the sorted order equal to the order the records were given in.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override { return left.row() < right.row(); }
};

// Records owned by the test, as the search list shows them.
class SearchList
{
public:
    // Each ID becomes a heap record whose ID and NAME both equal the ID; the ListModel reads the
    // list through a lambda that captures this.
    explicit SearchList(const QStringList &ids)
    {
        for (const QString &id : ids)
            m_records.append(new QVariantMap{{QStringLiteral("ID"), id}, {QStringLiteral("NAME"), id}});
        m_list = new ListModel([this] { return m_records; });
        model.setSourceModel(m_list);
    }
    // The proxy lets go of its source before the ListModel is deleted, and the records go last,
    // after nothing can read them.
    ~SearchList()
    {
        model.setSourceModel(nullptr);
        delete m_list;
        qDeleteAll(m_records);
    }
    // Copying is deleted because the lambda captures this and the class owns raw pointers; a copy
    // would read a dead object and delete the same records twice.
    SearchList(const SearchList &) = delete;
    SearchList &operator=(const SearchList &) = delete;

    // Public so the tests can hand the picker its address.
    SourceOrderModel model;

private:
    QList<QVariantMap *> m_records;
    ListModel *m_list = nullptr;
};

class TestTreePickerController : public QObject
{
    Q_OBJECT

private:
    // home > kitchen > shelf, and a loop a <-> b.
    static QHash<QString, QVariantMap> records()
    {
        QHash<QString, QVariantMap> records;
        // Keys from more go in first, then ID, NAME (the upper-cased ID) and PARENT are set,
        // overwriting any of the same name.
        const auto add = [&records](const QString &id, const QString &parent, const QVariantMap &more = {}) {
            QVariantMap record = more;
            record.insert(QStringLiteral("ID"), id);
            record.insert(QStringLiteral("NAME"), id.toUpper());
            record.insert(QStringLiteral("PARENT"), parent);
            records.insert(id, record);
        };
        add("home"_q, QString(), {{"FOLDER"_q, true}});
        add("kitchen"_q, "home"_q, {{"FOLDER"_q, true}});
        add("shelf"_q, "kitchen"_q, {{"FOLDER"_q, false}});
        // a and b name each other as parent, so any walk up their chain must stop by itself.
        add("a"_q, "b"_q);
        add("b"_q, "a"_q);
        return records;
    }

    static void wire(TreePickerController &picker)
    {
        const QHash<QString, QVariantMap> fixed = records();
        // The lambda holds its own copy of the hash; an unknown ID returns an empty map.
        picker.setLookup([fixed](const QString &id) { return fixed.value(id); });
        // The built-in IDs "inbox" and "osa" are set through the QObject property system and have
        // no record in the hash.
        picker.setProperty("zelvoBoxId", "inbox"_q);
        picker.setProperty("oneStepActionsId", "osa"_q);
    }

    // A record holding only an ID, as a picker row might give it.
    static QVariantMap record(const QString &id) { return {{"ID"_q, id}}; }

private Q_SLOTS:
    void ancestors_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("ancestors");

        // The ancestors come nearest first: shelf's parent kitchen, then kitchen's parent home.
        QTest::newRow("root last") << "shelf"_q << QStringList{"kitchen"_q, "home"_q};
        QTest::newRow("a root has none") << "home"_q << QStringList();
        // From a the walk reaches b, whose parent a was already seen, so the list stops at b.
        QTest::newRow("a loop ends the walk") << "a"_q << QStringList{"b"_q};
        // The inbox has no record in the lookup, so it has no ancestors.
        QTest::newRow("the inbox has none") << "inbox"_q << QStringList();
        QTest::newRow("an unknown ID has none") << "gone"_q << QStringList();
    }

    void ancestors()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, ancestors);

        TreePickerController picker;
        wire(picker);
        QCOMPARE(picker.ancestorIds(id), ancestors);
    }

    // The object being edited and everything below it are never offered.
    void offered_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("offered");

        // With no edited object, every record is offered.
        QTest::newRow("nothing edited") << QString() << "shelf"_q << true;
        QTest::newRow("the edited object") << "kitchen"_q
                                           << "kitchen"_q << false;
        QTest::newRow("below the edited object") << "home"_q
                                                 << "shelf"_q << false;
        QTest::newRow("above the edited object") << "kitchen"_q
                                                 << "home"_q << true;
        // An empty ID is the "No folder" row, offered even while an object is edited.
        QTest::newRow("no folder is always offered") << "kitchen"_q << QString() << true;
        // b's parent is a, so b counts as below the edited a and is not offered.
        QTest::newRow("inside a loop") << "a"_q
                                       << "b"_q << false;
    }

    void offered()
    {
        QFETCH(QString, edited);
        QFETCH(QString, id);
        QFETCH(bool, offered);

        TreePickerController picker;
        wire(picker);
        // The kind is set before the filter, as the other cases do.
        picker.setKind("FOLDER"_q);
        picker.setFilteredObjectId(edited);
        QCOMPARE(picker.isOffered(record(id)), offered);
    }

    // Up and down in the search list pass over what is not offered.
    void offeredRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");

        // home, kitchen (edited), shelf (below it), a, b
        QTest::newRow("from none down to the first") << -1 << 1 << 0;
        // From home at row 0, kitchen (row 1) is the edited object and shelf (row 2) is below it,
        // so the next offered row is a at 3.
        QTest::newRow("down over the edited one and what is below it") << 0 << 1 << 3;
        QTest::newRow("up over them") << 3 << -1 << 0;
        // No offered row lies above home, so the starting row is returned as it is.
        QTest::newRow("nothing offered above: stays") << 0 << -1 << 0;
        // Row 4 is the last row, so stepping down stays on it.
        QTest::newRow("nothing below the last: stays") << 4 << 1 << 4;
    }

    void offeredRow()
    {
        QFETCH(int, row);
        QFETCH(int, step);
        QFETCH(int, expected);

        TreePickerController picker;
        wire(picker);
        picker.setKind("FOLDER"_q);
        picker.setFilteredObjectId("kitchen"_q);
        // Row order here is exactly the order of this list, thanks to SourceOrderModel.
        SearchList list({"home"_q, "kitchen"_q, "shelf"_q, "a"_q, "b"_q});

        // row is where the cursor is now and step is +1 or -1; the result is the row to move to.
        QCOMPARE(picker.offeredRow(&list.model, row, step), expected);
    }

    // A search that leaves one record offered makes it the current row.
    void singleOfferedRow_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("expected");

        QTest::newRow("one match") << QStringList{"a"_q} << 0;
        // kitchen (row 0) is edited and shelf (row 1) lies below it, so home at row 2 is the only
        // offered row.
        QTest::newRow("one offered beside the edited one and what is below it")
            << QStringList{"kitchen"_q, "shelf"_q, "home"_q} << 2;
        // More than one offered row leaves no current row, shown as -1.
        QTest::newRow("two offered") << QStringList{"home"_q, "a"_q} << -1;
        // A list holding only the edited object offers nothing, which also gives -1.
        QTest::newRow("only the edited one") << QStringList{"kitchen"_q} << -1;
        QTest::newRow("none") << QStringList() << -1;
    }

    void singleOfferedRow()
    {
        QFETCH(QStringList, ids);
        QFETCH(int, expected);

        TreePickerController picker;
        wire(picker);
        picker.setKind("FOLDER"_q);
        picker.setFilteredObjectId("kitchen"_q);
        SearchList list(ids);

        // The search list model is the sort model the picker steps through.
        QCOMPARE(picker.singleOfferedRow(&list.model), expected);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<bool>("inTree");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");

        // The icons are image provider URLs; this project icon is also the fallback for records
        // that are not special.
        const QString project = "image://coloredicon/project/project_list_gray_filled.svg"_q;
        const QString folder = "image://coloredicon/folder/folder_gray.svg"_q;
        // An empty ID reads as "No folder" when the kind is FOLDER, with the folder icon.
        QTest::newRow("no folder") << "FOLDER"_q << QVariant(record(QString())) << false << "No folder"_q << folder;
        // Under the CONTEXT kind the same empty ID reads "No context" and takes its own icon.
        QTest::newRow("no context") << "CONTEXT"_q << QVariant(QVariantMap{{"ID"_q, QString()}, {"ENABLED"_q, false}})
                                    << false << "No context"_q
                                    << "image://coloredicon/context/context_no_gray.svg"_q;
        QTest::newRow("a context") << "CONTEXT"_q
                                   << QVariant(
                                          QVariantMap{{"ID"_q, "c1"_q}, {"NAME"_q, "@home"_q}, {"ENABLED"_q, true}})
                                   << true << "@home"_q
                                   << "image://coloredicon/context/context_gray.svg"_q;
        // The inbox is known by the ID wire set, so it gets its own name and icon without any NAME
        // key.
        QTest::newRow("the inbox") << "PROJECT"_q << QVariant(record("inbox"_q)) << true << "Zelvo Box"_q
                                   << "image://coloredicon/treeview/zelvo_box_gray.svg"_q;
        // One Step Actions gets its own name but the plain project icon.
        QTest::newRow("One Step Actions")
            << "PROJECT"_q << QVariant(record("osa"_q)) << true << "One Step Actions"_q << project;
        // inTree true: a record with FOLDER set shows the folder icon in the project tree.
        QTest::newRow("a folder in the project tree")
            << "PROJECT"_q << QVariant(QVariantMap{{"ID"_q, "f"_q}, {"NAME"_q, "Home"_q}, {"FOLDER"_q, true}}) << true
            << "Home"_q << folder;
        // The same record found by search (inTree false) takes the project icon while keeping its
        // name.
        QTest::newRow("a folder found by the search shows as a project")
            << "PROJECT"_q << QVariant(QVariantMap{{"ID"_q, "f"_q}, {"NAME"_q, "Home"_q}, {"FOLDER"_q, true}}) << false
            << "Home"_q << project;
        // A null record gives empty text and the project icon.
        QTest::newRow("no row yet") << "PROJECT"_q << QVariant() << true << QString() << project;
    }

    void rows()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        QFETCH(bool, inTree);
        QFETCH(QString, text);
        QFETCH(QString, icon);

        TreePickerController picker;
        wire(picker);
        picker.setKind(kind);
        // The text depends on the kind and the record only; inTree bears only on the icon.
        QCOMPARE(picker.rowText(record), text);
        QCOMPARE(picker.rowIcon(record, inTree), icon);
    }

    // One tree model per kind and filter, made by the handlers over the
    // store; the search list's model replaces it; a model released goes a
    // little later.
    void models_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("treeModel");
        QTest::addColumn<QString>("searchModel");

        QTest::newRow("a folder") << "FOLDER"_q
                                  << "FolderTreeSortModel"_q
                                  << "SearchSortFilterModel"_q;
        QTest::newRow("a project") << "PROJECT"_q
                                   << "ProjectTreeSortModel"_q
                                   << "SearchSortFilterModel"_q;
        QTest::newRow("a context") << "CONTEXT"_q
                                   << "ContextTreeSortModel"_q
                                   << "SearchSortFilterModel"_q;
    }

    void models()
    {
        QFETCH(QString, kind);
        QFETCH(QString, treeModel);
        QFETCH(QString, searchModel);

        std::unique_ptr<StoreFixture> fixture;
        // renew builds a fresh store into the fixture, so each row starts empty.
        StoreFixture::renew(fixture);
        const QString kitchen = StoreFixture::createFolder("Kitchen"_q);
        // Both handlers work over the same store and the global Settings, the way the picker's
        // models are made.
        ProjectHandler projects(nullptr, Settings::instance(), StoreFixture::store());
        ContextHandler contexts(nullptr, Settings::instance(), StoreFixture::store());
        TreePickerController picker(nullptr, StoreFixture::store());
        // The handlers are passed as QObject pointers through dynamic properties, the way a QML
        // side would set them.
        picker.setProperty("projectHandler", QVariant::fromValue(&projects));
        picker.setProperty("contextHandler", QVariant::fromValue(&contexts));
        picker.setKind(kind);
        picker.setFilteredObjectId(kitchen);

        // QPointer turns null when the model is deleted, which the later checks rely on.
        QPointer<SortModel> tree = picker.ensureTreeModel();
        QVERIFY(tree);
        QCOMPARE(kindOf(tree), treeModel);
        // A second call with the same kind and filter returns the same model instead of making
        // another.
        QCOMPARE(picker.ensureTreeModel(), tree.data());

        // Changing the filter makes the next call build a new model and release the old one, so
        // the picker still lists one.
        picker.setFilteredObjectId(QString());
        QPointer<SortModel> unfiltered = picker.ensureTreeModel();
        QVERIFY(unfiltered && unfiltered != tree);
        QCOMPARE(picker.createdModels().size(), 1);
        // QTRY_VERIFY spins the event loop until the released model is deleted.
        QTRY_VERIFY(!tree);

        // Opening the search model releases the tree model, so the picker still holds one model,
        // now the search one.
        QPointer<SortModel> search = picker.openSearchModel();
        QVERIFY(search);
        QCOMPARE(kindOf(search), searchModel);
        QVERIFY(!picker.treeModel());
        QCOMPARE(picker.createdModels().size(), 1);
        // releaseAll empties the list at once, while the models themselves are deleted through the
        // event loop.
        picker.releaseAll();
        QVERIFY(picker.createdModels().isEmpty());
        QTRY_VERIFY(!search);
        // The events spun while waiting for the search model also let the earlier tree model go,
        // so no further wait is needed.
        QVERIFY(!unfiltered);
    }

    // A double click picks twice, and Return may follow a click: the picker
    // closes after the first pick, which alone counts.
    void onlyTheFirstPickCounts()
    {
        // No lookup or properties are needed: choosing emits without reading any record.
        TreePickerController picker;
        QSignalSpy chosen(&picker, &TreePickerController::chosen);
        picker.choose("kitchen"_q);
        picker.choose("home"_q);
        QCOMPARE(chosen.count(), 1);
        // The signal's first argument is the chosen ID, so only "kitchen" got through.
        QCOMPARE(chosen.at(0).at(0).toString(), "kitchen"_q);
    }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTreePickerController)
#include "tst_treepickercontroller.moc"
