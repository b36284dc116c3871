/*
 * Parses JSON text into a tree of Value nodes by recursive descent. Document reads one value with
 * only white space around it; ParseValue chooses a method by the first character, and arrays and
 * objects call it again one level deeper. The methods share mPos, the next unread character, and
 * mError, the first fault. A false return unwinds the whole parse, and the position reached goes
 * into the message.
 */
#include "content/tracks/TrackJson.h"

#include <cerrno>
#include <cstdlib>

namespace frostwake::trackjson {

// Gives null for a missing key and also for a value that is not an object, so callers can look up
// without testing the kind. The pointer refers into this value's own map.
const Value* Value::Find(std::string_view key) const {
  if (mKind != Kind::kObject) return nullptr;
  auto it = mObject.find(key);
  return it == mObject.end() ? nullptr : &it->second;
}

// Keeps a view of the text, not a copy, so the text must outlive the parser. One instance parses
// one document, as the position and error are not reset.
class Parser {
 public:
  explicit Parser(std::string_view text) : mText(text) {}

  bool Document(Value& out, std::string& error) {
    SkipSpace();
    if (!ParseValue(out, 0)) {
      error = mError + " at offset " + std::to_string(mPos);
      return false;
    }
    SkipSpace();
    if (mPos != mText.size()) {
      error = "unexpected text after the document at offset " + std::to_string(mPos);
      return false;
    }
    return true;
  }

 private:
  // Deep enough for any track file; a deeper document is refused instead of exhausting the stack.
  static constexpr int kMaxDepth = 64;

  bool Fail(const char* what) {
    if (mError.empty()) mError = what;
    return false;
  }
  void SkipSpace() {
    while (mPos < mText.size() &&
           (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\n' || mText[mPos] == '\r'))
      ++mPos;
  }
  // Near the end of the text substr returns a shorter piece, so "tru" simply fails to match. Only
  // the prefix is compared: "truex" passes here and is refused by the caller, which finds x where
  // a separator or the end belongs.
  bool Literal(std::string_view word) {
    if (mText.substr(mPos, word.size()) != word) return Fail("unknown literal");
    mPos += word.size();
    return true;
  }

  bool ParseValue(Value& out, int depth) {
    // The outermost value has depth 0, so a value inside 64 containers is accepted and one inside
    // 65 is not.
    if (depth > kMaxDepth) return Fail("nesting too deep");
    if (mPos >= mText.size()) return Fail("unexpected end of text");
    char c = mText[mPos];
    switch (c) {
      case '{':
        return ParseObject(out, depth);
      case '[':
        return ParseArray(out, depth);
      case '"':
        out.mKind = Value::Kind::kString;
        return ParseString(out.mString);
      case 't':
        out.mKind = Value::Kind::kBool;
        out.mBool = true;
        return Literal("true");
      case 'f':
        out.mKind = Value::Kind::kBool;
        out.mBool = false;
        return Literal("false");
      case 'n':
        out.mKind = Value::Kind::kNull;
        return Literal("null");
      default:
        return ParseNumber(out);
    }
  }

  // Collects the characters that could belong to a number and leaves the judgement of their order
  // to strtod.
  bool ParseNumber(Value& out) {
    size_t start = mPos;
    if (mPos < mText.size() && (mText[mPos] == '-' || mText[mPos] == '+')) ++mPos;
    bool digits = false;
    while (mPos < mText.size()) {
      char c = mText[mPos];
      if ((c >= '0' && c <= '9')) {
        digits = true;
        ++mPos;
      } else if (c == '.' || c == 'e' || c == 'E' ||
                 ((c == '-' || c == '+') && mPos > start && (mText[mPos - 1] == 'e' || mText[mPos - 1] == 'E'))) {
        // A sign gets here only straight after an e or E, so 1e-5 is one token while 1-5 ends
        // after the 1.
        ++mPos;
      } else {
        break;
      }
    }
    // Characters that start no known value also end up here, which is why the message speaks of a
    // value.
    if (!digits) return Fail("expected a value");
    // strtod needs a terminated string, which a view into the text does not provide.
    std::string token(mText.substr(start, mPos - start));
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // be mistaken for a fault.
    errno = 0;
    double v = std::strtod(token.c_str(), &end);
    // The whole token must be used up: for 1.2.3 strtod stops after 1.2. ERANGE refuses numbers
    // such as 1e999.
    if (end != token.c_str() + token.size() || errno == ERANGE) {
      // Steps back so that the reported offset is where the number starts.
      mPos = start;
      return Fail("malformed number");
    }
    out.mKind = Value::Kind::kNumber;
    out.mNumber = v;
    return true;
  }

  // Expects mPos on the opening quote and leaves it after the closing one. Characters are
  // appended, so out must be empty on entry.
  bool ParseString(std::string& out) {
    ++mPos;  // opening quote
    while (mPos < mText.size()) {
      char c = mText[mPos++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (mPos >= mText.size()) break;
      char e = mText[mPos++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (mPos + 4 > mText.size()) return Fail("short unicode escape");
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            char h = mText[mPos++];
            code <<= 4;
            if (h >= '0' && h <= '9')
              code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
              code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
              code |= static_cast<unsigned>(h - 'A' + 10);
            else
              return Fail("bad unicode escape");
          }
          // Track files are plain ASCII; anything else is kept as UTF-8 of the code unit.
          if (code < 0x80) {
            out += static_cast<char>(code);
          } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
          } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
          }
          break;
        }
        default:
          return Fail("bad escape in string");
      }
    }
    return Fail("unterminated string");
  }

  bool ParseArray(Value& out, int depth) {
    out.mKind = Value::Kind::kArray;
    ++mPos;
    SkipSpace();
    // The empty array is handled apart because the loop insists on a value each time round; for
    // the same reason [1,] is refused.
    if (mPos < mText.size() && mText[mPos] == ']') {
      ++mPos;
      return true;
    }
    while (true) {
      SkipSpace();
      // The element is parsed in place. Nested calls add only to the element's own lists, so the
      // reference from back() stays valid.
      out.mArray.emplace_back();
      if (!ParseValue(out.mArray.back(), depth + 1)) return false;
      SkipSpace();
      if (mPos >= mText.size()) return Fail("unterminated array");
      char c = mText[mPos++];
      if (c == ']') return true;
      if (c != ',') return Fail("expected ',' or ']'");
    }
  }

  bool ParseObject(Value& out, int depth) {
    out.mKind = Value::Kind::kObject;
    ++mPos;
    SkipSpace();
    if (mPos < mText.size() && mText[mPos] == '}') {
      ++mPos;
      return true;
    }
    while (true) {
      SkipSpace();
      if (mPos >= mText.size() || mText[mPos] != '"') return Fail("expected a key");
      std::string key;
      if (!ParseString(key)) return false;
      SkipSpace();
      if (mPos >= mText.size() || mText[mPos] != ':') return Fail("expected ':'");
      ++mPos;
      SkipSpace();
      Value v;
      if (!ParseValue(v, depth + 1)) return false;
      // When a key is repeated, the last value wins: {"a":1,"a":2} leaves 2.
      out.mObject[std::move(key)] = std::move(v);
      SkipSpace();
      if (mPos >= mText.size()) return Fail("unterminated object");
      char c = mText[mPos++];
      if (c == '}') return true;
      if (c != ',') return Fail("expected ',' or '}'");
    }
  }

  std::string_view mText;
  size_t mPos = 0;
  std::string mError;
};

bool Parse(std::string_view inText, Value& outValue, std::string& outError) {
  // Clears the caller's value first, since the parser adds to strings, lists and maps rather than
  // replacing them.
  outValue = Value();
  Parser p(inText);
  return p.Document(outValue, outError);
}

}  // namespace frostwake::trackjson
