/*
 * Exercises the runtime as the owner of everything a game run shares: the current random source
 * and log, services, named assets, the clock, posted functions and the frame itself. Tests that
 * need to see an order push words into a string list from hooks, callbacks and destructors, then
 * compare the whole list. Where teardown matters, the runtime sits in an inner scope and the list
 * outside it, so it can be read after the runtime is gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/MemoryPrefsStore.h"
#include "engine/io/PrefsStore.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptedRandom.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

struct AudioSystem {
    // Services are held through their interface, so the virtual destructor is what lets a
    // NullAudio be freed as itself.
    virtual ~AudioSystem() = default;
    virtual std::string Kind() const { return "base"; }
};
struct NullAudio : AudioSystem {
    explicit NullAudio(std::vector<std::string>* log = nullptr) : Log(log) {}
    ~NullAudio() override {
        if (Log) Log->push_back("audio freed");
    }
    std::string Kind() const override { return "null"; }
    // Optional: with null, the destructor records nothing.
    std::vector<std::string>* Log;
};

// Uses the audio service while being destroyed.
struct UsesAudio : Component {
    // Must be set before the component is destroyed, because OnDestroy uses it without a check.
    std::vector<std::string>* Log = nullptr;
    void OnDestroy() override { Log->push_back("destroyed with " + GetRuntime().Service<AudioSystem>().Kind()); }
};

TEST(Runtime, IsCurrentForItsLifetimeWithItsRandomAndLog) {
    // The address is kept to show that the earlier random source is current again once the runtime
    // has gone.
    Random& outside = CurrentRandom();
    EXPECT_EQ(Runtime::Current(), nullptr);
    {
        TestRuntime rt(std::make_unique<ScriptedRandom>(std::vector<int32_t>{4}));
        EXPECT_EQ(Runtime::Current(), &rt);
        EXPECT_EQ(&CurrentRandom(), &rt.GetRandom());
        EXPECT_EQ(CurrentRandom().Range(0, 10), 4);
        Log::Warning("captured");
        EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "captured"));
    }
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_EQ(&CurrentRandom(), &outside);
    MemoryLogSink after;
    Log::Info("only here");
    EXPECT_EQ(after.Entries().size(), 1u);
}

TEST(Runtime, ServicesAreFoundByTypeReplacedAndFreedAfterScenes) {
    std::vector<std::string> log;
    {
        TestRuntime rt;
        EXPECT_EQ(rt.FindService<AudioSystem>(), nullptr);
        rt.SetService<AudioSystem>(std::make_unique<AudioSystem>());
        // Replaces the plain service set just above; a type has one service at a time.
        rt.SetService<AudioSystem>(std::make_unique<NullAudio>(&log));
        EXPECT_EQ(rt.Service<AudioSystem>().Kind(), "null");
        rt.Scenes().ActiveScene()->CreateObject("o").AddComponent<UsesAudio>().Log = &log;
    }
    // The component could still reach the service in its OnDestroy, so scenes are torn down before
    // services are freed.
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed with null", "audio freed"}));
}

// Looked up by the interface, whatever concrete type was installed; naming the interface is not optional.
template <class Service>
concept DeducedServiceCompiles = requires(Runtime& rt, std::unique_ptr<Service> s) { rt.SetService(std::move(s)); };
// If the type could be deduced, this service would be filed under NullAudio and a lookup by
// AudioSystem would miss it. Refusing to compile makes the caller name the interface.
static_assert(!DeducedServiceCompiles<NullAudio>);

TEST(Runtime, ServicesAreFoundByTheirInterface) {
    std::vector<std::string> log;
    TestRuntime rt;
    rt.SetService<PrefsStore>(std::make_unique<MemoryPrefsStore>());
    ASSERT_NE(PrefsStore::Find(), nullptr);
    PrefsStore::Current().SetString("k", "v");
    EXPECT_EQ(PrefsStore::Current().GetString("k"), "v");
    // The lookup goes by the type the service was set under, not by the object's actual type.
    EXPECT_EQ(rt.FindService<MemoryPrefsStore>(), nullptr);
    rt.SetService<AudioSystem>(std::make_unique<NullAudio>(&log));
    rt.SetService<AudioSystem>(nullptr); // removed, and freed as what it is
    EXPECT_EQ(rt.FindService<AudioSystem>(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"audio freed"}));
}

TEST(Runtime, AssetsAreSharedByTypeAndNameAndOutliveSceneLoads) {
    struct Channel {
        int Raised = 0;
    };
    TestRuntime rt;
    rt.Scenes().Register("S", [](Scene&) {});
    Channel& a = rt.Assets().GetOrCreate<Channel>("GameState");
    a.Raised = 3;
    rt.Scenes().LoadScene("S");
    rt.Frame();
    // The same address after a scene load: assets belong to the runtime, so references to them
    // survive the change of scene.
    EXPECT_EQ(&rt.Assets().GetOrCreate<Channel>("GameState"), &a);
    EXPECT_EQ(rt.Assets().Find<Channel>("GameState")->Raised, 3);
    EXPECT_EQ(rt.Assets().Find<Channel>("Other"), nullptr);
    // The type is part of the key, so a known name asked for with another type finds nothing.
    EXPECT_EQ(rt.Assets().Find<int>("GameState"), nullptr);
}

// Components keep plain pointers to shared assets for the whole run, so one is never swapped for another.
TEST(Runtime, AnInstalledAssetIsNeverReplaced) {
    struct Channel {
        std::vector<Component*> Listeners;
    };
    struct Listener : Component {
        Channel* Event = nullptr;
        // Uses Event without a check, so the channel has to be set through the init callback,
        // before OnEnable runs.
        void OnEnable() override { Event->Listeners.push_back(this); }
        void OnDisable() override { std::erase(Event->Listeners, this); }
    };
    TestRuntime rt;
    Channel& installed = rt.Assets().Add("Actions", std::make_unique<Channel>());
    GameObject& o = rt.CreateObject("listener");
    o.AddComponent<Listener>([&](Listener& l) { l.Event = &installed; });
    // The second add keeps the first asset, returns a reference to it and logs an error, so the
    // listener's pointer stays valid.
    Channel& again = rt.Assets().Add("Actions", std::make_unique<Channel>());
    EXPECT_EQ(&again, &installed);
    EXPECT_EQ(rt.Assets().Find<Channel>("Actions"), &installed);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Asset 'Actions' already exists; the replacement is refused"));
    o.SetActive(false); // leaves the channel it joined, which is still alive
    EXPECT_TRUE(installed.Listeners.empty());
}

TEST(Runtime, ManualClockFollowsFrameTime) {
    TestRuntime rt;
    const auto start = rt.GetClock().UtcNow();
    rt.RunSeconds(90);
    // 90 seconds at 60 frames per second.
    EXPECT_EQ(rt.FrameCount(), 5400u);
    const auto elapsed = rt.GetClock().UtcNow() - start;
    EXPECT_NEAR(std::chrono::duration<double>(elapsed).count(), 90.0, 1e-3);
    // Moves the clock without running frames: 90 s + 3600 s = 3690 s since the start.
    rt.TestClock().Advance(std::chrono::hours(1)); // the app was in the background
    EXPECT_NEAR(std::chrono::duration<double>(rt.GetClock().UtcNow() - start).count(), 3690.0, 1e-3);
}

TEST(Runtime, RunUntilStopsWhenDoneOrGivesUp) {
    TestRuntime rt;
    EXPECT_TRUE(rt.RunUntil([&] { return rt.FrameCount() == 5; }, 100));
    EXPECT_EQ(rt.FrameCount(), 5u);
    EXPECT_FALSE(rt.RunUntil([] { return false; }, 3));
    // The limit counts frames: the failed wait used all three, taking the count from 5 to 8.
    EXPECT_EQ(rt.FrameCount(), 8u);
}

TEST(Runtime, FrameStepsRunInOrderAndDrawLast) {
    struct Steps : Component {
        std::vector<std::string>* Log = nullptr;
        void OnStart() override { Log->push_back("start"); }
        void OnUpdate(float) override { Log->push_back("update"); }
        void OnLateTick(float) override { Log->push_back("late"); }
    };
    struct Drawer : FrameDrawer {
        std::vector<std::string>* Log = nullptr;
        void DrawFrame(Runtime&) override { Log->push_back("draw"); }
    };
    std::vector<std::string> log;
    TestRuntime rt;
    auto& s = rt.Scenes().ActiveScene()->CreateObject("o").AddComponent<Steps>();
    s.Log = &log;
    // A delay of zero does not run at once: the step comes in the same frame, after updates and
    // before late ticks.
    s.After(0, [&] { log.push_back("step"); });
    Drawer drawer;
    drawer.Log = &log;
    rt.SetFrameDrawer(&drawer);
    rt.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "step", "late", "draw"}));
}

// Posted functions run at the start of the next frame, in order, before that frame's scene load and
// starts; one posted while they run waits for the frame after.
TEST(Runtime, PostedFunctionsRunAtTheStartOfTheNextFrame) {
    std::vector<std::string> log;
    TestRuntime rt;
    rt.Scenes().Register("Next", [&](Scene&) { log.push_back("load"); });
    struct Starts : Component {
        std::vector<std::string>* Log = nullptr;
        void OnStart() override { Log->push_back("start"); }
    };
    // This object belongs to the scene being replaced. The load happens before the frame's starts,
    // so "start" never appears in the log.
    rt.CreateObject("o").AddComponent<Starts>().Log = &log;
    rt.Scenes().LoadScene("Next");
    rt.Post([&] { log.push_back("first"); });
    rt.Post([&] {
        log.push_back("second");
        rt.Post([&] { log.push_back("posted while posting"); });
    });
    EXPECT_TRUE(log.empty()); // never inside the call that posted
    rt.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "load"}));
    log.clear();
    rt.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"posted while posting"}));
    rt.Post([&] { log.push_back("never"); }); // dropped with the runtime
}

// Fields set by the init callback are in place when the creation hooks run, at run time as in a build.
TEST(Runtime, AddComponentWithInitSetsFieldsBeforeTheHooks) {
    struct Joins : Component {
        std::vector<std::string>* Channel = nullptr;
        std::string Name;
        // Both hooks use Channel without a check, so a component added without setting it first
        // would crash here.
        void OnCreate() override { Channel->push_back(Name + " created"); }
        void OnEnable() override { Channel->push_back(Name + " joined"); }
    };
    std::vector<std::string> channel;
    TestRuntime rt;
    rt.Frame();
    GameObject& o = rt.CreateObject("o");
    Joins& added = o.AddComponent<Joins>([&](Joins& j) {
        j.Channel = &channel;
        j.Name = "run time";
        EXPECT_TRUE(channel.empty()); // no hook yet
    });
    EXPECT_TRUE(added.IsActiveAndEnabled());
    {
        // Holds back the hooks of components added while it lives; they run when the scope ends.
        Runtime::BuildScope build(rt);
        o.AddComponent<Joins>([&](Joins& j) {
            j.Channel = &channel;
            j.Name = "built";
        });
        // Still only the two entries from the first component.
        EXPECT_EQ(channel.size(), 2u); // inert until the build returns
    }
    GameObject& hidden = rt.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Joins>([&](Joins& j) {
        j.Channel = &channel;
        j.Name = "inactive";
    });
    // The inactive object's component had its fields set but no hooks run, so it is absent here
    // until the object is activated.
    EXPECT_EQ(channel, (std::vector<std::string>{"run time created", "run time joined", "built created",
                                                 "built joined"}));
    hidden.SetActive(true);
    EXPECT_EQ(channel.back(), "inactive joined");
}

} // namespace
