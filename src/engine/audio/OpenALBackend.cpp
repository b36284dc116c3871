/*
 * Plays AudioSources through OpenAL, keeping two maps: PCM buffers keyed by clip address and
 * voices keyed by source address. OnPlay gets both through Prepare, has Apply write the source's
 * settings, then starts the voice. Update stores the listener, uploads clips that have no buffer
 * yet and runs Apply again on voices flagged as playing. That flag records the last command given
 * here and is not read back from OpenAL. Every call goes through Al(), so Open must have loaded
 * the library first.
 */
#include "engine/audio/OpenALBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALLibrary.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/scene/Transform.h"

namespace fw {
namespace {

ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }

// Engine space is left-handed (+z ahead); OpenAL's is right-handed (-z ahead).
void ToAl(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(std::string& error, const std::string& deviceName) {
  if (!LoadOpenAL(&error)) return nullptr;
  ALCdevice* device = Al().alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    error = "no audio device could be opened";
    return nullptr;
  }
  ALCcontext* context = Al().alcCreateContext(device, nullptr);
  if (!context || !Al().alcMakeContextCurrent(context)) {
    // The context goes before the device, since OpenAL will not close a device that still has one.
    if (context) Al().alcDestroyContext(context);
    Al().alcCloseDevice(device);
    error = "the audio device gave no context";
    return nullptr;
  }
  std::unique_ptr<OpenALBackend> backend(new OpenALBackend());
  backend->mDevice = device;
  backend->mContext = context;
  const ALCchar* name = Al().alcGetString(device, ALC_DEVICE_SPECIFIER);
  backend->mDeviceName = name ? name : "";
  // The sources fade by their own rolloff (the same as every backend), so OpenAL only pans.
  Al().alDistanceModel(AL_NONE);
  // OpenAL holds an error until it is read, so this keeps one from setup out of later checks.
  Al().alGetError();
  return backend;
}

OpenALBackend::~OpenALBackend() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
  // source. The context goes last, as both deletions need it current.
  for (auto& [source, voice] : mVoices) {
    Al().alSourceStop(voice.id);
    Al().alDeleteSources(1, &voice.id);
  }
  mVoices.clear();
  for (auto& [clip, buffer] : mBuffers) Al().alDeleteBuffers(1, &buffer.id);
  mBuffers.clear();
  Al().alcMakeContextCurrent(nullptr);
  if (mContext) Al().alcDestroyContext(Ctx(mContext));
  if (mDevice) Al().alcCloseDevice(Dev(mDevice));
}

unsigned OpenALBackend::BufferFor(const AudioClip& clip) {
  // Refused before the map is touched, so such a clip leaves no entry behind.
  if (clip.samples() <= 0 || clip.frequency() <= 0 || (clip.channels() != 1 && clip.channels() != 2)) return 0;
  // A new clip gets an entry with id 0 here. The failure paths below erase it again, so a later
  // call starts afresh.
  Buffer& buffer = mBuffers[&clip];
  if (buffer.id != 0 && buffer.version == clip.dataVersion() && buffer.samples == clip.samples() &&
      buffer.clipName == clip.name())
    return buffer.id;

  // A buffer still attached to a source cannot be refilled: detach it from every voice first.
  if (buffer.id != 0) {
    for (auto& [source, voice] : mVoices) {
      ALint attached = 0;
      Al().alGetSourcei(voice.id, AL_BUFFER, &attached);
      if (static_cast<ALuint>(attached) == buffer.id) {
        Al().alSourceStop(voice.id);
        Al().alSourcei(voice.id, AL_BUFFER, 0);
        // Update now passes over this voice; the next OnPlay attaches the refilled buffer through
        // Prepare.
        voice.playing = false;
      }
    }
  } else {
    Al().alGetError();
    Al().alGenBuffers(1, &buffer.id);
    if (Al().alGetError() != AL_NO_ERROR) {
      mBuffers.erase(&clip);
      return 0;
    }
  }

  // A clip without data yet is silence of its length.
  const std::vector<float>& data = clip.data();
  // samples() counts per channel: 100 stereo samples make 200 values, or 400 bytes. Widening
  // before the multiplication keeps it out of int range limits.
  std::vector<int16_t> pcm(static_cast<size_t>(clip.samples()) * clip.channels(), 0);
  size_t n = std::min(pcm.size(), data.size());
  for (size_t i = 0; i < n; ++i) {
    // NaN would pass through clamp and has no defined rounding, so non-finite values become
    // silence. Otherwise 0.5 gives 16383.5, stored as 16384, and -1 gives -32767, so the result
    // fits 16 bits.
    float v = std::isfinite(data[i]) ? std::clamp(data[i], -1.0f, 1.0f) : 0.0f;
    pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  Al().alGetError();
  Al().alBufferData(buffer.id, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                    static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
  if (Al().alGetError() != AL_NO_ERROR) {
    Al().alDeleteBuffers(1, &buffer.id);
    mBuffers.erase(&clip);
    return 0;
  }
  // Recorded only after a successful upload, so a match above means that OpenAL holds this data.
  buffer.version = clip.dataVersion();
  buffer.samples = clip.samples();
  buffer.clipName = clip.name();
  ++mUploads;
  return buffer.id;
}

unsigned OpenALBackend::SourceFor(const AudioSource& source) const {
  auto it = mVoices.find(&source);
  return it == mVoices.end() ? 0 : it->second.id;
}

// The buffer comes before the voice, so a source without a playable clip never takes up one of the
// device's voices.
OpenALBackend::Voice* OpenALBackend::Prepare(AudioSource& source) {
  if (!source.clip()) return nullptr;
  ALuint buffer = BufferFor(*source.clip());
  if (buffer == 0) return nullptr;
  auto it = mVoices.find(&source);
  if (it == mVoices.end()) {
    Voice voice;
    Al().alGetError();
    Al().alGenSources(1, &voice.id);
    if (Al().alGetError() != AL_NO_ERROR) {
      // Out of device voices: this sound stays silent, the game goes on.
      if (!mWarnedNoSource) LogWarning("Audio: out of OpenAL sources; some sounds stay silent");
      mWarnedNoSource = true;
      return nullptr;
    }
    // Stored only once OpenAL has given an id, so mVoices holds no voice with id 0.
    it = mVoices.emplace(&source, voice).first;
  }
  ALint attached = 0;
  Al().alGetSourcei(it->second.id, AL_BUFFER, &attached);
  // OpenAL rejects a buffer change on a playing or paused source, hence the stop. Replaying the
  // same clip skips this.
  if (static_cast<ALuint>(attached) != buffer) {
    Al().alSourceStop(it->second.id);
    Al().alSourcei(it->second.id, AL_BUFFER, static_cast<ALint>(buffer));
  }
  // Pointers to unordered_map elements survive rehashing, so this one holds until the voice is
  // erased.
  return &it->second;
}

// Runs before each start with the stored listener, and on each Update with the new one, so moving
// sources and changed settings are followed.
void OpenALBackend::Apply(AudioSource& source, Voice& voice, const ListenerState& listener) {
  ALuint id = voice.id;
  float gain = source.effectiveVolume();
  // A negative pitch plays forwards at the same speed: -1.5 becomes 1.5.
  float pitch = std::fabs(source.pitch());
  // OpenAL cannot play backwards or stand still; a stopped pitch is silence.
  if (pitch < 0.01f) {
    gain = 0.0f;
    pitch = 0.01f;
  }
  float blend = source.spatialBlend();
  ALfloat pos[3] = {0.0f, 0.0f, 0.0f};
  // A flat source, or one without a listener, stays at the origin: centred and with no distance
  // fade.
  if (blend > 0.0f && listener.present) {
    // Undoing the listener's rotation turns the world offset into the listener's own right, up and
    // ahead.
    Vector3 rel = Quaternion::Inverse(listener.rotation) * (source.transform().position() - listener.position);
    float distance = rel.magnitude();
    // The blend also scales the fade: with a distance gain of 0.2 and a blend of 0.5, the factor
    // is 0.6.
    gain *= Mathf::Lerp(1.0f, source.DistanceGain(distance), blend);
    // Too close to have a direction; dividing by such a distance could give NaN, so the position
    // stays at the origin.
    if (distance > 1e-4f) {
      // A part-flat source leans towards straight overhead, which both ears hear alike.
      Vector3 dir = rel / distance;
      // With a blend of 0.25, a source to the right at (1, 0, 0) becomes (0.25, 0.75, 0). Its
      // length is irrelevant, as the distance model is off.
      Vector3 leaned = (dir * blend + Vector3(0.0f, 1.0f - blend, 0.0f));
      ToAl(leaned, pos);
    }
  }
  Al().alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  Al().alSourcefv(id, AL_POSITION, pos);
  // OpenAL rejects a negative gain and would keep the previous one.
  Al().alSourcef(id, AL_GAIN, std::max(0.0f, gain));
  Al().alSourcef(id, AL_PITCH, std::min(pitch, 3.0f));
  Al().alSourcei(id, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
}

// Drops the map entry along with the voice, so a later source at the same address cannot inherit
// it.
void OpenALBackend::Release(const AudioSource& source) {
  auto it = mVoices.find(&source);
  if (it == mVoices.end()) return;
  Al().alSourceStop(it->second.id);
  Al().alDeleteSources(1, &it->second.id);
  mVoices.erase(it);
}

void OpenALBackend::OnSourceRemoved(AudioSource& source) { Release(source); }

void OpenALBackend::OnPlay(AudioSource& source) {
  Voice* voice = Prepare(source);
  if (!voice) return;
  Apply(source, *voice, mListener);
  // Stopping first makes a repeated play restart at source.time() rather than carry on from the
  // old position.
  Al().alSourceStop(voice->id);
  Al().alSourcef(voice->id, AL_SEC_OFFSET, source.time());
  Al().alSourcePlay(voice->id);
  voice->playing = true;
}

// The voice and its buffer stay allocated for the next play; only Release gives them back.
void OpenALBackend::OnStop(AudioSource& source) {
  auto it = mVoices.find(&source);
  if (it == mVoices.end()) return;
  Al().alSourceStop(it->second.id);
  it->second.playing = false;
}

void OpenALBackend::OnPause(AudioSource& source) {
  auto it = mVoices.find(&source);
  if (it == mVoices.end()) return;
  Al().alSourcePause(it->second.id);
  it->second.playing = false;
}

void OpenALBackend::OnUnPause(AudioSource& source) {
  auto it = mVoices.find(&source);
  if (it == mVoices.end()) {
    // No voice was made earlier, for instance because none was free, so this is a full start at
    // source.time().
    OnPlay(source);
    return;
  }
  // On a paused source, alSourcePlay resumes where it was paused.
  Al().alSourcePlay(it->second.id);
  it->second.playing = true;
}

void OpenALBackend::Update(const std::vector<AudioSource*>& sources, const ListenerState& listener) {
  // Kept for OnPlay, which gets no listener and may run between updates.
  mListener = listener;
  // The listener stays at the origin: every source is placed relative to it.
  Al().alListenerf(AL_GAIN, 1.0f);
  for (AudioSource* source : sources) {
    // A clip made on first use is made here, the frame its source appears (a scene's loading), not
    // in the frame it first plays, which would stutter.
    if (const AudioClip* clip = source->clip(); clip && !mBuffers.contains(clip)) BufferFor(*clip);
    auto it = mVoices.find(source);
    if (it == mVoices.end() || !it->second.playing) continue;
    Apply(*source, it->second, listener);
  }
}

}  // namespace fw
