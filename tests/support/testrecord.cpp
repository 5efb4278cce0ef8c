/*
 * Builds a record through chained set() calls. Each typed overload wraps its value in a QVariant
 * and forwards to the QVariant overload. That overload stores the value under the Latin-1 key,
 * replacing any earlier value for the key.
 */
#include "testrecord.h"

TestRecord &TestRecord::set(const char *key, const char *text)
{
    return set(key, QVariant(QString::fromLatin1(text)));
}

TestRecord &TestRecord::set(const char *key, const QString &text)
{
    return set(key, QVariant(text));
}

TestRecord &TestRecord::set(const char *key, bool flag)
{
    return set(key, QVariant(flag));
}

TestRecord &TestRecord::set(const char *key, int number)
{
    return set(key, QVariant(number));
}

TestRecord &TestRecord::set(const char *key, uint number)
{
    return set(key, QVariant(number));
}

TestRecord &TestRecord::set(const char *key, qint64 number)
{
    return set(key, QVariant(number));
}

TestRecord &TestRecord::set(const char *key, const QVariant &value)
{
    m_fields.insert(QString::fromLatin1(key), value);
    return *this;
}

TestRecord::operator QVariantMap() const
{
    return m_fields;
}

TestRecord::operator QMap<QString, QString>() const
{
    QMap<QString, QString> texts;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}
