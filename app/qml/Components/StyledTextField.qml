import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

TextField {
    style: TextFieldStyle {
        textColor: appStyle.colors.darkBlue
        background: Item {}
    }
}
