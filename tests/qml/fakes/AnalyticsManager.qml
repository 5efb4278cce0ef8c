import QtQml 2.15

RecordingFake {
    function sendEvent(category, name) { record("sendEvent", arguments) }
    function sendSubscribeNewsRequest() { record("sendSubscribeNewsRequest", arguments) }
    function sendAuthEvent() { record("sendAuthEvent", arguments) }
    function sendLegacyAuthEvent() { record("sendLegacyAuthEvent", arguments) }
}
