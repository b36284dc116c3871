/*
 * Turns a recorded race into lines of text and back, and answers a few questions about it. ToText
 * writes the header fields, then the steering and the path, and seals it all with a check line;
 * Write puts that text in a file. Read hands a file's text to Parse, which tests the magic, the
 * format, the check and the game version in that order before it trusts a field. Parse fills a
 * Replay of its own and moves it to the caller's only at the end, so a refused text leaves the
 * caller's as it was, with the reason in outWhy.
 */
#include "app/Replay.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/WholeNumber.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SafeFile.h"

namespace frostwake {
namespace {

// Ends in a space because the format number follows it directly on the first line.
constexpr const char* kMagic = "frostwake replay ";
// A 5-lap race is some thousands of frames; a file far past that is not one of ours.
constexpr size_t kMaxBytes = 4 * 1024 * 1024;
// Also the ceiling for the frame numbers of syncs, holds and the start, so their casts to int
// cannot overflow.
constexpr size_t kMaxSteps = 1000000;

// Multiplication wraps at 64 bits by design. ToText and Parse must hash the same bytes with the
// same two constants: changing either makes replays already written fail their check.
uint64_t Fnv1a(const std::string& inText, size_t inLength) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < inLength; ++i) {
    // Without the cast a byte above 127 could be sign-extended and flip the upper bits as well.
    h ^= static_cast<unsigned char>(inText[i]);
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex64(uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

// Reads exactly four hex words: "0000001f" gives 31. On failure some of out may already be
// overwritten.
bool ToWords(const std::string& text, std::array<uint32_t, 4>& out) {
  std::istringstream words(text);
  for (uint32_t& word : out) {
    std::string w;
    words >> w;
    char* end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(w.c_str(), &end, 16);
    // An empty word means that fewer than four were there; more than eight digits would not fit in
    // 32 bits.
    if (w.empty() || w.size() > 8 || *end != '\0' || errno == ERANGE) return false;
    word = static_cast<uint32_t>(v);
  }
  std::string rest;
  return !(words >> rest);
}

bool ToDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // A NaN is unequal to itself, so the second test refuses it.
  return *end == '\0' && out == out;
}

// "V" or "V*N": a frame's steering, N times.
bool ParseStep(const std::string& line, std::vector<float>& out) {
  size_t star = line.find('*');
  long count = 1;
  // "0.5*3" appends 0.5 three times; without a star the count stays 1 and the whole line is the
  // value.
  if (star != std::string::npos && !ParseLong(line.substr(star + 1), 1, kMaxSteps, count)) return false;
  const std::string value = line.substr(0, star);
  if (value.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(value.c_str(), &end);
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (*end != '\0' || !(v >= -1.0f && v <= 1.0f)) return false;
  // Tested before the insert and against the total so far: a line of a few bytes can ask for a
  // million frames, so the file's size alone does not bound the memory.
  if (out.size() + static_cast<size_t>(count) > kMaxSteps) return false;
  out.insert(out.end(), static_cast<size_t>(count), v);
  return true;
}

}  // namespace

// Any new header field has to go before the steps line, since Parse takes what follows that line
// as steering or path. No ranges are checked here, so a value outside Parse's limits is written
// but cannot be read back.
std::string Replay::ToText() const {
  std::ostringstream o;
  char line[96];
  o << kMagic << kFormat << "\n";
  o << "game " << game << "\n";
  o << "seed " << seed << "\n";
  std::snprintf(line, sizeof line, "random %08x %08x %08x %08x\n", random[0], random[1], random[2], random[3]);
  o << line;
  // Seventeen significant digits bring a double back exactly.
  std::snprintf(line, sizeof line, "clock %.17g %.17g %.17g %lld\n", clock.time, clock.fixedTime, clock.unscaledTime,
                static_cast<long long>(clock.frame));
  o << line;
  o << "track " << track << "\n";
  o << "laps " << laps << "\n";
  o << "gate " << (gate ? 1 : 0) << "\n";
  o << "kind " << kind << "\n";
  o << "season-race " << seasonRace << "\n";
  o << "difficulty " << difficulty << "\n";
  // Left out at full skill; Parse accepts its absence and refuses a value of 1 or more.
  if (autopilotSkill < 1.0f) {
    std::snprintf(line, sizeof line, "autopilot-skill %.9g\n", static_cast<double>(autopilotSkill));
    o << line;
  }
  o << "tutorials " << (gateTutorialShown ? 1 : 0) << " " << (raceTutorialShown ? 1 : 0) << "\n";
  o << "recorded " << recorded << "\n";
  o << "place " << place << "\n";
  std::snprintf(line, sizeof line, "seconds %.3f\n", seconds);
  o << line;
  o << "finished " << (finished ? 1 : 0) << "\n";
  o << "start " << start << "\n";
  for (const Sync& sync : syncs) {
    std::snprintf(line, sizeof line, "sync %d %08x %08x %08x %08x\n", sync.frame, sync.random[0], sync.random[1],
                  sync.random[2], sync.random[3]);
    o << line;
  }
  for (const Hold& hold : holds) o << "hold " << hold.after << " " << hold.frames << "\n";
  // Counts frames, not lines, so Parse can compare it with the steering after the repeats are
  // expanded.
  o << "steps " << steps.size() << "\n";
  // Equal neighbours are folded into one line: 0, 0, 0, 0.5 becomes "0*3" and "0.5", under a count
  // of 4.
  for (size_t i = 0; i < steps.size();) {
    size_t run = 1;
    while (i + run < steps.size() && steps[i + run] == steps[i]) ++run;
    // Nine digits bring a float back exactly.
    std::snprintf(line, sizeof line, "%.9g", static_cast<double>(steps[i]));
    o << line;
    if (run > 1) o << "*" << run;
    o << "\n";
    i += run;
  }
  // The leading "p " is what tells a pose from steering in Parse. Poses are rounded to a few
  // decimals, unlike the steering, which must come back exact.
  for (const Pose& pose : poses) {
    std::snprintf(line, sizeof line, "p %.3f %.3f %.3f %.5f %.5f %.5f %.5f\n", pose.p[0], pose.p[1], pose.p[2],
                  pose.q[0], pose.q[1], pose.q[2], pose.q[3]);
    o << line;
  }
  std::string text = o.str();
  // The hash covers the newline before "end " too, which is why Parse hashes endAt + 1 bytes.
  return text + "end " + Hex64(Fnv1a(text, text.size())) + "\n";
}

bool Replay::Parse(const std::string& inText, const std::string& inGame, Replay& out, std::string& outWhy) {
  if (inText.rfind(kMagic, 0) != 0) {
    outWhy = "it is not a Frostwake replay";
    return false;
  }
  // A later format may check itself another way: its number is read before anything else.
  const std::string first = inText.substr(0, inText.find('\n'));
  std::string expected = kMagic;
  expected += std::to_string(kFormat);
  if (first != expected) {
    outWhy = "it is a replay of format '" + first.substr(std::string(kMagic).size()) + "'; this game reads format " +
             std::to_string(kFormat);
    return false;
  }
  // The check line is the last; everything before it is what it checks.
  const size_t endAt = inText.rfind("\nend ");
  // The order of the tests matters: once the text is known to end in a newline, at least six
  // characters follow endAt and the subtraction cannot wrap. Five of them are the marker and one
  // is the final newline.
  if (endAt == std::string::npos || inText.back() != '\n' ||
      inText.substr(endAt + 5, inText.size() - endAt - 6) != Hex64(Fnv1a(inText, endAt + 1))) {
    outWhy = "it is damaged (its check does not match)";
    return false;
  }
  // A field given twice keeps its last value, an unknown one is ignored, and a missing one reads
  // as empty text.
  std::map<std::string, std::string> fields;
  std::vector<std::string> stepLines, syncLines, holdLines;
  std::istringstream in(inText.substr(0, endAt + 1));
  std::string line;
  bool inSteps = false;
  while (std::getline(in, line)) {
    if (inSteps) {
      stepLines.push_back(line);
      continue;
    }
    const size_t space = line.find(' ');
    if (space == std::string::npos) {
      outWhy = "it is damaged (a line without a value)";
      return false;
    }
    if (line.compare(0, space, "sync") == 0)
      syncLines.push_back(line.substr(space + 1));
    else if (line.compare(0, space, "hold") == 0)
      holdLines.push_back(line.substr(space + 1));
    else
      fields[line.substr(0, space)] = line.substr(space + 1);
    // Set after the line is stored, so the count itself still lands in fields.
    if (line.compare(0, space, "steps") == 0) inSteps = true;
  }
  Replay r;
  r.game = fields["game"];
  if (r.game != inGame) {
    outWhy = "it was recorded by " + (r.game.empty() ? std::string("an unknown game") : r.game) + ", this is " + inGame;
    return false;
  }
  long n = 0;
  // Returns false so that a failed check can set the reason and leave Parse in one statement.
  auto bad = [&outWhy](const char* field) {
    outWhy = std::string("it is damaged (its ") + field + " is not readable)";
    return false;
  };
  if (!ParseLong(fields["seed"], 0, 4294967295L, n)) return bad("seed");
  r.seed = static_cast<unsigned>(n);
  if (!ToWords(fields["random"], r.random)) return bad("random state");
  // Frames must strictly rise: playback waits for the next sync's frame alone, so a repeated or
  // earlier one would never come up and would block those behind it.
  for (const std::string& text : syncLines) {
    Sync sync;
    const size_t space = text.find(' ');
    if (space == std::string::npos || !ParseLong(text.substr(0, space), 0, kMaxSteps, n) ||
        !ToWords(text.substr(space + 1), sync.random) || (!r.syncs.empty() && n <= r.syncs.back().frame))
      return bad("random states");
    sync.frame = static_cast<int>(n);
    r.syncs.push_back(sync);
  }
  {
    std::istringstream words(fields["clock"]);
    std::string t, f, u, n2, rest;
    words >> t >> f >> u >> n2;
    long frame = 0;
    if (!ToDouble(t, r.clock.time) || !ToDouble(f, r.clock.fixedTime) || !ToDouble(u, r.clock.unscaledTime) ||
        !ParseLong(n2, 0, 2147483647L, frame) || (words >> rest) || r.clock.time < 0.0 || r.clock.fixedTime < 0.0 ||
        r.clock.unscaledTime < 0.0)
      return bad("clock");
    r.clock.frame = frame;
  }
  // Holds must rise for the same reason as syncs, and each lasts at least one frame.
  for (const std::string& text : holdLines) {
    const size_t space = text.find(' ');
    long frames = 0;
    if (space == std::string::npos || !ParseLong(text.substr(0, space), 0, kMaxSteps, n) ||
        !ParseLong(text.substr(space + 1), 1, kMaxSteps, frames) || (!r.holds.empty() && n <= r.holds.back().after))
      return bad("holds");
    r.holds.push_back({static_cast<int>(n), static_cast<int>(frames)});
  }
  r.track = fields["track"];
  if (r.track.empty()) return bad("track");
  if (!ParseLong(fields["laps"], 1, 99, n)) return bad("laps");
  r.laps = static_cast<int>(n);
  if (!ParseLong(fields["gate"], 0, 1, n)) return bad("gate");
  r.gate = n == 1;
  r.kind = fields["kind"];
  if (r.kind != "one-off" && r.kind != "season" && r.kind != "tutorial") return bad("kind");
  if (!ParseLong(fields["season-race"], -1, 1000, n)) return bad("season race");
  r.seasonRace = static_cast<int>(n);
  r.difficulty = fields["difficulty"];
  if (r.difficulty.empty()) return bad("difficulty");
  // Looked up with find because this field may lawfully be absent.
  if (const auto skill = fields.find("autopilot-skill"); skill != fields.end()) {
    double value = 0.0;
    if (!ToDouble(skill->second, value) || !(value >= 0.0 && value < 1.0)) return bad("autopilot skill");
    r.autopilotSkill = static_cast<float>(value);
  }
  {
    // Exactly three characters: "1 0" means the gate tutorial was shown and the race tutorial was
    // not.
    const std::string& t = fields["tutorials"];
    if (t.size() != 3 || (t[0] != '0' && t[0] != '1') || t[1] != ' ' || (t[2] != '0' && t[2] != '1'))
      return bad("tutorials");
    r.gateTutorialShown = t[0] == '1';
    r.raceTutorialShown = t[2] == '1';
  }
  r.recorded = fields["recorded"];
  // Zero stands for no place, as the recorder stores for a race that was not finished.
  if (!ParseLong(fields["place"], 0, 99, n)) return bad("place");
  r.place = static_cast<int>(n);
  if (!ToDouble(fields["seconds"], r.seconds)) return bad("time");
  if (!ParseLong(fields["finished"], 0, 1, n)) return bad("finished");
  r.finished = n == 1;
  // Minus one means that no start was recorded, and playback then does not hold the start.
  if (!ParseLong(fields["start"], -1, kMaxSteps, n)) return bad("start");
  r.start = static_cast<int>(n);
  long count = 0;
  if (!ParseLong(fields["steps"], 0, kMaxSteps, count)) return bad("count of frames");
  for (const std::string& s : stepLines) {
    if (s.rfind("p ", 0) == 0) {
      Pose pose;
      std::istringstream in(s.substr(2));
      std::string rest;
      for (float& v : pose.p) in >> v;
      for (float& v : pose.q) in >> v;
      // Fails on fewer than seven numbers as well as on anything after them.
      if (in.fail() || (in >> rest)) return bad("path");
      r.poses.push_back(pose);
    } else if (!ParseStep(s, r.steps)) {
      return bad("steering");
    }
  }
  if (r.steps.size() != static_cast<size_t>(count)) return bad("count of frames");
  out = std::move(r);
  return true;
}

bool Replay::Read(const std::string& inPath, const std::string& inGame, Replay& out, std::string& outWhy) {
  std::string text;
  if (!fw::ReadRegularFile(inPath, kMaxBytes, text, &outWhy)) return false;
  return Parse(text, inGame, out, outWhy);
}

bool Replay::Write(const std::string& inPath, std::string& outWhy) const {
  return fw::WriteFileAtomically(inPath, ToText(), &outWhy);
}

// A finished race beats an unfinished one whatever the times: finished in 95 seconds wins over
// unfinished at 40. Otherwise the shorter time wins, and equal times are better neither way.
bool Replay::IsBetterThan(const Replay& other) const {
  if (finished != other.finished) return finished;
  return seconds < other.seconds;
}

RaceToRun Replay::Race() const {
  RaceToRun race;
  race.mTrackScene = track;
  race.mLaps = laps;
  race.mIsGate = gate;
  // The stored index counts only for a season race; other kinds get -1, the mark for no season
  // race.
  race.mSeasonRaceIndex = kind == "season" ? seasonRace : -1;
  // Only a one-off race never allows a tutorial.
  race.mIsTutorialAllowed = kind != "one-off";
  race.mKind = kind == "season"     ? RaceToRun::Kind::kSeason
               : kind == "tutorial" ? RaceToRun::Kind::kTutorial
                                    : RaceToRun::Kind::kOneOff;
  return race;
}

// The ghost's best run is looked up by this name, so lap counts and gate races are kept apart,
// while difficulty plays no part in it.
std::string Replay::RaceName() const {
  return track + (gate ? ", Gate Chase" : ", " + std::to_string(laps) + (laps == 1 ? " lap" : " laps"));
}

}  // namespace frostwake
