/*
 * Converts JSON text to a JsonValue tree and back. JSONDecode copies the text into sLastDecode and
 * runs Parser over that copy, a recursive descent that peeks at the next token to choose a branch;
 * the outcome goes into sLastErrorIndex. The error queries read those two statics, so they
 * describe the latest decode and must be asked before the next one. JSONEncode walks the tree the
 * other way, appending to one string and giving it up at the first part that cannot be written.
 */
#include "game/persistence/VoFileJSON.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "game/util/NumberText.h"

namespace frostwake {
namespace {

enum class Token {
  // Stands for both the end of the text and a character that starts no token.
  kNone,
  kCurlyOpen,
  kCurlyClose,
  kSquaredOpen,
  kSquaredClose,
  kColon,
  kComma,
  kString,
  kNumber,
  kTrue,
  kFalse,
  kNull
};

// A value either parses, fails where it stands (a top-level fault: the decode fails there), or
// fails somewhere inside an object or array (no value, but the decode still succeeds).
enum class Result { kOk, kFail, kInnerFail };

class Parser {
 public:
  explicit Parser(std::string_view text) : mText(text) {}

  // Counts open objects and arrays: 512 nested brackets parse, the 513th is refused.
  static constexpr int kMaxDepth = 512;
  // Where nesting went past kMaxDepth, if it did.
  const std::optional<size_t>& depthError() const { return mDepthError; }

  Result ParseValue(JsonValue& out, size_t& errorIndex) {
    switch (LookAhead()) {
      case Token::kString: {
        // Taken before blanks are skipped, so an unclosed string after two spaces at the start of
        // the text reports index 0, not 2.
        const size_t start = mIndex;
        if (ParseString(out)) return Result::kOk;
        errorIndex = start;
        return Result::kFail;
      }
      case Token::kNumber: {
        const size_t start = mIndex;
        if (ParseNumber(out)) return Result::kOk;
        errorIndex = start;
        return Result::kFail;
      }
      case Token::kCurlyOpen:
      case Token::kSquaredOpen: {
        if (mDepth >= kMaxDepth) {
          // Deeper than any file of ours; stop before the stack runs out.
          if (!mDepthError) mDepthError = mIndex;
          // errorIndex is left alone: the enclosing containers drop it and turn this failure into
          // kInnerFail, so only mDepthError carries the position out to JSONDecode.
          return Result::kFail;
        }
        ++mDepth;
        // LookAhead consumed nothing, so the opening bracket is still there for the chosen
        // function to take.
        const bool ok = LookAhead() == Token::kCurlyOpen ? ParseObject(out) : ParseArray(out);
        --mDepth;
        return ok ? Result::kOk : Result::kInnerFail;
      }
      case Token::kTrue:
        NextToken();
        out = true;
        return Result::kOk;
      case Token::kFalse:
        NextToken();
        out = false;
        return Result::kOk;
      case Token::kNull:
        NextToken();
        out = JsonValue();
        return Result::kOk;
      default:
        errorIndex = mIndex;  // not moved: LookAhead consumes nothing
        return Result::kFail;
    }
  }

 private:
  // Each turn of the loop takes a comma, a whole member or the closing brace, so commas are never
  // required: {,"a":1 "b":2,} gives two members. The result is moved to out only at the brace, so
  // a failed object leaves out untouched.
  bool ParseObject(JsonValue& out) {
    JsonValue::Object table;
    NextToken();  // {
    for (;;) {
      switch (LookAhead()) {
        case Token::kNone:
          return false;
        case Token::kComma:
          NextToken();
          continue;
        case Token::kCurlyClose:
          NextToken();
          out = std::move(table);
          return true;
        case Token::kString: {
          JsonValue name;
          if (!ParseString(name)) return false;
          if (NextToken() != Token::kColon) return false;
          JsonValue value;
          // Positions of faults inside a container are dropped, as the decode does not report
          // them.
          size_t ignored = 0;
          if (ParseValue(value, ignored) != Result::kOk) return false;
          table.insert_or_assign(name.asString(), std::move(value));  // a repeated key keeps the last
          continue;
        }
        default:
          return false;  // a key must be a string
      }
    }
  }

  // Works like ParseObject, so [1 2,,3,] gives three elements. A stray colon or curly brace
  // reaches the default branch, where ParseValue refuses it.
  bool ParseArray(JsonValue& out) {
    JsonValue::Array list;
    NextToken();  // [
    for (;;) {
      switch (LookAhead()) {
        case Token::kNone:
          return false;
        case Token::kComma:
          NextToken();
          continue;
        case Token::kSquaredClose:
          NextToken();
          out = std::move(list);
          return true;
        default: {
          JsonValue value;
          size_t ignored = 0;
          if (ParseValue(value, ignored) != Result::kOk) return false;
          list.push_back(std::move(value));
        }
      }
    }
  }

  // Call only when LookAhead has seen a string: the first character after blanks is skipped as the
  // quote without a test.
  bool ParseString(JsonValue& out) {
    EatWhitespace();
    ++mIndex;  // the opening quote
    std::string s;
    while (mIndex < mText.size()) {
      char c = mText[mIndex++];
      if (c == '"') {
        out = std::move(s);
        return true;
      }
      if (c != '\\') {
        s += c;
        continue;
      }
      // A backslash as the last character has nothing to escape, so the string counts as unclosed.
      if (mIndex == mText.size()) break;
      c = mText[mIndex++];
      switch (c) {
        case '"':
          s += '"';
          break;
        case '\\':
          s += '\\';
          break;
        case '/':
          s += '/';
          break;
        case 'b':
          s += '\b';
          break;
        case 'f':
          s += '\f';
          break;
        case 'n':
          s += '\n';
          break;
        case 'r':
          s += '\r';
          break;
        case 't':
          s += '\t';
          break;
        case 'u':
          if (mText.size() - mIndex < 4) return false;
          // Kept as a character reference, not interpreted.
          s += "&#x";
          s += mText.substr(mIndex, 4);
          s += ';';
          mIndex += 4;
          break;
        default:
          break;  // an unknown escape drops both characters
      }
    }
    return false;  // no closing quote
  }

  // Takes the longest run of characters a number may contain, then requires from_chars to use all
  // of it, so a malformed number fails as a whole instead of being split in two.
  bool ParseNumber(JsonValue& out) {
    EatWhitespace();
    const size_t start = mIndex;
    size_t end = start;
    while (end < mText.size() && std::string_view("0123456789+-.eE").find(mText[end]) != std::string_view::npos) ++end;
    std::string_view run = mText.substr(start, end - start);
    mIndex = end;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::general);
    if (ptr != run.data() + run.size()) return false;  // such as 1-2 or 1e
    if (ec == std::errc::result_out_of_range) {
      // Too small reads as zero; too large is no number a double holds.
      size_t e = run.find_first_of("eE");
      // from_chars leaves value unchanged when out of range, so the exponent's sign decides:
      // 1e-400 reads as 0, 1e400 fails.
      if (e == std::string_view::npos || e + 1 >= run.size() || run[e + 1] != '-') return false;
      value = run.front() == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc()) {
      return false;
    }
    out = value;
    return true;
  }

  void EatWhitespace() {
    while (mIndex < mText.size()) {
      char c = mText[mIndex];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++mIndex;
    }
  }

  Token LookAhead() {
    const size_t saved = mIndex;
    Token t = NextToken();
    mIndex = saved;
    return t;
  }

  Token NextToken() {
    EatWhitespace();
    // mIndex never passes the size of the text, so testing for equality is enough.
    if (mIndex == mText.size()) return Token::kNone;
    const char c = mText[mIndex++];
    switch (c) {
      case '{':
        return Token::kCurlyOpen;
      case '}':
        return Token::kCurlyClose;
      case '[':
        return Token::kSquaredOpen;
      case ']':
        return Token::kSquaredClose;
      case ',':
        return Token::kComma;
      case '"':
        return Token::kString;
      case ':':
        return Token::kColon;
      default:
        break;
    }
    // Steps back so that a number or an unknown character is not consumed; only the words below
    // move on again.
    --mIndex;
    // Only the first character is judged here. A leading + or . starts no number, so +5 and .5 are
    // refused.
    if (c == '-' || (c >= '0' && c <= '9')) return Token::kNumber;
    // Words match letter for letter; what follows them is not looked at.
    std::string_view rest = mText.substr(mIndex);
    if (rest.starts_with("false")) {
      mIndex += 5;
      return Token::kFalse;
    }
    if (rest.starts_with("true")) {
      mIndex += 4;
      return Token::kTrue;
    }
    if (rest.starts_with("null")) {
      mIndex += 4;
      return Token::kNull;
    }
    return Token::kNone;
  }

  std::string_view mText;
  size_t mIndex = 0;
  int mDepth = 0;
  std::optional<size_t> mDepthError;
};

// Decodes one UTF-8 sequence at i; false for a malformed one.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& out) {
  // The caller guarantees i is inside s. On failure i stays where it was; on success it moves past
  // the whole sequence.
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return false;
  }
  // i + extra is the index of the last byte needed, so a sequence cut off by the end of the text
  // is refused.
  if (i + static_cast<size_t>(extra) >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) return false;
    // Each following byte adds six bits: C3 A9 starts with 3 and becomes 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point that needs each number of extra bytes. C0 AF would decode to 0x2F, below
  // 0x80, and is refused as an overlong form; surrogates and values above 0x10FFFF are refused
  // too.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += static_cast<size_t>(extra) + 1;
  out = cp;
  return true;
}

void AppendEscape(std::string& out, unsigned unit) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\u%04x", unit & 0xFFFFu);
  out += buf;
}

// The output is pure ASCII, since characters outside 32 to 126 are escaped. On false, out keeps
// the part already written, so callers must discard it.
bool WriteString(std::string_view s, std::string& out) {
  out += '"';
  size_t i = 0;
  while (i < s.size()) {
    char32_t c = 0;
    if (!NextCodePoint(s, i, c)) return false;
    switch (c) {
      case '\b':
        out += "\\b";
        // Continues the while loop, skipping the general output below the switch.
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      default:
        break;
    }
    if (c >= 32 && c <= 126) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      AppendEscape(out, static_cast<unsigned>(c));
    } else {
      // Outside the basic plane: a surrogate pair, as UTF-16 text writes it.
      const char32_t v = c - 0x10000;
      AppendEscape(out, static_cast<unsigned>(0xD800 + (v >> 10)));
      AppendEscape(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    }
  }
  out += '"';
  return true;
}

// Recurses through arrays and objects; one value that cannot be written makes the whole encode
// fail. The spacing is fixed, a blank after a comma and none after a colon, as in {"a":1, "b":[1,
// 2]}.
bool WriteValue(const JsonValue& v, std::string& out) {
  if (v.isNull()) {
    out += "null";
  } else if (v.isBool()) {
    out += v.asBool() ? "true" : "false";
  } else if (v.isNumber()) {
    if (!std::isfinite(v.asNumber())) return false;  // NaN and infinities are not JSON
    out += VoFileJSON::FormatNumber(v.asNumber());
  } else if (v.isString()) {
    return WriteString(v.asString(), out);
  } else if (v.isArray()) {
    out += '[';
    bool first = true;
    for (const JsonValue& e : v.asArray()) {
      if (!first) out += ", ";
      first = false;
      if (!WriteValue(e, out)) return false;
    }
    out += ']';
  } else {
    out += '{';
    bool first = true;
    for (const auto& [key, e] : v.asObject()) {
      if (!first) out += ", ";
      first = false;
      if (!WriteString(key, out)) return false;
      out += ':';
      if (!WriteValue(e, out)) return false;
    }
    out += '}';
  }
  return true;
}

}  // namespace

JsonValue VoFileJSON::JSONDecode(const char* json) {
  if (!json) {
    // With the text cleared, GetLastErrorSnippet returns nothing even if an earlier error index
    // still stands.
    sLastDecode.clear();
    return JsonValue();
  }
  return JSONDecode(std::string_view(json));
}

JsonValue VoFileJSON::JSONDecode(std::string_view json) {
  // Copied before the parser is made, because Parser only views the text and the snippet needs it
  // after the caller's own text is gone.
  sLastDecode = std::string(json);
  Parser parser(sLastDecode);
  JsonValue value;
  size_t errorIndex = 0;
  // Only the first value is parsed; text after it is not looked at, so "1 2" decodes as 1.
  Result result = parser.ParseValue(value, errorIndex);
  // Tested before the switch, since a depth fault arrives there as kInnerFail and would count as a
  // success.
  if (parser.depthError()) {
    // Unlike the lenient faults inside objects and arrays, this one is reported.
    sLastErrorIndex = static_cast<int>(*parser.depthError());
    return JsonValue();
  }
  switch (result) {
    case Result::kOk:
      sLastErrorIndex = -1;
      return value;
    case Result::kInnerFail:
      sLastErrorIndex = -1;
      return JsonValue();
    case Result::kFail:
      sLastErrorIndex = static_cast<int>(errorIndex);
      return JsonValue();
  }
  return JsonValue();
}

std::optional<std::string> VoFileJSON::JSONEncode(const JsonValue& json) {
  std::string out;
  if (!WriteValue(json, out)) return std::nullopt;
  return out;
}

// Writes the same text as an object of strings would give, without building a JsonValue tree
// first.
std::optional<std::string> VoFileJSON::JSONEncode(const std::map<std::string, std::string>& json) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : json) {
    if (!first) out += ", ";
    first = false;
    if (!WriteString(key, out)) return std::nullopt;
    out += ':';
    if (!WriteString(value, out)) return std::nullopt;
  }
  out += '}';
  return out;
}

std::string VoFileJSON::GetLastErrorSnippet() {
  if (LastDecodeSuccessful() || sLastDecode.empty()) return {};
  const int last = static_cast<int>(sLastDecode.size()) - 1;
  // Both ends are clamped to the text: error 20 in 100 characters gives 15 to 35, while error 2 in
  // 10 characters gives all of it.
  const int from = std::max(0, sLastErrorIndex - 5);
  const int to = std::min(last, sLastErrorIndex + 15);
  if (from > to) return {};
  return sLastDecode.substr(static_cast<size_t>(from), static_cast<size_t>(to - from + 1));
}

std::string VoFileJSON::FormatNumber(double value) { return GeneralNumberText(value, 15); }

}  // namespace frostwake
