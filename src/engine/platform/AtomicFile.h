#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the new contents, never a
// torn file: the text goes to a temporary file in the same folder, is flushed to disk, renamed over the
// file, and the folder is flushed so the rename itself survives a power cut.
#include <string>
#include <string_view>

namespace fw {

// False when any step fails; the old file is then untouched and the temporary file removed. The
// reason goes to outError when given.
bool WriteFileAtomically(const std::string& inPath, std::string_view inText, std::string* outError = nullptr);

}  // namespace fw
