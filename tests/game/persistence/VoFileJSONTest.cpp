#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "game/persistence/VoFileJSON.h"
#include "game/persistence/VoJSONExtensions.h"

namespace frostwake {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

TEST(VoFileJSONTest, DecodesEveryKind) {
  JsonValue v = VoFileJSON::JSONDecode(
      " {\"a\": [1, -2.5, 3e2, 1E-2], \"s\": \"x\\\"\\\\\\/\\b\\f\\n\\r\\ty\", \"t\": true, \"f\": false, "
      "\"n\": null, \"o\": {}, \"e\": []} trailing text is ignored");
  ASSERT_TRUE(VoFileJSON::LastDecodeSuccessful());
  ASSERT_TRUE(v.isObject());
  EXPECT_EQ(v["a"], JsonValue(Array{1.0, -2.5, 300.0, 0.01}));
  EXPECT_EQ(v["s"].asString(), "x\"\\/\b\f\n\r\ty");
  EXPECT_EQ(v["t"], JsonValue(true));
  EXPECT_EQ(v["f"], JsonValue(false));
  EXPECT_TRUE(v["n"].isNull());
  EXPECT_TRUE(v.asObject().count("n"));
  EXPECT_TRUE(v["o"].isObject());
  EXPECT_TRUE(v["e"].isArray());
  EXPECT_EQ(VoFileJSON::GetLastErrorIndex(), -1);
  EXPECT_EQ(VoFileJSON::GetLastErrorSnippet(), "");
}

TEST(VoFileJSONTest, LenientReadingAsTheDataFilesExpect) {
  // Missing, repeated and trailing commas.
  EXPECT_EQ(VoFileJSON::JSONDecode("[1, 2,, 3,]"), JsonValue(Array{1.0, 2.0, 3.0}));
  EXPECT_EQ(VoFileJSON::JSONDecode("[,]"), JsonValue(Array{}));
  EXPECT_EQ(VoFileJSON::JSONDecode("{\"a\": 1 \"b\": 2}"), JsonValue(Object{{"a", 1.0}, {"b", 2.0}}));
  // A repeated key keeps the last value.
  EXPECT_EQ(VoFileJSON::JSONDecode("{\"a\": 1, \"a\": 2}"), JsonValue(Object{{"a", 2.0}}));
  // The u-escape stays as a character reference; unknown escapes vanish.
  EXPECT_EQ(VoFileJSON::JSONDecode("\"x\\u0041y\""), JsonValue("x&#x0041;y"));
  EXPECT_EQ(VoFileJSON::JSONDecode("\"a\\qb\""), JsonValue("ab"));
  // Words are matched without looking at what follows.
  EXPECT_EQ(VoFileJSON::JSONDecode("trueish"), JsonValue(true));
  EXPECT_EQ(VoFileJSON::JSONDecode("[nullx]"), JsonValue());  // "x" is no value: the array fails
  // UTF-8 passes through byte for byte.
  EXPECT_EQ(VoFileJSON::JSONDecode("\"\xc3\xa9\""), JsonValue(U'\u00e9'));
}

TEST(VoFileJSONTest, FaultsInsideContainersGiveNoValueButCountAsSuccess) {
  const char* cases[] = {
      "{\"a\":}",           // colon but no value
      "{\"a\" 1}",          // no colon
      "{1: 2}",             // key is not a string
      "[1, {\"a\": 1-2}]",  // a bad number deep inside: every enclosing container goes
      "[\"open",            // unterminated string
      "{\"a\": [1, 2",      // truncated
      "[\"\\u12",           // u-escape with too few characters
      "[}",
  };
  for (const char* text : cases) {
    JsonValue v = VoFileJSON::JSONDecode(text);
    EXPECT_TRUE(v.isNull()) << text;
    EXPECT_TRUE(VoFileJSON::LastDecodeSuccessful()) << text;
    EXPECT_EQ(VoFileJSON::GetLastErrorSnippet(), "") << text;
  }
}

TEST(VoFileJSONTest, TopLevelFaultsReportIndexAndSnippet) {
  struct Case {
    const char* text;
    int index;
    const char* snippet;
  };
  const Case cases[] = {
      {"}", 0, "}"},
      {"} and a long tail of text after it", 0, "} and a long tai"},  // index 0 to 15
      {"   , 1", 0, "   , 1"},                                        // the index has not moved over the blanks
      {"", 0, ""},
      {"hello", 0, "hello"},
      {"1-2", 0, "1-2"},            // a run that is no number
      {"  \"open", 0, "  \"open"},  // unterminated top-level string
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(VoFileJSON::JSONDecode(c.text).isNull()) << c.text;
    EXPECT_FALSE(VoFileJSON::LastDecodeSuccessful()) << c.text;
    EXPECT_EQ(VoFileJSON::GetLastErrorIndex(), c.index) << c.text;
    EXPECT_EQ(VoFileJSON::GetLastErrorSnippet(), c.snippet) << c.text;
  }
  // A missing text leaves the error state alone.
  VoFileJSON::JSONDecode("}");
  EXPECT_TRUE(VoFileJSON::JSONDecode(static_cast<const char*>(nullptr)).isNull());
  EXPECT_EQ(VoFileJSON::GetLastErrorIndex(), 0);
  VoFileJSON::JSONDecode("1");
  EXPECT_TRUE(VoFileJSON::LastDecodeSuccessful());
}

TEST(VoFileJSONTest, DeepNestingIsRefusedWithItsIndex) {
  // Nesting deeper than any data file is refused with the index of the bracket that went too deep.
  std::string deep(100000, '[');
  EXPECT_TRUE(VoFileJSON::JSONDecode(deep).isNull());
  ASSERT_FALSE(VoFileJSON::LastDecodeSuccessful());
  const int index = VoFileJSON::GetLastErrorIndex();
  EXPECT_EQ(index, 512);
  EXPECT_EQ(VoFileJSON::GetLastErrorSnippet(), std::string(21, '['));  // 5 before to 15 after
  std::string shallow = std::string(600, '[') + std::string(600, ']');
  VoFileJSON::JSONDecode(shallow.substr(0, 514));
  EXPECT_EQ(VoFileJSON::GetLastErrorIndex(), 512);
  EXPECT_EQ(VoFileJSON::GetLastErrorSnippet(), "[[[[[[[");  // 507 to the last character, 513
  // Well within the limit, nesting works.
  std::string ok = std::string(200, '[') + std::string(200, ']');
  EXPECT_TRUE(VoFileJSON::JSONDecode(ok).isArray());
}

TEST(VoFileJSONTest, RandomTextNeverCrashesAndReportsConsistently) {
  // Text made of JSON's own characters hits the parser's branches far more often than bytes do.
  const std::string alphabet = "{}[]:,\"\\/ubfnrt0123456789+-.eEaslx \t\n\r\x01\xc3\xa9";
  std::mt19937 rng(12345);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int length = static_cast<int>(rng() % 40);
    for (int i = 0; i < length; ++i) {
      if (rng() % 16 == 0)
        text += static_cast<char>(rng() % 256);
      else
        text += alphabet[rng() % alphabet.size()];
    }
    JsonValue v = VoFileJSON::JSONDecode(text);
    if (VoFileJSON::LastDecodeSuccessful()) {
      EXPECT_EQ(VoFileJSON::GetLastErrorSnippet(), "");
      continue;
    }
    EXPECT_TRUE(v.isNull()) << text;
    const int index = VoFileJSON::GetLastErrorIndex();
    ASSERT_GE(index, 0) << text;
    ASSERT_LE(index, static_cast<int>(text.size())) << text;
    const int from = std::max(0, index - 5);
    const int to = std::min(static_cast<int>(text.size()) - 1, index + 15);
    EXPECT_EQ(VoFileJSON::GetLastErrorSnippet(), from <= to ? text.substr(from, to - from + 1) : "") << text;
  }
}

TEST(VoFileJSONTest, EveryTruncationOfADocumentIsHandled) {
  const std::string doc =
      "{\"keys\": [{\"t\": 0.25, \"pos\": [1.5, -2, 3e1]}, {\"t\": 1, \"name\": \"a\\\"b\\u00e9\"}], "
      "\"loop\": true, \"none\": null}";
  JsonValue full = VoFileJSON::JSONDecode(doc);
  ASSERT_TRUE(full.isObject());
  EXPECT_EQ(full["keys"][1]["name"].asString(), "a\"b&#x00e9;");
  for (size_t n = 0; n < doc.size(); ++n) {
    JsonValue v = VoFileJSON::JSONDecode(doc.substr(0, n));
    EXPECT_TRUE(v.isNull()) << n;
    // Only the empty text is a top-level fault; a cut object is a lenient one.
    EXPECT_EQ(VoFileJSON::LastDecodeSuccessful(), n > 0) << n;
  }
}

TEST(VoFileJSONTest, NumberFormat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.5, "0.5"},
      {1.0 / 3.0, "0.333333333333333"},
      {1e20, "1E+20"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {-2.0, "-2"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.0, "0"},
      {1.5e-300, "1.5E-300"},
  };
  for (const Case& c : cases) EXPECT_EQ(VoFileJSON::FormatNumber(c.value), c.text) << c.text;
}

TEST(VoFileJSONTest, EncodesAsTheDataFilesAreWritten) {
  EXPECT_EQ(VoFileJSON::JSONEncode(Array{1.5, true, JsonValue(), U'\u00e9'}), "[1.5, true, null, \"\\u00e9\"]");
  EXPECT_EQ(VoFileJSON::JSONEncode(JsonValue("q\"b\\s/\b\t\n\f\r\x01")), "\"q\\\"b\\\\s/\\b\\t\\n\\f\\r\\u0001\"");
  EXPECT_EQ(VoFileJSON::JSONEncode(JsonValue(U'\U0001F600')), "\"\\ud83d\\ude00\"");
  EXPECT_EQ(VoFileJSON::JSONEncode(JsonValue('c')), "\"c\"");
  EXPECT_EQ(VoFileJSON::JSONEncode(Object{{"b", 2}, {"a", Array{}}}), "{\"a\":[], \"b\":2}");
  EXPECT_EQ(VoFileJSON::JSONEncode(std::map<std::string, std::string>{{"k", "v"}, {"l", "w"}}),
            "{\"k\":\"v\", \"l\":\"w\"}");
  EXPECT_EQ(VoJSONExtensions::toJson(Object{{"x", 1}}), "{\"x\":1}");
  EXPECT_EQ(VoJSONExtensions::toJson(std::map<std::string, std::string>{}), "{}");
  // Values JSON cannot carry: no text at all rather than a file that does not read back.
  EXPECT_FALSE(VoFileJSON::JSONEncode(Array{1.0, std::numeric_limits<double>::quiet_NaN()}));
  EXPECT_FALSE(VoFileJSON::JSONEncode(Object{{"x", std::numeric_limits<double>::infinity()}}));
  EXPECT_FALSE(VoFileJSON::JSONEncode(JsonValue("\xff broken UTF-8")));
}

TEST(VoFileJSONTest, EncodedValuesDecodeToTheSame) {
  std::mt19937 rng(99);
  std::function<JsonValue(int)> make = [&](int depth) -> JsonValue {
    switch (rng() % (depth > 3 ? 4 : 6)) {
      case 0:
        return JsonValue();
      case 1:
        return rng() % 2 == 0;
      case 2:
        return static_cast<double>(static_cast<int>(rng() % 20001) - 10000) / 8.0;
      case 3: {
        std::string s;
        for (int i = static_cast<int>(rng() % 6); i > 0; --i) s += "ab\"\\\t/ \n"[rng() % 8];
        return s;
      }
      case 4: {
        Array a;
        for (int i = static_cast<int>(rng() % 4); i > 0; --i) a.push_back(make(depth + 1));
        return a;
      }
      default: {
        Object o;
        for (int i = static_cast<int>(rng() % 4); i > 0; --i)
          o[std::string("k").append(std::to_string(rng() % 5))] = make(depth + 1);
        return o;
      }
    }
  };
  for (int i = 0; i < 500; ++i) {
    JsonValue v = make(0);
    auto text = VoFileJSON::JSONEncode(v);
    ASSERT_TRUE(text);
    EXPECT_EQ(VoFileJSON::JSONDecode(*text), v) << *text;
    EXPECT_TRUE(VoFileJSON::LastDecodeSuccessful());
  }
}

TEST(VoFileJSONTest, ExtensionsKeepOnlyTheirKind) {
  EXPECT_TRUE(VoJSONExtensions::arrayListFromJson("[1]").isArray());
  EXPECT_TRUE(VoJSONExtensions::arrayListFromJson("{}").isNull());
  EXPECT_TRUE(VoJSONExtensions::hashtableFromJson("{\"a\":1}").isObject());
  EXPECT_TRUE(VoJSONExtensions::hashtableFromJson("[1]").isNull());
  EXPECT_TRUE(VoJSONExtensions::hashtableFromJson("2").isNull());
}

}  // namespace
}  // namespace frostwake
