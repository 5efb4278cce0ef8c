import QtQuick 2.15

Image {
    property real iconSize: 0

    width: iconSize
    height: iconSize
    fillMode: Image.PreserveAspectFit
}
