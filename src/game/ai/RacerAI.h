#pragma once
// An opponent's brain and hub: at creation it assembles the AI services, the pacing and rocket parts
// and the five behaviour states; at the race start it switches racing on.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/ai/RacerAISkill.h"

namespace frostwake {

class RacerAI : public fw::Component {
 public:
  fw::Event<RacerAISkill::Level> HandleSkillLevel;
  fw::Request<float> HandleSkillRequest;

  void FireSkillLevel(RacerAISkill::Level inLevel) { HandleSkillLevel.Raise(inLevel); }
  void RequestSkill(float& inSkill) { HandleSkillRequest.Ask(inSkill); }

  void Awake() override;
  void OnGameStart();
};

}  // namespace frostwake
