// Writes the game's icon as a PNG: make_icon OUT.png [SIZE]. The build runs it for `cmake --install`.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/IconArt.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: SIZE must be from 16 to 1024\n");
    return 2;
  }
  if (!frostwake::DrawIcon(size)->WritePNG(argv[1])) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
