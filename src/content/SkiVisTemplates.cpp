#include "content/SkiVisTemplates.h"

#include <memory>

#include "content/SkiMeshes.h"
#include "content/StandInSkiSound.h"
#include "content/StandInSkiVis.h"
#include "content/VehicleTemplates.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/fx/Ski.h"
#include "game/vehicle/SkiWreck.h"

namespace frostwake {
using namespace fw;
using skimeshes::MeshBuilder;

const char* const SkiPaints::kNames[kCount] = {"Blue", "Green",  "Silver", "Black", "Orange",
                                               "Pink", "Purple", "Red",    "White", "Yellow"};
// The leaderboard card colours, opaque, so a racer on the track matches its card.
const Color SkiPaints::kColors[kCount] = {Color(0.0f, 118 / 255.0f, 1.0f),
                                          Color(15 / 255.0f, 160 / 255.0f, 0.0f),
                                          Color(175 / 255.0f, 175 / 255.0f, 175 / 255.0f),
                                          Color(30 / 255.0f, 30 / 255.0f, 30 / 255.0f),
                                          Color(1.0f, 110 / 255.0f, 0.0f),
                                          Color(1.0f, 150 / 255.0f, 215 / 255.0f),
                                          Color(180 / 255.0f, 70 / 255.0f, 1.0f),
                                          Color(1.0f, 0.0f, 0.0f),
                                          Color(240 / 255.0f, 245 / 255.0f, 1.0f),
                                          Color(1.0f, 215 / 255.0f, 100 / 255.0f)};

int SkiPaints::IndexOf(std::string_view inName) {
  for (int i = 0; i < kCount; ++i)
    if (inName == kNames[i]) return i;
  return -1;
}

namespace {

// Vertex colours: what the paint shows through at full strength, and the details.
const Color kSuit = Color::white();
const Color kTrim(0.55f, 0.55f, 0.58f);
const Color kDark(0.13f, 0.13f, 0.15f);
const Color kMetal(0.8f, 0.8f, 0.82f);

struct Part {
  const char* name;
  const char* parent;  // nullptr: child of "Ski"
  Vector3 pivot;       // in skin space
};

// The skier crouches in a racing tuck, facing +z, the skis' soles on y = 0. Pivots sit at joints.
constexpr float kFootX = 0.21f;

void AddPart(GameObject& inParent, const char* inName, const Vector3& inPivot, const Vector3& inParentPivot,
             const MeshBuilder& inMesh, GameObject** outObject) {
  GameObject* part = GameObject::Create(inName, &inParent);
  part->transform().SetLocalPosition(inPivot - inParentPivot);
  part->AddComponent<MeshFilter>()->mesh = inMesh.Build(inName, inPivot);
  part->AddComponent<MeshRenderer>();
  if (outObject) *outObject = part;
}

void BuildSide(GameObject& inBody, const Vector3& inBodyPivot, float inSign, const char* inSide) {
  const float s = inSign;
  auto name = [&](const char* part) { return std::string(inSide) + part; };
  const Vector3 shoulder(0.29f * s, 1.36f, 0.18f), elbow(0.36f * s, 1.08f, 0.36f), wrist(0.27f * s, 0.98f, 0.62f);
  const Vector3 hip(0.15f * s, 0.9f, -0.08f), knee(0.19f * s, 0.58f, 0.32f), ankle(kFootX * s, 0.2f, 0.02f);

  GameObject *upperArm = nullptr, *lowerArm = nullptr, *upperLeg = nullptr, *lowerLeg = nullptr, *foot = nullptr;
  AddPart(inBody, name("UpperArm").c_str(), shoulder, inBodyPivot,
          MeshBuilder().Segment(shoulder, elbow, 0.15f, 0.15f, 0.13f, 0.13f, kSuit), &upperArm);
  AddPart(*upperArm, name("LowerArm").c_str(), elbow, shoulder,
          MeshBuilder().Segment(elbow, wrist, 0.13f, 0.13f, 0.11f, 0.11f, kSuit), &lowerArm);
  AddPart(*lowerArm, name("Hand").c_str(), wrist, elbow,
          MeshBuilder().Box(wrist + Vector3(0, 0, 0.06f), Vector3(0.12f, 0.1f, 0.14f), kDark), nullptr);
  AddPart(inBody, name("UpperLeg").c_str(), hip, inBodyPivot,
          MeshBuilder().Segment(hip, knee, 0.2f, 0.22f, 0.17f, 0.17f, kSuit), &upperLeg);
  AddPart(*upperLeg, name("LowerLeg").c_str(), knee, hip,
          MeshBuilder().Segment(knee, ankle, 0.16f, 0.16f, 0.15f, 0.15f, kSuit), &lowerLeg);
  AddPart(*lowerLeg, name("Foot").c_str(), ankle, knee,
          MeshBuilder().Box(Vector3(kFootX * s, 0.15f, 0.06f), Vector3(0.17f, 0.2f, 0.34f), kDark), &foot);
  // The ski: a long flat board with an upturned tip and a dark edge line along the sole.
  const float x = kFootX * s;
  AddPart(
      *foot, name("Ski").c_str(), Vector3(x, 0.03f, 0.0f), ankle,
      MeshBuilder()
          .Box(Vector3(x, 0.035f, 0.05f), Vector3(0.22f, 0.05f, 2.1f), kSuit)
          .Segment(Vector3(x, 0.035f, 1.1f), Vector3(x, 0.2f, 1.36f), 0.22f, 0.05f, 0.18f, 0.04f, kSuit, Vector3::up())
          .Box(Vector3(x, 0.006f, 0.05f), Vector3(0.23f, 0.012f, 2.1f), kDark),
      nullptr);
}

void BuildSkin(GameObject& root) {
  // "Ski": everything under it takes the paint.
  GameObject* ski = GameObject::Create("Ski", &root);
  const Vector3 bodyPivot(0.0f, 0.92f, -0.06f);
  const Vector3 chest(0.0f, 1.4f, 0.2f);
  GameObject* body = GameObject::Create("Body", ski);
  body->transform().SetLocalPosition(bodyPivot);
  body->AddComponent<MeshFilter>()->mesh =
      MeshBuilder()
          .Segment(bodyPivot, chest, 0.42f, 0.3f, 0.56f, 0.34f, kSuit)
          .Segment(bodyPivot + Vector3(0, -0.02f, 0), bodyPivot + Vector3(0, 0.1f, 0.03f), 0.44f, 0.32f, 0.44f, 0.32f,
                   kTrim)  // belt
          .Build("Body", bodyPivot);
  body->AddComponent<MeshRenderer>();

  const Vector3 neck(0.0f, 1.5f, 0.3f);
  AddPart(*body, "Head", neck, bodyPivot,
          MeshBuilder()
              .Box(Vector3(0.0f, 1.64f, 0.36f), Vector3(0.3f, 0.3f, 0.34f), kSuit)    // helmet
              .Box(Vector3(0.0f, 1.63f, 0.53f), Vector3(0.26f, 0.11f, 0.04f), kDark)  // visor
              .Box(Vector3(0.0f, 1.72f, 0.28f), Vector3(0.06f, 0.08f, 0.3f), kTrim),  // crest
          nullptr);
  BuildSide(*body, bodyPivot, -1.0f, "Left");
  BuildSide(*body, bodyPivot, 1.0f, "Right");

  // The rocket rides on the skier's back, its own forward pointing out of the nozzle, backwards.
  const Vector3 rocketAt(0.0f, 1.28f, -0.3f);
  GameObject* rocket = GameObject::Create("Rocket", body);
  rocket->transform().SetLocalPosition(rocketAt - bodyPivot);
  rocket->transform().SetLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  // Built in the rocket's own frame: +z is backwards, out of the nozzle.
  rocket->AddComponent<MeshFilter>()->mesh =
      MeshBuilder()
          .Tube(Vector3(0, 0, -0.45f), Vector3(0, 0, 0.42f), 0.19f, 0.19f, 8, kMetal)
          .Tube(Vector3(0, 0, -0.45f), Vector3(0, 0, -0.78f), 0.19f, 0.0f, 8, kSuit)  // nose
          .Tube(Vector3(0, 0, 0.42f), Vector3(0, 0, 0.575f), 0.13f, 0.17f, 8, kDark)  // nozzle
          .Segment(Vector3(0.16f, 0, 0.1f), Vector3(0.36f, 0, 0.42f), 0.03f, 0.3f, 0.03f, 0.16f, kSuit,
                   Vector3::forward())  // fins
          .Segment(Vector3(-0.16f, 0, 0.1f), Vector3(-0.36f, 0, 0.42f), 0.03f, 0.3f, 0.03f, 0.16f, kSuit,
                   Vector3::forward())
          .Build("Rocket");
  rocket->AddComponent<MeshRenderer>();

  // Not painted: the shadow and the flame keep their own materials.
  GameObject* shadow = GameObject::Create("Shadow", &root);
  shadow->transform().SetLocalPosition(Vector3(0.0f, -0.1f, 0.05f));
  shadow->AddComponent<MeshFilter>()->mesh =
      MeshBuilder().FlatQuad(Vector3::zero(), 0.95f, 2.5f, Color::white()).Build("Shadow");
  auto shadowMat = std::make_shared<Material>(Color(0.0f, 0.05f, 0.1f, 0.35f), false);
  shadowMat->transparent = true;
  shadow->AddComponent<MeshRenderer>(shadowMat);

  // The flame: a bright core inside a longer orange cone, pointing along its own forward.
  GameObject* exhaust = GameObject::Create("Exhaust", &root);
  exhaust->AddComponent<MeshFilter>()->mesh =
      MeshBuilder()
          .Tube(Vector3::zero(), Vector3(0, 0, 0.7f), 0.08f, 0.0f, 6, Color(1.0f, 0.97f, 0.8f, 1.0f))
          .Tube(Vector3::zero(), Vector3(0, 0, 1.4f), 0.13f, 0.0f, 8, Color(1.0f, 0.55f, 0.15f, 0.55f))
          .Build("Exhaust");
  auto flameMat = std::make_shared<Material>(Color::white(), false);
  flameMat->transparent = true;
  flameMat->cullBack = false;
  exhaust->AddComponent<MeshRenderer>(flameMat);
}

}  // namespace

void RegisterSkiVisTemplates() {
  for (int i = 0; i < SkiPaints::kCount; ++i)
    Resources::Add(std::string(SkiPaints::kMaterialFolder) + SkiPaints::kNames[i],
                   std::make_shared<Material>(SkiPaints::kColors[i]));

  Resources::AddTemplate("Ski/Vis", BuildSkin);

  // The visual object the racer's loader makes; until the effects arrive a stand-in binds it to its
  // racer, paints it and follows.
  Resources::AddTemplate(kSkiVisualPath, [](GameObject& root) {
    root.AddComponent<Ski>();
    root.AddComponent<StandInSkiVis>();
    root.AddComponent<SkiWreck>();
    root.AddComponent<StandInSkiSound>();
    // The rocket's puff when a stage fires; particles stay in the world as the racer speeds on.
    GameObject* puff = GameObject::Create("BoostPuff", &root);
    auto* ps = puff->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->emissionRate = 0.0f;
    ps->startLifetime = 0.4f;
    ps->startSpeed = 6.0f;
    ps->startSize = 0.35f;
    ps->endSizeFactor = 2.0f;
    ps->coneAngle = 35.0f;
    ps->startColor = Color(1.0f, 0.95f, 0.8f, 0.7f);
    ps->endColor = Color(0.8f, 0.8f, 0.85f, 0.0f);
  });
}

}  // namespace frostwake
