import QtQuick 2.15
import "../Components"

// The application's name, version and its two web pages.
AnimatedPopup {
    id: about

    readonly property bool russian: Qt.locale().name === "ru_RU"
    readonly property string siteAddress: Settings.websiteAddress.replace(/\/+$/, "")
    readonly property string mobileAppUrl: siteAddress + "/" + (russian ? "rus" : "en")
                                           + "/?utm_source=app&utm_medium=linux&utm_campaign=site_zr_from_linux_app_menu"
    readonly property string privacyUrl: siteAddress + (russian ? "/rus/privacy_statement" : "/en/privacy_statement")
    readonly property alias closeArea: closeArea
    readonly property alias mobileText: mobileText
    readonly property alias privacyText: privacyText

    popupWidth: 340
    popupHeight: 400

    ColoredIcon {
        id: closeIcon

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 32
        width: 14
        height: 14
        iconSource: "image://coloredicon/search/close_blue.svg"

        MouseArea {
            id: closeArea

            anchors.fill: parent
            anchors.margins: -10
            onClicked: about.hideWithAnimation()
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 50
        width: parent.width - 40
        spacing: 20

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            source: "qrc:/icons/appicon/square_icon.png"
            sourceSize: Qt.size(120, 120)
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Zelvora\nfor %1").arg("Linux")
            font.bold: true
            font.pixelSize: 18
            color: appStyle.accent
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Version %1").arg(APP_VERSION)
            font.pixelSize: 14
            color: appStyle.shell.aboutPopup.textColor
        }

        Text {
            id: mobileText

            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: qsTr("Don't forget to download<br>our mobile app<br>from ")
                  + "<b><a href='" + about.mobileAppUrl + "'>" + about.siteAddress.replace(/^https?:\/\//, "")
                  + "</a></b>"
            font.pixelSize: 14
            color: appStyle.shell.aboutPopup.textColor
            linkColor: appStyle.accent
            onLinkActivated: UrlHelper.openInBrowser(link)
        }

        Text {
            id: privacyText

            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            text: "<b><a href='" + about.privacyUrl + "'>" + qsTr("Privacy policy") + "</a></b>"
            font.pixelSize: 14
            linkColor: appStyle.accent
            onLinkActivated: UrlHelper.openInBrowser(link)
        }
    }
}
