#include "content/SkiVisTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/SkiMeshes.h"
#include "content/VehicleTemplates.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/fx/Ski.h"
#include "game/fx/SkiAnimator.h"
#include "game/fx/SkiExhaust.h"
#include "game/fx/SkiFollow.h"
#include "game/fx/SkiFx.h"
#include "game/fx/SkiVis.h"
#include "game/fx/SkiWreck.h"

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

// A soft round spot, opaque in the middle and clear at the rim: the shadow has no square edges.
TexturePtr SoftSpotTexture() {
  static TexturePtr texture = [] {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture2D>(kSize, kSize);
    t->wrapMode = TextureWrapMode::kClamp;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float u = (x + 0.5f) / kSize * 2.0f - 1.0f, v = (y + 0.5f) / kSize * 2.0f - 1.0f;
        const float d2 = std::min(1.0f, u * u + v * v);
        t->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, (1.0f - d2) * (1.0f - d2)));
      }
    t->Apply();
    return TexturePtr(t);
  }();
  return texture;
}

// Clear at v = 0 (and below, clamped), then bright at the nozzle end (v = 1) fading towards the tip.
TexturePtr FlameTexture() {
  static TexturePtr texture = [] {
    constexpr int kRows = 32;
    auto t = std::make_shared<Texture2D>(2, kRows);
    t->wrapMode = TextureWrapMode::kClamp;
    for (int y = 0; y < kRows; ++y) {
      const float v = static_cast<float>(y) / (kRows - 1);
      const float alpha = y == 0 ? 0.0f : std::pow(v, 0.7f);
      for (int x = 0; x < 2; ++x) t->SetPixel(x, y, Color(1.0f, 0.85f + 0.15f * v, 0.6f + 0.4f * v, alpha));
    }
    t->Apply();
    return TexturePtr(t);
  }();
  return texture;
}

// "Turn", scrubbed by the racer's steering: 0 carves full left, 0.5 runs straight, 1 carves full right.
// The whole skier tips onto the inside edges from the soles, the body leans a little further and the
// head stays nearer level.
void AddTurnAnimation(GameObject& inSki) {
  auto keys = [](float inRoll, float inYaw) {
    return std::vector<AnimationKey>{{0.0f, Vector3::zero(), Quaternion::Euler(0.0f, -inYaw, inRoll)},
                                     {0.5f, Vector3::zero(), Quaternion::identity()},
                                     {1.0f, Vector3::zero(), Quaternion::Euler(0.0f, inYaw, -inRoll)}};
  };
  AnimationClip turn;
  turn.name = "Turn";
  turn.tracks.push_back({"", false, true, keys(16.0f, 0.0f)});
  turn.tracks.push_back({"Body", false, true, keys(6.0f, 10.0f)});
  turn.tracks.push_back({"Body/Head", false, true, keys(-14.0f, 8.0f)});
  auto* animator = inSki.AddComponent<Animator>();
  animator->speed = 0.0f;
  animator->AddState(std::move(turn));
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
  constexpr float kShadowWidth = 1.1f, kShadowLength = 2.7f;
  MeshPtr shadowMesh =
      MeshBuilder().FlatQuad(Vector3::zero(), kShadowWidth, kShadowLength, Color::white()).Build("Shadow");
  for (size_t i = 0; i < shadowMesh->vertices.size(); ++i)
    shadowMesh->uv[i] =
        Vector2(shadowMesh->vertices[i].x / kShadowWidth + 0.5f, shadowMesh->vertices[i].z / kShadowLength + 0.5f);
  shadowMesh->MarkChanged();
  shadow->AddComponent<MeshFilter>()->mesh = shadowMesh;
  auto shadowMat = std::make_shared<Material>(Color(0.0f, 0.05f, 0.1f, 0.45f), false);
  shadowMat->transparent = true;
  shadowMat->SetMainTexture(SoftSpotTexture());
  shadow->AddComponent<MeshRenderer>(shadowMat);

  // The flame: a bright core inside a longer orange cone, pointing along its own forward. Its texture
  // fades towards the tip and is clear below v = 0, so sliding the texture offset from -1 to 0 grows
  // the flame out of the nozzle.
  constexpr float kFlameLength = 1.4f;
  GameObject* exhaust = GameObject::Create("Exhaust", &root);
  MeshPtr flame =
      MeshBuilder()
          .Tube(Vector3::zero(), Vector3(0, 0, 0.7f), 0.08f, 0.0f, 6, Color(1.0f, 0.97f, 0.8f, 1.0f))
          .Tube(Vector3::zero(), Vector3(0, 0, kFlameLength), 0.13f, 0.0f, 8, Color(1.0f, 0.55f, 0.15f, 0.55f))
          .Build("Exhaust");
  for (size_t i = 0; i < flame->vertices.size(); ++i)
    flame->uv[i] = Vector2(0.5f, 1.0f - std::clamp(flame->vertices[i].z / kFlameLength, 0.0f, 1.0f));
  flame->MarkChanged();
  exhaust->AddComponent<MeshFilter>()->mesh = flame;
  auto flameMat = std::make_shared<Material>(Color::white(), false);
  flameMat->transparent = true;
  flameMat->cullBack = false;
  flameMat->SetMainTexture(FlameTexture());
  exhaust->AddComponent<MeshRenderer>(flameMat);

  AddTurnAnimation(*ski);
}

}  // namespace

void RegisterSkiVisTemplates() {
  for (int i = 0; i < SkiPaints::kCount; ++i)
    Resources::Add(std::string(SkiPaints::kMaterialFolder) + SkiPaints::kNames[i],
                   std::make_shared<Material>(SkiPaints::kColors[i]));

  Resources::AddTemplate("Ski/Vis", BuildSkin);

  // The visual object the racer's loader makes: its hub and the workers that build, paint, follow,
  // lean and light it.
  Resources::AddTemplate(kSkiVisualPath, [](GameObject& root) {
    root.AddComponent<Ski>();
    root.AddComponent<SkiVis>();
    root.AddComponent<SkiAnimator>();
    root.AddComponent<SkiFollow>();
    root.AddComponent<SkiFx>();
    root.AddComponent<SkiExhaust>();
    root.AddComponent<SkiWreck>();
  });
}

}  // namespace frostwake
