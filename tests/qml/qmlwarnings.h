#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>

class QMessageLogContext;
class QQmlEngine;

// The warning gate of the document tests: collects every warning the engine
// reports (reference and type errors, binding loops, failed assignments), and
// those Qt's delegate models write past it, so that the test in which it
// came, and the whole run, fail.
class QmlWarnings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~QmlWarnings() override;

    void watch(QQmlEngine *engine);
    // Watches the message log as well, over the test library's handler: the
    // library installs its own as a test case starts to run, and passes
    // nothing on while it logs.
    Q_INVOKABLE void watchMessages();
    // All warnings of the run, taken or not.
    int total() const;

    // The warnings since the last call.
    Q_INVOKABLE QStringList take();

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void record(const QString &warning);

    mutable QMutex m_mutex;
    QStringList m_pending;
    int m_total = 0;
};
