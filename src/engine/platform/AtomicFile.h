#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the new contents, never a
// torn file: the text goes to a temporary file of a unique name in the same folder, created exclusively,
// is flushed to disk, renamed over the file, and the folder is flushed so the rename itself survives a
// power cut. A link at the file's name is refused, never written through or replaced.
#include <string>
#include <string_view>

namespace fw {

// False when a step fails, with the reason in outError when given. A failure before the rename leaves
// the old file as it was and no temporary file; a failed flush of the folder after it means the new
// file is in place but may not survive a power cut.
bool WriteFileAtomically(const std::string& inPath, std::string_view inText, std::string* outError = nullptr);

}  // namespace fw
