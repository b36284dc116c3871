#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "content/SynthNoise.h"

namespace frostwake {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr float kPeak = 0.85f;

using Noise = SynthNoise;

// One-pole low-pass: cutoff in Hz, may change per sample.
class LowPass {
 public:
  float Step(float x, double cutoff) {
    double a = 1.0 - std::exp(-kTwoPi * std::max(cutoff, 1.0) / SoundSynth::kRate);
    mY += a * (x - mY);
    return static_cast<float>(mY);
  }

 private:
  double mY = 0.0;
};

double Sine(double freq, double t) { return std::sin(kTwoPi * freq * t); }

// Attack from silence, then out to silence over the release at the end.
double Edges(double t, double length, double attack, double release) {
  double a = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0.0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
  return a * r;
}

using Voice = std::function<double(double t, double length, Noise& noise)>;

std::vector<float> Render(int n, std::string_view seed, const Voice& voice) {
  std::vector<float> out(static_cast<size_t>(std::max(n, 0)));
  Noise noise(seed);
  double length = static_cast<double>(n) / SoundSynth::kRate;
  for (int i = 0; i < n; ++i)
    out[i] = static_cast<float>(voice(static_cast<double>(i) / SoundSynth::kRate, length, noise));
  return out;
}

// A noise loop: made a little longer, the extra tail faded into the head so the end runs on into
// the start, then a few milliseconds of fade at both ends so the join sits at silence.
std::vector<float> RenderLoop(int n, std::string_view seed, const Voice& voice) {
  int fade = std::min(n / 4, SoundSynth::kRate / 10);
  std::vector<float> raw = Render(n + fade, seed, voice);
  std::vector<float> out(raw.begin(), raw.begin() + n);
  for (int i = 0; i < fade; ++i) {
    float w = static_cast<float>(i) / fade;
    out[i] = raw[i] * w + raw[n + i] * (1.0f - w);
  }
  int edge = std::min(n / 8, SoundSynth::kRate / 200);  // 5 ms
  for (int i = 0; i < edge; ++i) {
    float w = static_cast<float>(i) / edge;
    out[i] *= w;
    out[n - 1 - i] *= w;
  }
  return out;
}

void Normalise(std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak <= 1e-6f) return;
  float k = kPeak / peak;
  for (float& v : s) v *= k;
}

// Filtered noise with a decaying, closing filter: bangs, hits, splashes.
Voice Burst(double decay, double cutoffStart, double cutoffEnd, double thumpFreq, double thumpGain) {
  auto lp = std::make_shared<LowPass>();
  return [=](double t, double length, Noise& noise) {
    double k = t / length;
    double cutoff = cutoffStart * std::pow(cutoffEnd / cutoffStart, k);
    double env = std::exp(-t / decay) * Edges(t, length, 0.003, 0.05);
    double thump = thumpGain * Sine(thumpFreq * (1.0 - 0.5 * k), t) * std::exp(-t / (decay * 0.6));
    return env * lp->Step(noise.Next(), cutoff) + thump * Edges(t, length, 0.003, 0.05);
  };
}

// A tone sweeping from f0 to f1 with a little third harmonic for bite.
Voice Sweep(double f0, double f1, double attack, double release) {
  auto phase = std::make_shared<double>(0.0);
  return [=](double t, double length, Noise&) {
    double f = f0 + (f1 - f0) * (t / length);
    *phase += kTwoPi * f / SoundSynth::kRate;
    double tone = std::sin(*phase) + 0.25 * std::sin(3.0 * *phase);
    return tone * Edges(t, length, attack, release);
  };
}

// Two bell notes, the second starting halfway.
Voice TwoNotes(double f0, double f1) {
  return [=](double t, double length, Noise&) {
    double half = length * 0.4;
    auto note = [&](double f, double start) {
      if (t < start) return 0.0;
      double u = t - start;
      return (Sine(f, u) + 0.4 * Sine(2.0 * f, u)) * std::exp(-u / 0.15) * std::min(1.0, u / 0.004);
    };
    return (note(f0, 0.0) + note(f1, half)) * Edges(t, length, 0.0, 0.04);
  };
}

// The rocket: noise whose filter opens as the burn builds, with a low rumble under it.
Voice Whoosh(double rumble) {
  auto lp = std::make_shared<LowPass>();
  auto lp2 = std::make_shared<LowPass>();
  return [=](double t, double length, Noise& noise) {
    double k = t / length;
    double shape = std::sin(kPi * std::pow(k, 0.6));
    double cutoff = 300.0 + 3500.0 * shape;
    double x = noise.Next();
    double band = lp->Step(x, cutoff) - 0.5 * lp2->Step(x, 150.0);
    return (band + rumble * Sine(70.0 + 20.0 * shape, t)) * shape * Edges(t, length, 0.02, 0.1);
  };
}

Voice Make(std::string_view name) {
  if (name == "Button") {
    return [](double t, double length, Noise& noise) {
      double click = (Sine(1800.0, t) + 0.5 * Sine(900.0, t)) * std::exp(-t / 0.012);
      double tick = t < 0.003 ? 0.4 * noise.Next() * (1.0 - t / 0.003) : 0.0;
      return (click + tick) * Edges(t, length, 0.0008, 0.02);
    };
  }
  if (name == "Paint") {
    auto lp = std::make_shared<LowPass>();
    return [lp](double t, double length, Noise& noise) {
      double k = t / length;
      return (lp->Step(noise.Next(), 1200.0 + 2500.0 * k) + 0.2 * Sine(600.0 + 300.0 * k, t)) * std::sin(kPi * k);
    };
  }
  if (name == "Countdown") return Sweep(660.0, 990.0, 0.005, 0.08);
  if (name == "GateHit") {
    return [](double t, double length, Noise&) {
      double chime = Sine(1320.0, t) * std::exp(-t / 0.25) + 0.5 * Sine(1980.0, t) * std::exp(-t / 0.18) +
                     0.3 * Sine(2640.0, t) * std::exp(-t / 0.12) + 0.15 * Sine(3960.0, t) * std::exp(-t / 0.08);
      return chime * Edges(t, length, 0.002, 0.05);
    };
  }
  if (name == "GateMiss") {
    auto phase = std::make_shared<double>(0.0);
    return [phase](double t, double length, Noise&) {
      *phase += kTwoPi * (110.0 - 25.0 * t / length) / SoundSynth::kRate;
      double buzz = 0.0;
      for (int h = 1; h <= 6; ++h) buzz += std::sin(h * *phase) / h;
      return buzz * Edges(t, length, 0.01, 0.25);
    };
  }
  if (name == "RankUp") return TwoNotes(784.0, 1175.0);
  if (name == "RankDown") return TwoNotes(587.0, 392.0);
  if (name == "Explosion") return Burst(0.45, 2500.0, 200.0, 60.0, 0.8);
  if (name == "Damage") return Burst(0.1, 3500.0, 800.0, 180.0, 0.6);
  if (name == "Splash") {
    auto lp = std::make_shared<LowPass>();
    auto lp2 = std::make_shared<LowPass>();
    return [lp, lp2](double t, double length, Noise& noise) {
      double x = noise.Next();
      double band = lp->Step(x, 5000.0) - lp2->Step(x, 600.0);  // a band: the hiss of spray, no rumble
      return band * std::exp(-t / 0.25) * Edges(t, length, 0.02, 0.1);
    };
  }
  if (name == "Boost") return Whoosh(0.25);
  if (name == "BoostPlayer") return Whoosh(0.45);  // the player's own burn: fuller underneath
  if (name == "Settle") {
    auto lp = std::make_shared<LowPass>();
    return [lp](double t, double length, Noise& noise) {
      double k = t / length;
      return lp->Step(noise.Next(), 2500.0 * (1.0 - k) + 200.0) * std::sin(kPi * k);
    };
  }
  if (name == "Rev") {
    auto phase = std::make_shared<double>(0.0);
    return [phase](double t, double length, Noise&) {
      double k = t / length;
      double f = 80.0 + 90.0 * std::sin(kPi * std::min(1.0, k * 1.5));
      *phase += kTwoPi * f / SoundSynth::kRate;
      double tone = std::sin(*phase) + 0.5 * std::sin(2.0 * *phase) + 0.25 * std::sin(3.0 * *phase);
      return tone * Edges(t, length, 0.02, 0.2);
    };
  }
  if (name == "Cooldown") {
    auto lp = std::make_shared<LowPass>();
    return [lp](double t, double length, Noise& noise) {
      double x = noise.Next();
      double hiss = x - lp->Step(x, 2000.0);  // steam: the top of the noise
      return hiss * std::exp(-t / 0.5) * Edges(t, length, 0.03, 0.2);
    };
  }
  if (name == "Wind") {
    auto lp = std::make_shared<LowPass>();
    return [lp](double t, double, Noise& noise) {
      // Gusts: the filter breathes, slowly.
      double gust = 0.5 + 0.5 * std::sin(kTwoPi * 0.5 * t);
      return lp->Step(noise.Next(), 350.0 + 500.0 * gust) * (0.7 + 0.3 * gust);
    };
  }
  if (name == "Scrape") {
    auto lp = std::make_shared<LowPass>();
    return [lp](double t, double, Noise& noise) {
      double x = noise.Next();
      double grit = x - lp->Step(x, 1500.0);
      return grit * (0.6 + 0.4 * std::fabs(Sine(7.0, t)));
    };
  }
  if (name == "Engine") {
    // Whole cycles of every partial in the clip, so the loop joins without a seam or noise.
    return [](double t, double, Noise&) {
      double hum = Sine(90.0, t) + 0.6 * Sine(180.0, t) + 0.35 * Sine(270.0, t) + 0.15 * Sine(450.0, t);
      return hum * (0.8 + 0.2 * Sine(6.0, t));
    };
  }
  return [](double t, double length, Noise&) {
    return Sine(880.0, t) * std::exp(-t / 0.05) * Edges(t, length, 0.002, 0.02);
  };
}

bool IsLoop(std::string_view name) { return name == "Wind" || name == "Scrape" || name == "Engine"; }

}  // namespace

std::vector<float> SoundSynth::Make(std::string_view name, int lengthSamples) {
  if (lengthSamples <= 0) return {};
  // The engine hum is periodic by itself; the noise loops are joined by a crossfade.
  std::vector<float> s = IsLoop(name) && name != "Engine" ? RenderLoop(lengthSamples, name, frostwake::Make(name))
                                                          : Render(lengthSamples, name, frostwake::Make(name));
  Normalise(s);
  return s;
}

}  // namespace frostwake
