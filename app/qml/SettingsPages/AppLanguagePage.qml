import QtQuick 2.15
import QtQuick.Controls 1.4
import "../Components"
import com.brenik.managers 1.0

// The interface language: stored, then every text is translated again.
Item {
    id: page

    readonly property alias englishButton: englishButton
    readonly property alias russianButton: russianButton

    GeneralChoices {
        id: choices

        gui: GuiManager
        // The settings page's loader keeps the language tab chosen while
        // the retranslation rebuilds the bindings of its tab list.
        onRetranslatingChanged: {
            if (page.parent && page.parent.willChangeAppLanguage !== undefined)
                page.parent.willChangeAppLanguage = retranslating
        }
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
            onClicked: choices.chooseLanguage("en")
        }

        StyledRadioButton {
            id: russianButton

            objectName: "russianButton"
            text: "Русский"
            exclusiveGroup: languageGroup
            checked: Settings.applicationLanguage !== "en"
            onClicked: choices.chooseLanguage("ru")
        }
    }
}
