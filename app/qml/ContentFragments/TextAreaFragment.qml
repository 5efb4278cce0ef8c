import QtQuick 2.15
import "../Components"

// A text field of the edit forms. Return and Shift+Return both break the
// line: saving is the header's job. Escape closes the form unsaved, as the
// window's Esc does.
StyledTextArea {
    id: fragment

    width: parent ? parent.width : 0
    fontSize: appStyle.fragments.textAreaFragment.fontSize
    fontColor: appStyle.fragments.textAreaFragment.fontColor
    naturalHeight: appStyle.fragments.textAreaFragment.height
    color: appStyle.forms.fieldBgColor

    onReturnKeyPressed: addNewLine()
    onShiftReturnKeysPressed: addNewLine()
    onEscapeKeyPressed: keyRoute.passEscape()
}
