#pragma once

#include <QString>
#include <QTemporaryDir>

// A disk of the test's own that it can fill to the last byte: a small tmpfs
// mounted over a temporary folder. Mounting needs root; isMounted() tells
// whether it worked, so that a test can skip without it.
class SmallDisk
{
public:
    explicit SmallDisk(int kibibytes = 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const;
    QString path() const;
    // Writes a filler file until the disk takes no more; false when the disk
    // still had room at the end.
    bool fill();

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};
