#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Changes the database file behind the store's cache, as the synchronisation
// service does, and has the store load it again: for the documents' tests of
// what the screens show after the cache was replaced.
class StoreRewriter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Runs one statement on the store's connection with the values bound in
    // order; the cache does not see the change until reload().
    Q_INVOKABLE bool execute(const QString &statement, const QVariantList &values = {});
    // The store frees its records and reads every object again.
    Q_INVOKABLE void reload();
    // The store reads the given projects again, and says nothing of it, as
    // the synchronisation has it do after it changed them.
    Q_INVOKABLE void rereadProjects(const QStringList &ids);
};
