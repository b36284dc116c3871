#pragma once
// The command line every tool shares: --help prints the usage and exits 0; any other word starting
// with '-' is refused in one line with exit 2, so a mistyped option never becomes a file or folder name.
#include <cstdio>
#include <cstring>

namespace tools {

// -1 when the tool should go on with its arguments, else the status to exit with. inUsage is the
// usage text, its first line "usage: NAME ...". inMaxArgs bounds the plain arguments (-1: no bound).
inline int CheckToolCommandLine(int argc, char** argv, const char* inName, const char* inUsage, int inMaxArgs) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(inUsage, stdout);
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') {
      std::fprintf(stderr, "%s: unknown option %s (try --help)\n", inName, argv[i]);
      return 2;
    }
  }
  if (inMaxArgs >= 0 && argc - 1 > inMaxArgs) {
    std::fprintf(stderr, "%s: too many arguments (try --help)\n", inName);
    return 2;
  }
  return -1;
}

}  // namespace tools
