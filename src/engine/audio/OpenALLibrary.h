#pragma once
// OpenAL, opened with the first audio device: a headless run plays through the null backend and
// needs neither it nor the sound servers' libraries it brings.
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

// Every OpenAL function the engine calls.
#define FW_OPENAL_FUNCTIONS(X) \
  X(alBufferData)              \
  X(alDeleteBuffers)           \
  X(alDeleteSources)           \
  X(alDistanceModel)           \
  X(alGenBuffers)              \
  X(alGenSources)              \
  X(alGetError)                \
  X(alGetSourcei)              \
  X(alListenerf)               \
  X(alSourcePause)             \
  X(alSourcePlay)              \
  X(alSourceStop)              \
  X(alSourcef)                 \
  X(alSourcefv)                \
  X(alSourcei)                 \
  X(alcCloseDevice)            \
  X(alcCreateContext)          \
  X(alcDestroyContext)         \
  X(alcGetString)              \
  X(alcMakeContextCurrent)     \
  X(alcOpenDevice)

namespace fw {

struct OpenALFunctions {
  FW_OPENAL_FUNCTIONS(FW_LIBRARY_FUNCTION)
};

// OpenAL's functions, the library opened by the first call; null, and why in outError, when it cannot be.
const OpenALFunctions* LoadOpenAL(std::string* outError = nullptr);
// OpenAL's functions for code that runs only after an audio device was opened through them.
const OpenALFunctions& Al();

}  // namespace fw
