#pragma once
// The small JSON reader the track files are read with. Everything that reads track files goes through
// this one header, so it can be swapped for the game's own JSON reader in one place.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace frostwake::trackjson {

class Value {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  Kind kind() const { return mKind; }
  bool isNumber() const { return mKind == Kind::kNumber; }
  bool isArray() const { return mKind == Kind::kArray; }
  bool isObject() const { return mKind == Kind::kObject; }
  bool isString() const { return mKind == Kind::kString; }

  double number() const { return mNumber; }
  bool boolean() const { return mBool; }
  const std::string& string() const { return mString; }
  const std::vector<Value>& array() const { return mArray; }
  // A member by key, or null when there is none (or this is no object).
  const Value* Find(std::string_view key) const;

 private:
  friend class Parser;
  Kind mKind = Kind::kNull;
  bool mBool = false;
  double mNumber = 0.0;
  std::string mString;
  std::vector<Value> mArray;
  std::map<std::string, Value, std::less<>> mObject;
};

// Parses a whole document. On failure returns false and says where in outError.
bool Parse(std::string_view inText, Value& outValue, std::string& outError);

}  // namespace frostwake::trackjson
