import QtQuick 2.15
import QtQuick.Controls 1.4
import "../Components"

// The interface language: stored, then every text is translated again.
Item {
    id: page

    readonly property alias englishButton: englishButton
    readonly property alias russianButton: russianButton

    function chooseLanguage(language) {
        if (Settings.applicationLanguage === language)
            return
        Settings.applicationLanguage = language
        // The retranslation re-evaluates the settings page's bindings; the
        // loader's flag keeps this tab chosen through it, and only through it.
        var loader = parent && parent.willChangeAppLanguage !== undefined ? parent : null
        if (loader)
            loader.willChangeAppLanguage = true
        GuiManager.reloadTranslations()
        if (loader)
            loader.willChangeAppLanguage = false
    }

    Column {
        x: 40
        y: 40
        width: parent.width - 80
        spacing: 24

        Text {
            width: parent.width
            text: qsTr("App language")
            wrapMode: Text.WordWrap
            font.pixelSize: 18
            font.bold: true
            color: appStyle.controls.accentText
        }

        ExclusiveGroup {
            id: languageGroup
        }

        StyledRadioButton {
            id: englishButton

            objectName: "englishButton"
            text: "English"
            exclusiveGroup: languageGroup
            checked: Settings.applicationLanguage === "en"
            onClicked: page.chooseLanguage("en")
        }

        StyledRadioButton {
            id: russianButton

            objectName: "russianButton"
            text: "Русский"
            exclusiveGroup: languageGroup
            checked: Settings.applicationLanguage !== "en"
            onClicked: page.chooseLanguage("ru")
        }
    }
}
