import QtQuick 2.15
import "../Components"

// A record field of the edit forms: the chosen project, folder or context,
// picked from the tree.
StyledComboBox {
    width: parent ? parent.width : 0
    height: appStyle.fragments.textAreaFragment.height
    fontSize: appStyle.fragments.textAreaFragment.fontSize
    fontColor: appStyle.fragments.textAreaFragment.fontColor
    color: appStyle.forms.fieldBgColor
}
