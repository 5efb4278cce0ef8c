#pragma once

#include <QString>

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

} // namespace TestSupport
