#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// Overrides neither OnUpdate nor OnLateTick, so it leaves both passes after its first frame.
struct Idle : Component {
    CallLog* Log = nullptr;
    std::string Name;
    Idle(CallLog& log, std::string name) : Log(&log), Name(std::move(name)) {}
    void OnStart() override { Log->Add(Name + ".OnStart"); }
};

// Overrides only the late tick.
struct LateOnly : Component {
    CallLog* Log = nullptr;
    explicit LateOnly(CallLog& log) : Log(&log) {}
    void OnLateTick(float) override { Log->Add("L.OnLateTick"); }
};

Recorder& AddRecorder(GameObject& o, CallLog& log, const char* name, bool lateTicks = false) {
    auto& r = o.AddComponent<Recorder>(log, name);
    r.RecordLateTicks = lateTicks;
    return r;
}

// Updaters interleaved with idle components: the idle ones drop out after their first frame,
// which compacts the pass lists, and every updater keeps its place in creation order.
TEST(FramePass, OverriddenHooksKeepRunningInCreationOrderAfterIdleOnesDropOut) {
    CallLog log;
    TestRuntime rt;
    auto& o = rt.CreateObject("o");
    o.AddComponent<Idle>(log, "I1");
    AddRecorder(o, log, "A", true);
    o.AddComponent<Idle>(log, "I2");
    o.AddComponent<LateOnly>(log);
    AddRecorder(o, log, "B");
    o.AddComponent<Idle>(log, "I3");
    rt.Frame();
    EXPECT_EQ(log.Take(), (Strings{"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable", "I1.OnStart", "A.OnStart",
                                   "I2.OnStart", "B.OnStart", "I3.OnStart", "A.OnUpdate", "B.OnUpdate",
                                   "A.OnLateTick", "L.OnLateTick"}));
    for (int frame = 0; frame < 3; ++frame) {
        rt.Frame();
        EXPECT_EQ(log.Take(), (Strings{"A.OnUpdate", "B.OnUpdate", "A.OnLateTick", "L.OnLateTick"}));
    }
    // Added after the lists were compacted: starts next frame, then runs after the older ones.
    o.AddComponent<Idle>(log, "I4");
    AddRecorder(o, log, "C");
    log.Take();
    rt.Frame();
    EXPECT_EQ(log.Take(), (Strings{"I4.OnStart", "C.OnStart", "A.OnUpdate", "B.OnUpdate", "C.OnUpdate",
                                   "A.OnLateTick", "L.OnLateTick"}));
}

// Changes made from inside an update, after the idle components have left the passes.
TEST(FramePass, EnableDisableAndDestroyDuringAFrameAfterDropOuts) {
    CallLog log;
    TestRuntime rt;
    auto& scene = *rt.Scenes().ActiveScene();
    auto& first = scene.CreateObject("first");
    first.AddComponent<Idle>(log, "I1");
    Recorder& a = AddRecorder(first, log, "A");
    auto& second = scene.CreateObject("second");
    second.AddComponent<Idle>(log, "I2");
    Recorder& b = AddRecorder(second, log, "B");
    auto& third = scene.CreateObject("third");
    AddRecorder(third, log, "C");
    // Disabled before it ever started: it must still get OnStart before its first update.
    Recorder& d = AddRecorder(third, log, "D");
    d.SetEnabled(false);
    rt.Frame();
    rt.Frame();
    log.Take();

    a.OnUpdateDo = [&](Recorder&) {
        b.SetEnabled(false);
        third.Destroy();
    };
    rt.Frame();
    EXPECT_EQ(log.Take(), (Strings{"A.OnUpdate", "B.OnDisable", "C.OnDisable", "C.OnDestroy", "D.OnDestroy"}));

    // B comes back in its old place; the destroyed ones are never called again.
    a.OnUpdateDo = [&](Recorder&) { b.SetEnabled(true); };
    rt.Frame();
    EXPECT_EQ(log.Take(), (Strings{"A.OnUpdate", "B.OnEnable", "B.OnUpdate"}));
    a.OnUpdateDo = nullptr;
    rt.Frame();
    EXPECT_EQ(log.Take(), (Strings{"A.OnUpdate", "B.OnUpdate"}));
}

TEST(FramePass, ComponentDisabledBeforeStartStartsWhenEnabledLater) {
    CallLog log;
    TestRuntime rt;
    auto& o = rt.CreateObject("o");
    o.AddComponent<Idle>(log, "I");
    Recorder& a = AddRecorder(o, log, "A");
    a.SetEnabled(false);
    rt.Frame();
    rt.Frame();
    EXPECT_EQ(log.Take(), (Strings{"A.OnCreate", "A.OnEnable", "A.OnDisable", "I.OnStart"}));
    a.SetEnabled(true);
    rt.Frame();
    EXPECT_EQ(log.Take(), (Strings{"A.OnEnable", "A.OnStart", "A.OnUpdate"}));
}

// Calling the base hook from an override must not take the component out of its pass.
TEST(FramePass, OverridesThatCallTheBaseKeepRunning) {
    struct CallsBase : Component {
        int Updates = 0, LateTicks = 0;
        void OnUpdate(float dt) override {
            Component::OnUpdate(dt);
            ++Updates;
        }
        void OnLateTick(float dt) override {
            Component::OnLateTick(dt);
            ++LateTicks;
        }
    };
    struct Derived : CallsBase {}; // inherits the overrides
    TestRuntime rt;
    auto& o = rt.CreateObject("o");
    auto& a = o.AddComponent<CallsBase>();
    auto& b = o.AddComponent<Derived>();
    rt.RunFrames(4);
    EXPECT_EQ(a.Updates, 4);
    EXPECT_EQ(a.LateTicks, 4);
    EXPECT_EQ(b.Updates, 4);
    EXPECT_EQ(b.LateTicks, 4);
}

} // namespace
