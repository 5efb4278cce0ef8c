#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Rows written straight into a database file, as an earlier run of the
// program or a synchronisation leaves them: booleans as 1 and 0, dates as the
// seconds of their UTC reading or '', a task's change time as the text of its
// digits, and a memo, context or repeat rule that was never given as NULL.
// The fixture of the "second day": the store then loads them from the file.
class StoredRows
{
public:
    // Who wrote the rows: the program itself (not yet sent, LOCAL) or the
    // synchronisation (SYNCED).
    enum class Origin { ThisProgram, Synchronisation };

    // Opens a connection of its own to the file; isOpen() tells whether it did.
    explicit StoredRows(const QString &path, Origin origin = Origin::ThisProgram);
    ~StoredRows();
    StoredRows(const StoredRows &) = delete;
    StoredRows &operator=(const StoredRows &) = delete;

    bool isOpen() const;
    void setOrigin(Origin origin);

    // Each writes one row with a new ID (or the record's ID) and answers the
    // ID, or an empty text when the statement failed. The record holds the
    // keys of the screens' records (NAME, PARENT, CONTEXT, MEMO, STATE,
    // START and DUE as date-times, PERIOD, TIMESTAMP); what it lacks is
    // written as a first run leaves it.
    QString addContext(const QVariantMap &record);
    QString addFolder(const QVariantMap &record);
    QString addProject(const QVariantMap &record);
    QString addTask(const QVariantMap &record);

    // Runs one statement with its values bound in order.
    bool execute(const QString &statement, const QVariantList &values = {});

    // The change time the rows get when the record has none.
    static constexpr qint64 DefaultTimestamp = 1767225600; // 2026-01-01 00:00 UTC

private:
    QString insert(const QString &table, const QVariantMap &columns);
    QVariantMap common(const QVariantMap &record) const;

    QString m_connection;
    QSqlDatabase m_database;
    Origin m_origin;
};
