#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

// Reads the database file with SQL on the store's own connection, beside the
// store's cache: for the documents' tests that compare what the screens show
// with what was written.
class StoreReader : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The rows one statement answers, each as a map of its column names to
    // its values, with the values bound in order; none when it fails.
    Q_INVOKABLE QVariantList select(const QString &statement, const QVariantList &values = {}) const;
};
