#pragma once

#include <QObject>
#include <QStringList>

class QQmlEngine;

// The warning gate of the document tests: collects every warning the engine
// reports (reference and type errors, binding loops, failed assignments) so
// that the test in which it came, and the whole run, fail.
class QmlWarnings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QQmlEngine *engine);
    // All warnings of the run, taken or not.
    int total() const;

    // The warnings since the last call.
    Q_INVOKABLE QStringList take();

private:
    QStringList m_pending;
    int m_total = 0;
};
