#pragma once
// Whole-file writes that a crash cannot tear: the text goes to a temporary file in the same folder,
// is flushed to disk and renamed over the old file, and the folder is flushed so the rename sticks.
// A reader sees the old file or the new one, never half of either.
#include <string>
#include <string_view>

namespace fw {

// False, with the reason in outError when given, if the file could not be written; the old file
// (if any) is then left as it was.
bool WriteFileAtomically(const std::string& inPath, std::string_view inText, std::string* outError = nullptr);

}  // namespace fw
