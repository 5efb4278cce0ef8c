import QtQuick 2.15
import com.brenik.managers 1.0

// Stands in for the window's popup helper where a test drives a page, a row or
// a control without the window. It records the questions, messages and popups
// asked for, answers a question only when the test does (or answerYes is set),
// and makes a popup only from the component the test gives for its document;
// any other request gets null, as a popup that cannot be made. A popup an
// item keeps for itself is the real helper's, made over host. The popups'
// own tests and the real window use the real PopupHelper.
PopupManager {
    id: helper

    // Document name ("TreeViewPopup", "DateTimeEditPopup", "ReminderPopup",
    // "ToolTipPopup", ...) to the component its popup is made from.
    property var components: ({})

    // What the screens read of the window's helper; a test sets them.
    property int visiblePopupCount: 0
    property var activeContextMenu: undefined

    // Every question is answered yes at once while set.
    property bool answerYes: false
    // Oldest first: { title, message, yes, checkBoxText, checkBoxSettingsParam, cancelActive }.
    property var questions: []
    readonly property var question: questions.length > 0 ? questions[questions.length - 1] : null
    // Oldest first: [title, message].
    property var messages: []
    property int limitMessages: 0
    // Oldest first: { name, popup } and what the request gave.
    property var requests: []

    // The popup made last of each kind the rows and trees ask for.
    property var datePopup: null
    property var picker: null
    property var reminderPopup: null
    property var toolTip: null

    // Forgets what was asked; the popups made stay with their host.
    function reset() {
        questions = []
        messages = []
        limitMessages = 0
        requests = []
        datePopup = null
        picker = null
        reminderPopup = null
        toolTip = null
        visiblePopupCount = 0
        activeContextMenu = undefined
        answerYes = false
    }

    function requested(name) {
        return requests.filter(function(request) { return request.name === name })
    }

    function make(name, properties, details) {
        var component = components[name]
        var popup = component ? component.createObject(host, properties || {}) : null
        var request = { name: name, popup: popup }
        for (var key in details)
            request[key] = details[key]
        requests = requests.concat([request])
        return popup
    }

    function documentComponent(name) {
        return components[name] ? components[name] : Qt.createComponent("qrc:/Popups/" + name + ".qml")
    }

    function showQuestionDialog(title, message, yesCallback, checkBoxText, checkBoxSettingsParam, cancelActive) {
        questions = questions.concat([{ title: title, message: message, yes: yesCallback,
                                        checkBoxText: checkBoxText, checkBoxSettingsParam: checkBoxSettingsParam,
                                        cancelActive: cancelActive }])
        if (answerYes && yesCallback)
            yesCallback()
    }

    function showMessageDialog(title, message) {
        messages = messages.concat([[title, message]])
    }

    function showNotificationLimitMessage() {
        ++limitMessages
    }

    function showTaskPopup() {
        return make("NewTaskPopup")
    }

    function showZelvoBoxTaskPopup() {
        return make("NewTaskPopup", {}, { projectId: PredefinedDataHelper.zelvoBoxId })
    }

    function showProjectPopup() {
        return make("NewProjectPopup")
    }

    function showFolderPopup() {
        return make("NewFolderPopup")
    }

    function showDateTimeEditPopup() {
        datePopup = make("DateTimeEditPopup")
        return datePopup
    }

    function showReminderPopup() {
        reminderPopup = make("ReminderPopup")
        return reminderPopup
    }

    function showTreeViewPopup(treeModelType, popupHeight) {
        picker = make("TreeViewPopup", {}, { treeModelType: treeModelType, popupHeight: popupHeight })
        return picker
    }

    function showToolTip(text) {
        toolTip = make("ToolTipPopup", { text: text }, { text: text })
        return toolTip
    }
}
