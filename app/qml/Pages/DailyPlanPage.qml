import QtQuick 2.15
import "../Components"

// Placeholder until the section's page is built.
PlaceholderPage {
    property date selectedDate: Helper.now()

    function updateSelectedDate() {
        selectedDate = Helper.now()
    }

    sectionHeader: qsTr("Daily Plan")
}
