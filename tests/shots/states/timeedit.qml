import QtQuick 2.15
import "qrc:/Components"

// The time editor in its 12-hour form (hours focused) and its 24-hour form
// (minutes focused).
Rectangle {
    width: 260
    height: 130
    color: appStyle.darkMode ? appStyle.colors.dmMainLightColor : "#F9F9F9"

    Column {
        anchors.centerIn: parent
        spacing: 16

        TimeEdit {
            id: twelve

            width: contentWidth + 16
            height: 42
            twelveHourForm: true
            Component.onCompleted: {
                init(15, 5)
                hoursField.forceActiveFocus()
            }
        }

        TimeEdit {
            width: contentWidth + 16
            height: 42
            twelveHourForm: false
            Component.onCompleted: init(9, 30)
        }
    }
}
