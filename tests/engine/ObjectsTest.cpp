/*
 * Checks the life of game objects: when their hooks run, in what order, and what outlives a scene
 * load. Recorder components write each hook as a line into one trace owned by the fixture, and
 * tests compare that trace with the lines expected for a frame. Tests usually clear the trace
 * after setting up, so that only the step in question is left in it. Changes to objects are made
 * between frames, or from an Update in the middle of one, since the two are seen at different
 * times. Destruction and scene loads take effect while a frame runs, so tests call Frames before
 * looking for their results.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Scene.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/routines/Waits.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {
using Trace = std::vector<std::string>;

// Writes every hook it receives into a shared trace, tagged with its tag.
class Recorder : public Component {
public:
    // Null until someone sets it, and hooks that run before then leave no line.
    Trace* trace = nullptr;
    std::string tag;
    // Written into the awake line, so "awake 0" means that nothing had filled it when Awake ran.
    int filledByBuilder = 0;

    void Say(const std::string& what) {
        if (trace) trace->push_back(tag + " " + what);
    }
    // Never finishes by itself: it writes its label once in each frame it is resumed. The label is
    // taken by value so that the coroutine keeps its own copy after the caller's argument is gone.
    Routine WaitsFrames(std::string label) {
        for (;;) {
            co_await WaitForNextFrame();
            Say(label);
        }
    }
    Routine AtEndOfFrame() {
        co_await WaitForEndOfFrame();
        Say("end of frame");
    }

protected:
    void Awake() override { Say("awake " + std::to_string(filledByBuilder)); }
    void OnEnable() override { Say("enable"); }
    void Start() override { Say("start"); }
    void Update() override { Say("update"); }
    void OnDisable() override { Say("disable"); }
    void OnDestroy() override { Say("destroy"); }
};

class ObjectsTest : public EngineTest {
protected:
    // On an active object outside a builder, Awake and OnEnable have already run inside
    // AddComponent, before the trace is set, so they are not recorded. Under an inactive parent or
    // in a scene's builder they come later and do show up.
    Recorder* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        auto* r = object->AddComponent<Recorder>();
        r->trace = &trace;
        r->tag = name;
        return r;
    }
    // Recorders hold a pointer to this, so tests empty it in place.
    Trace trace;
};

TEST_F(ObjectsTest, AwakeAndEnableRunAfterTheTemplateBuilderFilledFields) {
    Template piece{"Piece", [this](GameObject& object) {
                       auto* body = object.AddComponent<Recorder>();
                       auto* eyes = object.AddComponent<Recorder>();
                       GameObject* child = GameObject::Create("Shadow", &object.transform());
                       auto* shadow = child->AddComponent<Recorder>();
                       // The fields are filled after all three components were added. If
                       // AddComponent woke them at once, the trace would lack the awake lines or
                       // show 0 instead of 1, 2 and 3.
                       auto fills = {std::tuple{body, "body", 1}, {eyes, "eyes", 2}, {shadow, "shadow", 3}};
                       for (auto [r, tag, value] : fills) {
                           r->trace = &trace;
                           r->tag = tag;
                           r->filledByBuilder = value;
                       }
                   }};
    GameObject* made = Instantiate(piece);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Piece");
    // Each component wakes and is enabled before the next one wakes, those of the root first, then
    // the child's.
    EXPECT_THAT(trace, ElementsAre("body awake 1", "body enable", "eyes awake 2", "eyes enable", "shadow awake 3",
                                   "shadow enable"));
    trace.clear();
    Frames(1);
    // All the starts come before the first update.
    EXPECT_THAT(trace, ElementsAre("body start", "eyes start", "shadow start", "body update", "eyes update",
                                   "shadow update"));
}

// Keeps the world position its object had when Awake ran, which a position set afterwards would
// not change.
class PositionSeenInAwake : public Component {
public:
    Vector3 seen;

protected:
    void Awake() override { seen = transform().position(); }
};

TEST_F(ObjectsTest, InstantiateAtAPositionPlacesTheObjectBeforeAwake) {
    Template marker{"Marker", [](GameObject& object) { object.AddComponent<PositionSeenInAwake>(); }};
    GameObject* parent = GameObject::Create("Board");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* made = Instantiate(marker, {1, 2, 0}, &parent->transform());
    EXPECT_EQ(made->GetComponent<PositionSeenInAwake>()->seen, (Vector3{1, 2, 0}));
    // The position given is in world space: under a parent at x = 10, a world x of 1 is a local x
    // of 1 - 10 = -9.
    EXPECT_EQ(made->transform().localPosition(), (Vector3{-9, 2, 0}));
    EXPECT_EQ(made->parent(), parent);
}

TEST_F(ObjectsTest, AnEmptyTemplateMakesNothingAndIsLogged) {
    EXPECT_EQ(Instantiate(Template{"Nothing", nullptr}), nullptr);
    EXPECT_TRUE(Log::Contains("Nothing"));
}

TEST_F(ObjectsTest, UpdatesRunInCreationOrderThenRoutinesInTheOrderTheyBeganWaiting) {
    Recorder* a = Make("A");
    Recorder* b = Make("B");
    // B begins waiting before A although A was made first, which tells the order of routines apart
    // from the order of creation.
    b->StartCoroutine(b->WaitsFrames("routine"));
    a->StartCoroutine(a->WaitsFrames("routine"));
    a->StartCoroutine(a->AtEndOfFrame());
    trace.clear();
    Frames(1);
    EXPECT_THAT(trace, ElementsAre("A start", "B start", "A update", "B update", "B routine", "A routine",
                                   "A end of frame"));
    trace.clear();
    Frames(1);
    // No starts this time, and no end-of-frame line, because that routine ran once and finished.
    EXPECT_THAT(trace, ElementsAre("A update", "B update", "B routine", "A routine"));
}

// Makes a new recorder from its Update, as a spawner does.
class Spawner : public Component {
public:
    // Filled by the test after the component is added, and not read until the first Update.
    Template prototype;

protected:
    void Update() override {
        if (spawned) return;
        // Set before the copy is made; without it every frame would add another.
        spawned = true;
        Instantiate(prototype);
    }

private:
    bool spawned = false;
};

TEST_F(ObjectsTest, AnObjectMadeDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    GameObject::Create("Spawner")->AddComponent<Spawner>()->prototype = {"Late", [this](GameObject& object) {
                                                                              auto* r = object.AddComponent<Recorder>();
                                                                              r->trace = &trace;
                                                                              r->tag = "Late";
                                                                          }};
    Frames(1);
    // Waking happens inside Instantiate, in the middle of the frame, while Start and Update wait
    // for the next one.
    EXPECT_THAT(trace, ElementsAre("Late awake 0", "Late enable"));
    trace.clear();
    Frames(1);
    EXPECT_THAT(trace, ElementsAre("Late start", "Late update"));
}

TEST_F(ObjectsTest, DisabledComponentsAndInactiveObjectsAreNotUpdated) {
    Recorder* a = Make("A");
    Recorder* b = Make("B");
    Recorder* child = Make("C", &a->transform());
    Frames(1);
    trace.clear();
    b->SetEnabled(false);
    a->gameObject().SetActive(false);
    // Switching A off also disables C beneath it, parent first. B's line comes first because it
    // was disabled first.
    EXPECT_THAT(trace, ElementsAre("B disable", "A disable", "C disable"));
    trace.clear();
    Frames(1);
    EXPECT_TRUE(trace.empty());
    a->gameObject().SetActive(true);
    // Coming back brings enable lines only: neither Awake nor Start runs a second time.
    EXPECT_THAT(trace, ElementsAre("A enable", "C enable"));
    EXPECT_TRUE(child->isActiveAndEnabled());
}

// Runs `act` from its first Update.
class Actor : public Component {
public:
    // Set by the test once the frames for setting up are over, so the change falls in a chosen
    // frame.
    std::function<void()> act;

protected:
    void Update() override {
        // The function is moved out of the field before it is called, so it runs once and later
        // updates find the field empty.
        if (act) std::exchange(act, nullptr)();
    }
};

// What an earlier Update changes in a frame, the components after it see in the same frame.
struct MidFrame {
    // Also the test's name, so it must be made of letters, digits or underscores and differ from
    // the other rows.
    const char* what;
    // A is the actor, made first; Box is inactive and holds C, which has never been active; B is
    // made last. All but C have started.
    std::function<void(GameObject& box, Recorder& b, Recorder& c, Trace& trace)> act;
    // The complete traces of the frame with the change and of the one after it; an empty list
    // means no hook ran at all.
    Trace thatFrame, nextFrame;
};

class MidFrameTest : public ObjectsTest, public testing::WithParamInterface<MidFrame> {};

TEST_P(MidFrameTest, LaterComponentsSeeTheChange) {
    auto* actor = GameObject::Create("A")->AddComponent<Actor>();
    GameObject* box = GameObject::Create("Box");
    // The box is switched off before C is made in it, so C is not woken while the test is set up.
    box->SetActive(false);
    Recorder* c = Make("C", &box->transform());
    Recorder* b = Make("B");
    // Gets the starts of A and B out of the way, so that they do not appear in the expected
    // traces.
    Frames(2);
    trace.clear();
    // The captures are references to locals, which is fine because the function runs within the
    // next Frames call.
    actor->act = [&] { GetParam().act(*box, *b, *c, trace); };
    Frames(1);
    EXPECT_EQ(trace, GetParam().thatFrame);
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, GetParam().nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MidFrameTest,
    testing::Values(
        MidFrame{"BDeactivated", [](GameObject&, Recorder& b, Recorder&, Trace&) { b.gameObject().SetActive(false); },
                 {"B disable"}, {}},
        MidFrame{"BOffAndOnAgain",
                 [](GameObject&, Recorder& b, Recorder&, Trace&) {
                     // Off and on again in one Update costs B neither its place nor its update in
                     // that frame, and it does not start anew.
                     b.gameObject().SetActive(false);
                     b.gameObject().SetActive(true);
                 },
                 {"B disable", "B enable", "B update"}, {"B update"}},
        MidFrame{"BMovedUnderTheInactiveBox",
                 [](GameObject& box, Recorder& b, Recorder&, Trace&) { b.transform().SetParent(&box.transform()); },
                 {"B disable"}, {}},
        // C is older than B: it updates before B from the frame it starts in.
        MidFrame{"BoxActivated", [](GameObject& box, Recorder&, Recorder&, Trace&) { box.SetActive(true); },
                 {"C awake 0", "C enable", "B update"}, {"C start", "C update", "B update"}},
        MidFrame{"CMovedOutOfTheBox",
                 [](GameObject&, Recorder&, Recorder& c, Trace&) { c.transform().SetParent(nullptr); },
                 {"C awake 0", "C enable", "B update"}, {"C start", "C update", "B update"}},
        MidFrame{"AComponentAddedToB",
                 [](GameObject&, Recorder& b, Recorder&, Trace& trace) {
                     // B is active, so D wakes inside AddComponent, before it has a trace, and its
                     // awake and enable lines are missing. It starts in the next frame.
                     auto* d = b.gameObject().AddComponent<Recorder>();
                     d->trace = &trace;
                     d->tag = "D";
                 },
                 {"B update"}, {"D start", "B update", "D update"}},
        MidFrame{"BDisabledAndCAddedToTheBox",
                 [](GameObject& box, Recorder& b, Recorder&, Trace& trace) {
                     // This disables the component, not its object. D sits in the inactive box, so
                     // it neither wakes nor starts, and both traces end up without it.
                     b.SetEnabled(false);
                     auto* d = box.AddComponent<Recorder>();
                     d->trace = &trace;
                     d->tag = "D";
                 },
                 {"B disable"}, {}}),
    [](const testing::TestParamInfo<MidFrame>& c) { return std::string(c.param.what); });

TEST_F(ObjectsTest, DestructionWaitsForTheEndOfTheFrame) {
    Recorder* doomed = Make("Doomed");
    Recorder* child = Make("Child", &doomed->transform());
    Ref<GameObject> object = &doomed->gameObject();
    Ref<Recorder> childRef = child;
    Frames(1);
    trace.clear();
    // Only marks the object: the reference stays valid and the coming frame still updates parent
    // and child.
    Destroy(object);
    EXPECT_TRUE(object);
    Frames(1);
    // The whole branch is disabled before anything in it is destroyed, parent before child in both
    // passes.
    EXPECT_THAT(trace, ElementsAre("Doomed update", "Child update", "Doomed disable", "Child disable",
                                   "Doomed destroy", "Child destroy"));
    EXPECT_FALSE(object);
    EXPECT_FALSE(childRef);
    // The reference reads null after destruction instead of keeping the old address.
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(World::activeScene()->FindRoot("Doomed"), nullptr);
}

TEST_F(ObjectsTest, AWeakReferenceToANeverStartedObjectReadsNullAfterDestruction) {
    GameObject* object = GameObject::Create("Plain");
    object->SetActive(false);
    Ref<GameObject> ref = object;
    Destroy(object);
    // Asked for a second time while the first request is still waiting.
    Destroy(object);
    Frames(1);
    EXPECT_EQ(ref, nullptr);
    // By now the reference is null, so this passes nothing to destroy; the frame after it has to
    // run through all the same.
    Destroy(ref);
    Frames(1);
}

// A delay in game seconds, the time scale it runs under, and the number of the frame at whose end
// the object must be gone.
struct DelayedDestroy {
    float delay;
    float timeScale;
    int framesUntilGone;
};

class DelayedDestroyTest : public ObjectsTest, public testing::WithParamInterface<DelayedDestroy> {};

TEST_P(DelayedDestroyTest, HonoursTheDelayInGameSeconds) {
    Time::SetTimeScale(GetParam().timeScale);
    Ref<GameObject> object = GameObject::Create("Doomed");
    Destroy(object, GetParam().delay);
    // Stops one frame short, so that an object destroyed too early is caught as well as one
    // destroyed too late.
    Frames(GetParam().framesUntilGone - 1);
    EXPECT_TRUE(object);
    Frames(1);
    EXPECT_FALSE(object);
}

// A frame lasts 1/60 s before scaling. Half a second at scale 1 takes 30 frames, at scale 0.5 it
// takes 60, and one second at scale 2 takes 30 again. Zero and negative delays both mean the end
// of the first frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         testing::Values(DelayedDestroy{0, 1, 1}, DelayedDestroy{-1, 1, 1}, DelayedDestroy{0.5f, 1, 30},
                                         DelayedDestroy{0.5f, 0.5f, 60}, DelayedDestroy{1, 2, 30}));

TEST_F(ObjectsTest, TimeScaleZeroHoldsADelayedDestruction) {
    Ref<GameObject> object = GameObject::Create("Doomed");
    Destroy(object, 0.1f);
    Time::SetTimeScale(0);
    // At scale 0 game time stands still, so none of these 100 frames counts towards the delay.
    Frames(100);
    EXPECT_TRUE(object);
    Time::SetTimeScale(1);
    // 0.1 s at 1/60 s a frame is 6 frames.
    Frames(6);
    EXPECT_FALSE(object);
}

// Starts each test in a scene with one kept object, its child, and one object that belongs to the
// scene.
class KeptObjectsTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        SceneManager::RegisterScene("KeptTestFirst", [this](Scene&) {
            Recorder* keeper = Make("Keeper");
            Make("KeeperChild", &keeper->transform());
            // Called on the parent alone; the child goes along with it.
            DontDestroyOnLoad(&keeper->gameObject());
            Make("Local");
        });
        SceneManager::RegisterScene("KeptTestSecond", [this](Scene&) { Make("Other"); });
        SceneManager::LoadScene("KeptTestFirst");
        // LoadScene only asks for the load, and this frame carries it out.
        Frames(1);
    }
};

TEST_F(KeptObjectsTest, KeptObjectsSurviveALoadAndTheRestDoNot) {
    ASSERT_EQ(World::activeScene()->name(), "KeptTestFirst");
    GameObject* keeper = World::keptObjects().FindRoot("Keeper");
    ASSERT_NE(keeper, nullptr);
    Ref<GameObject> local = World::activeScene()->FindRoot("Local");
    ASSERT_TRUE(local);
    auto* recorder = keeper->GetComponent<Recorder>();
    recorder->StartCoroutine(recorder->WaitsFrames("routine"));

    SceneManager::LoadScene("KeptTestSecond");
    // The old scene stays active until the next frame has run.
    EXPECT_EQ(World::activeScene()->name(), "KeptTestFirst");
    trace.clear();
    Frames(1);
    EXPECT_EQ(World::activeScene()->name(), "KeptTestSecond");
    EXPECT_FALSE(local);
    // Only the presence of these lines is checked, not their order, since the kept objects write
    // lines in this frame too.
    EXPECT_THAT(trace, testing::IsSupersetOf({"Local disable", "Local destroy", "Other awake 0"}));
    EXPECT_THAT(trace, testing::Not(testing::Contains("Keeper destroy")));
    // The same object as before the load, not a new one of that name.
    EXPECT_EQ(World::keptObjects().FindRoot("Keeper"), keeper);
    EXPECT_NE(keeper->FindChild("KeeperChild"), nullptr);

    trace.clear();
    Frames(1);
    // Kept objects update before those of the new scene, without a second start, and a routine
    // begun before the load goes on.
    EXPECT_THAT(trace, ElementsAre("Other start", "Keeper update", "KeeperChild update", "Other update",
                                   "Keeper routine"));
}

// Starts a background load from its first Update, as a loading screen does.
class Loader : public Component {
public:
    // Null until the first Update; after that it keeps the load from being asked for again and
    // lets the test follow its progress.
    std::shared_ptr<AsyncOperation> operation;

protected:
    void Update() override {
        if (!operation) operation = SceneManager::LoadSceneAsync("KeptTestSecond");
    }
};

TEST_F(KeptObjectsTest, ABackgroundLoadIsDoneAtTheEndOfTheNextFrame) {
    // Placed on the kept object so that the loader, and with it the pointer read below, outlives
    // the change of scene.
    auto* loader = World::keptObjects().FindRoot("Keeper")->AddComponent<Loader>();
    // This frame's Update asks for the load; the frame after it completes it.
    Frames(1);
    ASSERT_TRUE(loader->operation);
    EXPECT_FALSE(loader->operation->isDone);
    EXPECT_EQ(World::activeScene()->name(), "KeptTestFirst");
    Frames(1);
    EXPECT_TRUE(loader->operation->isDone);
    EXPECT_EQ(World::activeScene()->name(), "KeptTestSecond");
}

TEST_F(KeptObjectsTest, AnUnknownSceneIsLoggedAndTheSceneStays) {
    SceneManager::LoadScene("NoSuchScene");
    Frames(1);
    EXPECT_EQ(World::activeScene()->name(), "KeptTestFirst");
    EXPECT_TRUE(Log::Contains("NoSuchScene"));
}

TEST_F(KeptObjectsTest, AKeptChildIsTakenOutToTheRoots) {
    GameObject* local = World::activeScene()->FindRoot("Local");
    GameObject* badge = GameObject::Create("Badge", &local->transform());
    badge->transform().SetLocalPosition({1, 0, 0});
    local->transform().SetPosition({2, 0, 0});
    DontDestroyOnLoad(badge);
    EXPECT_EQ(badge->parent(), nullptr);
    EXPECT_EQ(badge->scene(), &World::keptObjects());
    // Leaving the parent keeps the place in the world: the parent's x of 2 plus the local 1 gives
    // 3.
    EXPECT_EQ(badge->transform().position(), (Vector3{3, 0, 0}));
    SceneManager::LoadScene("KeptTestSecond");
    Frames(1);
    // Had it stayed under Local, it would have gone with that object when the scene was replaced.
    EXPECT_EQ(World::keptObjects().FindRoot("Badge"), badge);
}
}  // namespace
