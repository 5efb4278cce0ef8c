#include "qmlwarnings.h"

#include <QMutexLocker>
#include <QQmlEngine>
#include <QQmlError>

namespace {

QmlWarnings *gate = nullptr;
QtMessageHandler passedOn = nullptr;

// A delegate model writes its warnings (a row cancelled by an index its model
// lacks) with the plain message log, not through the engine.
bool fromADelegateModel(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && message.startsWith(QLatin1String("DelegateModel::"));
}

} // namespace

QmlWarnings::~QmlWarnings()
{
    if (gate != this)
        return;
    gate = nullptr;
    // The test library puts back the handler it found as it stops logging:
    // ours only goes where it still stands.
    const QtMessageHandler current = qInstallMessageHandler(passedOn);
    if (current != &QmlWarnings::handleMessage)
        qInstallMessageHandler(current);
}

void QmlWarnings::watch(QQmlEngine *engine)
{
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            record(error.toString());
    });
}

void QmlWarnings::watchMessages()
{
    if (gate == this)
        return;
    gate = this;
    passedOn = qInstallMessageHandler(&QmlWarnings::handleMessage);
}

int QmlWarnings::total() const
{
    QMutexLocker lock(&m_mutex);
    return m_total;
}

QStringList QmlWarnings::take()
{
    QMutexLocker lock(&m_mutex);
    QStringList taken;
    taken.swap(m_pending);
    return taken;
}

void QmlWarnings::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (gate && fromADelegateModel(type, message))
        gate->record(message);
    passedOn(type, context, message);
}

void QmlWarnings::record(const QString &warning)
{
    QMutexLocker lock(&m_mutex);
    m_pending.append(warning);
    ++m_total;
}
