#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Trouble the store meets outside the program, for the documents' tests:
// writes that fail (the disk full, the file moved away while open, a lock
// another program holds) and files the store must refuse at connecting.
class StoreTrouble : public QObject
{
    Q_OBJECT

public:
    explicit StoreTrouble(QObject *parent = nullptr);
    ~StoreTrouble() override;

    // Causes of failing writes: "disk full", "file moved away", "lock held";
    // and the file lost while open: "file removed", "copy put back" (removed,
    // then a copy of it put back at its path), which end with the store's
    // records saved into a new file (if they were not yet) and the store on
    // the file at the path again.
    // False when the cause cannot be set or taken away.
    Q_INVOKABLE bool begin(const QString &cause);
    Q_INVOKABLE bool end(const QString &cause);

    // Connects the store to a file of this kind, which it refuses: "damaged",
    // "empty", "locked", "read-only", "folder read-only", "broken link".
    // Answers the path the refusal is to name; empty when the file could not
    // be made or the store took it.
    Q_INVOKABLE QString connectUnusable(const QString &kind);
    // Connects the store to a copy of the test's database whose task index no
    // longer matches its rows (which the store opens); its path, or empty.
    Q_INVOKABLE QString connectIndexMismatch();
    // Connects the store to the test's own database again.
    Q_INVOKABLE bool connectFixture();

private:
    void releaseLock();

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_lockConnection;
};
