/*
 * Turns JSON key files into poses for the controls and writes recorded poses back. Awake decodes
 * each present file into a key list and an event list held at the same index, and LoadAnimation
 * copies one such pair into mKeys and mEvents, the working set that AddKey and SaveKeys also use.
 * Advance moves mT and fires events, while Play only reads mT and sets rotations. Keys must stay
 * ascending in time, since Play compares neighbours and length() takes the last key.
 */
#include "game/vehicle/VoPhysicsJointAnimation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"
#include "game/persistence/VoFile.h"
#include "game/persistence/VoFileJSON.h"

namespace frostwake {
using namespace fw;

namespace {

// A member as a number: numbers and numeric texts alike; anything else reads 0.
double Number(const JsonValue& inObject, const std::string& inKey) {
  const JsonValue& value = inObject[inKey];
  if (value.isNumber()) return value.asNumber();
  if (!value.isString()) return 0.0;
  const std::string& text = value.asString();
  double out = 0.0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && *begin == ' ') ++begin;
  // from_chars refuses a leading plus, so "+1.5" would read 0 without this step.
  if (begin < end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // Trailing text is ignored, so "12abc" gives 12; from_chars also accepts "inf" and "nan", which
  // the finite test turns into 0.
  return ec == std::errc() && std::isfinite(out) ? out : 0.0;
}

std::string KeyName(int inKey, const char* inSuffix) { return "Key" + std::to_string(inKey) + inSuffix; }

std::string RotationName(int inKey, int inRotation, char inComponent) {
  return "Key" + std::to_string(inKey) + "Rotation" + std::to_string(inRotation) + inComponent;
}

}  // namespace

void VoPhysicsJointAnimation::Awake() {
  if (mName.find(".txt") == std::string::npos) mName += ".txt";
  if (mDir.empty() || mDir.back() != '/') mDir += "/";
  mAnimationFileKeys.clear();
  mAnimationFileEvents.clear();
  // Both lists grow together and skip absent files, which shifts later ones down: with entry 0
  // absent, entry 1 becomes animation 0.
  for (const auto& file : mAnimationFiles)
    if (file) {
      mAnimationFileKeys.push_back(LoadKeys(*file));
      mAnimationFileEvents.push_back(LoadEvents(*file));
    }
  // LoadKeys empties mKeys on each call, so the first animation has to be loaded after the loop.
  // With no files this changes nothing, and keys already in mKeys stay.
  LoadAnimation(0);
}

VoPhysicsJointAnimation::KeyList VoPhysicsJointAnimation::LoadKeys(std::string_view inAnimationFile) {
  const JsonValue json = VoFileJSON::JSONDecode(inAnimationFile);
  mKeys = KeyList();
  KeyList keys;
  // Every key and rotation needs members of its own, so no honest file counts more than it holds:
  // a count beyond that is a damaged file, not a reason to allocate without end.
  const double members = static_cast<double>(json.isObject() ? json.size() : 0);
  const double keysCount = Number(json, "keysCount");
  const double controllerCount = Number(json, "controllerCount");
  // Three keys with five controllers make 15, while a full file of that size holds at least 3 * (1
  // + 5 * 4) = 63 members, so a complete file passes. The max keeps the key count checked when
  // there are no controllers.
  if (keysCount * std::max(1.0, controllerCount) > members) {
    LogError("VoPhysicsJointAnimation: counts beyond the file's members");
    return keys;
  }
  const int keyCount = static_cast<int>(keysCount);
  const int rotationCount = static_cast<int>(controllerCount);
  for (int j = 0; j < keyCount; ++j) {
    VoJointAnimationKey key(rotationCount);
    key.mT = static_cast<float>(Number(json, KeyName(j, "mT")));
    for (int i = 0; i < static_cast<int>(key.mRotations.size()); ++i) {
      Quaternion& q = key.mRotations[static_cast<size_t>(i)];
      q.w = static_cast<float>(Number(json, RotationName(j, i, 'w')));
      q.x = static_cast<float>(Number(json, RotationName(j, i, 'x')));
      q.y = static_cast<float>(Number(json, RotationName(j, i, 'y')));
      q.z = static_cast<float>(Number(json, RotationName(j, i, 'z')));
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

std::vector<AnimationEvent> VoPhysicsJointAnimation::LoadEvents(std::string_view inAnimationFile) {
  const JsonValue json = VoFileJSON::JSONDecode(inAnimationFile);
  std::vector<AnimationEvent> events;
  const double count = Number(json, "eventsCount");
  // Each call has a time and a name of its own, so a count beyond half the members is a damaged file.
  if (count * 2.0 > static_cast<double>(json.isObject() ? json.size() : 0)) {
    LogError("VoPhysicsJointAnimation: more calls counted than the file holds");
    return events;
  }
  for (int j = 0; j < static_cast<int>(count); ++j) {
    const std::string name = "Event" + std::to_string(j);
    AnimationEvent event;
    event.time = static_cast<float>(Number(json, name + "mT"));
    event.function = json[name + "Function"].asString();
    // The first member that tests true decides the type, in the order Int, Float, String; without
    // one the event keeps its default argument.
    if (json[name + "Int"]) {
      event.argument = AnimationEvent::Argument::kInt;
      event.intValue = static_cast<int>(Number(json, name + "Int"));
    } else if (json[name + "Float"]) {
      event.argument = AnimationEvent::Argument::kFloat;
      event.floatValue = static_cast<float>(Number(json, name + "Float"));
    } else if (json[name + "String"]) {
      event.argument = AnimationEvent::Argument::kString;
      event.stringValue = json[name + "String"].asString();
    }
    if (event.function.empty()) {
      LogError("VoPhysicsJointAnimation: call " + std::to_string(j) + " names no entry point");
      continue;
    }
    events.push_back(std::move(event));
  }
  SortEvents(events);
  return events;
}

// An index out of range leaves the current animation as it is. Otherwise the lists are copied, so
// keys added later by AddKey do not alter the list decoded from the file.
void VoPhysicsJointAnimation::LoadAnimation(int inIndex) {
  if (inIndex < 0 || inIndex >= static_cast<int>(mAnimationFileKeys.size())) return;
  mIsRecording = false;
  mT = 0.0f;
  mKeys = mAnimationFileKeys[static_cast<size_t>(inIndex)];
  mEvents = static_cast<size_t>(inIndex) < mAnimationFileEvents.size()
                ? mAnimationFileEvents[static_cast<size_t>(inIndex)]
                : std::vector<AnimationEvent>();
}

// Records into the key whose time equals mT exactly, or inserts one before the first later key:
// with keys at 0, 1 and 2 and mT at 1.5, the new key lands before 2. This keeps the ascending
// order Play needs.
void VoPhysicsJointAnimation::AddKey() {
  VoJointAnimationKey fresh(static_cast<int>(mControls.size()));
  fresh.mT = mT;
  VoJointAnimationKey* key = nullptr;
  for (auto& k : mKeys)
    if (k.mT == mT) key = &k;
  if (!key) {
    auto later = std::find_if(mKeys.begin(), mKeys.end(), [&](const VoJointAnimationKey& k) { return k.mT > mT; });
    key = &*mKeys.insert(later, fresh);
  }
  // Old rotations are wiped first, so a control that is gone leaves a zero quaternion in its slot
  // and the others keep their index.
  key->mRotations.assign(mControls.size(), Quaternion(0, 0, 0, 0));
  for (size_t i = 0; i < mControls.size(); ++i)
    if (GameObject* control = mControls[i].get()) key->mRotations[i] = control->transform().rotation();
}

bool VoPhysicsJointAnimation::SaveKeys() {
  JsonValue::Object json;
  json["keysCount"] = static_cast<int>(mKeys.size());
  json["controllerCount"] = static_cast<int>(mControls.size());
  for (size_t j = 0; j < mKeys.size(); ++j) {
    const int key = static_cast<int>(j);
    json[KeyName(key, "mT")] = mKeys[j].mT;
    for (size_t i = 0; i < mKeys[j].mRotations.size(); ++i) {
      const Quaternion& q = mKeys[j].mRotations[i];
      const int rotation = static_cast<int>(i);
      json[RotationName(key, rotation, 'w')] = q.w;
      json[RotationName(key, rotation, 'x')] = q.x;
      json[RotationName(key, rotation, 'y')] = q.y;
      json[RotationName(key, rotation, 'z')] = q.z;
    }
  }
  if (!mEvents.empty()) json["eventsCount"] = static_cast<int>(mEvents.size());
  for (size_t j = 0; j < mEvents.size(); ++j) {
    const AnimationEvent& event = mEvents[j];
    const std::string name = "Event" + std::to_string(j);
    json[name + "mT"] = event.time;
    json[name + "Function"] = event.function;
    switch (event.argument) {
      case AnimationEvent::Argument::kInt:
        json[name + "Int"] = event.intValue;
        break;
      case AnimationEvent::Argument::kFloat:
        json[name + "Float"] = event.floatValue;
        break;
      case AnimationEvent::Argument::kString:
        json[name + "String"] = event.stringValue;
        break;
      case AnimationEvent::Argument::kNone:
      case AnimationEvent::Argument::kObject:  // a scene's object has no name a file could keep
        break;
    }
  }
  const auto text = VoFileJSON::JSONEncode(JsonValue(std::move(json)));
  if (!text) {
    LogError("VoPhysicsJointAnimation: keys could not be written as JSON");
    return false;
  }
  return VoFile::SaveTextFile(mDir, mName, *text, true);
}

void VoPhysicsJointAnimation::FixedUpdate() { Play(); }

void VoPhysicsJointAnimation::Advance(float inSeconds) {
  const float end = length();
  if (end <= 0.0f || !(inSeconds >= 0.0f)) return;
  const float before = mT;
  const float after = mT + inSeconds;
  const float turns = std::floor(after / end);
  // Clamped before the cast, because a float outside int's range has no defined conversion.
  const int wraps = std::isfinite(turns) ? static_cast<int>(std::clamp(turns, -1e6f, 1e6f)) : 0;
  // With a length of 2, mT at 1.5 and a step of 1, after is 2.5, so wraps is 1 and mT becomes 0.5.
  // It is stored before the events fire, so their receivers see the new time.
  mT = std::fmod(after, end);
  if (mEvents.empty()) return;
  const WeakRef<Component> self(this);
  for (const AnimationEvent& event : EventsPassed(mEvents, before, mT, end, wraps)) {
    // A receiver may destroy this component, so both checks run before each send.
    if (!self || IsDestroying()) return;
    SendAnimationEvent(*gameObject(), event);
  }
}

void VoPhysicsJointAnimation::Play() {
  if (mIsRecording || mKeys.empty()) return;
  if (mKeys.size() == 1 || mT >= mKeys.back().mT) {
    Pose(mKeys.size() == 1 ? mKeys.front() : mKeys.back());
    return;
  }
  for (size_t a = 0; a + 1 < mKeys.size(); ++a) {
    const VoJointAnimationKey& from = mKeys[a];
    const VoJointAnimationKey& to = mKeys[a + 1];
    // Keys at 1 and 3 with mT at 1.5 give t = 0.25. The half-open range never matches two keys of
    // equal time, so the division below cannot be by zero. Before the first key no pair matches
    // and the controls stay put.
    if (!(from.mT <= mT && mT < to.mT)) continue;
    const float t = (mT - from.mT) / (to.mT - from.mT);
    for (size_t i = 0; i < mControls.size(); ++i) {
      GameObject* control = mControls[i].get();
      // Controls without a rotation in both keys are left alone, as happens when controls were
      // added after recording.
      if (!control || i >= from.mRotations.size() || i >= to.mRotations.size()) continue;
      control->transform().SetRotation(Quaternion::Slerp(from.mRotations[i], to.mRotations[i], t));
    }
    return;
  }
}

void VoPhysicsJointAnimation::Pose(const VoJointAnimationKey& inKey) {
  for (size_t i = 0; i < mControls.size() && i < inKey.mRotations.size(); ++i)
    if (GameObject* control = mControls[i].get()) control->transform().SetRotation(inKey.mRotations[i]);
}

}  // namespace frostwake
