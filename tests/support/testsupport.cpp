/*
 * Locates the template database and test data through build-time macros, copies the template into
 * a test folder, and reads a path's raw permission bits.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace TestSupport {

QString templateDatabasePath()
{
    return QStringLiteral(ZELVORA_TEMPLATE_DB);
}

QString testDataPath(const QString &fileName)
{
    return QDir(QStringLiteral(ZELVORA_TEST_DATA)).filePath(fileName);
}

QString copyTemplateDatabase(const QString &folder, const QString &fileName)
{
    const QString target = QDir(folder).filePath(fileName);
    // QFile::copy does not overwrite an existing target, so any earlier file is removed first.
    QFile::remove(target);
    if (!QFile::copy(templateDatabasePath(), target))
        return QString();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

int fileMode(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // lstat does not follow links. The mask keeps only permission and special bits.
    return static_cast<int>(info.st_mode & 07777);
}

} // namespace TestSupport
