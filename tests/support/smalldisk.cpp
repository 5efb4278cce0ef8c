/*
 * Mounts a size-limited tmpfs over a temporary folder and fills it until writes fail. The
 * constructor mounts, and the destructor detaches the mount lazily. fill() refuses to run unless
 * the mount succeeded.
 */
#include "smalldisk.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(int kibibytes)
{
    if (!m_folder.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
    // Without the right to mount this fails, m_mounted stays false and the folder remains an
    // ordinary temporary one.
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

bool SmallDisk::isMounted() const
{
    return m_mounted;
}

QString SmallDisk::path() const
{
    return m_folder.path();
}

bool SmallDisk::fill()
{
    if (!m_mounted)
        return false;
    const QByteArray filler = QFile::encodeName(m_folder.path() + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    // Whole pages first, then the bytes left in the last one.
    const QByteArray page(4096, '\0');
    while (::write(fd, page.constData(), static_cast<size_t>(page.size())) > 0) {
    }
    while (::write(fd, page.constData(), 1) > 0) {
    }
    // errno is read after the single-byte write that stopped the loop; only ENOSPC counts as full.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}
