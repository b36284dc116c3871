#pragma once
// Where the command line's --report goes. A regular file (or a new name) is replaced atomically, as
// before; a link the user named leads to its file. A character device or a FIFO (a terminal, a pipe),
// and whatever /dev/stdout or /dev/fd/N stand for, is written into as it stands, never replaced.
// Anything else there (a folder, a socket, a dangling link) is refused.
#include <string>
#include <string_view>

namespace frostwake {

// True when the report may go to inPath; else false with the reason in outError ("it is a folder").
bool CanWriteReportTo(const std::string& inPath, std::string* outError);
// Writes the text there; false with a one-line reason in outError when it was refused or failed.
bool WriteReportFile(const std::string& inPath, std::string_view inText, std::string* outError);

}  // namespace frostwake
