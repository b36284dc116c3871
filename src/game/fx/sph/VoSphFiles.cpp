/*
 * Turns solver particles into JSON text and back, and folder settings into path prefixes. The two
 * encoders write floats through FloatText under keys made of a particle's index and a field name;
 * the two decoders take the count through ReadCount first, then fetch those keys with ReadFloat.
 * Decoding stops at the first bad value and reports it in outError. No state is kept between
 * calls, and file access is left to the callers.
 */
#include "game/fx/sph/VoSphFiles.h"

#include <charconv>
#include <cmath>

#include "game/persistence/JsonValue.h"
#include "game/persistence/VoFileJSON.h"

namespace frostwake {
using fw::Vector2;
namespace {

// A value is a number text; a plain JSON number is read too.
bool ReadFloat(const JsonValue& inObject, const std::string& inKey, float& outValue) {
  const JsonValue& v = inObject[inKey];
  if (v.isNumber()) {
    outValue = v.asFloat();
    return std::isfinite(outValue);
  }
  if (!v.isString()) return false;
  const std::string& text = v.asString();
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars does not accept a leading plus, so "+1.5" is read from the 1 on.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, outValue);
  // The whole text must be one finite number: "1.5x" fails because end stops short of last, an
  // empty text fails with an error code, and "inf" parses but is then refused.
  return ec == std::errc() && end == last && std::isfinite(outValue);
}

bool ReadCount(const JsonValue& inRoot, int inCapacity, int& outCount, std::string& outError) {
  if (!inRoot.isObject()) {
    outError = "not a JSON object";
    return false;
  }
  float count = 0;
  // The count arrives as a float, so fractions have to be ruled out: 2.5 differs from its floor 2
  // and is refused.
  if (!ReadFloat(inRoot, "Count", count) || count < 0 || count != std::floor(count)) {
    outError = "no valid \"Count\"";
    return false;
  }
  // Compared before the cast and before a decoder sizes its vector, so a huge count can neither
  // overflow the int nor ask for a huge allocation.
  if (count > static_cast<float>(inCapacity)) {
    outError = "\"Count\" " + VoSphFiles::FloatText(count) + " is more than " + std::to_string(inCapacity);
    return false;
  }
  outCount = static_cast<int>(count);
  return true;
}

}  // namespace

std::string VoSphFiles::FloatText(float inValue) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), inValue);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// "/Bake/" becomes "Bake/" and "a/b" becomes "a/b/", so a file name can be appended directly; ""
// and "/" both give an empty prefix.
std::string VoSphFiles::Folder(const std::string& inDir) {
  const size_t start = inDir.find_first_not_of('/');
  std::string dir = start == std::string::npos ? std::string() : inDir.substr(start);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// inCount must be at most inParticles.size(); a longer vector is fine, as only its first inCount
// entries are written. Particle 3 gives the keys "3X" and "3Y".
std::optional<std::string> VoSphFiles::EncodeFrame(const std::vector<VoSphParticle>& inParticles, int inCount) {
  JsonValue::Object root;
  root["Count"] = std::to_string(inCount);
  for (int i = 0; i < inCount; ++i) {
    const std::string n = std::to_string(i);
    root[n + "X"] = FloatText(inParticles[i].mX);
    root[n + "Y"] = FloatText(inParticles[i].mY);
  }
  return VoFileJSON::JSONEncode(JsonValue(std::move(root)));
}

std::optional<std::string> VoSphFiles::EncodeState(const std::vector<VoSphParticle>& inParticles, int inCount) {
  JsonValue::Object root;
  root["Count"] = std::to_string(inCount);
  for (int i = 0; i < inCount; ++i) {
    const VoSphParticle& p = inParticles[i];
    const std::string n = std::to_string(i);
    root[n + "X"] = FloatText(p.mX);
    root[n + "Y"] = FloatText(p.mY);
    root[n + "U"] = FloatText(p.mU);
    root[n + "V"] = FloatText(p.mV);
    root[n + "P"] = FloatText(p.mP);
    root[n + "NP"] = FloatText(p.mNearP);
    root[n + "M"] = FloatText(p.mM);
  }
  return VoFileJSON::JSONEncode(JsonValue(std::move(root)));
}

bool VoSphFiles::DecodeFrame(std::string_view inText, std::vector<Vector2>& outPositions, std::string& outError) {
  const JsonValue root = VoFileJSON::JSONDecode(inText);
  int count = 0;
  // A frame holds no more than the largest solver does.
  if (!ReadCount(root, 100000, count, outError)) return false;
  // Filled locally and moved out only at the end, so a failure half-way leaves the caller's vector
  // as it was.
  std::vector<Vector2> positions(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    if (!ReadFloat(root, n + "X", positions[i].x) || !ReadFloat(root, n + "Y", positions[i].y)) {
      outError = "particle " + n + " has no valid position";
      return false;
    }
  }
  outPositions = std::move(positions);
  return true;
}

bool VoSphFiles::DecodeState(std::string_view inText, int inCapacity, std::vector<VoSphParticle>& outParticles,
                             std::string& outError) {
  const JsonValue root = VoFileJSON::JSONDecode(inText);
  int count = 0;
  if (!ReadCount(root, inCapacity, count, outError)) return false;
  std::vector<VoSphParticle> particles(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    VoSphParticle& p = particles[i];
    const std::string n = std::to_string(i);
    if (!ReadFloat(root, n + "X", p.mX) || !ReadFloat(root, n + "Y", p.mY) || !ReadFloat(root, n + "U", p.mU) ||
        !ReadFloat(root, n + "V", p.mV) || !ReadFloat(root, n + "P", p.mP) || !ReadFloat(root, n + "NP", p.mNearP) ||
        !ReadFloat(root, n + "M", p.mM)) {
      outError = "particle " + n + " is incomplete";
      return false;
    }
    // Zero is refused as well as negative mass, the same rule VoSphSimulation::AddParticle
    // applies.
    if (!(p.mM > 0.0f)) {
      outError = "particle " + n + " has no positive mass";
      return false;
    }
  }
  outParticles = std::move(particles);
  return true;
}

}  // namespace frostwake
