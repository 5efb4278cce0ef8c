import QtQuick 2.15
import QtTest 1.15
import "qrc:/"

// The about box: its pages under the web site's address for the locale, and
// the close icon that slides it away.
ZrTestCase {
    id: testCase

    name: "AboutPopup"

    function init() {
        Settings.websiteAddress = "https://brenik.example/"
    }

    function test_pagesAndClose() {
        var about = popupHelper.showAboutPopup()
        verify(about)
        var base = "https://brenik.example/" + (Qt.locale().name === "ru_RU" ? "rus" : "en")
        compare(about.privacyUrl, base + "/privacy_statement")
        verify(about.mobileAppUrl.indexOf(base + "/?utm_source=app") === 0)
        verify(about.mobileText.text.indexOf(">brenik.example</a>") !== -1)

        var gone = false
        about.aboutToBeDestroyed.connect(function() { gone = true })
        about.hideWithAnimation()
        tryVerify(function() { return gone })
    }

    Item {
        id: mainWindow

        anchors.fill: parent
    }

    Item {
        id: contentItem

        anchors.fill: parent
    }

    FunctionHelper {
        id: functionHelper
    }

    PopupHelper {
        id: popupHelper
    }
}
