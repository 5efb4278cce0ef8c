import QtQuick 2.15
import "frame"

// A message dialog over the frame.
WindowFrame {
    Component.onCompleted: popupHelper.showMessageDialog(
        t("Network error", "Ошибка сети"),
        t("The server could not be reached. Make sure the internet connection is working and try again.",
          "Не удалось связаться с сервером. Проверьте подключение к интернету и попробуйте ещё раз."))
}
