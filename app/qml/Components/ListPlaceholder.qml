import QtQuick 2.15

// The empty state of a list: a picture, what the list is for, a button that
// slides in the matching method article, and a hint how to add the first row.
Item {
    id: placeholder

    property string articleId: ""
    property string imageName: ""
    property string baseImageName: ""
    property int contentVerticalOffset: 0
    property string mainText: ""
    property string extraText: ""
    property alias mainContentVisible: mainContent.visible
    property alias webViewWidth: articlePanel.width
    property alias webViewHeight: articlePanel.height
    readonly property alias webView: articleView
    // The web view the article view makes; the tests put a stand-in here.
    property alias webViewComponent: articleView.viewComponent
    readonly property string fakeUrl: articleView.restingUrl
    property alias pagesCount: articleView.pagesCount
    property alias historyActionActivated: articleView.historyActionActivated
    // Set to slide the article in, cleared to slide it out.
    property bool articleShown: false
    readonly property string articleUrl: METHOD_RESOURCES_URL + "_%1/%3/basics/%2.html"
                                         .arg(Settings.applicationLanguage).arg(articleId)
                                         .arg(appStyle.darkMode ? "dark" : "light")
    readonly property string imageSource: baseImageName === ""
                                          ? "" : (appStyle.darkMode ? "qrc:/icons/method/basics/"
                                                                    : "qrc:/icons/placeholders/") + baseImageName + ".svg"

    signal webViewIsAboutToShow()
    signal webViewIsAboutToHide()

    // Back from the first article closes it.
    function webViewGoBack() {
        if (!articleView.navigator.stepBack())
            articleShown = false
    }

    function webViewGoForward() {
        articleView.navigator.stepForward()
    }

    anchors.fill: parent

    // Shown, the article of articleId opens afresh.
    onArticleShownChanged: {
        if (articleShown) {
            webViewIsAboutToShow()
            articleView.navigator.open(articleUrl)
        } else {
            webViewIsAboutToHide()
        }
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: placeholder.contentVerticalOffset
        spacing: 120

        Column {
            id: mainContent

            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 50

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: appStyle.components.listPlaceholder.imageWidth
                height: appStyle.components.listPlaceholder.imageHeight

                Image {
                    objectName: "placeholderImage"
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    // The frame's size, known before the anchors fill it: a
                    // size that changes once the image is complete loads it again.
                    sourceSize: Qt.size(parent.width, parent.height)
                    source: placeholder.imageSource
                }

                ColoredIcon {
                    objectName: "placeholderOverlay"
                    anchors.fill: parent
                    sourceSize: Qt.size(parent.width, parent.height)
                    visible: !appStyle.darkMode && placeholder.imageName !== ""
                    iconSource: visible ? "image://coloredicon/placeholders/" + placeholder.imageName + ".svg" : ""
                }
            }

            Text {
                objectName: "placeholderMainText"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 390
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: placeholder.mainText
                color: appStyle.controls.dimmedText
                font.bold: true
                font.pixelSize: 18
            }

            TextButton {
                objectName: "learnMoreButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: appStyle.components.listPlaceholder.buttonWidth
                height: appStyle.components.listPlaceholder.buttonHeight
                radius: appStyle.components.listPlaceholder.buttonRadius
                color: appStyle.components.listPlaceholder.buttonBgColor
                centerText: true
                text: qsTr("Learn more")
                fontBold: true
                fontSize: 15
                fontColor: appStyle.components.listPlaceholder.buttonFontColor
                onClicked: placeholder.articleShown = true
            }
        }

        Text {
            objectName: "placeholderExtraText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: placeholder.extraText
            color: appStyle.controls.dimmedText
            font.weight: Font.DemiBold
            font.pixelSize: 14
        }
    }

    Rectangle {
        id: articlePanel

        objectName: "articlePanel"
        // Over the placeholder it slides in on.
        z: 1
        width: placeholder.width
        height: placeholder.height
        anchors.left: placeholder.right
        visible: false
        color: appStyle.controls.surface

        MouseArea {
            // The list below must not get the clicks meant for the article.
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        }

        ArticleView {
            id: articleView

            anchors.fill: parent
            anchors.topMargin: 30
        }

        IconButton {
            objectName: "articleCloseButton"
            anchors.top: parent.top
            anchors.topMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 16
            size: 14
            inactiveIcon: "image://coloredicon/search/close_blue.svg"
            onClicked: placeholder.articleShown = false
        }

        states: State {
            name: "visible"
            when: placeholder.articleShown

            PropertyChanges { target: articlePanel; visible: true }
            AnchorChanges { target: articlePanel; anchors.left: placeholder.left }
        }

        transitions: [
            Transition {
                to: "visible"

                AnchorAnimation { duration: 300 }
            },
            Transition {
                from: "visible"

                SequentialAnimation {
                    PropertyAction { target: articlePanel; property: "visible"; value: true }
                    AnchorAnimation { duration: 300 }
                    PropertyAction { target: articlePanel; property: "visible"; value: false }
                    ScriptAction { script: articleView.navigator.showRestingPage() }
                }
            }
        ]
    }
}
