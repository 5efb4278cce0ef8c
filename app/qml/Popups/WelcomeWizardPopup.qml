import QtQuick 2.15
import QtQuick.Controls 2.15
import "../Components"

// The first launch's welcome over the whole window: a greeting, then a choice
// of phrases that only enables "Continue" (nothing is stored or sent). Going
// away in any way turns the welcome off for good.
Popup {
    id: wizard

    readonly property color mainColor: appStyle.shell.welcomeWizard.mainColor
    readonly property color pageColor: appStyle.shell.welcomeWizard.pageColor
    property int chosenCount: 0
    readonly property alias swipeView: swipeView
    readonly property alias firstButton: firstButton
    readonly property alias secondButton: secondButton
    readonly property alias phrases: phrases

    component WizardButton: Rectangle {
        id: button

        property alias text: label.text
        property color textColor: appStyle.shell.welcomeWizard.buttonTextColor
        signal clicked()

        width: 150
        height: 38
        radius: 20
        opacity: area.pressed ? 0.8 : 1

        Text {
            id: label

            anchors.centerIn: parent
            color: button.textColor
            font.bold: true
            font.pixelSize: 15
        }

        MouseArea {
            id: area

            anchors.fill: parent
            enabled: button.enabled
            onClicked: button.clicked()
        }
    }

    Component.onCompleted: GuiManager.setTitleBarColor(appStyle.shell.welcomeWizard.titleBarColor)
    onAboutToBeDestroyed: {
        GuiManager.setTitleBarColor(appStyle.shell.welcomeWizard.closedTitleBarColor)
        Settings.showWelcomeScreen = false
    }

    visible: true

    SwipeView {
        id: swipeView

        anchors.fill: parent
        clip: true

        Rectangle {
            id: greetingPage

            color: wizard.pageColor

            Rectangle {
                width: parent.width
                height: 280
                color: appStyle.shell.welcomeWizard.bannerColor
            }

            Column {
                id: greeting

                anchors.horizontalCenter: parent.horizontalCenter
                y: 50
                spacing: 0

                Image {
                    id: picture

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 540
                    // The picture gives way on a short window, so the texts and
                    // the button below it always stay in view.
                    height: Math.max(120, Math.min(310, greetingPage.height - greeting.y - 20
                                                        - 50 - greetingTitle.height - 30
                                                        - greetingText.height - 30 - firstButton.height))
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/icons/onboarding/ob_welcome" + (appStyle.darkMode ? "_dark" : "") + ".png"
                }

                Item { width: 1; height: 50 }

                Text {
                    id: greetingTitle

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 0.7 * picture.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Welcome to Zelvora")
                    font.bold: true
                    font.pixelSize: 30
                    color: wizard.mainColor
                }

                Item { width: 1; height: 30 }

                Text {
                    id: greetingText

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 0.8 * picture.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Zelvora is a personal organizer that will help you manage your goals and tasks effectively")
                    font.bold: true
                    font.pixelSize: 20
                    color: appStyle.shell.welcomeWizard.introTextColor
                }

                Item { width: 1; height: 30 }

                WizardButton {
                    id: firstButton

                    anchors.horizontalCenter: parent.horizontalCenter
                    color: wizard.mainColor
                    text: qsTr("Continue")
                    onClicked: swipeView.currentIndex = 1
                }
            }
        }

        Rectangle {
            color: wizard.pageColor

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 30
                spacing: 20

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 540
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Choose one or several phrases that \nsuit you the most")
                    font.bold: true
                    font.pixelSize: 24
                    color: wizard.mainColor
                }

                Repeater {
                    id: phrases

                    model: [
                        qsTr("I want to figure out how to organize my goals, tasks and ideas"),
                        qsTr("I want to manage my daily schedule more effectively"),
                        qsTr("I need a more systematic approach to planning my activities"),
                        qsTr("I need a convenient reminders system"),
                        qsTr("I have a lot of tasks and need to put them in order"),
                        qsTr("I want to get rid of the feeling that my life is total zelvo"),
                        qsTr("I need an organizer that is suitable for the GTD method")
                    ]

                    delegate: Rectangle {
                        id: phrase

                        property bool chosen: false
                        readonly property alias label: phraseLabel

                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Settings.applicationLanguage === "ru" ? 580 : 560
                        height: 48
                        radius: 24
                        color: chosen ? wizard.mainColor : appStyle.shell.welcomeWizard.phraseColor

                        Rectangle {
                            id: ring

                            x: 24
                            anchors.verticalCenter: parent.verticalCenter
                            width: 26
                            height: 26
                            radius: 13
                            color: "transparent"
                            border.width: 2
                            border.color: phrase.chosen ? appStyle.shell.welcomeWizard.chosenPhraseRingColor : appStyle.shell.welcomeWizard.phraseRingColor

                            Image {
                                anchors.centerIn: parent
                                width: 16
                                height: 16
                                visible: phrase.chosen
                                source: "qrc:/icons/checkbox/mark_white.svg"
                                sourceSize: Qt.size(32, 32)
                            }
                        }

                        Text {
                            id: phraseLabel

                            anchors.left: ring.right
                            anchors.leftMargin: 16
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            // A long phrase takes a second line rather than losing its end.
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: modelData
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: phrase.chosen ? appStyle.shell.welcomeWizard.chosenPhraseTextColor : appStyle.shell.welcomeWizard.phraseTextColor
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                phrase.chosen = !phrase.chosen
                                wizard.chosenCount += phrase.chosen ? 1 : -1
                            }
                        }
                    }
                }

                WizardButton {
                    id: secondButton

                    anchors.horizontalCenter: parent.horizontalCenter
                    enabled: wizard.chosenCount > 0
                    color: enabled ? wizard.mainColor : appStyle.shell.welcomeWizard.disabledButtonColor
                    textColor: enabled ? appStyle.shell.welcomeWizard.buttonTextColor : appStyle.shell.welcomeWizard.disabledButtonTextColor
                    text: qsTr("Continue")
                    onClicked: wizard.destroyPopup()
                }
            }
        }
    }
}
