/*
 * Checks scene loading, objects that outlive a scene change, and prefab building, mostly by
 * comparing the exact order of lifecycle calls. Components write their hooks into one shared
 * CallLog; a test queues a scene, runs a frame so that the load takes place, then takes the log
 * and compares it. The fixture registers two scene builders, and the tests move between them to
 * see what is torn down and what stays. The prefab tests use the same log to show that no hook
 * runs until building has finished.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// Keeps the first instance across scenes; later copies remove themselves.
struct Singleton : Component {
    // One pointer shared by the whole process, so it would carry over from one test to the next if
    // the fixture did not clear it.
    static inline Singleton* Instance = nullptr;
    CallLog* Log = nullptr;
    std::string Label;
    void OnCreate() override {
        // A second copy returns before it touches Instance or asks to be kept. Its later OnDestroy
        // finds that Instance is another object and leaves the pointer alone.
        if (Instance && Instance != this) {
            Object().Destroy();
            return;
        }
        Instance = this;
        Object().OwnerScene().GetRuntime().Scenes().KeepAcrossScenes(Object());
    }
    void OnEnable() override { Log->Add(Label + ".OnEnable"); }
    void OnDestroy() override {
        Log->Add(Label + ".OnDestroy");
        if (Instance == this) Instance = nullptr;
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder sets Log and Label after AddComponent has returned. This works because the
        // hooks run only once the builder is done; an earlier OnEnable would use a null Log.
        rt.Scenes().Register("Menu", [this](Scene& s) {
            auto& root = s.CreateObject("menu");
            auto& a = root.AddComponent<Recorder>(log, "MenuA");
            a.RecordUpdates = false;
            root.CreateChild("child").AddComponent<Recorder>(log, "MenuB").RecordUpdates = false;
            auto& single = s.CreateObject("audio").AddComponent<Singleton>();
            single.Log = &log;
            // The counter goes up before use, so the first menu build makes Audio1 and the second
            // Audio2. The label tells the two copies apart in the log.
            single.Label = "Audio" + std::to_string(++menuBuilds);
        });
        rt.Scenes().Register("Table", [this](Scene& s) {
            s.CreateObject("table").AddComponent<Recorder>(log, "Table").RecordUpdates = false;
        });
    }
    void TearDown() override { Singleton::Instance = nullptr; }

    // Declared before rt and so destroyed after it: components that log while the runtime goes
    // down still have a log to write to.
    CallLog log;
    TestRuntime rt;
    int menuBuilds = 0;
};

TEST_F(SceneTest, LoadIsDeferredToNextFrame) {
    rt.Scenes().LoadScene("Menu");
    // The runtime starts with an active scene whose name is empty, which stays active until the
    // frame runs.
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "");
    EXPECT_TRUE(log.Calls.empty());
    rt.Frame();
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Menu");
    // Hooks run in phases over the whole scene: creation for all objects, then enabling, then
    // start. Singleton logs neither OnCreate nor OnStart, so Audio1 shows up once.
    EXPECT_EQ(log.Take(), (Strings{"MenuA.OnCreate", "MenuB.OnCreate", "MenuA.OnEnable", "MenuB.OnEnable",
                                   "Audio1.OnEnable", "MenuA.OnStart", "MenuB.OnStart"}));
}

TEST_F(SceneTest, SceneChangeTearsDownOldSceneInOrderAndKeepsKeptObjects) {
    rt.Scenes().LoadScene("Menu");
    rt.Frame();
    log.Take();
    rt.Scenes().LoadScene("Table");
    rt.Frame();
    // The old scene is disabled as a whole before any of it is destroyed, and both happen before
    // the new scene's first OnCreate. No Audio1 line appears, as the kept object is not touched by
    // the change.
    EXPECT_EQ(log.Take(), (Strings{"MenuA.OnDisable", "MenuB.OnDisable", "MenuA.OnDestroy", "MenuB.OnDestroy",
                                   "Table.OnCreate", "Table.OnEnable", "Table.OnStart"}));
    ASSERT_NE(Singleton::Instance, nullptr);
    // Keeping an object moves it: its owner is now the persistent scene and no longer the menu
    // that built it.
    EXPECT_EQ(&Singleton::Instance->Object().OwnerScene(), &rt.Scenes().PersistentScene());
}

TEST_F(SceneTest, SecondCopyOfKeptSingletonRemovesItselfOnCreate) {
    rt.Scenes().LoadScene("Menu");
    rt.Frame();
    rt.Scenes().LoadScene("Menu");
    rt.Frame();
    // Holds the calls of both loads, since nothing was taken in between. The checks therefore
    // count Audio2 lines instead of comparing the full list.
    const Strings calls = log.Take();
    // The copy never becomes enabled and is gone by the end of its first frame.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Audio2.OnEnable"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Audio2.OnDestroy"), 1);
    EXPECT_EQ(Singleton::Instance->Label, "Audio1");
    EXPECT_EQ(rt.Scenes().ActiveScene()->FindRoot("audio"), nullptr);
    // Only Audio1 is left here. A second root would mean that the copy had been kept before it
    // removed itself.
    EXPECT_EQ(rt.Scenes().PersistentScene().Roots().size(), 1u);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    rt.Scenes().LoadScene("Nowhere");
    // The name is checked when the load is asked for, so a bad one leaves nothing pending for the
    // next frame.
    EXPECT_FALSE(rt.Scenes().IsLoadPending());
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Error, "Scene 'Nowhere' is not registered"));
}

TEST_F(SceneTest, KeepingAChildKeepsItsRootWithAWarning) {
    auto& root = rt.Scenes().ActiveScene()->CreateObject("root");
    auto& child = root.CreateChild("child");
    rt.Scenes().KeepAcrossScenes(child);
    // An object tree belongs to one scene as a whole, so asking for the child moves the root and
    // the child together, with one warning for the call.
    EXPECT_EQ(&root.OwnerScene(), &rt.Scenes().PersistentScene());
    EXPECT_EQ(&child.OwnerScene(), &rt.Scenes().PersistentScene());
    EXPECT_EQ(rt.Logs().Count(LogLevel::Warning), 1);
}

// A row prefab: a root with a label child; the main component knows both.
struct Row : Component {
    CallLog* Log = nullptr;
    GameObject* Label = nullptr;
    bool LabelSetOnCreate = false;
    void OnCreate() override {
        // Records what was known at creation time. Label is assigned after this component is
        // added, so true proves that the hook waited for the builder.
        LabelSetOnCreate = Label != nullptr;
        Log->Add("Row.OnCreate");
    }
    void OnEnable() override { Log->Add("Row.OnEnable"); }
};

Prefab<Row> RowPrefab(CallLog& log) {
    // The prefab holds the log by reference, so the log must outlive each use of it. The returned
    // component is what Instantiate hands back to its caller.
    return [&log](GameObject& parent) -> Row& {
        auto& root = parent.CreateChild("row");
        auto& row = root.AddComponent<Row>();
        row.Log = &log;
        log.Add("building");
        row.Label = &root.CreateChild("label");
        row.Label->AddComponent<Recorder>(log, "Label").RecordUpdates = false;
        return row;
    };
}

TEST_F(SceneTest, InstantiateBuildsInertThenRunsCreationHooksInBuildOrder) {
    auto& list = rt.Scenes().ActiveScene()->CreateObject("list");
    Row& row = Instantiate(RowPrefab(log), list);
    EXPECT_TRUE(row.LabelSetOnCreate);
    EXPECT_EQ(row.Object().Parent(), &list);
    // Row comes before Label because its component was added first. There are no OnStart lines, as
    // no frame has run yet.
    EXPECT_EQ(log.Take(), (Strings{"building", "Row.OnCreate", "Label.OnCreate", "Row.OnEnable", "Label.OnEnable"}));
}

TEST_F(SceneTest, PrefabInsideBuilderWakesWithTheScene) {
    rt.Scenes().Register("List", [this](Scene& s) {
        auto& list = s.CreateObject("list");
        Instantiate(RowPrefab(log), list);
        log.Add("builder done");
        // Added after the row was built, so List comes last in each phase although its object is
        // the row's parent: the order follows the adding of components, not the tree.
        list.AddComponent<Recorder>(log, "List").RecordUpdates = false;
    });
    rt.Scenes().LoadScene("List");
    rt.Frame();
    // Inside a scene builder Instantiate does not wake the row by itself; "builder done" comes
    // before Row.OnCreate. Row has no OnStart of its own, so only Label and List log one.
    EXPECT_EQ(log.Take(), (Strings{"building", "builder done", "Row.OnCreate", "Label.OnCreate", "List.OnCreate",
                                   "Row.OnEnable", "Label.OnEnable", "List.OnEnable", "Label.OnStart",
                                   "List.OnStart"}));
}

} // namespace
