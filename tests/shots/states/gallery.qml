import QtQuick 2.15
import QtQuick.Controls 1.4
import "qrc:/Components"

// Every styled control in its usual states, for a person to look over.
Rectangle {
    id: gallery

    readonly property bool russian: Shot.language === "ru"

    function t(english, russianText) {
        return russian ? russianText : english
    }

    width: 1100
    height: 820
    color: GuiManager.isAppInDarkMode ? appStyle.colors.dmMainDarkColor : appStyle.mainWindow.bgColor

    Row {
        x: 20
        y: 20
        spacing: 30

        Column {
            width: 330
            spacing: 14

            StyledLabel {
                text: gallery.t("Labels and buttons", "Надписи и кнопки")
                font.pixelSize: 18
                color: appStyle.components.editItemHeader.fontColor
            }
            StyledLabel {
                width: parent.width
                wrapMode: Text.WordWrap
                color: appStyle.components.settingsInputField.fontColor
                text: gallery.t("A label with <a href=\"https://example.org\">a link</a> in the accent colour.",
                                "Надпись со <a href=\"https://example.org\">ссылкой</a> в цвете акцента.")
            }
            Row {
                spacing: 16

                TextButton {
                    text: gallery.t("Text button", "Кнопка-текст")
                    fontSize: 14
                    fontColor: appStyle.controls.accentText
                }
                TextButton {
                    text: gallery.t("With icon", "Со значком")
                    iconSource: "image://coloredicon/toolbar/add_blue.svg"
                    iconSize: 16
                    fontSize: 14
                    fontColor: appStyle.controls.accentText
                }
            }
            SettingsButton {
                text: gallery.t("Log in", "Войти")
            }
            SettingsButton {
                text: gallery.t("Disabled", "Недоступно")
                enabled: false
            }
            Row {
                spacing: 6

                CheckableButton {
                    width: appStyle.popups.newTaskPopup.optionButtonWidth
                    height: appStyle.popups.newTaskPopup.optionButtonHeight
                    iconSize: appStyle.popups.newTaskPopup.optionButtonIconSize
                    iconSource: "image://coloredicon/task/clock_gray.svg&white"
                    text: gallery.t("Today", "Сегодня")
                    checked: true
                }
                CheckableButton {
                    width: appStyle.popups.newTaskPopup.optionButtonWidth
                    height: appStyle.popups.newTaskPopup.optionButtonHeight
                    iconSize: appStyle.popups.newTaskPopup.optionButtonIconSize
                    iconSource: "image://coloredicon/task/repeat_gray.svg"
                    text: gallery.t("Repeat", "Повтор")
                    fontColor: appStyle.popups.newTaskPopup.buttonTextColor
                }
                IconButton {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 24
                    inactiveIcon: "image://coloredicon/toolbar/sync_blue.svg"
                }
                Repeater {
                    model: ["sidebar/zelvo_box_blue.svg", "sidebar/project_blue.svg", "sidebar/context_blue.svg",
                        "sidebar/daily_plan_blue.svg"]

                    ColoredIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconSize: 24
                        iconSource: "image://coloredicon/" + modelData
                    }
                }
            }

            StyledLabel {
                text: gallery.t("Check boxes and options", "Флажки и варианты")
                font.pixelSize: 18
                color: appStyle.components.editItemHeader.fontColor
            }
            StyledCheckBox {
                text: gallery.t("Task check box", "Флажок задачи")
                checked: true
            }
            StyledCheckBox {
                text: gallery.t("Settings check box", "Флажок настроек")
                customStyle: appStyle.components.settingsCheckBox
                checked: true
            }
            StyledCheckBox {
                text: gallery.t("Not checked", "Не отмечен")
                customStyle: appStyle.components.settingsCheckBox
            }
            CheckableItem {
                width: parent.width
                sideMargin: 6
                text: gallery.t("15 minutes before", "За 15 минут")
                checked: true
            }
            ExclusiveGroup { id: options }
            StyledRadioButton {
                text: gallery.t("Light", "Светлая")
                exclusiveGroup: options
                checked: true
            }
            StyledRadioButton {
                text: gallery.t("Dark", "Тёмная")
                exclusiveGroup: options
            }
        }

        Column {
            width: 340
            spacing: 14

            StyledLabel {
                text: gallery.t("Fields", "Поля")
                font.pixelSize: 18
                color: appStyle.components.editItemHeader.fontColor
            }
            Rectangle {
                width: parent.width
                height: 36
                color: appStyle.components.editItem.bgColor

                StyledTextField {
                    anchors.fill: parent
                    placeholderText: gallery.t("Plain field", "Простое поле")
                }
            }
            SettingsTextField {
                placeholderText: gallery.t("E-mail", "Эл. почта")
            }
            SettingsInputField {
                text: gallery.t("Login", "Логин")
                valueText: "someone@example.org"
                textFieldWidth: 220
            }
            PasscodeTextField {
                text: "1234"
                echoMode: TextInput.Password
            }
            PasscodeTextField {
                text: "12"
                echoMode: TextInput.Password
                errorMode: true
            }
            Rectangle {
                width: parent.width
                height: emptyArea.height
                color: appStyle.components.editItem.bgColor

                StyledTextArea {
                    id: emptyArea

                    width: parent.width
                    placeholderText: gallery.t("Add a memo", "Добавить заметку")
                    iconSource: "image://coloredicon/listitem/memo_gray.svg"
                }
            }
            Rectangle {
                width: parent.width
                height: filledArea.height
                color: appStyle.components.editItem.bgColor

                StyledTextArea {
                    id: filledArea

                    width: parent.width
                    text: gallery.t("Sow tomatoes in March.\nMove them outside in May, after the last frost.",
                                    "Посеять томаты в марте.\nВысадить в мае, после последних заморозков.")
                }
            }
            Repeater {
                model: [
                    { type: "PROJECT", id: Fixture.projectId, icon: "project/project_list_gray_filled.svg" },
                    { type: "FOLDER", id: "", icon: "folder/folder_gray.svg" },
                    { type: "CONTEXT", id: "", icon: "context/context_gray.svg" },
                    { type: "PROJECT", id: PredefinedDataHelper.zelvoBoxId, icon: "treeview/zelvo_box_gray.svg" }
                ]

                Rectangle {
                    width: 340
                    height: 36
                    color: appStyle.components.editItem.bgColor

                    StyledComboBox {
                        anchors.fill: parent
                        objectType: modelData.type
                        objectId: modelData.id
                        iconSource: "image://coloredicon/" + modelData.icon
                        fontSize: appStyle.popups.newTaskPopup.comboBoxFontSize
                        fontColor: appStyle.popups.newTaskPopup.comboBoxFontColor
                    }
                }
            }
        }

        Column {
            width: 330
            spacing: 14

            StyledLabel {
                text: gallery.t("Lists", "Списки")
                font.pixelSize: 18
                color: appStyle.components.editItemHeader.fontColor
            }
            Rectangle {
                width: parent.width
                height: 230
                color: appStyle.components.treeView.bgColor

                StyledListView {
                    anchors.fill: parent
                    model: ListModel {
                        ListElement { name: "Buy seeds"; section: "Today" }
                        ListElement { name: "Water the beds"; section: "Today" }
                        ListElement { name: "Order compost"; section: "Tomorrow" }
                    }
                    section.property: "section"
                    sectionDelegate: Rectangle {
                        width: 330
                        height: appStyle.delegates.sectionHeaderDelegate.height
                        color: appStyle.delegates.sectionHeaderDelegate.bgColor

                        Text {
                            x: appStyle.delegates.sectionHeaderDelegate.margins
                            anchors.verticalCenter: parent.verticalCenter
                            text: section
                            color: appStyle.delegates.sectionHeaderDelegate.fontColor
                            font.pixelSize: appStyle.delegates.sectionHeaderDelegate.fontSize
                        }
                    }
                    delegate: Item {
                        width: 330
                        height: 40

                        StyledCheckBox {
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: name
                        }
                        Splitter {}
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 200
                color: appStyle.components.treeView.bgColor

                StyledListView {
                    anchors.fill: parent
                    model: 0
                    noActiveObjectsItemVisible: true
                    noActiveObjectsText: gallery.t("No tasks for today", "На сегодня задач нет")
                }
            }
        }
    }

    Item {
        x: 20
        y: 690
        width: gallery.width - 40
        height: 110

        StyledTabView {
            Tab {
                title: gallery.t("General", "Общие")

                Rectangle { color: appStyle.pages.settingsPage.itemBgColor }
            }
            Tab { title: gallery.t("Account", "Аккаунт") }
            Tab { title: gallery.t("Calendar", "Календарь") }
        }
    }
}
