#include "content/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "content/SynthNoise.h"

namespace frostwake {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr float kPeak = 0.8f;
constexpr double kRate = MusicSynth::kRate;

// One period of a waveform made of harmonics, read by a 32-bit phase with linear interpolation: a few
// lookups per sample instead of a sine per harmonic keeps a whole loop to milliseconds.
class Wavetable {
 public:
  static constexpr int kBits = 11;
  static constexpr int kSize = 1 << kBits;

  explicit Wavetable(std::initializer_list<float> harmonics) {
    float peak = 0.0f;
    for (int i = 0; i <= kSize; ++i) {
      double sum = 0.0;
      int h = 1;
      for (float a : harmonics) sum += a * std::sin(kTwoPi * h++ * i / kSize);
      mTable[static_cast<size_t>(i)] = static_cast<float>(sum);
      peak = std::max(peak, std::fabs(mTable[static_cast<size_t>(i)]));
    }
    for (float& v : mTable) v /= peak;
  }

  float At(uint32_t phase) const {
    constexpr int kFracBits = 32 - kBits;
    const uint32_t i = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1u)) * (1.0f / (1u << kFracBits));
    return mTable[i] + frac * (mTable[i + 1] - mTable[i]);
  }

 private:
  std::array<float, kSize + 1> mTable{};  // one more than a period: the interpolation's guard
};

const Wavetable& SineWave() {
  static const Wavetable table({1.0f});
  return table;
}
// Soft and full: the pads.
const Wavetable& WarmWave() {
  static const Wavetable table({1.0f, 0.45f, 0.25f, 0.12f, 0.06f});
  return table;
}
// A bass that still shows on small speakers: the second and third harmonics carry it.
const Wavetable& RoundWave() {
  static const Wavetable table({1.0f, 0.5f, 0.22f});
  return table;
}
const Wavetable& SawWave() {
  static const Wavetable table({1.0f, 0.5f, 0.333f, 0.25f, 0.2f, 0.167f, 0.143f, 0.125f});
  return table;
}
// Odd harmonics only: the race's hollow lead.
const Wavetable& HollowWave() {
  static const Wavetable table({1.0f, 0.0f, 0.333f, 0.0f, 0.2f, 0.0f, 0.143f});
  return table;
}

uint32_t PhaseStep(double hz) { return static_cast<uint32_t>(hz / kRate * 4294967296.0); }
double Hz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }
int Frames(double seconds) { return std::max(1, static_cast<int>(seconds * kRate)); }
// The multiplier that falls by e over the time constant, once a sample.
float Fall(double seconds) { return seconds > 0.0 ? static_cast<float>(std::exp(-1.0 / (seconds * kRate))) : 1.0f; }

using Noise = SynthNoise;

// Attack from silence, an exponential fall (none: held), and a release to silence at the note's end.
struct Shape {
  double attack;
  double decay;
  double release;
};

class Envelope {
 public:
  Envelope(const Shape& shape, int length)
      : mLength(length),
        mAttack(std::min(Frames(shape.attack), std::max(1, length / 2))),
        mRelease(std::min(Frames(shape.release), std::max(1, length / 2))),
        mFall(Fall(shape.decay)) {}
  float Next() {
    const float a = mAt < mAttack ? static_cast<float>(mAt) / mAttack : 1.0f;
    const int left = mLength - mAt;
    const float r = left < mRelease ? static_cast<float>(left) / mRelease : 1.0f;
    ++mAt;
    const float level = a * r * mDecay;
    mDecay *= mFall;
    return level;
  }

 private:
  int mLength;
  int mAttack;
  int mRelease;
  float mFall;
  float mDecay = 1.0f;
  int mAt = 0;
};

// The two channels of a loop being made. A note that would run past the loop's end is shortened,
// its release inside the loop: the loop ends at silence, where it starts.
class Track {
 public:
  Track(int steps, int stepFrames, std::string_view name)
      : mStep(stepFrames), mLeft(static_cast<size_t>(steps * stepFrames)), mNoise(name) {
    mRight.resize(mLeft.size());
  }
  int frames() const { return static_cast<int>(mLeft.size()); }
  int At(double step) const { return static_cast<int>(step * mStep); }
  int Steps(double steps) const { return static_cast<int>(steps * mStep); }
  Noise& noise() { return mNoise; }

  // voice(envelope level) gives the next sample; pan from -1 (left) to 1 (right), equal power.
  template <class Voice>
  void Add(int start, int length, const Shape& shape, float gain, float pan, Voice&& voice) {
    if (start < 0 || start >= frames()) return;
    length = std::min(length, frames() - start);
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    const float left = gain * static_cast<float>(std::cos(angle));
    const float right = gain * static_cast<float>(std::sin(angle));
    Envelope env(shape, length);
    float* l = mLeft.data() + start;
    float* r = mRight.data() + start;
    for (int i = 0; i < length; ++i) {
      const float v = voice(env.Next());
      l[i] += left * v;
      r[i] += right * v;
    }
  }

  // The mix at a level that peaks at kPeak. The loudest hits (a kick on a bass note) are rounded off
  // above a knee first, so the loop's peaks stand less far above its body and leave the game's own
  // sounds room on top.
  std::vector<float> Interleaved() const {
    float peak = 0.0f;
    for (size_t i = 0; i < mLeft.size(); ++i) peak = std::max({peak, std::fabs(mLeft[i]), std::fabs(mRight[i])});
    if (peak <= 1e-6f) return std::vector<float>(mLeft.size() * 2, 0.0f);
    constexpr float kKnee = 0.5f;
    auto round = [](float x) {
      const float a = std::fabs(x);
      if (a <= kKnee) return x;
      const float over = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
      return x < 0.0f ? -over : over;
    };
    const float in = 1.0f / peak;
    const float out = kPeak / round(1.0f);
    std::vector<float> mix(mLeft.size() * 2);
    for (size_t i = 0; i < mLeft.size(); ++i) {
      mix[2 * i] = round(mLeft[i] * in) * out;
      mix[2 * i + 1] = round(mRight[i] * in) * out;
    }
    return mix;
  }

 private:
  int mStep;
  std::vector<float> mLeft;
  std::vector<float> mRight;
  Noise mNoise;
};

// --- instruments ---

// Two voices a few cents apart, one to each side: width without a chorus.
void Pad(Track& track, int start, int length, int note, float gain, const Shape& shape) {
  for (float side : {-1.0f, 1.0f}) {
    uint32_t phase = side < 0.0f ? 0u : 0x40000000u;
    const uint32_t step = PhaseStep(Hz(note) * (1.0 + 0.004 * side));
    track.Add(start, length, shape, gain, 0.6f * side, [&](float env) {
      const float v = WarmWave().At(phase) * env;
      phase += step;
      return v;
    });
  }
}

// A struck bell: the note and a bright octave that dies first.
void Bell(Track& track, int start, int length, int note, float gain, float pan) {
  uint32_t p1 = 0, p2 = 0;
  const uint32_t s1 = PhaseStep(Hz(note)), s2 = PhaseStep(Hz(note) * 2.0);
  float sparkle = 0.35f;
  const float fall = Fall(0.08);
  track.Add(start, length, {0.002, 0.45, 0.05}, gain, pan, [&](float env) {
    const float v = (SineWave().At(p1) + sparkle * SineWave().At(p2)) * env;
    p1 += s1;
    p2 += s2;
    sparkle *= fall;
    return v;
  });
}

void RoundBass(Track& track, int start, int length, int note, float gain) {
  uint32_t phase = 0;
  const uint32_t step = PhaseStep(Hz(note));
  track.Add(start, length, {0.006, 0.9, 0.06}, gain, 0.0f, [&](float env) {
    const float v = RoundWave().At(phase) * env;
    phase += step;
    return v;
  });
}

// A plucked saw whose brightness closes quickly, as a filter sweeping down would.
void PluckBass(Track& track, int start, int length, int note, float gain) {
  uint32_t phase = 0;
  const uint32_t step = PhaseStep(Hz(note));
  float bright = 1.0f;
  const float fall = Fall(0.07);
  track.Add(start, length, {0.003, 0.5, 0.03}, gain, 0.0f, [&](float env) {
    const float sine = SineWave().At(phase);
    const float v = (sine + (0.3f + 0.7f * bright) * (SawWave().At(phase) - sine)) * env;
    phase += step;
    bright *= fall;
    return v;
  });
}

void Lead(Track& track, int start, int length, int note, float gain, float pan) {
  uint32_t phase = 0;
  const uint32_t step = PhaseStep(Hz(note));
  track.Add(start, length, {0.003, 0.16, 0.02}, gain, pan, [&](float env) {
    const float v = HollowWave().At(phase) * env;
    phase += step;
    return v;
  });
}

// A sine that drops from a knock to a low thump.
void Kick(Track& track, int start, float gain) {
  uint32_t phase = 0;
  float sweep = 1.0f;
  const float fall = Fall(0.035);
  track.Add(start, Frames(0.32), {0.001, 0.2, 0.03}, gain, 0.0f, [&](float env) {
    const float v = SineWave().At(phase) * env;
    phase += PhaseStep(42.0 + 95.0 * sweep);
    sweep *= fall;
    return v;
  });
}

// The top of the noise: hats and shakers.
void Hat(Track& track, int start, double decay, float gain, float pan) {
  float low = 0.0f;
  Noise& noise = track.noise();
  track.Add(start, Frames(decay * 4.0), {0.001, decay, 0.01}, gain, pan, [&](float env) {
    const float x = noise.Next();
    low += 0.85f * (x - low);
    return (x - low) * env;
  });
}

// A band of noise over a short tone.
void Snare(Track& track, int start, float gain) {
  float low = 0.0f, lower = 0.0f, tone = 1.0f;
  uint32_t phase = 0;
  const uint32_t step = PhaseStep(190.0);
  const float toneFall = Fall(0.04);
  Noise& noise = track.noise();
  track.Add(start, Frames(0.3), {0.001, 0.11, 0.03}, gain, 0.1f, [&](float env) {
    const float x = noise.Next();
    low += 0.7f * (x - low);
    lower += 0.13f * (x - lower);
    const float v = ((low - lower) * 1.6f + 0.8f * tone * SineWave().At(phase)) * env;
    phase += step;
    tone *= toneFall;
    return v;
  });
}

struct Chord {
  int bass;
  std::array<int, 4> pad;
  std::array<int, 5> arp;  // low to high
};

// Eight bars of sixteen steps, a chord to every two bars.
constexpr int kBars = 8;
constexpr int kStepsPerBar = 16;
constexpr int kSteps = kBars * kStepsPerBar;

// Calm, about 100 beats a minute: a round bass, slow pads, bells in eighths, a soft kick and hats.
constexpr int kMenuStep = 3300;
// A minor, F, C, G.
constexpr std::array<Chord, 4> kMenuChords = {{
    {45, {57, 60, 64, 67}, {69, 72, 76, 79, 81}},
    {41, {53, 57, 60, 64}, {65, 69, 72, 76, 77}},
    {36, {55, 60, 62, 64}, {67, 72, 74, 76, 79}},
    {43, {55, 59, 62, 64}, {67, 71, 74, 76, 79}},
}};

void ComposeMenu(Track& t) {
  constexpr int kArpA[8] = {0, 2, 1, 3, 2, 4, 3, 1};
  constexpr int kArpB[8] = {4, 3, 2, 3, 1, 2, 0, 2};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kMenuChords[static_cast<size_t>(bar / 2)];
    const bool second = bar % 2 == 1;
    const int s = bar * kStepsPerBar;
    if (!second)
      for (int note : c.pad) Pad(t, t.At(s), t.Steps(34), note, 0.05f, {0.6, 0.0, 0.8});
    RoundBass(t, t.At(s), t.Steps(6), c.bass, 0.34f);
    RoundBass(t, t.At(s + 6), t.Steps(2), c.bass, 0.24f);
    if (second) {
      RoundBass(t, t.At(s + 8), t.Steps(4), c.bass + 12, 0.26f);
      RoundBass(t, t.At(s + 12), t.Steps(4), c.bass + 7, 0.28f);
    } else {
      RoundBass(t, t.At(s + 8), t.Steps(8), c.bass + 7, 0.3f);
    }
    for (int i = 0; i < 8; ++i) {
      const int tone = (second ? kArpB : kArpA)[i];
      Bell(t, t.At(s + 2 * i), t.Steps(6), c.arp[static_cast<size_t>(tone)], i == 0 ? 0.13f : 0.1f,
           i % 2 ? 0.5f : -0.5f);
    }
    Kick(t, t.At(s), 0.42f);
    Kick(t, t.At(s + 8), 0.32f);
    for (int i = 2; i < kStepsPerBar; i += 4) Hat(t, t.At(i + s), 0.03, 0.09f, 0.3f);
    for (int i = 1; i < kStepsPerBar; i += 2) Hat(t, t.At(i + s), 0.015, 0.035f, -0.3f);
  }
}

// Driving, 128 beats a minute: a plucked bass in eighths, a hollow arpeggio, four to the floor.
constexpr int kRaceStep = 2584;
// E minor, C, G, D.
constexpr std::array<Chord, 4> kRaceChords = {{
    {40, {52, 55, 59, 62}, {64, 67, 71, 74, 76}},
    {36, {52, 55, 59, 60}, {64, 67, 72, 76, 79}},
    {43, {50, 55, 59, 62}, {67, 71, 74, 79, 83}},
    {38, {50, 54, 57, 62}, {66, 69, 74, 78, 81}},
}};

void ComposeRace(Track& t) {
  constexpr int kBassOffsets[8] = {0, 0, 12, 0, 0, 12, 0, 7};
  constexpr int kArp[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 2, 1, 3, 2, 4, 3, 2};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kRaceChords[static_cast<size_t>(bar / 2)];
    const bool second = bar % 2 == 1;
    const int s = bar * kStepsPerBar;
    if (!second)
      for (int note : c.pad) Pad(t, t.At(s), t.Steps(32), note, 0.035f, {0.25, 0.0, 0.45});
    for (int i = 0; i < 8; ++i)
      PluckBass(t, t.At(s + 2 * i), t.Steps(1.8), c.bass + kBassOffsets[i], i % 2 ? 0.26f : 0.32f);
    // Eighths in a chord's first bar, sixteenths in its second: the two-bar phrase builds.
    for (int i = 0; i < kStepsPerBar; i += second ? 1 : 2)
      Lead(t, t.At(s + i), t.Steps(1.6), c.arp[static_cast<size_t>(kArp[i])], i % 4 == 0 ? 0.1f : 0.075f,
           i % 2 ? 0.4f : -0.4f);
    for (int beat = 0; beat < 4; ++beat) Kick(t, t.At(s + 4 * beat), 0.7f);
    Snare(t, t.At(s + 4), 0.4f);
    Snare(t, t.At(s + 12), 0.4f);
    for (int i = 2; i < kStepsPerBar; i += 4) Hat(t, t.At(s + i), 0.04, 0.13f, 0.25f);
    for (int i = 1; i < kStepsPerBar; i += 2) Hat(t, t.At(s + i), 0.015, 0.045f, -0.25f);
  }
  // A fill into the loop's turn.
  const int last = (kBars - 1) * kStepsPerBar;
  Snare(t, t.At(last + 14), 0.25f);
  Snare(t, t.At(last + 15), 0.32f);
}

int StepFrames(std::string_view name) {
  if (name == MusicSynth::kMenu) return kMenuStep;
  if (name == MusicSynth::kRace) return kRaceStep;
  return 0;
}

}  // namespace

int MusicSynth::LengthFrames(std::string_view name) { return kSteps * StepFrames(name); }

std::vector<float> MusicSynth::Make(std::string_view name) {
  const int step = StepFrames(name);
  if (step == 0) return {};
  Track track(kSteps, step, name);
  if (name == kMenu)
    ComposeMenu(track);
  else
    ComposeRace(track);
  return track.Interleaved();
}

}  // namespace frostwake
