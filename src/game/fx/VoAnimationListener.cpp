/*
 * Maps a keyframe's function name to a handler, which raises the matching event for its listeners.
 * The integer handler alone depends on mType: its value is either passed on as it is or used as an
 * index into one of four tables. Table lookups share one bounds check, so a bad index is logged
 * and raises nothing.
 */
#include "game/fx/VoAnimationListener.h"

#include "engine/scene/Log.h"

namespace frostwake {
using namespace fw;

namespace {

// The table entry for a keyframe's index; an index off the table is a scene fault, logged, not read.
template <class T>
const T* Entry(const std::vector<T>& inTable, int inIndex, const char* inTableName) {
  // A table of three accepts 0 to 2, and an empty one accepts nothing. The result points into the
  // table itself, so it must be used before the table is changed.
  if (inIndex >= 0 && static_cast<size_t>(inIndex) < inTable.size()) return &inTable[static_cast<size_t>(inIndex)];
  LogError("VoAnimationListener: index " + std::to_string(inIndex) + " is outside " + inTableName + " (" +
           std::to_string(inTable.size()) + " entries)");
  return nullptr;
}

}  // namespace

void VoAnimationListener::OnAnimationEvent() {
  if (!HandleAnimEvent.empty()) HandleAnimEvent.Raise();
}

void VoAnimationListener::OnAnimationEventInt(int inValue) {
  if (HandleAnimEventInt.empty()) return;
  switch (mType) {
    case OverrideType::kNone:
      HandleAnimEventInt.Raise(inValue);
      break;
    case OverrideType::kInt:
      // With mInt holding 10, 20 and 30, a keyframe value of 1 raises 20, while 3 is logged and
      // dropped.
      if (const int* v = Entry(mInt, inValue, "mInt")) HandleAnimEventInt.Raise(*v);
      break;
    case OverrideType::kFloat:
      if (HandleAnimEventFloat.empty()) break;
      if (const float* v = Entry(mFloat, inValue, "mFloat")) HandleAnimEventFloat.Raise(*v);
      break;
    case OverrideType::kString:
      if (HandleAnimEventString.empty()) break;
      if (const std::string* v = Entry(mString, inValue, "mString")) HandleAnimEventString.Raise(*v);
      break;
    case OverrideType::kObject:
      if (HandleAnimEventObject.empty()) break;
      // An index in range can still yield null, because the table holds weak references; listeners
      // get that null.
      if (const WeakRef<Object>* v = Entry(mObject, inValue, "mObject")) HandleAnimEventObject.Raise(v->get());
      break;
  }
}

void VoAnimationListener::OnAnimationEventFloat(float inValue) {
  if (!HandleAnimEventFloat.empty()) HandleAnimEventFloat.Raise(inValue);
}

void VoAnimationListener::OnAnimationEventString(const std::string& inValue) {
  if (!HandleAnimEventString.empty()) HandleAnimEventString.Raise(inValue);
}

void VoAnimationListener::OnAnimationEventObject(Object* inValue) {
  if (!HandleAnimEventObject.empty()) HandleAnimEventObject.Raise(inValue);
}

// The names must match exactly, so renaming a handler means changing its string here and in the
// clips. True means only that the name was known, even if no event was raised.
bool VoAnimationListener::ReceiveAnimationEvent(const AnimationEvent& inEvent) {
  if (inEvent.function == "OnAnimationEvent") {
    OnAnimationEvent();
  } else if (inEvent.function == "OnAnimationEventInt") {
    OnAnimationEventInt(inEvent.intValue);
  } else if (inEvent.function == "OnAnimationEventFloat") {
    OnAnimationEventFloat(inEvent.floatValue);
  } else if (inEvent.function == "OnAnimationEventString") {
    OnAnimationEventString(inEvent.stringValue);
  } else if (inEvent.function == "OnAnimationEventObject") {
    OnAnimationEventObject(inEvent.objectValue.get());
  } else {
    return false;
  }
  return true;
}

}  // namespace frostwake
