/*
 * Adds one race's gains to the stored season points and shows the standings that follow. The
 * results hub raises the show event; OnShowLeaderboard then works out points and places, builds
 * the cards and starts the slide, in that order, because each step reads what an earlier one
 * filled. The static functions hold the arithmetic and touch no member. The gate maximum is read
 * from the season's current race, so this class moves the season on only in OnNextButton, after
 * the points are stored.
 */
#include "game/race/ResultsLeaderboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Random.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/core/VoInputKey.h"
#include "game/core/VoSound.h"
#include "game/fx/SkiMaterials.h"
#include "game/persistence/VoStats.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/race/Results.h"
#include "game/services/VoGameCenter.h"
#include "game/util/VoMathFx.h"

namespace frostwake {
using namespace fw;

std::vector<int> ResultsLeaderboard::PlacesFor(const std::vector<int>& inPoints) {
  std::vector<int> places(inPoints.size(), 1);
  // Each racer is compared with the whole list, itself included; the strict comparison keeps a
  // racer from counting itself or its equals.
  for (size_t k = 0; k < inPoints.size(); ++k)
    for (int other : inPoints)
      if (other > inPoints[k]) ++places[k];
  return places;
}

std::vector<int> ResultsLeaderboard::PreviousPlacesFor(const std::vector<int>& inPoints) {
  bool allZero = std::all_of(inPoints.begin(), inPoints.end(), [](int p) { return p == 0; });
  // With all points at 0, PlacesFor would put everybody on place 1. Numbering them 1 to 10 gives
  // the slide the same starting heights, since GetOffset stacks equal places in racer order
  // anyway.
  if (!allZero) return PlacesFor(inPoints);
  std::vector<int> places(inPoints.size());
  for (size_t k = 0; k < places.size(); ++k) places[k] = static_cast<int>(k) + 1;
  return places;
}

// The list must hold inIndex. For places {2, 1, 2}, racer 0 gets 5.5 - 2 = 3.5 and racer 2, with
// one equal before it, gets 5.5 - 2 - 1 = 2.5. Places after a tie are skipped by PlacesFor, so the
// stacked card takes a free slot and no two cards share a height.
float ResultsLeaderboard::GetOffset(int inIndex, const std::vector<int>& inPlaceList) {
  int place = inPlaceList[static_cast<size_t>(inIndex)];
  int stacked = 0;
  for (int k = 0; k < inIndex; ++k)
    if (inPlaceList[static_cast<size_t>(k)] == place) ++stacked;
  return 5.5f - static_cast<float>(place) - static_cast<float>(stacked);
}

// The first draw picks the floor of the second. With 10 gates the floor is 7 from 0.5 up, 5
// between 0.25 and 0.5, and 0 at 0.25 or below.
int ResultsLeaderboard::DrawGateRacerPoints(int inMaxGates) {
  float r = Random::value();
  int lowest = 0;
  if (r >= 0.5f)
    lowest = static_cast<int>(std::floor(0.75f * static_cast<float>(inMaxGates)));
  else if (r > 0.25f)
    lowest = static_cast<int>(std::floor(0.5f * static_cast<float>(inMaxGates)));
  return Random::Range(lowest, inMaxGates + 1);
}

std::vector<int> ResultsLeaderboard::RaceGains(const GameRace::Result* inResult, int inMaxGates) {
  std::vector<int> gains(kRacers, 0);
  const GameRace::Result* result = inResult;
  // The scene opened without a race (started on its own): the season stays as it is.
  if (!result) return gains;
  // The other racers' points are drawn afresh on each call, so asking twice about the same gate
  // race gives different gains. The standings therefore call this once and keep the sums in
  // mPoints.
  if (result->mIsGate) {
    gains[0] = result->mGatesHitCount;
    for (int k = 1; k < kRacers; ++k) gains[static_cast<size_t>(k)] = DrawGateRacerPoints(inMaxGates);
    return gains;
  }
  // 10 for first down to 1 for tenth. A racer the result does not place (a race run with fewer
  // racers) gains nothing rather than a count read past the list.
  int n = static_cast<int>(result->mRacerPlaces.size());
  // The gain counts from the number of racers placed, not from ten: with four placed, first gains
  // 4 - 1 + 1 = 4, fourth gains 1, and racers 4 to 9 keep 0. A place outside 1..n also gains 0.
  for (int k = 0; k < kRacers && k < n; ++k) {
    int place = result->mRacerPlaces[static_cast<size_t>(k)];
    if (place >= 1 && place <= n) gains[static_cast<size_t>(k)] = n - place + 1;
  }
  return gains;
}

void ResultsLeaderboard::Awake() {
  mResults = GetComponent<Results>();
  WireScreenButton(*this, "ResultsLeaderboard", kNextButtonPath, [this] { OnNextButton(); });
  SetChildActive(*gameObject(), kPanelPath, false);
  if (mResults) mResults->HandleShowLeaderboard.Add(this, &ResultsLeaderboard::OnShowLeaderboard);
}

// Not repeatable: it adds to the stored points and writes them back, so a second call would add
// the race again. A racer whose stat is missing starts from 0 and its sum is shown but not stored.
void ResultsLeaderboard::SetPointsAndPlaces() {
  VoStats* stats = VoStats::Instance();
  std::vector<VoStatInt*> pointStats(kRacers, nullptr);
  std::vector<int> before(kRacers, 0);
  for (int k = 0; k < kRacers; ++k) {
    pointStats[static_cast<size_t>(k)] = stats->GetIntStat(RaceSchedule::RacerPointsKey(k));
    if (VoStatInt* s = pointStats[static_cast<size_t>(k)]) before[static_cast<size_t>(k)] = s->value();
  }
  mPreviousPlaces = PreviousPlacesFor(before);

  std::vector<int> gains = RaceGains(GameRace::sRaceResult(), RaceSchedule::currentTrackMaxGates());
  mPoints.assign(kRacers, 0);
  for (int k = 0; k < kRacers; ++k) {
    size_t i = static_cast<size_t>(k);
    mPoints[i] = before[i] + gains[i];
    if (pointStats[i]) pointStats[i]->SetStat(mPoints[i]);
  }
  mPlaces = PlacesFor(mPoints);
  // The place's save carries the new points with it: the race's points and places reach the disk together.
  if (VoStatInt* place = stats->GetIntStat("Racer0Place")) place->SetStat(mPlaces[0], true);
  std::string line =
      "ResultsLeaderboard: standings after race " + std::to_string(RaceSchedule::currentRace() + 1) + ":";
  for (int p : mPoints) line += " " + std::to_string(p);
  Log(line);
  if (VoGameCenter* center = VoGameCenter::sInstance) {
    const std::string board =
        Application::platform() == RuntimePlatform::kAndroid ? kAndroidHighScoreBoard : kAppleHighScoreBoard;
    if (VoStatInt* points = stats->GetIntStat("Racer0Points")) center->ReportScore(points->value(), board);
    if (VoStatInt* high = stats->GetIntStat("HighScore")) center->ReportScore(high->value(), board);
  }
}

void ResultsLeaderboard::OnShowLeaderboard() {
  // The standings add a race's points once.
  if (mIsShown) return;
  mIsShown = true;
  SetChildActive(*gameObject(), kPanelPath, true);
  // This must come before the cards and the slide, which index mPoints, mPlaces and
  // mPreviousPlaces for all ten racers; the vectors are empty until now.
  SetPointsAndPlaces();
  MakePlaceCards();
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp, {this, &ResultsLeaderboard::OnEscapeKey});
  StartRoutine(MovePlaceCards());
}

void ResultsLeaderboard::MakePlaceCards() {
  GameObject* cardTemplate = gameObject()->FindChild(kPlaceCardPath);
  const Template* tpl = Resources::Load(kPlaceCardTemplate);
  // Leaving here keeps mPlaceCards empty; the slide skips each missing card, and the Next button
  // still works.
  if (!cardTemplate || !tpl) {
    LogError("ResultsLeaderboard: no place card");
    return;
  }
  RectTransform* from = cardTemplate->GetComponent<RectTransform>();
  for (int k = 0; k < kRacers; ++k) {
    GameObject* card = Resources::Instantiate(tpl, cardTemplate->parent());
    card->SetName("PlaceCard" + std::to_string(k));
    card->transform().SetLocalPosition(cardTemplate->transform().localPosition());
    card->transform().SetLocalRotation(cardTemplate->transform().localRotation());
    card->transform().SetLocalScale(Vector3::one());
    RectTransform* to = card->GetComponent<RectTransform>();
    // The clone shares the template's parent, so the same anchors, pivot and size put it exactly
    // on the template. The slide later changes only its anchored height.
    if (from && to) {
      to->anchorMin = from->anchorMin;
      to->anchorMax = from->anchorMax;
      to->pivot = from->pivot;
      to->sizeDelta = from->sizeDelta;
      to->anchoredPosition = from->anchoredPosition;
    }
    // One paint index picks both the card's colour and the ski name, so the two belong to the same
    // racer.
    int paint = SkiMaterials::GetRacerBodyMatIndex(k);
    if (Image* image = card->GetComponent<Image>()) {
      image->color = SkiMaterials::kResultsCardColors[static_cast<size_t>(paint)];
      if (k == 0) image->color.a = 0.75f;
    }
    auto setText = [card](const char* child, const std::string& value) {
      GameObject* g = card->FindChild(child);
      if (Text* t = g ? g->GetComponent<Text>() : nullptr) t->text = value;
    };
    setText("Points", std::to_string(mPoints[static_cast<size_t>(k)]));
    setText("Place", "#" + std::to_string(mPlaces[static_cast<size_t>(k)]));
    setText("Id", k == 0 ? "- Player -" : SkiMaterials::kSkiNames[static_cast<size_t>(paint)]);
    mPlaceCards[static_cast<size_t>(k)].Reset(card);
  }
  cardTemplate->SetActive(false);
}

Routine ResultsLeaderboard::MovePlaceCards() {
  GameObject* cardTemplate = gameObject()->FindChild(kPlaceCardPath);
  RectTransform* from = cardTemplate ? cardTemplate->GetComponent<RectTransform>() : nullptr;
  // One unit of the slide is one card's height, around the template's place in the list.
  float step = from ? from->sizeDelta.y : 1.0f;
  float middle = from ? from->anchoredPosition.y : 0.0f;
  std::array<float, kRacers> start{}, end{};
  for (int k = 0; k < kRacers; ++k) {
    start[static_cast<size_t>(k)] = GetOffset(k, mPreviousPlaces);
    end[static_cast<size_t>(k)] = GetOffset(k, mPlaces);
  }
  if (VoSound::sInstance) VoSound::sInstance->Play(Random::value() < 0.5f ? "RankUp" : "RankDown");

  float elapsed = 0.0f;
  while (elapsed < kSlideTime) {
    elapsed += Time::deltaTime();
    float t = elapsed / kSlideTime;
    for (int k = 0; k < kRacers; ++k) {
      // The card is looked up again on each frame because it may be destroyed while the routine
      // waits; it is then skipped.
      GameObject* card = mPlaceCards[static_cast<size_t>(k)].get();
      RectTransform* rect = card ? card->GetComponent<RectTransform>() : nullptr;
      if (!rect) continue;
      // Time is added before the cards are placed, so the last pass has t at 1 or a little above:
      // 0.24 s plus a 0.016 s frame gives 0.256 / 0.25 = 1.024. The cards rest where Coserp puts
      // them for that value.
      float y = VoMathFx::Coserp(start[static_cast<size_t>(k)], end[static_cast<size_t>(k)], t);
      rect->anchoredPosition.y = middle + y * step;
    }
    co_await NextFrame();
  }
}

void ResultsLeaderboard::OnNextButton() {
  if (mIsLeaving) return;
  mIsLeaving = true;
  if (!RaceSchedule::isLastRace()) {
    // NextRace also clears the raced flag, so it must run before the pre-race screen opens: that
    // screen would otherwise find the race still marked as run and count it itself. For the last
    // race it is not called here, because it would reset the season's points before the season
    // panel shows.
    RaceSchedule::NextRace();
    SceneManager::LoadScene(RaceSchedule::kPreRaceScene);
    return;
  }
  SetChildActive(*gameObject(), kPanelPath, false);
  if (mResults) mResults->FireShowSeason();
}

// Escape goes through the same mIsLeaving check as the button, so a key and a press together move
// the season on once.
void ResultsLeaderboard::OnEscapeKey() {
  VoInputKey::Instance()->RemoveAllEvents();
  PlayButtonSound();
  OnNextButton();
}

}  // namespace frostwake
