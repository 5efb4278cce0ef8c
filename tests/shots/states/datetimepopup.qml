import QtQuick 2.15
import "frame"
import "qrc:/Components"

// A due-date row of an edit panel with its date and time popup open.
WindowFrame {
    id: frame

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    DateTimeEdit {
        id: row

        x: 200
        y: 90
        width: 360
        labelText: frame.t("Due date", "Срок")
        fontColor: appStyle.fragments.dateTimeFragment.dateTimeFontColor
        fontSize: appStyle.fragments.dateTimeFragment.dateTimeFontSize
    }

    Component.onCompleted: {
        var now = Helper.now()
        row.init(new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate() + 2, 17, 30)))
        findByName(row, "calendarButton").clicked()
    }
}
