#pragma once
// Renders the sources through OpenAL Soft: one device and context, a buffer per clip (uploaded once,
// at the first update that sees a source holding it, and again only when the clip's data changes),
// an OpenAL source per sounding AudioSource.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace fw {

class AudioClip;

class OpenALBackend : public AudioBackend {
 public:
  // Opens a device (the default one when deviceName is empty) and a context; null and a reason in
  // error when there is none. Never throws.
  static std::unique_ptr<OpenALBackend> Open(std::string& error, const std::string& deviceName = "");
  ~OpenALBackend() override;
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  const char* name() const override { return "openal"; }
  // The name OpenAL Soft gave the device it opened.
  const std::string& deviceName() const { return mDeviceName; }

  void OnSourceRemoved(AudioSource& source) override;
  void OnPlay(AudioSource& source) override;
  void OnStop(AudioSource& source) override;
  void OnPause(AudioSource& source) override;
  void OnUnPause(AudioSource& source) override;
  void Update(const std::vector<AudioSource*>& sources, const ListenerState& listener) override;

  // The clip's buffer, uploaded now if it is new or its data changed; 0 when it cannot be made.
  unsigned BufferFor(const AudioClip& clip);
  size_t bufferCount() const { return mBuffers.size(); }
  int uploads() const { return mUploads; }
  // The OpenAL source rendering an AudioSource; 0 when it has none.
  unsigned SourceFor(const AudioSource& source) const;

 private:
  OpenALBackend() = default;

  struct Buffer {
    unsigned id = 0;
    int version = -1;
    int samples = 0;
    std::string clipName;  // with the version, tells a new clip at a freed clip's address apart
  };
  struct Voice {
    unsigned id = 0;
    bool playing = false;
  };

  // Makes the AudioSource's OpenAL source (or finds it) and sets its buffer and settings.
  Voice* Prepare(AudioSource& source);
  void Apply(AudioSource& source, Voice& voice, const ListenerState& listener);
  void Release(const AudioSource& source);

  void* mDevice = nullptr;   // ALCdevice
  void* mContext = nullptr;  // ALCcontext
  std::string mDeviceName;
  std::unordered_map<const AudioClip*, Buffer> mBuffers;
  std::unordered_map<const AudioSource*, Voice> mVoices;
  ListenerState mListener;
  int mUploads = 0;
  bool mWarnedNoSource = false;
};

}  // namespace fw
