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

} // namespace TestSupport
