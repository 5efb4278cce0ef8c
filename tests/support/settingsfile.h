#pragma once

#include "settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A settings file of its own in a temporary folder, for the tests of Settings.
class SettingsFile
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString path() const { return filePath(QStringLiteral("settings.ini")); }

    // Settings over the file, as the program makes them.
    std::unique_ptr<Settings> open() const { return std::make_unique<Settings>(path(), QStringLiteral("ZelvoraTest")); }

    // The file as stored; empty while there is none.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
