#pragma once

#include <QVariantMap>

// The data side the document tests and the screenshots share: a fresh
// database from the template in the (test-mode) data folder, opened by the
// store, with a small set of named objects.
namespace UiFixture {

// Unpacks and connects the database and writes the objects; ends the
// process when any step fails.
void setUp();

// The fixture objects' IDs: folderId ("Home"), projectId ("Garden plan", in
// Home), contextId ("Errands"), taskId ("Buy seeds", in Garden plan and
// Errands). Published to the documents as "Fixture".
QVariantMap ids();

} // namespace UiFixture
