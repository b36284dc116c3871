#pragma once
// The engine's process-wide state lives in one EngineContext. ResetProcessState drops the process's
// context and makes a fresh one, so one run (or test) cannot leak into the next.
namespace fw {

void ResetProcessState();

}  // namespace fw
