import QtQml 2.15

// The items and submenus of a menu, made together when the menu first opens
// (ZrMenu's entries).
QtObject {
    default property list<QtObject> entries
}
