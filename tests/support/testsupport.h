#pragma once

#include <QString>
#include <QTest>

// Shared fixtures of the tests.
namespace TestSupport {

// The template database the build made from the schema.
QString templateDatabasePath();

// tests/data in the source tree.
QString testDataPath(const QString &fileName);

// Copies the template database to <folder>/<fileName> (writable); empty on failure.
QString copyTemplateDatabase(const QString &folder, const QString &fileName = QStringLiteral("zelvo_data.db"));

// The permission bits of what is at the path (the link itself for a link); -1 when nothing is there.
int fileMode(const QString &path);

// Turns the event loop until done() holds, however long that takes: for work
// whose length follows the machine's load (a program's start, a whole sync
// run). The caller's condition should also hold once the awaited thing can no
// longer come (the process ended, the connection dropped), so that a failure
// shows at once; what hangs is caught by CTest's time limit.
template<typename Done>
void waitUntil(Done done)
{
    while (!QTest::qWaitFor(done, 60000)) {
    }
}

} // namespace TestSupport
