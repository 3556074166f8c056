/*
 * Checks how AdCtrl chooses an ad provider and that a show's callback gets one answer, whatever
 * the provider does. A test scene holds the controller and its inactive providers; the controller
 * activates the chosen one and keeps it in the static _adProvider, through which the static ShowAd
 * and PreloadAd go. A provider that answers later keeps the callback with OweCallback until
 * OnAdShown_Callback or a network event settles it. The controller outlives scene loads, so a test
 * that needs a new one must first destroy the old one, run a frame and call ResetForNewRun.
 */
#include "flow/StaticHolders.h"
#include "services/ads/AdCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/ads/AdProvider_EngineAds.h"
#include "services/ads/AdProvider_Mediation.h"
#include "services/ads/AdProvider_MobileAds.h"
#include "services/ads/AdProvider_StandIn.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace holdem {
namespace {

using engine::LogLevel;
using Placements = AdCtrl::Placements;
using AdProviders = AdCtrl::AdProviders;

// What the callers saw: every value an after-ad callback got.
struct Calls {
    // Comparing the whole vector checks order and number at once, so a missing or doubled callback
    // fails just as a wrong value does.
    std::vector<bool> Results;
    AdCtrl::AdCallback Callback() {
        // The callback holds this object's address, so a Calls must stay in place until the shows
        // it was given to are settled.
        return [this](bool shown) { Results.push_back(shown); };
    }
};

// A network that answers later, to show the callback rules a real one relies on.
class PendingProvider final : public AdProvider_Base {
public:
    // Stores the callback and answers nothing; the test plays the network by calling
    // OnAdShown_Callback itself.
    void ShowAd(Placements, AdCtrl::AdCallback callback) override { OweCallback(std::move(callback)); }
    void PreLoadAd(Placements) override { ++Preloads; }
    int Preloads = 0;
};

class AdCtrlTest : public ::testing::Test {
protected:
    AdCtrlTest() {
        // The controller and provider are static, so they are reset before and after each test to
        // keep one test's controller from being found by the next.
        ResetStaticHolders();
        // The builder runs at each load, not here, so it reads the value of active that Load has
        // just set.
        runtime.Scenes().Register("Menu", [this](engine::Scene& scene) {
            ++builds;
            auto& root = scene.CreateObject("ads");
            root.AddComponent<AdCtrl>().ActiveAdProvider = active;
            // Providers wait inactive; the controller activates the one it uses.
            auto& mobile = root.CreateChild("mobile");
            mobile.AddComponent<AdProvider_MobileAds>();
            mobile.SetActive(false);
            auto& engineAds = root.CreateChild("engine");
            // The settings file doesn't exist unless a test writes it before loading, so by
            // default these providers start without keys.
            engineAds.AddComponent<AdProvider_EngineAds>().KeysFile = dir / "ads.json";
            engineAds.SetActive(false);
            auto& mediation = root.CreateChild("mediation");
            mediation.AddComponent<AdProvider_Mediation>().KeysFile = dir / "ads.json";
            mediation.SetActive(false);
        });
    }
    ~AdCtrlTest() override { ResetStaticHolders(); }

    void Load(AdProviders provider) {
        active = provider;
        runtime.Scenes().LoadScene("Menu");
        // LoadScene asks for the load; the frames carry it out, so the statics can be checked as
        // soon as Load returns.
        runtime.RunFrames(2);
    }

    // Declared before the runtime and so destroyed after it: the directory is still there while
    // the providers are torn down.
    engine::testing_io::TempDir dir;
    engine::TestRuntime runtime;
    AdProviders active = AdProviders::MobileAds;
    // Counts scene builds, to tell a controller that removed itself from a scene that was not
    // built at all.
    int builds = 0;
};

TEST_F(AdCtrlTest, EveryProviderWithoutANetworkEndsEachShowInExactlyOneFalse) {
    struct Case {
        AdProviders Provider;
        const char* ProviderObject;
    };
    for (const Case& c : {Case{AdProviders::None, nullptr}, Case{AdProviders::MobileAds, "mobile"},
                          Case{AdProviders::EngineAds, "engine"}, Case{AdProviders::Mediation, "mediation"}}) {
        SCOPED_TRACE(static_cast<int>(c.Provider));
        AdCtrl::ResetForNewRun();
        Load(c.Provider);
        ASSERT_NE(AdCtrl::_instance, nullptr);
        // With None there is no provider to ask, so ShowAd has to give the false answer itself.
        if (c.ProviderObject == nullptr) {
            EXPECT_EQ(AdCtrl::_adProvider, nullptr);
        } else {
            ASSERT_NE(AdCtrl::_adProvider, nullptr);
            EXPECT_EQ(AdCtrl::_adProvider->Object().Name(), c.ProviderObject);
            EXPECT_TRUE(AdCtrl::_adProvider->Object().ActiveSelf());
        }
        Calls calls;
        AdCtrl::PreloadAd(Placements::ResetBankroll);
        // The cast 7 lies beyond the three placements named here and must get its answer like the
        // others.
        for (Placements p : {Placements::ResetBankroll, Placements::HandResults_SideHustle,
                             Placements::HandResults_Showdown, static_cast<Placements>(7)}) {
            AdCtrl::ShowAd(p, calls.Callback());
        }
        // The frames give a late or repeated answer time to arrive before the four results are
        // compared.
        runtime.RunFrames(2);
        EXPECT_EQ(calls.Results, std::vector<bool>(4, false));
        AdCtrl::ShowAd(Placements::ResetBankroll, nullptr); // an empty callback is not a crash
        // Destruction takes effect in the next frame. A controller left alive would make the next
        // case's controller remove itself, and that case would test the old provider.
        AdCtrl::_instance->Object().Destroy();
        runtime.Frame();
    }
}

TEST_F(AdCtrlTest, MediationSendsTheResetToRewardedVideoAndResultsToTheInterstitial) {
    Load(AdProviders::Mediation);
    auto* mediation = AdProvider_Mediation::_instance;
    ASSERT_NE(mediation, nullptr);
    EXPECT_EQ(mediation->PlacementUnits().at(Placements::ResetBankroll), "Reset_Bankroll");
    EXPECT_EQ(mediation->PlacementUnits().at(Placements::HandResults_SideHustle), "Hand_Results");
    EXPECT_EQ(mediation->PlacementUnits().at(Placements::HandResults_Showdown), "Hand_Results");

    Calls calls;
    // No frame runs in this test before the results are compared, so an unavailable ad has to be
    // answered within the call.
    AdCtrl::ShowAd(Placements::ResetBankroll, calls.Callback());
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Info, "Rewarded video not available: Reset_Bankroll"));
    // Cleared so that the count below covers the two interstitial shows alone, one line each, and
    // no rewarded line is left over from the reset.
    runtime.Logs().Clear();
    AdCtrl::ShowAd(Placements::HandResults_SideHustle, calls.Callback());
    AdCtrl::ShowAd(Placements::HandResults_Showdown, calls.Callback());
    EXPECT_EQ(runtime.Logs().Count(LogLevel::Info), 2);
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Info, "Interstitial not ready: Hand_Results"));
    EXPECT_FALSE(runtime.Logs().Contains(LogLevel::Info, "Rewarded"));
    EXPECT_EQ(calls.Results, std::vector<bool>(3, false));
}

TEST_F(AdCtrlTest, ASecondControllerInALaterSceneRemovesItselfAndShowsGoOnThroughTheFirst) {
    Load(AdProviders::EngineAds);
    AdCtrl* first = AdCtrl::_instance;
    AdProvider_Base* provider = AdCtrl::_adProvider;
    // Asks for a different provider on purpose: if the second controller took over, _adProvider
    // would change.
    Load(AdProviders::Mediation);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(AdCtrl::_instance, first);
    EXPECT_EQ(AdCtrl::_adProvider, provider);
    // The copy is gone, and the first controller isn't found here either because it no longer
    // belongs to the active scene.
    EXPECT_EQ(runtime.Scenes().ActiveScene()->FindRoot("ads"), nullptr);
    EXPECT_EQ(AdProvider_Mediation::_instance, nullptr) << "the copy's providers went with it";

    Calls calls;
    AdCtrl::ShowAd(Placements::HandResults_SideHustle, calls.Callback());
    EXPECT_EQ(calls.Results, std::vector<bool>{false});
}

TEST_F(AdCtrlTest, CallbackRulesAReportingNetworkReliesOn) {
    // Loads a controller without a provider, so the test can put its own in the static directly,
    // past the normal choice.
    Load(AdProviders::None);
    auto& pending = AdCtrl::_instance->Object().CreateChild("pending").AddComponent<PendingProvider>();
    AdCtrl::_adProvider = &pending;

    Calls first;
    AdCtrl::ShowAd(Placements::HandResults_SideHustle, first.Callback());
    AdCtrl::PreloadAd(Placements::ResetBankroll);
    EXPECT_EQ(pending.Preloads, 1);
    EXPECT_TRUE(first.Results.empty());
    // The first report uses up the owed callback; the second finds none, so its false reaches
    // nobody.
    pending.OnAdShown_Callback(true);
    pending.OnAdShown_Callback(false);
    EXPECT_EQ(first.Results, std::vector<bool>{true}) << "a second report for one show does nothing";

    // A new show while the network still owes the last one: the old caller
    // gets false rather than never hearing back.
    Calls second, third;
    AdCtrl::ShowAd(Placements::HandResults_SideHustle, second.Callback());
    // Storing the third callback settles the second with false first, so the later true goes to
    // the third alone.
    AdCtrl::ShowAd(Placements::ResetBankroll, third.Callback());
    EXPECT_EQ(second.Results, std::vector<bool>{false});
    EXPECT_TRUE(third.Results.empty());
    pending.OnAdShown_Callback(true);
    EXPECT_EQ(third.Results, std::vector<bool>{true});

    // A callback may start the next show from inside itself.
    Calls chained;
    // This works if the owed callback is taken out before it is called. Clearing it afterwards
    // would drop the one the inner show has just stored, and chained would stay empty.
    AdCtrl::ShowAd(Placements::HandResults_SideHustle, [&](bool) {
        AdCtrl::ShowAd(Placements::ResetBankroll, chained.Callback());
    });
    pending.OnAdShown_Callback(true);
    EXPECT_TRUE(pending.OwesCallback());
    pending.OnAdShown_Callback(false);
    EXPECT_EQ(chained.Results, std::vector<bool>{false});

    // Gone provider: shows fall back to "no provider".
    pending.Object().Destroy();
    // The object goes away in this frame and _adProvider is cleared with it, so the pending
    // reference must not be used from here on.
    runtime.Frame();
    EXPECT_EQ(AdCtrl::_adProvider, nullptr);
    Calls after;
    AdCtrl::ShowAd(Placements::ResetBankroll, after.Callback());
    EXPECT_EQ(after.Results, std::vector<bool>{false});
}

TEST_F(AdCtrlTest, NetworkEventsSettleTheOwedShow) {
    Load(AdProviders::EngineAds);
    auto* engineAds = AdProvider_EngineAds::_instance;
    ASSERT_NE(engineAds, nullptr);
    Calls calls;
    // No network answers on this machine, so the events are raised by hand
    // against a show the network still owes.
    auto owe = [&](AdProvider_Base& provider) {
        // OweCallback is protected. The using declaration makes it nameable, yet its address still
        // has the type of a member of AdProvider_Base, so it can be called on any provider without
        // a cast.
        struct Access : AdProvider_Base {
            using AdProvider_Base::OweCallback;
        };
        (provider.*(&Access::OweCallback))(calls.Callback());
    };
    owe(*engineAds);
    engineAds->OnEngineAdsDidStart("Hand_Results");
    engineAds->OnEngineAdsReady("Hand_Results");
    // Start and ready events leave the show owed; the finish event settles it with true and an
    // error with false.
    EXPECT_TRUE(calls.Results.empty());
    engineAds->OnEngineAdsDidFinish("Hand_Results");
    owe(*engineAds);
    engineAds->OnEngineAdsDidError("no fill");
    EXPECT_EQ(calls.Results, (std::vector<bool>{true, false}));

    AdProvider_Mediation* built = nullptr;
    {
        engine::Runtime::BuildScope scope(runtime); // created once its fields are set
        built = &AdCtrl::_instance->Object().CreateChild("m2").AddComponent<AdProvider_Mediation>();
        built->KeysFile = dir / "ads.json";
    }
    AdProvider_Mediation& mediation = *built;
    calls.Results.clear();
    // Five shows in turn: opened and closed gives true, a failed show false, a failed load false,
    // a rewarded video that started, ended and closed true, and one that opened and closed true.
    // The fourth adds a single result, so ended and closed together don't answer twice.
    owe(mediation);
    mediation.InterstitialAdOpenedEvent();
    mediation.InterstitialAdClosedEvent();
    owe(mediation);
    mediation.InterstitialAdShowFailedEvent("x");
    owe(mediation);
    mediation.InterstitialAdLoadFailedEvent("x");
    owe(mediation);
    mediation.RewardedVideoAdStartedEvent();
    mediation.RewardedVideoAdEndedEvent();
    mediation.RewardedVideoAdClosedEvent();
    owe(mediation);
    mediation.RewardedVideoAdOpenedEvent();
    mediation.RewardedVideoAdClosedEvent();
    EXPECT_EQ(calls.Results, (std::vector<bool>{true, false, false, true, true}));
}

TEST_F(AdCtrlTest, KeysComeFromTheSettingsFileAndNeverReachTheLog) {
    Load(AdProviders::EngineAds);
    // No file has been written yet, which leaves the key empty and is logged as information rather
    // than a warning.
    EXPECT_TRUE(AdProvider_EngineAds::_instance->AppKey().empty());
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Info, "has no keys"));

    // Written before the second Load, since the providers read their keys when they are created.
    // One of the four values is malformed on purpose.
    engine::testing_io::WriteText(dir / "ads.json", R"({
        "EngineAds": {"AppKey_Android": "1234567", "AppKey_iOS": "7654321"},
        "Mediation": {"AppKey_Android": "12ab34cd", "AppKey_iOS": "not-a-key"}})");
    // The controller from the first load would survive the next one and keep its provider without
    // keys, so it is removed and the statics are reset first.
    AdCtrl::_instance->Object().Destroy();
    runtime.Frame();
    AdCtrl::ResetForNewRun();
    runtime.Logs().Clear();
    Load(AdProviders::EngineAds);
    auto* engineAds = AdProvider_EngineAds::_instance;
    ASSERT_NE(engineAds, nullptr);
    EXPECT_EQ(engineAds->AppKey_Android, "1234567");
    EXPECT_EQ(engineAds->AppKey(), "7654321") << "any platform but Android takes the iOS key";

    AdProvider_Mediation* built = nullptr;
    {
        engine::Runtime::BuildScope scope(runtime); // created once its fields are set
        built = &AdCtrl::_instance->Object().CreateChild("m2").AddComponent<AdProvider_Mediation>();
        built->KeysFile = dir / "ads.json";
    }
    AdProvider_Mediation& mediation = *built;
    ASSERT_EQ(AdProvider_Mediation::_instance, &mediation);
    EXPECT_EQ(mediation.AppKey_Android, "12ab34cd");
    // A malformed key is replaced by an empty one, while the well-formed key beside it is kept.
    EXPECT_EQ(mediation.AppKey_iOS, "");
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Warning, "Mediation.AppKey_iOS is malformed"));
    for (const auto& entry : runtime.Logs().Entries()) {
        // The malformed value is on the list too: the warning may name the setting but must not
        // quote what it held.
        for (const char* secret : {"1234567", "7654321", "12ab34cd", "not-a-key"}) {
            EXPECT_EQ(entry.Message.find(secret), std::string::npos) << entry.Message;
        }
    }

    // One digit too few, one too many, a letter at the right length, and empty: a key here is
    // exactly seven digits.
    for (const char* bad : {"123456", "12345678", "12a4567", ""}) EXPECT_FALSE(AdProvider_EngineAds::IsWellFormedKey(bad));
    // Seven characters, nine characters, and eight with a g, which is no hexadecimal digit; the
    // next line shows that capitals are accepted.
    for (const char* bad : {"12ab34c", "12ab34cdx", "12ab34cg"}) EXPECT_FALSE(AdProvider_Mediation::IsWellFormedKey(bad));
    EXPECT_TRUE(AdProvider_Mediation::IsWellFormedKey("ABCDEF09"));
}

TEST_F(AdCtrlTest, TheStandInNetworkCoversTheScreenAndAnswersEachShowOnceAfterItsTime) {
    AdCtrl::ResetForNewRun();
    engine::CanvasGroup* overlayPtr = nullptr;
    AdProvider_StandIn* standInPtr = nullptr;
    {
        // Creation waits until the scope closes, so the overlay and duration are set before the
        // components start. The pointers carry the objects out of the scope.
        engine::Runtime::BuildScope build(runtime);
        auto& root = runtime.CreateObject("standin");
        root.AddComponent<AdCtrl>().ActiveAdProvider = AdProviders::StandIn;
        auto& child = root.CreateChild("network");
        overlayPtr = &child.AddComponent<engine::CanvasGroup>();
        standInPtr = &child.AddComponent<AdProvider_StandIn>();
        standInPtr->Overlay = overlayPtr;
        standInPtr->DurationSeconds = 1.0f;
        // Left inactive like the providers in the test scene; the controller activates it in the
        // frame below.
        child.SetActive(false);
    }
    engine::CanvasGroup& overlay = *overlayPtr;
    AdProvider_StandIn& standIn = *standInPtr;
    runtime.Frame();
    ASSERT_EQ(AdCtrl::_adProvider, &standIn);
    // With no show running the overlay must let input through, or it would block the screen from
    // the start.
    EXPECT_FALSE(overlay.BlocksInput);

    Calls calls;
    AdCtrl::ShowAd(Placements::HandResults_SideHustle, calls.Callback());
    EXPECT_TRUE(calls.Results.empty()) << "never inside the call";
    EXPECT_TRUE(overlay.BlocksInput);
    runtime.RunSeconds(0.5);
    // A second show while the first runs settles the first at once, unshown.
    AdCtrl::ShowAd(Placements::ResetBankroll, calls.Callback());
    EXPECT_EQ(calls.Results, std::vector<bool>{false});
    // The second show starts at 0.5 seconds and gets its full second, so it ends at 1.5; this run
    // reaches 1.6. Both shows share one Calls, which also proves the order of the answers.
    runtime.RunSeconds(1.1);
    EXPECT_EQ(calls.Results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(overlay.BlocksInput);
    // Two more seconds, longer than a whole show, would bring out a repeated answer or a timer
    // left running.
    runtime.RunSeconds(2.0);
    EXPECT_EQ(calls.Results.size(), 2u);
}

} // namespace
} // namespace holdem
