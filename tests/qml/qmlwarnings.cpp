#include "qmlwarnings.h"

#include <QQmlEngine>
#include <QQmlError>

void QmlWarnings::watch(QQmlEngine *engine)
{
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors) {
            m_pending.append(error.toString());
            ++m_total;
        }
    });
}

int QmlWarnings::total() const
{
    return m_total;
}

QStringList QmlWarnings::take()
{
    QStringList taken;
    taken.swap(m_pending);
    return taken;
}
