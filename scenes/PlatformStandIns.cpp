/*
 * Creates the local tournament, game-services, remote-configuration and analytics objects and
 * registers them with the runtime as services. Each object that the caller or a later step needs
 * is noted as a raw pointer before its ownership moves to the runtime, so the returned Installed
 * only borrows and must not outlive those services. The screens are built after the service they
 * show, because they take a reference to it. The two catalog helpers pair the game's own ids with
 * display titles for the game-services screens.
 */
#include "scenes/PlatformStandIns.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "flow/CrossSceneData.h"
#include "flow/MatchDelegate.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/screens/GameServicesScreens.h"
#include "platform/screens/TournamentScreens.h"
#include "services/social/SocialCtrl.h"

namespace holdem {

namespace {

// The names the game-services screens show for the game's leaderboards and achievements.
std::vector<platform::GameServicesScreens::CatalogEntry> LeaderboardCatalog() {
    // Matched to the ids by position, so the order must follow _leaderboardIds and a new id needs
    // a title at the same index.
    const char* titles[] = {"Highest bankroll", "SideHustle hands played", "Biggest win"};
    std::vector<platform::GameServicesScreens::CatalogEntry> entries;
    for (size_t i = 0; i < SocialCtrl::_leaderboardIds.size(); ++i)
        entries.push_back({SocialCtrl::_leaderboardIds[i], titles[i]});
    return entries;
}

std::vector<platform::GameServicesScreens::CatalogEntry> AchievementCatalog() {
    struct Title {
        Achieve Key;
        const char* Text;
    };
    // Matched by key, not by position: the order here is the order of the finished catalog and
    // need not follow the table's.
    const Title titles[] = {
        {Achieve::SideHustle_HandsWon_Lifetime, "Winner: 50 hands won"},
        {Achieve::SideHustle_HandsPlayed_ActiveHustle, "Grinder: 1,000 hands in one campaign"},
        {Achieve::SideHustle_HighBankroll, "High roller: $10,000 bankroll"},
        {Achieve::SideHustle_HighestBet, "All in: $500 on one hand"},
        {Achieve::SideHustle_HighestPayout, "Jackpot: $1,000 from one hand"},
        {Achieve::Showdown_NumMatchesPlayed, "Contender: 100 Showdown matches"},
        {Achieve::Showdown_BestHand_First, "Perfect read"},
        {Achieve::Showdown_NumBestHands, "Sharp eye: 50 best possible hands"},
        {Achieve::Trip_First, "First three of a kind"},
        {Achieve::Straight_First, "First straight"},
        {Achieve::Flush_First, "First flush"},
        {Achieve::FullHouse_First, "First full house"},
        {Achieve::Quad_First, "First four of a kind"},
        {Achieve::StraightFlush_First, "First straight flush"},
        {Achieve::RoyalFlush_First, "First royal flush"},
        {Achieve::Trip_Incremental, "300 three of a kinds"},
        {Achieve::Straight_Incremental, "300 straights"},
        {Achieve::Flush_Incremental, "100 flushes"},
        {Achieve::FullHouse_Incremental, "50 full houses"},
        {Achieve::Quad_Incremental, "20 four of a kinds"},
        {Achieve::StraightFlush_Incremental, "5 straight flushes"},
        {Achieve::RoyalFlush_Incremental, "2 royal flushes"},
    };
    // Runs before the table is read below. If there is still no table, the loop stops at once and
    // the catalog is empty.
    SocialCtrl::Init();
    std::vector<platform::GameServicesScreens::CatalogEntry> entries;
    for (const Title& title : titles) {
        if (!SocialCtrl::Achievement_Table) break;
        // A title whose key has no entry in the table is left out, so the catalog can be shorter
        // than the title list.
        auto it = SocialCtrl::Achievement_Table->find(title.Key);
        if (it != SocialCtrl::Achievement_Table->end()) entries.push_back({it->second.ID, title.Text});
    }
    return entries;
}

} // namespace

PlatformStandIns::Installed PlatformStandIns::Install(engine::Runtime& runtime, const Options& options) {
    Installed installed;
    CrossSceneData::IsTournamentEnabled = options.TournamentEnabled;

    auto tournamentOptions = platform::LocalTournament::OptionsIn(options.DataDirectory);
    tournamentOptions.Headless = options.Headless;
    // The lambdas copy this pointer, not a reference to a local, so they stay usable after Install
    // returns, for as long as the runtime's clock exists. Tournament and analytics both read the
    // time from it.
    engine::Clock* clock = &runtime.GetClock();
    tournamentOptions.Now = [clock] { return clock->UtcNow(); };
    auto tournament = std::make_unique<platform::LocalTournament>(tournamentOptions);
    // Taken before the move below, which empties the unique_ptr but leaves the object at the same
    // address. The screens therefore use installed.Tournament, not the local.
    installed.Tournament = tournament.get();
    // The game's own delegate, owned by the platform: a score reported with no launch to return to still
    // takes the game back to its menu.
    tournament->SetDefaultDelegate(std::make_shared<MatchDelegate>());
    // Receives a bare pointer while the runtime holds the ownership, so the current platform must
    // not be used once the runtime has dropped the service.
    platform::SetCurrentTournamentPlatform(tournament.get());
    runtime.SetService<platform::TournamentPlatform>(std::move(tournament));
    // Without screens both screen pointers in the result stay null, and callers must check them
    // before use.
    if (options.WithScreens) {
        auto screens = std::make_unique<platform::TournamentScreens>(runtime, *installed.Tournament);
        installed.TournamentScreens = screens.get();
        runtime.SetService<platform::TournamentScreens>(std::move(screens));
    }

    auto services = std::make_unique<platform::LocalGameServices>(platform::LocalGameServices::OptionsIn(options.DataDirectory));
    installed.GameServices = services.get();
    runtime.SetService<platform::GameServices>(std::move(services));
    if (options.WithScreens) {
        auto screens = std::make_unique<platform::GameServicesScreens>(runtime, *installed.GameServices);
        // The catalogs are filled before the screens are handed over. Building the achievement
        // list also runs SocialCtrl::Init(), which this function does not do when screens are off.
        screens->SetCatalog(LeaderboardCatalog(), AchievementCatalog());
        installed.GameServicesScreens = screens.get();
        runtime.SetService<platform::GameServicesScreens>(std::move(screens));
    }

    // A configuration file named on the command line must be there (its absence is reported); the default
    // one in the data directory is simply optional.
    std::filesystem::path remoteFile = options.RemoteConfigFile;
    // A named file skips this check and is passed on even if it does not exist. With none named, a
    // data directory "data" leads to "data/remote_config.json".
    if (remoteFile.empty()) {
        std::error_code ec;
        const std::filesystem::path standard = options.DataDirectory / "remote_config.json";
        // The error_code overload does not throw on a failed lookup: a directory that cannot be
        // read counts as having no file, and the path stays empty.
        if (std::filesystem::exists(standard, ec)) remoteFile = standard;
    }
    auto remote = std::make_unique<platform::LocalRemoteConfig>(remoteFile);
    installed.RemoteConfig = remote.get();
    runtime.SetService<platform::RemoteConfig>(std::move(remote));

    // Analytics is registered but not listed in Installed; it is reached through the runtime.
    runtime.SetService<platform::AnalyticsService>(std::make_unique<platform::LocalAnalytics>(
        platform::LocalAnalytics::DefaultFile(options.DataDirectory), [clock] { return clock->UtcNow(); }));
    return installed;
}

} // namespace holdem
