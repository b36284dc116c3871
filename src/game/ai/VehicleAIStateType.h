#pragma once
// Identifies a behaviour state class. Each state class owns one static instance; two identifiers name
// the same class when they are the same pointer. The name is for the debug log.

namespace frostwake {

struct VehicleAIStateType {
  const char* mName;
};

using StateType = const VehicleAIStateType*;

}  // namespace frostwake
