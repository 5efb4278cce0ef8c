#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// What a stand-in was asked, as the documents' tests read it: one
// { name, args } entry per call, in order.
class RecordedCalls
{
public:
    void record(const QString &name, const QVariantList &args = {})
    {
        m_calls.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("args"), args}});
    }
    QVariantList all() const { return m_calls; }
    QVariantList of(const QString &name) const
    {
        QVariantList found;
        for (const QVariant &call : m_calls) {
            if (call.toMap().value(QStringLiteral("name")).toString() == name)
                found.append(call);
        }
        return found;
    }
    void clear() { m_calls.clear(); }

private:
    QVariantList m_calls;
};
