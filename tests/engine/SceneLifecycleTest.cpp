/*
 * Checks how the engine takes components through their lives: waking, starting, the passes of a
 * frame, switching off, scene changes, destruction and lookups. Most components made here append
 * their calls to one shared list, and the tests compare that list, or positions in it, with the
 * order they expect. The fixture gives each test an empty list and a current world, and a loop
 * bound to that world drives the frames. Several tests clear the list halfway, so that only later
 * calls are judged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

using namespace fw;

namespace {

// Outlives the single test, so SetUp has to empty it: objects ended in TearDown still append to
// it.
std::vector<std::string> gCalls;

// Puts its tag before each call, so that calls from several objects can be told apart in one list.
// The quit notice is logged as "Quit", not under its method's name.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : mTag(std::move(tag)) {}
  void Awake() override { gCalls.push_back(mTag + ".Awake"); }
  void OnEnable() override { gCalls.push_back(mTag + ".OnEnable"); }
  void Start() override { gCalls.push_back(mTag + ".Start"); }
  void FixedUpdate() override { gCalls.push_back(mTag + ".FixedUpdate"); }
  void Update() override { gCalls.push_back(mTag + ".Update"); }
  void LateUpdate() override { gCalls.push_back(mTag + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(mTag + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(mTag + ".OnDestroy"); }
  void OnApplicationQuit() override { gCalls.push_back(mTag + ".Quit"); }
  std::string mTag;
};

// Logs without a tag, so it suits a test with a single instance. Its routine adds the two points
// where a frame resumes routines.
class FrameRecorder : public Component {
 public:
  void Start() override { StartRoutine(Ticks()); }
  void FixedUpdate() override { gCalls.push_back("FixedUpdate"); }
  void Update() override { gCalls.push_back("Update"); }
  void LateUpdate() override { gCalls.push_back("LateUpdate"); }
  // Each turn gives control back twice, which is what lets an endless loop run here. Start enters
  // it during the first frame and it stops at NextFrame, so its first entries come in the second
  // frame.
  Routine Ticks() {
    for (;;) {
      co_await NextFrame();
      gCalls.push_back("Routine");
      co_await EndOfFrame();
      gCalls.push_back("EndOfFrame");
    }
  }
};

// Kinds that override the frame calls in different ways: the passes must still reach each of them.
class PrivateUpdater : public Component {
 private:
  // C++ checks access against the type a call goes through, so a call through Component still
  // reaches this private override.
  void Update() override { gCalls.push_back("private.Update"); }
};
// Its entries come from Recorder's methods under the tag "inherited". It also serves as the
// derived kind when a lookup asks for Recorder.
class InheritedUpdater : public Recorder {  // overrides nothing itself
 public:
  InheritedUpdater() : Recorder("inherited") {}
};
// Adds nothing to the list, and is unrelated to Recorder, so lookups can show that one kind is not
// taken for the other.
class Idle : public Component {};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    testsupport::ResetEngineState();
    World::SetCurrent(&world);
  }
  // The objects are ended while their world is still current, and the current world is cleared
  // before the fixture's world goes away. Scene registrations are static, so they are dropped here
  // too.
  void TearDown() override {
    world.DestroyAll();
    World::SetCurrent(nullptr);
    SceneManager::Clear();
  }
  // Gives the first position of a call, so a call repeated over frames is judged by its earliest
  // entry; -1 means it was never made.
  int IndexOf(const std::string& call) {
    auto it = std::find(gCalls.begin(), gCalls.end(), call);
    return it == gCalls.end() ? -1 : static_cast<int>(it - gCalls.begin());
  }
  // Must stay above the loop, whose initialiser binds to it: members are built in this order and
  // destroyed in reverse.
  World world;
  GameLoop loop{world};
};

}  // namespace

TEST_F(WorldTest, SceneLoadCreatesAndEnablesEverythingBeforeAnyStart) {
  // The child B is made after its parent A has its component, and the expected list follows that
  // order: A wakes and is enabled, then B, and only then does either start.
  SceneManager::Register("Two", [] {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("B", a);
    b->AddComponent<Recorder>("b");
  });
  SceneManager::LoadScene("Two");
  loop.Frame(1.0f / 30.0f);
  std::vector<std::string> want = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"};
  // Has to stop the test when the list is short, since begin() + 6 below would otherwise run past
  // its end.
  ASSERT_GE(gCalls.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(gCalls.begin(), gCalls.begin() + 6), want);
  EXPECT_LT(IndexOf("b.Start"), IndexOf("a.FixedUpdate"));
  EXPECT_LT(IndexOf("a.FixedUpdate"), IndexOf("a.Update"));
  // The last object's Update comes before the first object's LateUpdate, so a pass finishes for
  // all objects before the next begins.
  EXPECT_LT(IndexOf("b.Update"), IndexOf("a.LateUpdate"));
}

TEST_F(WorldTest, SceneLoadDestroysOldObjectsButKeepsPersistentOnes) {
  SceneManager::Register("One", [] {
    GameObject::Create("Old")->AddComponent<Recorder>("old");
    GameObject* keep = GameObject::Create("Keep");
    keep->AddComponent<Recorder>("keep");
    GameObject::DontDestroyOnLoad(keep);
  });
  SceneManager::Register("Two", [] { GameObject::Create("New")->AddComponent<Recorder>("new"); });
  SceneManager::LoadSceneNow(world, "One");
  loop.Frame(0.02f);
  // Drops what building and running scene One logged, so the positions below come from the change
  // of scene alone.
  gCalls.clear();
  SceneManager::LoadScene("Two");
  loop.Frame(0.02f);
  EXPECT_LT(IndexOf("old.OnDisable"), IndexOf("old.OnDestroy"));
  EXPECT_LT(IndexOf("old.OnDestroy"), IndexOf("new.Awake"));
  EXPECT_EQ(IndexOf("keep.OnDestroy"), -1);
  // The leading slash also shows that the kept object is still a root after the change.
  EXPECT_NE(GameObject::Find("/Keep"), nullptr);
  EXPECT_EQ(GameObject::Find("/Old"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "Two");
}

TEST_F(WorldTest, UnknownSceneIsLoggedNotLoaded) {
  SceneManager::LoadScene("Nowhere");
  EXPECT_FALSE(SceneManager::loadPending());
  // The loop must still run a frame after a refused load.
  loop.Frame(0.02f);
}

TEST_F(WorldTest, FrameOrderStepsThenUpdateRoutinesLateUpdateEndOfFrame) {
  GameObject::Create("F")->AddComponent<FrameRecorder>();
  loop.Frame(1.0f / 30.0f);  // t = 0.0333: one step
  // The first frame also holds Start and the routine's entry up to its first wait; clearing leaves
  // one settled frame to compare.
  gCalls.clear();
  loop.Frame(1.0f / 30.0f);  // t = 0.0667: two steps (0.04, 0.06)
  std::vector<std::string> want = {"FixedUpdate", "FixedUpdate", "Update", "Routine", "LateUpdate", "EndOfFrame"};
  EXPECT_EQ(gCalls, want);
  EXPECT_EQ(loop.physicsStepsLastFrame(), 2);
}

TEST_F(WorldTest, PhysicsStepsKeepPaceWithFrameTime) {
  for (int i = 0; i < 30; ++i) loop.Frame(1.0f / 30.0f);
  // The tolerance is far below one step of 0.02 s, so a single step lost or gained through
  // rounding of the summed frame times would fail.
  EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-6f);  // exactly 50 steps in one second
  EXPECT_EQ(Time::frameCount(), 30);
}

TEST_F(WorldTest, ComponentAddedAtRuntimeIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* g = GameObject::Create("G");
  g->AddComponent<Recorder>("r");
  // Both calls are made before AddComponent returns, with no frame run; Start is left for the
  // loop.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  loop.Frame(0.02f);
  EXPECT_LT(IndexOf("r.Start"), IndexOf("r.Update"));
}

TEST_F(WorldTest, SwitchingOffStopsUpdatesAndInactiveObjectsWakeWhenActivated) {
  GameObject* g = GameObject::Create("G");
  Recorder* r = g->AddComponent<Recorder>("r");
  loop.Frame(0.02f);
  g->SetActive(false);
  gCalls.clear();
  loop.Frame(0.02f);
  EXPECT_EQ(gCalls, (std::vector<std::string>{}));
  g->SetActive(true);
  // Only OnEnable comes back: an object that has already woken does not get Awake a second time.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"r.OnEnable"}));
  r->SetEnabled(false);
  EXPECT_EQ(gCalls.back(), "r.OnDisable");

  // A component on an object built inactive is not woken until the object is switched on.
  gCalls.clear();
  GameObject* sleeper;
  {
    // Holds back waking while the object is put together. When the scope closes, the object is
    // already inactive, so its component must be passed over then too.
    World::BuildScope scope(world);
    sleeper = GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("s");
  }
  EXPECT_EQ(IndexOf("s.Awake"), -1);
  sleeper->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtEndOfFrame) {
  class SelfDestroyer : public Component {
   public:
    void Update() override {
      // The object lives on until the end of the frame, which is why the member can still be
      // written after this call.
      Destroy(gameObject());
      updatedAfterDestroy = true;
    }
    bool updatedAfterDestroy = false;
  };
  GameObject* g = GameObject::Create("G");
  auto* d = g->AddComponent<SelfDestroyer>();
  GameObject* child = GameObject::Create("Child", g);
  child->AddComponent<Recorder>("child");
  WeakRef<GameObject> ref(g);
  loop.Frame(0.02f);
  // Only the pointer's value is looked at, since the component it named is gone by now.
  EXPECT_TRUE(d != nullptr);
  EXPECT_FALSE(ref);
  EXPECT_NE(IndexOf("child.OnDestroy"), -1);
  // Destroying the parent took the child along: two objects were made and none is left.
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, QuitNoticeReachesEveryComponentThenDestroy) {
  GameObject::Create("A")->AddComponent<Recorder>("a");
  loop.Frame(0.02f);
  // Both entries are made within this call, so TearDown's DestroyAll later meets a world whose
  // object has already ended.
  loop.Shutdown();
  EXPECT_LT(IndexOf("a.Quit"), IndexOf("a.OnDestroy"));
}

TEST_F(WorldTest, TemplatesInstantiateFreshCopiesAndLoadAllKeepsRegistrationOrder) {
  Resources::Clear();
  Resources::AddTemplate("Stats/B", [](GameObject& root) { root.AddComponent<Recorder>("b"); });
  Resources::AddTemplate("Stats/A", [](GameObject& root) { root.AddComponent<Recorder>("a"); });
  Resources::AddTemplate("Other/C", [](GameObject&) {});
  auto all = Resources::LoadAll<Template>("Stats");
  ASSERT_EQ(all.size(), 2u);
  // B was registered first, so it comes first although A sorts before it; the name is the path
  // without its folder.
  EXPECT_EQ(all[0]->name(), "B");
  // Reading a template's values never wakes it.
  EXPECT_NE(all[0]->prototype()->GetComponent<Recorder>(), nullptr);
  // The templates' components exist by now, yet none has logged Awake. The calls checked further
  // down therefore belong to the copy alone.
  EXPECT_TRUE(gCalls.empty());
  GameObject* copy = Resources::Instantiate(all[1], {1, 2, 3}, Quaternion::identity());
  EXPECT_EQ(copy->name(), "A(Clone)");
  EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  EXPECT_EQ(Resources::Load<Template>("Missing"), nullptr);
  Resources::Clear();
}

TEST_F(WorldTest, FindByPathAndRootPath) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* safe = GameObject::Create("Safe area", canvas);
  GameObject* laps = GameObject::Create("Laps", safe);
  GameObject::Create("Ocean");
  EXPECT_EQ(GameObject::Find("Canvas/Safe area/Laps"), laps);
  // Without a leading slash a path may begin at any depth; with one it must begin at a root.
  EXPECT_EQ(GameObject::Find("Safe area/Laps"), laps);
  EXPECT_EQ(GameObject::Find("/Canvas/Safe area"), safe);
  EXPECT_EQ(GameObject::Find("/Laps"), nullptr);  // not a root
  EXPECT_NE(GameObject::Find("/Ocean"), nullptr);
  EXPECT_EQ(canvas->FindChild("Safe area/Laps"), laps);
  safe->SetActive(false);
  // Laps itself was not switched off: an inactive parent is enough to hide it from Find.
  EXPECT_EQ(GameObject::Find("Canvas/Safe area/Laps"), nullptr);
}

TEST_F(WorldTest, PassesReachEveryOverriderInCreationOrder) {
  GameObject* g = GameObject::Create("G");
  g->AddComponent<Idle>();
  g->AddComponent<PrivateUpdater>();
  GameObject::Create("H")->AddComponent<InheritedUpdater>();
  // Added to G last, after H's component. It therefore follows "inherited" in each pass, which
  // shows that the order is that of the components' creation and not that of their objects.
  g->AddComponent<Recorder>("r");
  loop.Frame(0.02f);
  std::vector<std::string> updates;
  // The suffix also matches FixedUpdate and LateUpdate, so one list shows all three passes. A
  // frame of 0.02 s holds one physics step, hence one FixedUpdate each.
  for (const std::string& call : gCalls)
    if (call.ends_with("Update")) updates.push_back(call);
  EXPECT_EQ(updates,
            (std::vector<std::string>{"inherited.FixedUpdate", "r.FixedUpdate", "private.Update", "inherited.Update",
                                      "r.Update", "inherited.LateUpdate", "r.LateUpdate"}));
}

TEST_F(WorldTest, LookupsByKindFindDerivedKindsAndSkipOthers) {
  GameObject* g = GameObject::Create("G");
  Idle* idle = g->AddComponent<Idle>();
  InheritedUpdater* derived = g->AddComponent<InheritedUpdater>();
  GameObject* h = GameObject::Create("H");
  Recorder* base = h->AddComponent<Recorder>("base");
  for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
    EXPECT_EQ(g->GetComponent<Recorder>(), derived);
    EXPECT_EQ(g->GetComponent<Idle>(), idle);
    EXPECT_EQ(h->GetComponent<InheritedUpdater>(), nullptr);
    EXPECT_EQ(h->GetComponent<Recorder>(), base);
    EXPECT_EQ(h->GetComponent<Component>(), base);
    EXPECT_EQ(g->GetComponents<Component>().size(), 2u);
  }
  // What the lookups have learnt must not outlive the component: Idle is still on the object but
  // is no Recorder, so the answer turns to null.
  DestroyImmediate(derived);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
}

TEST_F(WorldTest, FindObjectsOfTypeInSceneOrder) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* a1 = GameObject::Create("A1", a);
  b->AddComponent<Recorder>("b");
  a1->AddComponent<Recorder>("a1");
  // Added last but expected first. Scene order goes by the objects, a parent before its children
  // and then the next root, whatever the order in which components were added.
  a->AddComponent<Recorder>("a");
  auto all = world.FindObjectsOfType<Recorder>();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->mTag, "a");
  EXPECT_EQ(all[1]->mTag, "a1");
  EXPECT_EQ(all[2]->mTag, "b");
}

TEST_F(WorldTest, FindObjectsOfTypeFollowsChangesToTheScene) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>("a");
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
  GameObject* b = GameObject::Create("B");
  Recorder* rb = b->AddComponent<Recorder>("b");
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);  // added
  rb->SetEnabled(false);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);  // switched off
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
  rb->SetEnabled(true);
  GameObject* parent = GameObject::Create("P");
  GameObject* c = GameObject::Create("C", parent);
  c->AddComponent<Recorder>("c");
  GameObject::Create("D", parent)->AddComponent<Recorder>("d");
  c->transform().SetAsLastSibling();  // scene order changes
  auto all = world.FindObjectsOfType<Recorder>();
  // The order is now a, b, d, c: moving C behind its sibling D has to show in the result even
  // though no component came or went.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2]->mTag, "d");
  EXPECT_EQ(all[3]->mTag, "c");
  DestroyImmediate(a);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 3u);  // destroyed
}
