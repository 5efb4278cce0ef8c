#pragma once

#include <QString>
#include <QVariantList>

// What a stand-in was called with, as the documents' tests read it: one map
// of "name" and "args" per call.
class CallRecorder
{
public:
    void record(const QString &name, const QVariantList &args = {});
    QVariantList calls() const;
    QVariantList callsOf(const QString &name) const;
    void reset();

private:
    QVariantList m_calls;
};
