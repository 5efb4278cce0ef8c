/*
 * Runs one forced update check against an updater found by its property and signal names. start
 * connects the answer signals and calls the updater's check; every answer becomes finished, with
 * nothingNewer added for no update, each emitted through the event queue. An updater set after
 * start is connected at once.
 */
#include "updatecheck.h"

#include "servicecall.h"

#include <QMetaMethod>

UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent)
{
}

QObject *UpdateCheck::updater() const
{
    return m_updater;
}

void UpdateCheck::setUpdater(QObject *updater)
{
    if (m_updater == updater)
        return;
    if (m_updater)
        disconnect(m_updater, nullptr, this, nullptr);
    m_updater = updater;
    if (updater && m_started)
        listenToAnswers();
    Q_EMIT updaterChanged();
}

void UpdateCheck::start()
{
    if (m_started)
        return;
    m_started = true;
    // No updater, or one whose configured property is false, ends the check: notConfigured, then
    // finished, in that order.
    if (!m_updater || !m_updater->property("configured").toBool()) {
        later(&UpdateCheck::notConfigured);
        later(&UpdateCheck::finished);
        return;
    }
    listenToAnswers();
    ServiceCall::call(m_updater, "check", {true});
}

void UpdateCheck::listenToAnswers()
{
    listen("newVersionAvailable", "answered()");
    listen("networkError", "answered()");
    listen("error", "answered()");
    listen("noUpdatesAvailable", "answeredNothingNewer()");
}

void UpdateCheck::listen(const char *signal, const char *slot)
{
    const QMetaObject *meta = m_updater->metaObject();
    // The slot text must be the normalized signature, as in "answered()", for indexOfSlot to find
    // it.
    const QMetaMethod receiver = metaObject()->method(metaObject()->indexOfSlot(slot));
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == signal) {
            // The first signal with that name is used; UniqueConnection keeps a second call from
            // doubling it, and an updater without the signal is simply not heard for it.
            connect(m_updater, method, this, receiver, Qt::UniqueConnection);
            return;
        }
    }
}

void UpdateCheck::later(void (UpdateCheck::*signal)())
{
    QMetaObject::invokeMethod(this, [this, signal]() { Q_EMIT(this->*signal)(); }, Qt::QueuedConnection);
}

void UpdateCheck::answered()
{
    later(&UpdateCheck::finished);
}

void UpdateCheck::answeredNothingNewer()
{
    later(&UpdateCheck::finished);
    later(&UpdateCheck::nothingNewer);
}
