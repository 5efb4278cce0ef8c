import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import com.brenik.managers 1.0

ZrTestCase {
    id: testCase

    function test_publishedObjects() {
        var objects = [GuiManager, AnalyticsManager, DatabaseHandler, ContextHandler, TaskHandler, ProjectHandler,
                       NotificationManager, CalendarManager, PasscodeManager, Settings, PredefinedDataHelper, Helper,
                       UrlHelper, RepeatedTaskHelper, KeyboardHelper, Clipboard, Logger, SearchHelper]
        for (var i = 0; i < objects.length; ++i)
            verify(objects[i], "published object " + i)
        compare(APP_VERSION, "1.4.2")
        compare(COMPLETED_AND_DELETED_OBJECT_STATE, 3)
        compare(NotificationEnum.TwoDays, 8)
        compare(CalendarEnums.None, CalendarManager.calendarService)
        compare(PasscodeEnums.WhenAppLaunches, 0)
        verify(DatabaseHandler.connected)
    }

    function test_fixedClock() {
        compare(Helper.now().getTime(), new Date(2026, 2, 18, 10, 30).getTime())
        TestClock.set(new Date(2027, 0, 1, 8, 0))
        compare(Helper.now().getTime(), new Date(2027, 0, 1, 8, 0).getTime())
        TestClock.reset()
        compare(Helper.now().getTime(), new Date(2026, 2, 18, 10, 30).getTime())
    }

    function test_coloredIcon() {
        var icon = createTemporaryObject(iconComponent, testCase)
        tryCompare(icon, "status", Image.Ready)
        compare(icon.sourceSize.width, 34)
    }

    function test_mainDocumentStartsWithoutMessages() {
        // A first launch's welcome wizard is a popup too; this is about messages.
        Settings.showWelcomeScreen = false
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        var window = createTemporaryObject(component, testCase)
        verify(window)
        compare(window.popups.visiblePopupCount, 0)
    }

    Component {
        id: iconComponent

        Image { source: "image://coloredicon/task/plus.svg" }
    }
}
