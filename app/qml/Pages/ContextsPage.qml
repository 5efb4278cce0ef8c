import QtQuick 2.15
import "../Components"

// Placeholder until the section's page is built.
PlaceholderPage {
    sectionHeader: qsTr("Contexts")
}
