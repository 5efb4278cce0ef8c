#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "testsupport.h"

#include <memory>

// The program itself, started by a test in the test's home folder
// (ZELVORA_PROGRAM is its path), and what it leaves in its data folder.
namespace ProgramRun {

// Where the program keeps its data in this test's home folder.
inline QString programDataFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Brenik/Zelvora");
}

inline QString programLog()
{
    QFile log(programDataFolder() + QStringLiteral("/logs/zr_log.txt"));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(log.readAll());
}

inline std::unique_ptr<QProcess> startProgram(const QStringList &arguments = QStringList())
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setProgram(QStringLiteral(ZELVORA_PROGRAM));
    process->setArguments(arguments);
    process->start();
    return process;
}

// The messages of the log, without level and time stamp.
inline QStringList logMessages()
{
    QStringList messages;
    const QStringList lines = programLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        messages.append(line.mid(30));
    return messages;
}

// Whether the messages hold these ones in this order (others may come between).
inline bool inOrder(const QStringList &messages, const QStringList &expected)
{
    int next = 0;
    for (const QString &message : messages) {
        if (next < expected.size() && message.startsWith(expected.at(next)))
            ++next;
    }
    if (next < expected.size())
        qWarning() << "Missing or out of order:" << expected.at(next);
    return next == expected.size();
}

// However long the program takes on a loaded machine.
inline void waitForExit(QProcess &process)
{
    TestSupport::waitUntil([&process] { return process.state() == QProcess::NotRunning; });
}

// Until the program's log holds the message (its lines reach the file once it
// runs its event loop), or the program ended without writing it.
inline bool waitForLogMessage(const QProcess &program, const QString &message, int from = 0)
{
    TestSupport::waitUntil(
        [&] { return logMessages().mid(from).contains(message) || program.state() == QProcess::NotRunning; });
    return logMessages().mid(from).contains(message);
}

} // namespace ProgramRun
