/*
 * Appends events as JSON lines to one file and cuts that file back when the next line would push
 * it past the limit. CustomEvent drives it: EventLine builds the text, the file's size plus the
 * new line is checked against the limit, Trim rewrites the file with its newest lines if needed,
 * and the line is appended. The path, switch, limit and warning flag are shared through S(), which
 * fetches them from the engine context. Open has to set the path first, or events are dropped.
 */
#include "engine/platform/Analytics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/SafeFile.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Log.h"

namespace fw {

struct AnalyticsState {
  std::string path;
  bool enabled = true;
  size_t limit = Analytics::kDefaultLimitBytes;
  // Set by the first failure logged and cleared by Open or a successful write, so a run of
  // failures gives one warning.
  bool failureSaid = false;
};

namespace {

AnalyticsState& S() { return EngineContext::Of(&EngineContext::analytics); }

// Reads the text as unsigned char so that bytes from 0x80 up, as in UTF-8, pass through unchanged;
// as negative signed values they would fall under the 0x20 test. Escaping line feeds keeps an
// event on one line of the file, which Trim relies on to find where events begin.
void AppendJsonString(std::string& ioOut, const std::string& inText) {
  ioOut += '"';
  for (unsigned char c : inText) {
    switch (c) {
      case '"':
        ioOut += "\\\"";
        break;
      case '\\':
        ioOut += "\\\\";
        break;
      case '\n':
        ioOut += "\\n";
        break;
      case '\r':
        ioOut += "\\r";
        break;
      case '\t':
        ioOut += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          ioOut += buf;
        } else {
          ioOut += static_cast<char>(c);
        }
    }
  }
  ioOut += '"';
}

void AppendValue(std::string& ioOut, const AnalyticsValue& inValue) {
  if (const int* i = std::get_if<int>(&inValue)) {
    ioOut += std::to_string(*i);
  } else if (const bool* b = std::get_if<bool>(&inValue)) {
    ioOut += *b ? "true" : "false";
  } else if (const float* f = std::get_if<float>(&inValue)) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(*f)) {
      ioOut += "null";
      return;
    }
    // to_chars gives the shortest text that reads back as the same float (0.1f gives 0.1) whatever
    // the locale. It writes no terminator, so the append stops at result.ptr.
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, *f);
    ioOut.append(buf, result.ptr);
  } else {
    AppendJsonString(ioOut, std::get<std::string>(inValue));
  }
}

std::string NowUtc() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

void SayFailureOnce(const std::string& inError) {
  if (S().failureSaid) return;
  S().failureSaid = true;
  LogWarning("Analytics: " + inError);
}

// Keeps the newest whole lines that fit in inKeep bytes. Only that tail is read: the file may be far
// larger than anything we wrote.
bool Trim(size_t inKeep) {
  std::string error;
  FileHandle in(OpenRegularForReading(S().path, &error));
  struct stat info {};
  if (!in.valid() || ::fstat(in.get(), &info) != 0) {
    SayFailureOnce(in.valid() ? "cannot read " + S().path + ": " + std::strerror(errno) : error);
    return false;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  // With a 1000-byte file and inKeep 300, start is 700 and from is 699. If byte 699 is a line
  // feed, keepFrom becomes 1 and all 300 bytes stay; otherwise the partial line is skipped up to
  // the next line feed.
  const size_t start = size > inKeep ? size - inKeep : 0;
  // One byte before the tail as well, to tell whether the tail begins a line.
  const size_t from = start > 0 ? start - 1 : 0;
  std::string tail(size - from, '\0');
  size_t got = 0;
  while (got < tail.size()) {
    const ssize_t n = ::pread(in.get(), tail.data() + got, tail.size() - got, static_cast<off_t>(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SayFailureOnce("cannot read " + S().path + ": " + std::strerror(errno));
      return false;
    }
    if (n == 0) break;  // shrunk under us: keep what there is
    got += static_cast<size_t>(n);
  }
  tail.resize(got);
  size_t keepFrom = 0;
  if (start > 0) {
    const size_t newline = tail.find('\n');
    // Without a line feed the tail is only a piece of one line, so nothing is kept.
    keepFrom = newline == std::string::npos ? tail.size() : newline + 1;
  }
  in.Close();
  if (!WriteFileAtomically(S().path, std::string_view(tail).substr(keepFrom), &error)) {
    SayFailureOnce(error);
    return false;
  }
  return true;
}

}  // namespace

// Leaves the switch and the limit alone, so they may be set before or after.
void Analytics::Open(const std::string& inFolder) {
  S().path = (std::filesystem::path(inFolder) / kFileName).string();
  S().failureSaid = false;
  RemoveStaleTemporaries(S().path);
}

void Analytics::Reset() { S() = AnalyticsState{}; }
const std::string& Analytics::filePath() { return S().path; }
bool Analytics::isOpen() { return !S().path.empty(); }
void Analytics::SetEnabled(bool inIsOn) { S().enabled = inIsOn; }
bool Analytics::enabled() { return S().enabled; }
void Analytics::SetLimitBytes(size_t inBytes) { S().limit = inBytes; }
size_t Analytics::limitBytes() { return S().limit; }

std::string Analytics::EventLine(const std::string& inName, const AnalyticsParams& inParams,
                                 const std::string& inTime) {
  std::string line = "{\"name\":";
  AppendJsonString(line, inName);
  line += ",\"params\":{";
  bool first = true;
  for (const auto& [key, value] : inParams) {
    if (!first) line += ',';
    first = false;
    AppendJsonString(line, key);
    line += ':';
    AppendValue(line, value);
  }
  line += "},\"time\":";
  AppendJsonString(line, inTime);
  line += '}';
  return line;
}

bool Analytics::CustomEvent(const std::string& inName, const AnalyticsParams& inParams) {
  if (!S().enabled || S().path.empty()) return false;
  const std::string line = EventLine(inName, inParams, NowUtc()) + "\n";
  // A line longer than the whole limit would only be trimmed away again.
  if (line.size() > S().limit) return false;
  std::string error;
  FileHandle out(OpenRegularForAppending(S().path, &error));
  struct stat info {};
  if (out.valid() && ::fstat(out.get(), &info) == 0 && static_cast<size_t>(info.st_size) + line.size() > S().limit) {
    out.Close();
    // With the limit at 262144 and a 200-byte line, Trim keeps at most 196408 bytes, and the file
    // ends up no larger than 196608. A line of three quarters of the limit or more gives 0, which
    // empties the file to make room.
    if (!Trim(S().limit * 3 / 4 > line.size() ? S().limit * 3 / 4 - line.size() : 0)) return false;
    // Trim renamed a new file over the path, so the file is opened again by name; the earlier
    // descriptor would append to the replaced one.
    out = FileHandle(OpenRegularForAppending(S().path, &error));
  }
  if (!out.valid()) {
    SayFailureOnce(error);
    return false;
  }
  if (!WriteAll(out.get(), line) || !out.Close()) {
    SayFailureOnce("cannot write " + S().path + ": " + std::strerror(errno));
    return false;
  }
  S().failureSaid = false;
  return true;
}

}  // namespace fw
