#include "game/ai/RacerAIPace.h"

#include <bit>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/ai/RacerAI.h"
#include "game/core/Game.h"
#include "game/vehicle/Vehicle.h"
#include "game/vehicle/VehicleDamage.h"

namespace frostwake {

using fw::Mathf;

namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Mistakes by kind, as shares of all mistakes.
constexpr float kLateTurnShare = 0.3f;
constexpr float kWideLineShare = 0.25f;
constexpr float kWobbleShare = 0.25f;  // the rest stutter the rocket
constexpr float kWobbleHertz = 1.5f;
// How fast the wandering line moves towards its next point, in distance units per second.
constexpr float kWanderSpeed = 1.5f;

}  // namespace

uint32_t RacerAIPace::FieldSeed() {
  const fw::Random::State s = fw::Random::GetState();
  return s.s[0] ^ Rotl(s.s[1], 7) ^ Rotl(s.s[2], 13) ^ Rotl(s.s[3], 21);
}

void RacerAIPace::SetFieldSeed(uint32_t inSeed) {
  // A stream apart from the racer's own: the field's draw shifts none of the racer's.
  mFieldDraw = fw::Random::Stream(inSeed ^ 0x9E3779B9u).Range(-1.0f, 1.0f);
}

void RacerAIPace::Awake() {
  mMistakes = RacerAIDifficulty::CurrentTuning().mistakes;
  // The race's random state as the racer is made, and where it stands on the grid: racers and tracks
  // each get streams of their own.
  const fw::Vector3 at = transform().position();
  Seed(FieldSeed() ^ Rotl(std::bit_cast<uint32_t>(at.x), 3) ^ Rotl(std::bit_cast<uint32_t>(at.z), 17));
  if (auto* hub = GetComponent<RacerAI>()) hub->HandleSkillLevel.Add(this, &RacerAIPace::OnSkillLevel);
}

void RacerAIPace::Start() {
  if (Game* game = Game::Instance()) game->HandleRaceStart.Add(this, &RacerAIPace::OnRaceStart);
}

void RacerAIPace::Seed(uint32_t inSeed) {
  mStream = fw::Random::Stream(inSeed);
  mNextWanderAt = 0.0f;
}

void RacerAIPace::OnSkillLevel(RacerAISkill::Level inLevel) {
  const int level = static_cast<int>(inLevel);
  if (level < 0 || level > static_cast<int>(RacerAISkill::Level::kFollow)) return;
  mPace = RacerAIDifficulty::CurrentTuning().pace[level];
  // Its form on the day: the same racer is a little quicker in one race than in another.
  mPace.thrustShare *= 1.0f + mStream.Range(-mPace.form, mPace.form);
  // And the field's: one draw for the whole race.
  const float field = RacerAIDifficulty::CurrentTuning().fieldForm;
  if (field != 0.0f) mPace.thrustShare *= 1.0f + field * mFieldDraw;
}

void RacerAIPace::OnRaceStart() {
  if (mIsRacing) return;
  mIsRacing = true;
  mTime = 0.0f;
  mNextMistakeAt = NextGap();
}

float RacerAIPace::NextGap() {
  if (mMistakes.perMinute <= 0.0f) return 1e30f;
  // Mistakes come at random, perMinute of them a minute on average.
  const float u = Mathf::Min(mStream.value(), 0.999f);
  return -std::log(1.0f - u) * 60.0f / mMistakes.perMinute;
}

void RacerAIPace::Update() {
  if (!mIsRacing) return;
  const float dt = fw::Time::deltaTime();
  mTime += dt;
  // The line strays: towards a new point beside the lane every second or two.
  if (mPace.wander > 0.0f) {
    if (mTime >= mNextWanderAt) {
      mWanderGoal = mStream.Range(-mPace.wander, mPace.wander);
      mNextWanderAt = mTime + mStream.Range(1.0f, 2.5f);
    }
    mWander = Mathf::MoveTowards(mWander, mWanderGoal, kWanderSpeed * dt);
  }
  if (mMistake != Mistake::kNone && mTime >= mMistakeEnd) {
    mMistake = Mistake::kNone;
    if (mEndsInCrash) Crash();
    if (!mIsRacing) return;
  }
  if (mMistake == Mistake::kNone && mTime >= mNextMistakeAt) {
    Begin(mTime);
    mNextMistakeAt = mMistakeEnd + NextGap();
  }
}

void RacerAIPace::Begin(float now) {
  ++mMistakeCount;
  const float severity = mMistakes.severity;
  const float kind = mStream.value();
  mEndsInCrash = mStream.value() < mMistakes.crashShare;
  const float side = mStream.value() < 0.5f ? -1.0f : 1.0f;
  mMistakeStart = now;
  if (mEndsInCrash) {
    // It gets away from the racer: a wobble that grows until it falls.
    mMistake = Mistake::kWobble;
    mMistakeEnd = now + mStream.Range(0.6f, 1.2f);
    mMistakeSize = side * 3.0f * severity;
  } else if (kind < kLateTurnShare) {
    mMistake = Mistake::kLateTurn;
    mMistakeEnd = now + mStream.Range(0.4f, 0.8f) * severity;
  } else if (kind < kLateTurnShare + kWideLineShare) {
    mMistake = Mistake::kWideLine;
    mMistakeEnd = now + mStream.Range(1.5f, 3.0f);
    mMistakeSize = side * mStream.Range(4.0f, 8.0f) * severity;
  } else if (kind < kLateTurnShare + kWideLineShare + kWobbleShare) {
    mMistake = Mistake::kWobble;
    mMistakeEnd = now + mStream.Range(1.0f, 2.0f);
    mMistakeSize = side * mStream.Range(1.5f, 3.0f) * severity;
  } else {
    mMistake = Mistake::kRocketStutter;
    mMistakeEnd = now + mStream.Range(1.5f, 3.0f) * severity;
    mMistakeSize = Mathf::Clamp01(mStream.Range(0.6f, 0.8f) * severity);
  }
}

float RacerAIPace::MistakeOffset() const {
  const float length = mMistakeEnd - mMistakeStart;
  const float phase = length > 0.0f ? Mathf::Clamp01((mTime - mMistakeStart) / length) : 1.0f;
  // Eased in and out, so the steering follows it as it would a line.
  const float swell = std::sin(Mathf::PI * phase);
  switch (mMistake) {
    case Mistake::kWideLine:
      return mMistakeSize * swell;
    case Mistake::kWobble:
      return mMistakeSize * (mEndsInCrash ? phase : swell) *
             std::sin(2.0f * Mathf::PI * kWobbleHertz * (mTime - mMistakeStart));
    default:
      return 0.0f;
  }
}

float RacerAIPace::thrustShare() const {
  return mMistake == Mistake::kRocketStutter ? mPace.thrustShare * (1.0f - mMistakeSize) : mPace.thrustShare;
}

void RacerAIPace::Crash() {
  mIsRacing = false;
  mMistake = Mistake::kCrash;
  if (auto* damage = GetComponent<VehicleDamage>()) {
    fw::Vector3 velocity;
    if (auto* vehicle = GetComponent<Vehicle>()) vehicle->RequestVelocity(velocity);
    damage->Death(velocity);
  }
}

}  // namespace frostwake
