#pragma once

#include <QVariantMap>

// The data side the document tests and the screenshots share: a fresh
// database from the template in the (test-mode) data folder, opened by the
// store, with a small set of named objects.
namespace UiFixture {

// Unpacks and connects the database and writes the objects; ends the
// process when any step fails. On the "second day" (ZELVORA_SECOND_DAY=1)
// the objects are written into the file with SQL first, as an earlier run
// leaves them, and the store loads them from there as at start; otherwise
// they are made through the store in this session.
void setUp();

// Whether this run plays the second day.
bool isSecondDay();

// The fixture objects' IDs: folderId ("Home"), projectId ("Garden plan", in
// Home), contextId ("Errands"), taskId ("Buy seeds", in Garden plan and
// Errands). Published to the documents as "Fixture".
QVariantMap ids();

} // namespace UiFixture
