#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

// A record written as the case it checks, one field a call:
//     TestRecord().set("ID", "t-1").set("NAME", "Shop").set("STATE", 0)
// Keys and literal texts are ASCII; a record for the sync server takes every
// value as its text (0 as "0").
class TestRecord
{
public:
    TestRecord &set(const char *key, const char *text);
    TestRecord &set(const char *key, const QString &text);
    TestRecord &set(const char *key, bool flag);
    TestRecord &set(const char *key, int number);
    TestRecord &set(const char *key, uint number);
    TestRecord &set(const char *key, qint64 number);
    TestRecord &set(const char *key, const QVariant &value);

    operator QVariantMap() const;
    // Every value as its text, as the sync server holds a record.
    operator QMap<QString, QString>() const;

private:
    QVariantMap m_fields;
};
