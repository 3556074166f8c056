/*
 * Pins down the order in which component hooks run as objects are built, activated, disabled,
 * destroyed and torn down. Most of it is a table of cases: each drives a fresh runtime while
 * recorder components write their hook calls into a shared log, and one parameterised test
 * compares that log with the expected list. Cases also add markers of their own, such as
 * "activate", to show on which side of a step a hook ran. The plain tests at the end cover
 * references wired in a builder, app pauses and runtime teardown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// One row of the table. The comparison covers the whole log in order, so an unexpected extra call
// fails a case just as a missing one does.
struct LifecycleCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    // Builds and drives the runtime; everything recorded meanwhile is compared.
    std::function<void(TestRuntime&, CallLog&)> Run;
    Strings Expected;
};

// Registers "S" with the given builder and loads it (one frame).
void LoadBuilt(TestRuntime& rt, std::function<void(Scene&)> builder) {
    rt.Scenes().Register("S", std::move(builder));
    // The load is only requested here; the frame below runs the builder, then the creation hooks,
    // starts and first updates.
    rt.Scenes().LoadScene("S");
    rt.Frame();
}

// Passing false for updates keeps OnUpdate out of the log, so cases that are not about updates
// have shorter lists. The returned reference lets a case attach callbacks to the recorder.
Recorder& Add(GameObject& o, CallLog& log, const char* name, bool updates = true) {
    auto& r = o.AddComponent<Recorder>(log, name);
    r.RecordUpdates = updates;
    return r;
}

const LifecycleCase kCases[] = {
    {"BuiltActiveRunsCreateThenEnableInBuildOrderThenStart",
     [](TestRuntime& rt, CallLog& log) {
         // Within a build every OnCreate comes before the first OnEnable. Outside one, each added
         // component gets both at once, as later cases show.
         LoadBuilt(rt, [&](Scene& s) {
             auto& one = s.CreateObject("one");
             Add(one, log, "A");
             Add(one.CreateChild("child"), log, "B");
             Add(s.CreateObject("two"), log, "C");
         });
     },
     {"A.OnCreate", "B.OnCreate", "C.OnCreate", "A.OnEnable", "B.OnEnable", "C.OnEnable", "A.OnStart", "B.OnStart",
      "C.OnStart", "A.OnUpdate", "B.OnUpdate", "C.OnUpdate"}},

    {"BuiltInactiveWaitsUntilActivated",
     [](TestRuntime& rt, CallLog& log) {
         GameObject* hidden = nullptr;
         LoadBuilt(rt, [&](Scene& s) {
             hidden = &s.CreateObject("hidden");
             Add(*hidden, log, "A");
             Add(hidden->CreateChild("child"), log, "B");
             // Switching the object off after adding its components still prevents their OnCreate,
             // because no hook runs until the builder has returned.
             hidden->SetActive(false);
         });
         // A further frame shows that waiting alone wakes nothing: "activate" is the first entry
         // in the log.
         rt.Frame();
         log.Add("activate");
         hidden->SetActive(true);
         rt.Frame();
     },
     {"activate", "A.OnCreate", "B.OnCreate", "A.OnEnable", "B.OnEnable", "A.OnStart", "B.OnStart", "A.OnUpdate",
      "B.OnUpdate"}},

    {"InactiveChildStaysOffWhenParentActivates",
     [](TestRuntime& rt, CallLog& log) {
         GameObject* parent = nullptr;
         GameObject* child = nullptr;
         LoadBuilt(rt, [&](Scene& s) {
             parent = &s.CreateObject("parent");
             child = &parent->CreateChild("child");
             Add(*parent, log, "P", false);
             Add(*child, log, "C", false);
             child->SetActive(false);
         });
         log.Add("parent off");
         parent->SetActive(false);
         log.Add("parent on");
         // The child keeps its own inactive flag, so turning the parent on again reaches P only. C
         // gets its OnCreate when the child itself is switched on, and no OnStart because no frame
         // follows.
         parent->SetActive(true);
         log.Add("child on");
         child->SetActive(true);
     },
     {"P.OnCreate", "P.OnEnable", "P.OnStart", "parent off", "P.OnDisable", "parent on", "P.OnEnable", "child on",
      "C.OnCreate", "C.OnEnable"}},

    {"DisabledComponentIsCreatedButNotEnabledOrStarted",
     [](TestRuntime& rt, CallLog& log) {
         Recorder* a = nullptr;
         LoadBuilt(rt, [&](Scene& s) {
             a = &Add(s.CreateObject("o"), log, "A");
             // OnCreate depends on the object being active, not on the component being enabled, so
             // A is created here while its OnEnable and OnStart wait.
             a->SetEnabled(false);
         });
         rt.Frame();
         log.Add("enable");
         a->SetEnabled(true);
         rt.Frame();
     },
     {"A.OnCreate", "enable", "A.OnEnable", "A.OnStart", "A.OnUpdate"}},

    {"AddedDuringFrameIsCreatedAtOnceAndStartsNextFrame",
     [](TestRuntime& rt, CallLog& log) {
         auto& o = rt.Scenes().ActiveScene()->CreateObject("o");
         Recorder& a = Add(o, log, "A");
         a.OnUpdateDo = [&log](Recorder& self) {
             // The callback runs in every update of A, so the size check is what limits it to
             // adding a single B: there is one component in the first frame and two in the second.
             if (self.GetComponent<Recorder>() == &self && self.Object().Components().size() == 1)
                 Add(self.Object(), log, "B");
         };
         rt.Frame();
         log.Add("frame 2");
         rt.Frame();
     },
     {"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnUpdate", "B.OnCreate", "B.OnEnable", "frame 2", "B.OnStart",
      "A.OnUpdate", "B.OnUpdate"}},

    {"ReactivationEnablesAgainWithoutSecondCreateOrStart",
     [](TestRuntime& rt, CallLog& log) {
         auto& o = rt.Scenes().ActiveScene()->CreateObject("o");
         Add(o, log, "A", false);
         rt.Frame();
         o.SetActive(false);
         rt.Frame();
         o.SetActive(true);
         // A third frame gives a second OnStart the chance to appear; none is expected, since A
         // already started in the first.
         rt.Frame();
     },
     {"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnDisable", "A.OnEnable"}},

    {"DestroyedDuringUpdateIsNotUpdatedAgainAndGoesAtFrameEnd",
     [](TestRuntime& rt, CallLog& log) {
         auto& scene = *rt.Scenes().ActiveScene();
         auto& first = scene.CreateObject("first");
         auto& second = scene.CreateObject("second");
         Recorder& a = Add(first, log, "A");
         Add(second, log, "B");
         a.OnUpdateDo = [&second, done = false](Recorder&) mutable {
             // The flag makes this happen once. A updates again in the next frame, when the second
             // object is already gone and the reference to it no longer valid.
             if (!std::exchange(done, true)) second.Destroy();
         };
         rt.Frame();
         log.Add("next");
         rt.Frame();
     },
     {"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable", "A.OnStart", "B.OnStart", "A.OnUpdate",
      "B.OnDisable", "B.OnDestroy", "next", "A.OnUpdate"}},

    // Between frames the hooks run, and the objects go, when the next frame begins: before its posted
    // functions, starts and updates. Until then the object is marked and hears nothing.
    {"DestroyBetweenFramesGoesAtTheStartOfTheNextFrameDisablingAllThenDestroyingAll",
     [](TestRuntime& rt, CallLog& log) {
         auto& o = rt.Scenes().ActiveScene()->CreateObject("o");
         Add(o, log, "A", false);
         Add(o.CreateChild("c"), log, "B", false);
         Add(rt.Scenes().ActiveScene()->CreateObject("other"), log, "C");
         log.Add("destroy");
         o.Destroy();
         // Marking is immediate and includes children, but removal waits, so both roots are still
         // counted here and only one after the frame.
         log.Add(std::string(o.IsDestroyed() && o.Children()[0]->IsDestroyed() ? "marked" : "not marked") +
                 " roots=" + std::to_string(rt.Scenes().ActiveScene()->Roots().size()));
         // Posted after the Destroy call and logged after the destroy hooks, which shows that
         // pending destruction is handled before posted functions.
         rt.Post([&] { log.Add("posted"); });
         rt.Frame();
         log.Add("roots=" + std::to_string(rt.Scenes().ActiveScene()->Roots().size()));
     },
     {"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable", "C.OnCreate", "C.OnEnable", "destroy",
      "marked roots=2", "A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy", "posted", "C.OnStart",
      "C.OnUpdate", "roots=1"}},

    {"NeverCreatedComponentGetsNoDestroy",
     [](TestRuntime& rt, CallLog& log) {
         auto& o = rt.Scenes().ActiveScene()->CreateObject("o");
         // The object must be off before the component is added, or A would get OnCreate at once.
         // OnDestroy is paired with OnCreate, so this case expects an empty log.
         o.SetActive(false);
         Add(o, log, "A");
         o.Destroy();
         rt.Frame();
     },
     {}},

    // The same rule from inside a hook run between frames, and from inside a frame's hook.
    {"DestroyInsideHookWaitsForTheSamePointAsAnyOther",
     [](TestRuntime& rt, CallLog& log) {
         auto& scene = *rt.Scenes().ActiveScene();
         auto& victim = scene.CreateObject("victim");
         Add(victim, log, "V", false);
         auto& o = scene.CreateObject("o");
         Recorder& a = o.AddComponent<Recorder>(log, "A");
         a.OnDisableDo = [&](Recorder&) {
             // V's hooks do not run inside this call: "after destroy call" and "hook returned" are
             // both logged first, and V is disabled and destroyed only when the next frame begins.
             victim.Destroy();
             log.Add("after destroy call");
         };
         o.SetActive(false);
         log.Add("hook returned");
         rt.Frame();
         Recorder& b = Add(scene.CreateObject("b"), log, "B", false);
         auto& late = scene.CreateObject("late");
         Add(late, log, "L", false);
         b.OnStartDo = [&](Recorder&) { late.Destroy(); }; // before L's own start: L never starts
         // Here the destruction is requested within a frame, so L goes before that frame is over.
         // It was enabled when added, so it still gets OnDisable and OnDestroy although it never
         // started.
         rt.Frame();
         log.Add("frame over");
     },
     {"V.OnCreate", "V.OnEnable", "A.OnCreate", "A.OnEnable", "A.OnDisable", "after destroy call",
      "hook returned", "V.OnDisable", "V.OnDestroy", "B.OnCreate", "B.OnEnable", "L.OnCreate", "L.OnEnable",
      "B.OnStart", "L.OnDisable", "L.OnDestroy", "frame over"}},

    {"ObjectsMadeWhileBeingDestroyedAreNeverWoken",
     [](TestRuntime& rt, CallLog& log) {
         auto& o = rt.Scenes().ActiveScene()->CreateObject("o");
         Recorder& a = Add(o, log, "A", false);
         a.OnDisableDo = [&log](Recorder& self) {
             // Adds a child and a component to an object already on its way out. Neither may
             // record anything, not even OnCreate.
             Add(self.Object().CreateChild("late child"), log, "Child");
             Add(self.Object(), log, "Late");
         };
         rt.Frame();
         o.Destroy();
         rt.Frame();
     },
     {"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnDisable", "A.OnDestroy"}},

    {"DeactivatedInsideOwnEnableIsDisabledAndSiblingsStayOff",
     [](TestRuntime& rt, CallLog& log) {
         GameObject* o = nullptr;
         LoadBuilt(rt, [&](Scene& s) {
             o = &s.CreateObject("o");
             Recorder& a = Add(*o, log, "A", false);
             Add(*o, log, "B", false);
             // Set during the build so that it is in place for the first OnEnable. A was already
             // enabled and gets OnDisable at once; B has had its OnCreate but was not yet enabled,
             // so it gets neither hook.
             a.OnEnableDo = [](Recorder& self) { self.Object().SetActive(false); };
         });
     },
     {"A.OnCreate", "B.OnCreate", "A.OnEnable", "A.OnDisable"}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.Name; }

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, RecordsExpectedCalls) {
    CallLog log; // outlives the runtime, whose teardown still records
    TestRuntime rt;
    GetParam().Run(rt, log);
    // Compared while the runtime is still alive, so the hooks its teardown records are not part of
    // any expected list.
    EXPECT_EQ(log.Calls, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The builder wires references before any hook runs, so OnCreate sees them.
struct Needs : Component {
    Component* Ref = nullptr;
    bool SawRefOnCreate = false;
    void OnCreate() override { SawRefOnCreate = Ref != nullptr; }
};

TEST(Lifecycle, BuilderReferencesAreSetBeforeCreate) {
    TestRuntime rt;
    Needs* needs = nullptr;
    LoadBuilt(rt, [&](Scene& s) {
        needs = &s.CreateObject("a").AddComponent<Needs>();
        // The reference points to an object created after the one that holds it. Had hooks run as
        // each component was added, the first OnCreate would have seen null.
        needs->Ref = &s.CreateObject("b").AddComponent<Needs>();
    });
    EXPECT_TRUE(needs->SawRefOnCreate);
}

TEST(Lifecycle, PauseReachesEveryCreatedComponentOncePerChange) {
    CallLog log; // outlives the runtime, whose teardown still records
    TestRuntime rt;
    auto& scene = *rt.Scenes().ActiveScene();
    Add(scene.CreateObject("a"), log, "A", false);
    // Disabled only after being added, so it already had its OnCreate and still hears about
    // pauses. "Never" is added to an inactive object, was not created, and hears nothing.
    Add(scene.CreateObject("b"), log, "B", false).SetEnabled(false);
    auto& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    Add(hidden, log, "Never", false);
    log.Take();

    rt.SetAppPaused(true);
    // Repeating the current state is not a change and must send no second call.
    rt.SetAppPaused(true);
    rt.SetAppPaused(false);
    EXPECT_EQ(log.Calls, (Strings{"A.OnAppPause(true)", "B.OnAppPause(true)", "A.OnAppPause(false)",
                                  "B.OnAppPause(false)"}));
}

TEST(Lifecycle, RuntimeTeardownDisablesAndDestroysEverything) {
    CallLog log;
    {
        TestRuntime rt;
        Add(rt.Scenes().ActiveScene()->CreateObject("a"), log, "A", false);
        auto& kept = rt.Scenes().ActiveScene()->CreateObject("kept");
        Add(kept, log, "K", false);
        rt.Scenes().KeepAcrossScenes(kept);
        // Leaving this scope destroys the runtime while the log lives on. The kept object goes
        // after the scene's own, and both get their hooks although no frame ever ran.
        log.Take();
    }
    EXPECT_EQ(log.Calls, (Strings{"A.OnDisable", "A.OnDestroy", "K.OnDisable", "K.OnDestroy"}));
}

} // namespace
