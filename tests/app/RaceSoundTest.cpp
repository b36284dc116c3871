// The game heard as a player hears it: the game in a window with OpenAL Soft writing its mix to a
// WAVE file. In a race, once the racers go, the engines and the wind never fall silent, the engines'
// note rises as the racers speed up, and no sample goes past full scale; the music plays in the hub and
// through the race at the options' Music volume.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

struct Wave {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved
};

uint32_t U32(const std::string& inBytes, size_t inAt) {
  uint32_t v = 0;
  std::memcpy(&v, inBytes.data() + inAt, 4);
  return v;
}
uint16_t U16(const std::string& inBytes, size_t inAt) {
  uint16_t v = 0;
  std::memcpy(&v, inBytes.data() + inAt, 2);
  return v;
}

// OpenAL Soft writes 32-bit float, as WAVE_FORMAT_EXTENSIBLE (or plain IEEE float); the chunks are
// walked rather than assuming a 44-byte header. A data size left at 0 or ~0 (a writer that did not
// close) means "to the end of the file".
std::string ReadFloatWave(const std::string& inBytes, Wave& outWave) {
  if (inBytes.size() < 12 || inBytes.compare(0, 4, "RIFF") != 0 || inBytes.compare(8, 4, "WAVE") != 0)
    return "not a RIFF WAVE file";
  bool isFloat = false;
  int bits = 0;
  for (size_t at = 12; at + 8 <= inBytes.size();) {
    const std::string id = inBytes.substr(at, 4);
    size_t size = U32(inBytes, at + 4);
    const size_t body = at + 8;
    if (size == 0 || size == 0xffffffffu || body + size > inBytes.size()) size = inBytes.size() - body;
    if (id == "fmt " && size >= 16) {
      const uint16_t tag = U16(inBytes, body);
      outWave.channels = U16(inBytes, body + 2);
      outWave.rate = static_cast<int>(U32(inBytes, body + 4));
      bits = U16(inBytes, body + 14);
      // Extensible: the first two bytes of the sub-format GUID are the real tag.
      const uint16_t realTag = tag == 0xfffe && size >= 26 ? U16(inBytes, body + 24) : tag;
      isFloat = realTag == 3;
    } else if (id == "data") {
      if (!isFloat || bits != 32 || outWave.channels <= 0) return "the data is not 32-bit float";
      outWave.samples.resize(size / 4);
      std::memcpy(outWave.samples.data(), inBytes.data() + body, outWave.samples.size() * 4);
      return "";
    }
    at = body + size + (size & 1);
  }
  return "no data chunk";
}

double Rms(const std::vector<float>& inSignal, size_t inFrom, size_t inCount) {
  double sum = 0.0;
  for (size_t i = inFrom; i < inFrom + inCount; ++i) sum += static_cast<double>(inSignal[i]) * inSignal[i];
  return inCount ? std::sqrt(sum / static_cast<double>(inCount)) : 0.0;
}

// Power of one frequency over a stretch (Goertzel).
double ToneAt(const std::vector<float>& inSignal, size_t inFrom, size_t inCount, double inHz, double inRate) {
  const double c = 2.0 * std::cos(2.0 * kPi * inHz / inRate);
  double s1 = 0.0, s2 = 0.0;
  for (size_t i = inFrom; i < inFrom + inCount; ++i) {
    const double s0 = inSignal[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - c * s1 * s2) / (static_cast<double>(inCount) * inCount);
}

// Two one-pole high-passes: what is left above the engines' low notes, where the wind blows.
std::vector<float> HighPass(const std::vector<float>& inSignal, double inHz, double inRate) {
  std::vector<float> out = inSignal;
  const double k = 1.0 - std::exp(-2.0 * kPi * inHz / inRate);
  for (int pass = 0; pass < 2; ++pass) {
    double low = 0.0;
    for (float& v : out) {
      low += k * (v - low);
      v = static_cast<float>(v - low);
    }
  }
  return out;
}

struct EngineNote {
  double hz = 0.0;
  double clarity = 0.0;  // the peak's power over the band's median: a tone, not noise
};

// The strongest note in the engines' fundamental range, from idle to flat out.
EngineNote EngineNoteOf(const std::vector<float>& inSlow, size_t inFrom, size_t inCount, double inRate) {
  EngineNote best;
  std::vector<double> powers;
  double bestPower = 0.0;
  for (double hz = 56.0; hz <= 200.0; hz += 2.0) {
    const double p = ToneAt(inSlow, inFrom, inCount, hz, inRate);
    powers.push_back(p);
    if (p > bestPower) {
      bestPower = p;
      best.hz = hz;
    }
  }
  std::nth_element(powers.begin(), powers.begin() + powers.size() / 2, powers.end());
  best.clarity = bestPower / std::max(powers[powers.size() / 2], 1e-15);
  return best;
}

// The mix's frames averaged over its channels.
std::vector<float> Mono(const Wave& inWave) {
  std::vector<float> mono(inWave.samples.size() / static_cast<size_t>(inWave.channels));
  for (size_t i = 0; i < mono.size(); ++i) {
    double sum = 0.0;
    for (int c = 0; c < inWave.channels; ++c) sum += inWave.samples[i * static_cast<size_t>(inWave.channels) + c];
    mono[i] = static_cast<float>(sum / inWave.channels);
  }
  return mono;
}

float Peak(const Wave& inWave) {
  float peak = 0.0f;
  for (float v : inWave.samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

class RaceSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window run";
    dir = fs::temp_directory_path() / ("frostwake-sound-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The game in a window with inArgs, from a first run whose stored Music volume is inMusicVolume (as
  // the options store it), its mix read into wave and its frames into mono. Skips without a window.
  void Record(std::vector<std::string> inArgs, float inMusicVolume) {
    const fs::path wav = dir / "mix.wav";
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::remove(wav);
    fs::create_directories(data);
    std::ofstream(data / "prefs") << "f\tMusicVolume\t" << inMusicVolume << "\n";
    {
      // No limiter: a mix that overloads must show as samples past full scale, not be squashed.
      std::ofstream conf(dir / "alsoft.conf");
      conf << "[general]\ndrivers=wave\noutput-limiter=false\n[wave]\nfile=" << wav.string() << "\n";
    }
    inArgs.insert(inArgs.begin(), FROSTWAKE_BINARY);
    inArgs.insert(inArgs.end(), {"--data-dir", data.string()});
    const testsupport::RunResult run = testsupport::Run(
        inArgs, {{}, dir / "log", {"ALSOFT_DRIVERS"}, {{"ALSOFT_CONF", (dir / "alsoft.conf").string()}}});
    log = run.output;
    if (log.find("cannot open a window") != std::string::npos) GTEST_SKIP() << log;
    ASSERT_EQ(run.status, 0) << log;
    ASSERT_NE(log.find("Audio: OpenAL on"), std::string::npos) << log;
    const std::string bytes = testsupport::ReadFile(wav);
    wave = Wave();
    const std::string why = ReadFloatWave(bytes, wave);
    ASSERT_EQ(why, "") << bytes.size() << " bytes";
    ASSERT_GT(wave.rate, 8000);
    mono = Mono(wave);
  }

  fs::path dir;
  std::string log;
  Wave wave;
  std::vector<float> mono;
};

// The music turned down to nothing, as the options can: the race's own sounds are heard alone.
TEST_F(RaceSoundTest, EnginesAndWindSoundThroughTheRaceAndTheEnginesRiseWithSpeed) {
  ASSERT_NO_FATAL_FAILURE(Record({"--race", "Oval", "--autopilot", "--seed", "1", "--max-seconds", "12"}, 0.0f));
  if (IsSkipped()) return;
  ASSERT_LE(Peak(wave), 1.0f) << "a sample past full scale";

  const double rate = wave.rate;
  const size_t tick = static_cast<size_t>(rate * 0.05);
  // The menus' clicks and the countdown's tones all have silence between them; the race's loops
  // have none. The race is heard from the end of the last silence on (less the shutdown's tail).
  const size_t end = mono.size() - std::min(mono.size(), static_cast<size_t>(rate * 0.3));
  size_t raceStart = 0;
  for (size_t at = 0; at + tick <= end; at += tick)
    if (Rms(mono, at, tick) < 1e-4) raceStart = at + tick;
  ASSERT_GT(raceStart, 0u) << "no silence at all before the race";
  ASSERT_GT(end, raceStart + static_cast<size_t>(rate * 4.0))
      << "the sound broke off " << (end - std::min(end, raceStart)) / rate << " s before the end";

  const std::vector<float> high = HighPass(mono, 800.0, rate);
  // The engines' notes, looked for at an eighth of the rate (an average of eight keeps them).
  const size_t kSlow = 8;
  std::vector<float> slow(mono.size() / kSlow);
  for (size_t i = 0; i < slow.size(); ++i) {
    double sum = 0.0;
    for (size_t k = 0; k < kSlow; ++k) sum += mono[i * kSlow + k];
    slow[i] = static_cast<float>(sum / kSlow);
  }
  const size_t half = static_cast<size_t>(rate * 0.5);
  std::vector<EngineNote> notes;
  for (size_t at = raceStart; at + half <= end; at += half) {
    SCOPED_TRACE("at " + std::to_string((at - raceStart) / rate) + " s of the race");
    EXPECT_GT(Rms(mono, at, half), 0.03) << "the race is quiet";
    EXPECT_GT(Rms(high, at, half), 0.01) << "no wind";
    notes.push_back(EngineNoteOf(slow, at / kSlow, half / kSlow, rate / kSlow));
    if (notes.size() > 1) {
      EXPECT_GT(notes.back().clarity, 10.0) << "no engine note";
    }
  }
  ASSERT_GE(notes.size(), 4u);
  // From the start, engines near idle (taken over a shorter stretch: the racers speed up within a
  // second), to the highest stretch of the race. Not simply the last: on a loaded machine the window's
  // frames fall behind the sound device, and the last stretch may hold a slowed or stopping game.
  const size_t early = static_cast<size_t>(rate * 0.4);
  const EngineNote start = EngineNoteOf(slow, raceStart / kSlow, early / kSlow, rate / kSlow);
  double highest = 0.0;
  for (const EngineNote& note : notes) highest = std::max(highest, note.hz);
  EXPECT_GT(highest, start.hz * 1.12) << "the engines' note went from " << start.hz << " Hz to at most " << highest
                                      << " Hz";
}

// In the hub the menus' loop plays on its own: heard at the stored volume, and half the volume is half
// as loud (-6 dB), as a desktop volume row is heard.
TEST_F(RaceSoundTest, MusicPlaysInTheHubAtTheMusicVolume) {
  double levels[2] = {0.0, 0.0};
  const float volumes[2] = {1.0f, 0.5f};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("Music volume " + std::to_string(volumes[i]));
    ASSERT_NO_FATAL_FAILURE(Record({"--max-seconds", "7"}, volumes[i]));
    if (IsSkipped()) return;
    EXPECT_LE(Peak(wave), 1.0f) << "a sample past full scale";
    // The last seconds, in the hub whatever the start took (less the shutdown's tail).
    const size_t tail = static_cast<size_t>(wave.rate * 0.3), span = static_cast<size_t>(wave.rate * 2.5);
    ASSERT_GT(mono.size(), tail + span);
    levels[i] = Rms(mono, mono.size() - tail - span, span);
  }
  EXPECT_GT(levels[0], 0.03) << "no music in the hub";
  EXPECT_NEAR(levels[1] / levels[0], 0.5, 0.1);
}

// The race's loop from the track scene on: it carries through the countdown's gaps, and with every
// racer's boost and engine at the start the mix stays below full scale.
TEST_F(RaceSoundTest, RaceMusicCarriesThroughTheStartWithoutOverload) {
  ASSERT_NO_FATAL_FAILURE(Record({"--race", "Oval", "--autopilot", "--seed", "1", "--max-seconds", "8"}, 1.0f));
  if (IsSkipped()) return;
  EXPECT_LE(Peak(wave), 1.0f) << "a sample past full scale";
  const size_t tick = static_cast<size_t>(wave.rate * 0.05);
  const size_t end = mono.size() - std::min(mono.size(), static_cast<size_t>(wave.rate * 0.3));
  size_t first = 0;
  while (first + tick <= end && Rms(mono, first, tick) < 1e-4) first += tick;
  ASSERT_LT(first + static_cast<size_t>(wave.rate * 5.0), end) << "the sound starts too late or not at all";
  for (size_t at = first; at + tick <= end; at += tick)
    ASSERT_GT(Rms(mono, at, tick), 1e-3) << "silent at " << at / static_cast<double>(wave.rate) << " s";
}

}  // namespace
}  // namespace frostwake
