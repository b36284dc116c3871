#include "content/StatTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/persistence/VoStatBool.h"
#include "game/persistence/VoStatFloat.h"
#include "game/persistence/VoStatInt.h"
#include "game/persistence/VoStatString.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
namespace {

using Kind = StatDefinition::Kind;

std::vector<StatDefinition> MakeDefinitions() {
  std::vector<StatDefinition> d = {
      // Control settings are the player's own choice and harmless to edit: kept plain. Touch
      // steering first, since it works on every device without calibration; both sensitivities
      // start in the middle of their 0..1 range.
      {Kind::kBool, "IsTouch", 1, false},
      {Kind::kFloat, "Touch", 0.5f, false, 0.0f, 1.0f},
      {Kind::kFloat, "Tilt", 0.5f, false, 0.0f, 1.0f},
      // A re-race only exists once a race has been run, so it starts off and stays plain (the
      // race analytics switch it back anyway).
      {Kind::kBool, "IsReRace", 0, false},
      // The re-race offer is open for the first race; scrambled, since editing it would grant
      // unlimited re-races.
      {Kind::kBool, "IsReRaceAllowed", 1, true},
  };
  // Season points of the player and the nine racers: progress, so scrambled; a season starts at 0.
  for (int n = 0; n < 10; ++n) d.push_back({Kind::kInt, RaceSchedule::RacerPointsKey(n), 0, true});
  d.insert(d.end(), {
                        // Before the first race the player stands last of ten, as after a season's end.
                        {Kind::kInt, "Racer0Place", 10, true},
                        // Records, scrambled. No season has scored yet.
                        {Kind::kInt, "HighScore", 0, true},
                        // Above every real place (1 to 10) so the first finished season sets it.
                        {Kind::kInt, "HighPlace", 11, true},
                        {Kind::kInt, "Season", 0, true},
                        // Only reported to analytics, never changes play: plain.
                        {Kind::kInt, "ReRaceCount", 0, false},
                    });
  return d;
}

void BuildStat(fw::GameObject& root, const StatDefinition& def) {
  switch (def.kind) {
    case Kind::kBool: {
      auto* s = root.AddComponent<VoStatBool>();
      s->mKey = def.key;
      s->mInitialBool = def.initial != 0.0f;
      s->mIsEncrypted = def.encrypted;
      break;
    }
    case Kind::kFloat: {
      auto* s = root.AddComponent<VoStatFloat>();
      s->mKey = def.key;
      s->mInitialFloat = def.initial;
      s->mMinFloat = def.min;
      s->mMaxFloat = def.max;
      s->mIsEncrypted = def.encrypted;
      break;
    }
    case Kind::kInt: {
      auto* s = root.AddComponent<VoStatInt>();
      s->mKey = def.key;
      s->mInitialInt = static_cast<int32_t>(def.initial);
      s->mIsEncrypted = def.encrypted;
      break;
    }
    case Kind::kString: {
      auto* s = root.AddComponent<VoStatString>();
      s->mKey = def.key;
      s->mIsEncrypted = def.encrypted;
      break;
    }
  }
}

}  // namespace

const std::vector<StatDefinition>& StatDefinitions() {
  static const std::vector<StatDefinition> definitions = MakeDefinitions();
  return definitions;
}

void RegisterStatTemplates() {
  for (const StatDefinition& def : StatDefinitions())
    fw::Resources::AddTemplate("Stats/" + def.key, [def](fw::GameObject& root) { BuildStat(root, def); });
}

}  // namespace frostwake
