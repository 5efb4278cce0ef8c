#pragma once

#include <QAbstractItemModel>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QStringList>

#include <memory>

// The rows a delegate model makes for a list model's records, one for every
// row (an Instantiator's), each noting the record it was made for.
class DelegateRows
{
public:
    explicit DelegateRows(QAbstractItemModel *model)
    {
        m_engine.rootContext()->setContextProperty(QStringLiteral("listModel"), model);
        QQmlComponent component(&m_engine);
        component.setData("import QtQml 2.15\n"
                          "import QtQml.Models 2.15\n"
                          "Instantiator {\n"
                          "    model: listModel\n"
                          "    delegate: QtObject {\n"
                          "        readonly property string shown: model.listItemRole.ID\n"
                          "        property string madeFor\n"
                          "        Component.onCompleted: madeFor = shown\n"
                          "    }\n"
                          "    function rows() {\n"
                          "        var rows = []\n"
                          "        for (var i = 0; i < count; ++i) {\n"
                          "            var row = objectAt(i)\n"
                          "            rows.push(row.madeFor === row.shown ? row.shown\n"
                          "                                                : row.madeFor + ' showing ' + row.shown)\n"
                          "        }\n"
                          "        return rows\n"
                          "    }\n"
                          "}\n",
                          QUrl());
        m_rows.reset(component.create());
        m_error = component.errorString();
    }

    bool isValid() const { return m_rows != nullptr; }
    QString errorString() const { return m_error; }

    // The record IDs the rows show, top to bottom; a row that shows another
    // record than the one it was made for reads "made showing shown".
    QStringList ids()
    {
        return QQmlExpression(m_engine.rootContext(), m_rows.get(), QStringLiteral("rows()")).evaluate().toStringList();
    }

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_rows;
    QString m_error;
};
