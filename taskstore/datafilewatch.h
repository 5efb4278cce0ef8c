#pragma once

#include <QObject>
#include <QString>

#include <memory>

class DataFileWatchPrivate;

// Whether the file a store opened still stands at its path: SQLite keeps
// reading a removed or replaced file through its open descriptor, so only
// the path tells that the user's data is no longer where it is looked for.
// Watches the file's folder, so a change is seen before the next write.
class DataFileWatch : public QObject
{
    Q_OBJECT

public:
    explicit DataFileWatch(QObject *parent = nullptr);
    ~DataFileWatch() override;

    // Takes the file now at the path as the one to follow.
    void follow(const QString &path);
    void stop();
    QString path() const;
    // The followed file is at its path: the same device and inode. False
    // when it is gone, another file stands there, or nothing is followed.
    bool isInPlace() const;

Q_SIGNALS:
    // Something in the folder, or the folder itself, changed.
    void folderChanged();

private:
    std::unique_ptr<DataFileWatchPrivate> d;
};
