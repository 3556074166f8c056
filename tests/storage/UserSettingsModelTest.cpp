/*
 * Checks how the player's settings travel between the shared settings object and the preference
 * store, where they sit as one JSON string under one key. The runtime's in-memory store takes the
 * place of real storage, so a test can plant a record, load it and look at both ends. The settings
 * object is static and outlives each fixture, so the holders are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/MemoryPrefsStore.h"
#include "flow/CrossSceneData.h"
#include "flow/StaticHolders.h"
#include "storage/UserSettingsModel.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

constexpr const char* kKey = "Fennimark.Holdem.UserSettings_Default";

class UserSettingsModelTest : public ::testing::Test {
protected:
    UserSettingsModelTest() {
        ResetStaticHolders();
        // The runtime is a member and so already built when the constructor body runs; the pointer
        // stays good for the whole test.
        Store = &rt.Prefs();
    }
    ~UserSettingsModelTest() override { ResetStaticHolders(); }
    engine::TestRuntime rt;
    engine::MemoryPrefsStore* Store = nullptr;
    UserSettingsModel& Settings = CrossSceneData::UserSettings;
};

TEST_F(UserSettingsModelTest, FirstStartHasTheDefaultsAndWritesNothing) {
    Settings.LoadSettings();
    EXPECT_EQ(Settings.ActiveCardBackIndex, 4);
    EXPECT_EQ(Settings.MusicVolume, 1.0f);
    EXPECT_EQ(Settings.SFXVolume, 1.0f);
    EXPECT_FALSE(Settings.HelpViewed);
    // Loading without a record must not create one.
    EXPECT_TRUE(Store->Entries().empty());
}

TEST_F(UserSettingsModelTest, SavedRecordHasEveryMemberInOrderUnderTheDefaultKey) {
    Settings.ActiveCardBackIndex = 2;
    Settings.MusicVolume = 0.7f;
    Settings.SFXVolume = 0.25f;
    Settings.SideHustle_SavedGame.Bankroll = 40;
    Settings.SaveSettings();
    // The whole text is compared, so member order and number format count: 0.7f is written as 0.7,
    // not with its full binary tail.
    EXPECT_EQ(Store->GetString(kKey),
              R"({"SideHustle_SavedGame":{"Bankroll":40,"Bankroll_Peak":0,"HandData":{"NumHands":0,"Won":0,)"
              R"("Lost":0,"Pushed":0,"Folded":0}},"ActiveCardBackIndex":2,"MusicVolume":0.7,"SFXVolume":0.25,)"
              R"("HelpViewed":false})");

    // A second object starts from the defaults, so these values can only have come from the store.
    UserSettingsModel fresh;
    fresh.LoadSettings();
    EXPECT_EQ(fresh.MusicVolume, 0.7f);
    EXPECT_EQ(fresh.SideHustle_SavedGame.Bankroll, 40);
}

TEST_F(UserSettingsModelTest, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    Store->SetString(kKey, R"({"ActiveCardBackIndex":1,"Sparkles":true,"SFXVolume":"loud"})");
    // Set away from its default of false, so a load that reset missing members would show.
    Settings.HelpViewed = true;
    Settings.LoadSettings();
    EXPECT_EQ(Settings.ActiveCardBackIndex, 1);
    EXPECT_TRUE(Settings.HelpViewed);
    EXPECT_EQ(Settings.SFXVolume, 1.0f) << "a member of the wrong type keeps the value";
    EXPECT_EQ(rt.Logs().Count(engine::LogLevel::Warning), 1);
}

TEST_F(UserSettingsModelTest, LoadingOverwritesUnsavedChanges) {
    Settings.ActiveCardBackIndex = 3;
    Settings.SaveSettings();
    // 0 is neither the saved 3 nor the default 4, so the result tells which source won.
    Settings.ActiveCardBackIndex = 0;
    Settings.LoadSettings();
    EXPECT_EQ(Settings.ActiveCardBackIndex, 3);
}

TEST_F(UserSettingsModelTest, AGivenPlayerIdSwitchesTheKeyForLaterLoadsAndSaves) {
    Settings.LoadSettings("");
    EXPECT_EQ(Settings.GetFullPrefName(), kKey);
    Settings.LoadSettings("abc");
    Settings.ActiveCardBackIndex = 6;
    Settings.SaveSettings();
    EXPECT_TRUE(Store->HasKey("Fennimark.Holdem.UserSettings_abc"));
    EXPECT_FALSE(Store->HasKey(kKey));
    Settings.ActiveCardBackIndex = 0;
    // No id is given here, yet 6 comes back from the "abc" record: the id of the earlier load
    // still holds.
    Settings.LoadSettings();
    EXPECT_EQ(Settings.ActiveCardBackIndex, 6);
}

} // namespace
} // namespace holdem
