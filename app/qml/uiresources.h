#pragma once

// Registers the documents, icons and images compiled into the static resource
// library. A static library's own registration runs only when the linker keeps
// its object file, so every program that loads a document calls this first.
void initUiResources();
