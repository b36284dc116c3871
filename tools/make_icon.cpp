// Writes the game's icon as a PNG: make_icon OUT.png [SIZE]. The build runs it for `cmake --install`.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ToolCommandLine.h"
#include "content/IconArt.h"

namespace {

// Checks the arguments, draws the icon at the requested size and writes it out, returning 2 for
// bad usage and 1 when writing fails.
const char kUsage[] =
    "usage: make_icon OUT.png [SIZE]\n"
    "Draws the game's icon, SIZE by SIZE pixels (16 to 1024, default 256), as a PNG.\n";

}  // namespace

int main(int argc, char** argv) {
  if (int status = tools::CheckToolCommandLine(argc, argv, "make_icon", kUsage, 2); status >= 0) return status;
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  char* end = nullptr;
  const long size = argc == 3 ? std::strtol(argv[2], &end, 10) : 256;
  // Trailing text such as "64px" leaves end on the "p" and is rejected; an empty SIZE parses as 0
  // and fails the range test.
  if ((end && *end != '\0') || size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: SIZE must be from 16 to 1024\n");
    return 2;
  }
  if (!frostwake::DrawIcon(static_cast<int>(size))->WritePNG(argv[1])) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
