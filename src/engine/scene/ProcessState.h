#pragma once
// The engine keeps some state for the whole process: the settings store, the resources, the registered
// scenes, time, input, the quit request, the random source and the log capture. ResetProcessState puts
// all of it back to how a fresh process starts, so one run (or test) cannot leak into the next.
namespace fw {

void ResetProcessState();

}  // namespace fw
