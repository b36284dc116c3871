#include "engine/platform/Analytics.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Log.h"

namespace fw {

struct AnalyticsState {
  std::string path;
  bool enabled = true;
  size_t limit = Analytics::kDefaultLimitBytes;
  bool failureSaid = false;
};

namespace {

AnalyticsState& S() { return EngineContext::Of(&EngineContext::analytics); }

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

void SayFailureOnce(const std::string& inWhy) {
  if (S().failureSaid) return;
  S().failureSaid = true;
  LogWarning("Analytics: cannot write " + S().path + ": " + inWhy);
}

// Keeps the newest whole lines that fit in inKeep bytes.
bool Trim(size_t inKeep) {
  std::ifstream in(S().path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  size_t start = text.size() > inKeep ? text.size() - inKeep : 0;
  if (start > 0) {
    size_t newline = text.find('\n', start - 1);
    start = newline == std::string::npos ? text.size() : newline + 1;
  }
  std::string error;
  if (!WriteFileAtomically(S().path, std::string_view(text).substr(start), &error)) {
    SayFailureOnce(error);
    return false;
  }
  return true;
}

}  // namespace

void Analytics::Open(const std::string& inFolder) {
  S().path = (std::filesystem::path(inFolder) / kFileName).string();
  S().failureSaid = false;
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
  std::error_code ec;
  const auto size = std::filesystem::file_size(S().path, ec);
  if (!ec && size + line.size() > S().limit) {
    if (!Trim(S().limit * 3 / 4 > line.size() ? S().limit * 3 / 4 - line.size() : 0)) return false;
  }
  std::ofstream out(S().path, std::ios::binary | std::ios::app);
  out << line;
  out.flush();
  if (!out) {
    SayFailureOnce("the write failed");
    return false;
  }
  S().failureSaid = false;
  return true;
}

}  // namespace fw
