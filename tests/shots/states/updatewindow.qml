import QtQuick 2.15
import "qrc:/Popups"

// The update window with its download under way (the updater is the tests'
// stand-in, which the state feeds).
UpdateAvailablePopup {
    id: updateWindow

    // The window grows to take the download row: shot once it has.
    readonly property bool shotReady: contentItem.height === height && height > 150

    Component.onCompleted: {
        AppUpdater.version = "1.5.0"
        AppUpdater.description = Shot.language === "ru"
            ? "Быстрее синхронизация, новые горячие клавиши и исправления в плане на день."
            : "Faster sync, new hotkeys and fixes in the daily plan."
        installButton.clicked()
        AppUpdater.downloadProgress(42)
    }
    Component.onDestruction: AppUpdater.stopDownload()
}
