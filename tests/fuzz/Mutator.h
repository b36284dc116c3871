#pragma once
// Deterministic byte mutations of a seed corpus, the kind that break parsers: flipped and inserted
// bytes, cut and repeated ranges, splices of two seeds, and tokens that push numbers and nesting to
// their limits. The same seed number gives the same inputs on every machine.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class Mutator {
 public:
  Mutator(std::vector<std::string> inSeeds, uint32_t inSeed) : mSeeds(std::move(inSeeds)), mRandom(inSeed) {
    if (mSeeds.empty()) mSeeds.emplace_back();
  }

  std::string Next() {
    std::string s = mSeeds[Below(mSeeds.size())];
    const int edits = 1 + static_cast<int>(Below(8));
    for (int i = 0; i < edits; ++i) Mutate(s);
    return s;
  }

 private:
  size_t Below(size_t inLimit) { return inLimit == 0 ? 0 : static_cast<size_t>(mRandom() % inLimit); }

  void Mutate(std::string& s) {
    static const std::string kTokens[] = {"1e39",        "-1e39",
                                          "NaN",         "inf",
                                          "-0",          "1e-45",
                                          "99999999999", "0.0",
                                          "-",           "[",
                                          "]",           "{",
                                          "}",           ",",
                                          ":",           "\"",
                                          "\\",          "\\u00",
                                          "\\uD800",     "null",
                                          "true",        "\t",
                                          "\n",          "\xff",
                                          "\xc3",        std::string(1, '\0')};
    const size_t at = Below(s.size() + 1);
    switch (Below(7)) {
      case 0:  // flip a byte
        if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
        break;
      case 1:  // a random byte in
        s.insert(at, 1, static_cast<char>(Below(256)));
        break;
      case 2: {  // a range out
        const size_t n = Below(std::min<size_t>(s.size() - std::min(at, s.size()), 64) + 1);
        s.erase(std::min(at, s.size()), n);
        break;
      }
      case 3: {  // a range repeated
        if (s.empty()) break;
        const size_t from = Below(s.size());
        const size_t n = 1 + Below(std::min<size_t>(s.size() - from, 256));
        s.insert(at, s.substr(from, n));
        break;
      }
      case 4: {  // a token in place of a few bytes
        s.replace(std::min(at, s.size()), Below(4), kTokens[Below(std::size(kTokens))]);
        break;
      }
      case 5: {  // the tail of another seed
        const std::string& other = mSeeds[Below(mSeeds.size())];
        s = s.substr(0, at) + other.substr(Below(other.size() + 1));
        break;
      }
      default:  // cut short
        s.resize(at);
        break;
    }
  }

  std::vector<std::string> mSeeds;
  std::mt19937 mRandom;
};

}  // namespace fuzz
