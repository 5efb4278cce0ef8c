#include "treepickercontroller.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// A model the picker shows; it records when it is asked to go.
class FakeModel : public QObject
{
    Q_OBJECT

public:
    bool deletionRequested = false;

public Q_SLOTS:
    void requestDeletion() { deletionRequested = true; }
};

// The search list: its rows' records by index.
class FakeList : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FakeList(const QStringList &ids)
        : m_ids(ids)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_ids.size(); }
    QVariant data(const QModelIndex &, int) const override { return {}; }

public Q_SLOTS:
    QVariant getObjectByIndex(int index) const { return QVariantMap {{QStringLiteral("ID"), m_ids.value(index)}}; }

private:
    QStringList m_ids;
};

// The project and context handlers: records by ID and the models they make.
class FakeHandlers : public QObject
{
    Q_OBJECT

public:
    QMap<QString, QVariantMap> records;
    QStringList made;
    QList<FakeModel *> models;

public Q_SLOTS:
    QVariant getProjectById(const QString &id) const { return records.value(id); }
    QVariant getContextById(const QString &id) const { return records.value(id); }
    QVariant getProjectTreeModelWithZelvoBox() { return model(QStringLiteral("project tree")); }
    QVariant getFolderTreeModel(const QString &filter) { return model(QStringLiteral("folder tree ") + filter); }
    QVariant getContextTreeModel(const QString &filter) { return model(QStringLiteral("context tree ") + filter); }
    QVariant getAllProjectsSearchModel() { return model(QStringLiteral("project search")); }
    QVariant getAllFoldersSearchModel() { return model(QStringLiteral("folder search")); }
    QVariant getAllContextsSearchModel() { return model(QStringLiteral("context search")); }

private:
    QVariant model(const QString &name)
    {
        made.append(name);
        auto *model = new FakeModel;
        model->setParent(this);
        models.append(model);
        return QVariant::fromValue<QObject *>(model);
    }
};

// What the picker offers and how its rows read, and the models it keeps.
// The window's content as far as the picker hears it.
class FakeKeys : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void requestUp();
    void requestDown();
};

class TestTreePickerController : public QObject
{
    Q_OBJECT

private:
    // home > kitchen > shelf, and a loop a <-> b.
    static void fill(FakeHandlers &handlers)
    {
        const auto add = [&handlers](const QString &id, const QString &parent, const QVariantMap &more = {}) {
            QVariantMap record = more;
            record.insert(QStringLiteral("ID"), id);
            record.insert(QStringLiteral("NAME"), id.toUpper());
            record.insert(QStringLiteral("PARENT"), parent);
            handlers.records.insert(id, record);
        };
        add("home"_q, QString(), {{"FOLDER"_q, true}});
        add("kitchen"_q, "home"_q, {{"FOLDER"_q, true}});
        add("shelf"_q, "kitchen"_q, {{"FOLDER"_q, false}});
        add("a"_q, "b"_q);
        add("b"_q, "a"_q);
    }

    static void wire(TreePickerController &picker, FakeHandlers &handlers)
    {
        picker.setProperty("projectHandler", QVariant::fromValue<QObject *>(&handlers));
        picker.setProperty("contextHandler", QVariant::fromValue<QObject *>(&handlers));
        picker.setProperty("zelvoBoxId", "inbox"_q);
        picker.setProperty("oneStepActionsId", "osa"_q);
    }

    static QVariantMap record(const QString &id)
    {
        return {{"ID"_q, id}};
    }

private Q_SLOTS:
    void ancestors_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("ancestors");

        QTest::newRow("root last") << "shelf"_q << QStringList {"kitchen"_q, "home"_q};
        QTest::newRow("a root has none") << "home"_q << QStringList();
        QTest::newRow("a loop ends the walk") << "a"_q << QStringList {"b"_q};
        QTest::newRow("the inbox has none") << "inbox"_q << QStringList();
        QTest::newRow("an unknown ID has none") << "gone"_q << QStringList();
    }

    void ancestors()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, ancestors);

        FakeHandlers handlers;
        fill(handlers);
        TreePickerController picker;
        wire(picker, handlers);
        QCOMPARE(picker.ancestorIds(id), ancestors);
    }

    // The object being edited and everything below it are never offered.
    void offered_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("offered");

        QTest::newRow("nothing edited") << QString() << "shelf"_q << true;
        QTest::newRow("the edited object") << "kitchen"_q << "kitchen"_q << false;
        QTest::newRow("below the edited object") << "home"_q << "shelf"_q << false;
        QTest::newRow("above the edited object") << "kitchen"_q << "home"_q << true;
        QTest::newRow("no folder is always offered") << "kitchen"_q << QString() << true;
        QTest::newRow("inside a loop") << "a"_q << "b"_q << false;
    }

    void offered()
    {
        QFETCH(QString, edited);
        QFETCH(QString, id);
        QFETCH(bool, offered);

        FakeHandlers handlers;
        fill(handlers);
        TreePickerController picker;
        wire(picker, handlers);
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
        QTest::newRow("down over the edited one and what is below it") << 0 << 1 << 3;
        QTest::newRow("up over them") << 3 << -1 << 0;
        QTest::newRow("nothing offered above: stays") << 0 << -1 << 0;
        QTest::newRow("nothing below the last: stays") << 4 << 1 << 4;
    }

    void offeredRow()
    {
        QFETCH(int, row);
        QFETCH(int, step);
        QFETCH(int, expected);

        FakeHandlers handlers;
        fill(handlers);
        TreePickerController picker;
        wire(picker, handlers);
        picker.setKind("FOLDER"_q);
        picker.setFilteredObjectId("kitchen"_q);
        FakeList list({"home"_q, "kitchen"_q, "shelf"_q, "a"_q, "b"_q});

        QCOMPARE(picker.offeredRow(&list, row, step), expected);
    }

    // The window's up and down keys move the search list's current row while it is shown.
    void keysMoveTheSearchList()
    {
        FakeHandlers handlers;
        fill(handlers);
        TreePickerController picker;
        wire(picker, handlers);
        picker.setKind("FOLDER"_q);
        picker.setFilteredObjectId("kitchen"_q);
        FakeList list({"home"_q, "kitchen"_q, "shelf"_q, "a"_q, "b"_q});
        FakeKeys keys;
        QObject view;
        view.setProperty("model", QVariant::fromValue<QObject *>(&list));
        view.setProperty("currentIndex", -1);
        picker.setCommands(&keys);

        Q_EMIT keys.requestDown();
        QCOMPARE(view.property("currentIndex").toInt(), -1);

        picker.setProperty("searchList", QVariant::fromValue(&view));
        Q_EMIT keys.requestDown();
        QCOMPARE(view.property("currentIndex").toInt(), 0);
        Q_EMIT keys.requestDown();
        QCOMPARE(view.property("currentIndex").toInt(), 3);
        Q_EMIT keys.requestUp();
        QCOMPARE(view.property("currentIndex").toInt(), 0);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<bool>("inTree");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");

        const QString project = "image://coloredicon/project/project_list_gray_filled.svg"_q;
        const QString folder = "image://coloredicon/folder/folder_gray.svg"_q;
        QTest::newRow("no folder") << "FOLDER"_q << QVariant(record(QString())) << false << "No folder"_q << folder;
        QTest::newRow("no context") << "CONTEXT"_q
                                    << QVariant(QVariantMap {{"ID"_q, QString()}, {"ENABLED"_q, false}}) << false
                                    << "No context"_q << "image://coloredicon/context/context_no_gray.svg"_q;
        QTest::newRow("a context") << "CONTEXT"_q
                                   << QVariant(QVariantMap {{"ID"_q, "c1"_q}, {"NAME"_q, "@home"_q}, {"ENABLED"_q, true}})
                                   << true << "@home"_q << "image://coloredicon/context/context_gray.svg"_q;
        QTest::newRow("the inbox") << "PROJECT"_q << QVariant(record("inbox"_q)) << true << "Zelvo Box"_q
                                   << "image://coloredicon/treeview/zelvo_box_gray.svg"_q;
        QTest::newRow("One Step Actions") << "PROJECT"_q << QVariant(record("osa"_q)) << true << "One Step Actions"_q
                                          << project;
        QTest::newRow("a folder in the project tree")
            << "PROJECT"_q << QVariant(QVariantMap {{"ID"_q, "f"_q}, {"NAME"_q, "Home"_q}, {"FOLDER"_q, true}}) << true
            << "Home"_q << folder;
        QTest::newRow("a folder found by the search shows as a project")
            << "PROJECT"_q << QVariant(QVariantMap {{"ID"_q, "f"_q}, {"NAME"_q, "Home"_q}, {"FOLDER"_q, true}}) << false
            << "Home"_q << project;
        QTest::newRow("no row yet") << "PROJECT"_q << QVariant() << true << QString() << project;
    }

    void rows()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        QFETCH(bool, inTree);
        QFETCH(QString, text);
        QFETCH(QString, icon);

        FakeHandlers handlers;
        TreePickerController picker;
        wire(picker, handlers);
        picker.setKind(kind);
        QCOMPARE(picker.rowText(record), text);
        QCOMPARE(picker.rowIcon(record, inTree), icon);
    }

    // One tree model per kind and filter; the search list's model replaces
    // it; a model released is asked to go a little later.
    void models()
    {
        FakeHandlers handlers;
        TreePickerController picker;
        wire(picker, handlers);
        picker.setKind("FOLDER"_q);
        picker.setFilteredObjectId("kitchen"_q);

        QObject *tree = picker.ensureTreeModel();
        QVERIFY(tree);
        QCOMPARE(picker.ensureTreeModel(), tree);
        QCOMPARE(handlers.made, QStringList {"folder tree kitchen"_q});

        picker.setFilteredObjectId(QString());
        QObject *unfiltered = picker.ensureTreeModel();
        QVERIFY(unfiltered != tree);
        QCOMPARE(handlers.made.last(), "folder tree do_not_filter"_q);
        QTRY_VERIFY(handlers.models.at(0)->deletionRequested);

        picker.openSearchModel();
        QVERIFY(!picker.treeModel());
        QCOMPARE(handlers.made.last(), "folder search"_q);
        QCOMPARE(picker.createdModels().size(), 1);
        picker.releaseAll();
        QVERIFY(picker.createdModels().isEmpty());
        QTRY_VERIFY(handlers.models.at(2)->deletionRequested);
        QVERIFY(handlers.models.at(1)->deletionRequested);
    }

    // A double click picks twice, and Return may follow a click: the picker
    // closes after the first pick, which alone counts.
    void onlyTheFirstPickCounts()
    {
        TreePickerController picker;
        QSignalSpy chosen(&picker, &TreePickerController::chosen);
        picker.choose("kitchen"_q);
        picker.choose("home"_q);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), "kitchen"_q);
    }
};

QTEST_GUILESS_MAIN(TestTreePickerController)
#include "tst_treepickercontroller.moc"
