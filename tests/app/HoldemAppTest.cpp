// The holdem binary itself, run headless on scripts kept beside this file, each time in a data directory
// of its own: whole sessions by clicks, restarts on the same directory, the remote configuration, the
// command line's errors, the data-directory lock, the monkey and kills in the middle of a campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Holdem() {
    std::error_code ec;
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path() / "holdem";
}

fs::path Script(const std::string& name) { return fs::path(HOLDEM_APP_SCRIPTS) / name; }

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// The lines of `text` that the game logged as errors.
std::vector<std::string> ErrorLines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("[error]") != std::string::npos) found.push_back(line);
    return found;
}

class HoldemAppTest : public ::testing::Test {
protected:
    struct Ran {
        int ExitCode = -1;
        std::string Out;
        std::string Err;
    };

    void SetUp() override {
        if (!fs::exists(Holdem())) GTEST_SKIP() << "holdem is not built here";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() / ("holdem-app-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        if (!_dir.empty()) fs::remove_all(_dir);
    }

    fs::path Data() const { return _dir / "data"; }

    // Starts holdem with `args`; its output goes to files in the test's directory. The environment points
    // every default data directory into the test's directory too, so nothing reaches the real one.
    pid_t Start(const std::vector<std::string>& args, const std::string& tag) {
        std::vector<std::string> argv = {Holdem().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("HOLDEM_DATA_DIR=", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0 ||
                entry.rfind("HOME=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("HOME=" + (_dir / "home").string());
        env.push_back("XDG_DATA_HOME=" + (_dir / "home" / "data").string());
        std::vector<char*> cenv;
        for (std::string& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (_dir / (tag + ".out")).string();
        const std::string err = (_dir / (tag + ".err")).string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }
    Ran Collect(pid_t pid, const std::string& tag) {
        Ran ran;
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ran.ExitCode = WEXITSTATUS(status);
        ran.Out = ReadAll(_dir / (tag + ".out"));
        ran.Err = ReadAll(_dir / (tag + ".err"));
        return ran;
    }
    Ran Run(const std::vector<std::string>& args, const std::string& tag = "run") { return Collect(Start(args, tag), tag); }

    // A headless run of `script` on the test's data directory with the given options.
    Ran RunScript(const fs::path& script, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"--headless", "--data-dir", Data().string(), "--script", script.string()};
        args.insert(args.end(), options.begin(), options.end());
        return Run(args);
    }
    // The run held every line and logged no error.
    static void ExpectClean(const Ran& ran) {
        EXPECT_EQ(ran.ExitCode, 0) << ran.Err;
        EXPECT_EQ(ErrorLines(ran.Err), std::vector<std::string>{}) << ran.Err;
    }

    fs::path _dir;
};

TEST_F(HoldemAppTest, FirstStartPlaysAShowdownMatchFromTheLobbyAndSubmitsItsScore) {
    const Ran ran = RunScript(Script("showdown_match.txt"), {"--seed", "1"});
    ExpectClean(ran);
    const auto history = nlohmann::json::parse(ReadAll(Data() / "tournament_history.json"), nullptr, false);
    ASSERT_TRUE(history.contains("Results")) << history.dump();
    ASSERT_EQ(history["Results"].size(), 1u);
    EXPECT_EQ(history["Results"][0].value("Score", -1), 55);
}

TEST_F(HoldemAppTest, ACampaignWithALowBankrollGoesThroughTheReloadDialogs) {
    ExpectClean(RunScript(Script("sidehustle_reload.txt"), {"--seed", "1", "--no-tournament"}));
}

TEST_F(HoldemAppTest, OptionsAndStatisticsOutliveARestartOnTheSameDataDirectory) {
    ExpectClean(RunScript(Script("restart_first.txt"), {"--seed", "1", "--no-tournament"}));
    ExpectClean(RunScript(Script("restart_second.txt"), {"--seed", "2", "--no-tournament"}));
}

TEST_F(HoldemAppTest, ARemoteConfigurationCanHideShowdown) {
    const fs::path config = _dir / "hide_showdown.json";
    WriteFile(config, R"({"ShowdownVisible_VRN": false})");
    ExpectClean(RunScript(Script("remote_hides_showdown.txt"), {"--remote-config", config.string()}));
    // Clicking the hidden button fails the line, with what was found there.
    const fs::path click = _dir / "click_showdown.txt";
    WriteFile(click, "# the button is gone\nclick-name ShowdownBtn\n");
    const Ran ran = RunScript(click, {"--remote-config", config.string()});
    EXPECT_EQ(ran.ExitCode, 1) << ran.Err;
    EXPECT_NE(ran.Err.find("line 2: click-name ShowdownBtn: \"ShowdownBtn\" is hidden"), std::string::npos) << ran.Err;
}

TEST_F(HoldemAppTest, ARemoteConfigurationCanAskForAnUpdateThatCannotBeDismissed) {
    const fs::path config = _dir / "update.json";
    WriteFile(config, R"({"MinVersion_VRN": "9.0.0", "URL_VRN": "https://example.org/holdem"})");
    ExpectClean(RunScript(Script("remote_update_required.txt"), {"--remote-config", config.string()}));
}

TEST_F(HoldemAppTest, TheSameSeedDealsTheSameCardsAndAnotherSeedOthers) {
    const auto deal = [&](const char* seed) {
        fs::remove_all(Data());
        const Ran ran = RunScript(Script("deal_dump.txt"), {"--seed", seed, "--no-tournament"});
        EXPECT_EQ(ran.ExitCode, 0) << ran.Err;
        return ran.Out;
    };
    const std::string first = deal("11");
    EXPECT_NE(first.find("HandRankTxt"), std::string::npos);
    EXPECT_EQ(deal("11"), first);
    EXPECT_NE(deal("12"), first);
}

TEST_F(HoldemAppTest, ScriptLinesThatDoNotHoldExitOneNamingTheLineAndWhatWasThere) {
    struct Case {
        const char* Script;
        const char* Says;
    };
    const Case cases[] = {
        {"click Showdown\nexpect-purse 5\n", "line 2: expect-purse 5: the purse is 0"},
        {"expect Canvas/MainMenu/ShowdownBtn/Text Play\n", "line 1: expect Canvas/MainMenu/ShowdownBtn/Text Play: "
                                                           "\"Canvas/MainMenu/ShowdownBtn/Text\" reads \"Showdown\""},
        {"\n# nothing there\nclick Nowhere\n", "line 3: click Nowhere: no button reads \"Nowhere\"; buttons that can "
                                               "be clicked: ShowdownBtn \"Showdown\""},
        {"click-path Canvas/MainMenu/StatsBtn\n", "line 1: click-path Canvas/MainMenu/StatsBtn: \"StatsBtn\" is hidden"},
        {"expect-name NoSuchTxt 1\n", "line 1: expect-name NoSuchTxt 1: nothing named \"NoSuchTxt\""},
        {"log Nobody said this\n", "line 1: log Nobody said this: no log line reads \"Nobody said this\""},
    };
    for (const Case& c : cases) {
        const fs::path script = _dir / "failing.txt";
        WriteFile(script, c.Script);
        const Ran ran = RunScript(script);
        EXPECT_EQ(ran.ExitCode, 1) << c.Script << ran.Err;
        EXPECT_NE(ran.Err.find(c.Says), std::string::npos) << c.Script << ran.Err;
    }
}

TEST_F(HoldemAppTest, BadScriptsAndBadOptionsExitTwoWithAClearErrorAndWriteNothing) {
    const fs::path bad = _dir / "bad.txt";
    struct Case {
        std::string Script;
        const char* Says;
    };
    const Case scripts[] = {
        {"click Showdown\n\njump Showdown\n", "bad.txt:3: unknown command \"jump\""},
        {"frames ten\n", "bad.txt:1: frames needs a whole number, not \"ten\""},
        {"wait -1\n", "bad.txt:1: wait needs a number of seconds"},
        {"expect-purse\n", "bad.txt:1: expect-purse needs an argument"},
    };
    for (const Case& c : scripts) {
        WriteFile(bad, c.Script);
        const Ran ran = RunScript(bad);
        EXPECT_EQ(ran.ExitCode, 2) << c.Script << ran.Err;
        EXPECT_NE(ran.Err.find(c.Says), std::string::npos) << c.Script << ran.Err;
    }
    const Ran missing = RunScript(_dir / "missing.txt");
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_NE(missing.Err.find("missing.txt: the script cannot be read"), std::string::npos) << missing.Err;

    const std::vector<std::vector<std::string>> options = {
        {"--seed", "x"},          {"--seed", "-1"},         {"--seed", "18446744073709551616"},
        {"--frames", "0"},        {"--renderer", "vector"}, {"--remote-config", (_dir / "nope.json").string()},
        {"--size", "10x10"},      {"--frobnicate"},         {"--monkey", "100"},
    };
    for (const auto& args : options) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--data-dir", Data().string()});
        const Ran ran = Run(all);
        EXPECT_EQ(ran.ExitCode, 2) << args[0] << "\n" << ran.Err;
        EXPECT_EQ(ran.Err.rfind("holdem: ", 0), 0u) << args[0] << "\n" << ran.Err;
    }
    EXPECT_FALSE(fs::exists(Data())) << "a refused run made its data directory";
    EXPECT_FALSE(fs::exists(_dir / "home")) << "a refused run reached the default data directory";

    const Ran version = Run({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out.rfind("holdem ", 0), 0u) << version.Out;
    const Ran help = Run({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* option : {"--headless", "--script", "--data-dir", "--seed", "--dev", "--remote-config",
                               "--no-tournament", "--screenshot", "--frames", "--renderer", "--version"})
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
}

TEST_F(HoldemAppTest, ASecondGameOnTheSameDataDirectoryNamesTheFirstAndWritesNothing) {
    // A first run makes the directory's files; the game under test then waits on the menu (long enough in
    // real time to be killed, never to end).
    const fs::path quick = _dir / "quick.txt";
    WriteFile(quick, "frames 1\n");
    ASSERT_EQ(RunScript(quick).ExitCode, 0);
    const auto started = [&] {
        // The last line a start logs, once per start.
        const std::string log = ReadAll(Data() / "holdem.log");
        size_t count = 0;
        for (size_t at = log.find("Version check not available"); at != std::string::npos;
             at = log.find("Version check not available", at + 1))
            ++count;
        return count;
    };
    const size_t before = started();
    const fs::path idle = _dir / "idle.txt";
    WriteFile(idle, "frames 100000000\n");
    const pid_t first = Start({"--headless", "--data-dir", Data().string(), "--script", idle.string()}, "first");
    ASSERT_GT(first, 0);
    // Until it holds the lock (the lock file then names it) and has started.
    const std::string pid = std::to_string(first);
    while (ReadAll(Data() / "holdem.lock").find(pid) == std::string::npos || started() == before) {
        int status = 0;
        ASSERT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first game ended early";
        sched_yield();
    }
    const auto snapshot = [&] {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(Data()))
            files.push_back(entry.path().filename().string() + " " + std::to_string(fs::file_size(entry.path())));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto files = snapshot();
    const std::string log = ReadAll(Data() / "holdem.log");
    const Ran second = RunScript(quick);
    EXPECT_EQ(snapshot(), files);
    EXPECT_EQ(ReadAll(Data() / "holdem.log"), log);
    ::kill(first, SIGKILL);
    Collect(first, "first");
    EXPECT_EQ(second.ExitCode, 1) << second.Err;
    EXPECT_NE(second.Err.find(pid), std::string::npos) << "the holder's pid is named: " << second.Err;
}

// Random taps and keys through the menu, both modes and the stand-ins' screens. With --no-tournament the
// campaign shows beside Showdown. The monkey itself checks the bankroll against the statistics at every
// campaign hand's results and counts the log's errors.
TEST_F(HoldemAppTest, TheMonkeyFindsNoCrashNoErrorAndNoBankrollOutsideStakesReturnsAndReloads) {
    const char* frames = std::getenv("HOLDEM_MONKEY_FRAMES");
    const std::string count = frames != nullptr && *frames != '\0' ? frames : "100000";
    for (const bool tournament : {false, true}) {
        SCOPED_TRACE(tournament ? "with the tournament platform" : "without the tournament platform");
        fs::remove_all(Data());
        std::vector<std::string> args = {"--headless", "--data-dir", Data().string(), "--seed", "7", "--monkey", count};
        if (!tournament) args.push_back("--no-tournament");
        const Ran ran = Run(args);
        EXPECT_EQ(ran.ExitCode, 0) << ran.Out << ran.Err;
        EXPECT_EQ(ErrorLines(ran.Err), std::vector<std::string>{}) << ran.Err;
        EXPECT_NE(ran.Out.find("monkey: " + count + " frames"), std::string::npos) << ran.Out;
        RecordProperty(tournament ? "monkey_tournament" : "monkey_campaign", ran.Out.substr(0, ran.Out.find('\n')));
    }
}

// What the preference file says of the campaign: bankroll and campaigns started; nullopt-like -1 when
// there is no file or no record yet.
struct Saved {
    int64_t Bankroll = -1;
    int64_t Campaigns = -1;
};

Saved ReadSaved(const fs::path& prefs) {
    Saved saved;
    const auto file = nlohmann::json::parse(ReadAll(prefs), nullptr, false);
    if (!file.is_object()) return saved;
    const auto it = file.find("Fennimark.Holdem.PlayerStats_Default");
    if (it == file.end() || !it->is_string()) return saved;
    const auto stats = nlohmann::json::parse(it->get<std::string>(), nullptr, false);
    if (!stats.is_object()) return saved;
    saved.Bankroll = stats["ActiveSideHustle"].value("Bankroll", int64_t{-1});
    saved.Campaigns = stats["SideHustleData"].value("NumCampaigns", int64_t{-1});
    return saved;
}

// The campaign script for a game that starts with `saved`: the menu's reload dialog, when a low bankroll
// raises it, is answered (a small one reloaded, else kept), then hands of one dollar each, checked through,
// each ended by the results' reload dialog declined.
std::string CampaignScript(const Saved& saved) {
    std::string s = "click SideHustle\n";
    const bool dialog = saved.Campaigns > 0 && saved.Bankroll > 0 && saved.Bankroll < 100;
    if (dialog) s += saved.Bankroll < 20 ? "click Yes\n" : "click No\n";
    s += "wait 8\n";
    for (int hand = 0; hand < 12; ++hand) {
        s += "click-name IncAnteBtn\nclick Set All\n";
        for (int i = 0; i < 12; ++i) s += "click-name CheckFoldBtn\n";
        s += "click Results\nclick Reset\nclick No\nwait 6\n";
    }
    return s;
}

// SIGKILL at random moments of a campaign, 200 times on one data directory. The game is first stopped, so
// the preference file read then is exactly what the kill leaves: the last save that was completed. Every
// restart must load without an error and show that bankroll; the campaign goes on from it.
TEST_F(HoldemAppTest, KilledAtRandomMomentsOfACampaignEveryRestartLoadsTheLastSavedBankroll) {
    std::mt19937 rng(20261224);
    const fs::path prefs = Data() / "prefs.json";
    const fs::path script = _dir / "campaign.txt";
    const fs::path check = _dir / "check.txt";
    Saved saved;
    int killed = 0, finished = 0, changed = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteFile(script, CampaignScript(saved));
        const pid_t game = Start({"--headless", "--no-tournament", "--data-dir", Data().string(), "--seed",
                                  std::to_string(round), "--script", script.string()},
                                 "campaign");
        ASSERT_GT(game, 0);
        // Let it save a random number of times (the file is replaced at each save), then a little more.
        const int saves = static_cast<int>(rng() % 24);
        struct stat last {};
        ::stat(prefs.c_str(), &last);
        bool ended = false;
        for (int seen = 0; seen < saves && !ended;) {
            struct stat now {};
            if (::stat(prefs.c_str(), &now) == 0 && (now.st_ino != last.st_ino || now.st_mtim.tv_nsec != last.st_mtim.tv_nsec)) {
                last = now;
                ++seen;
            }
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(game), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == game)
                ended = true;
            sched_yield();
        }
        volatile uint32_t spin = rng() % 2000000;
        while (spin > 0) spin = spin - 1;
        ::kill(game, SIGSTOP);
        int status = 0;
        const pid_t waited = ::waitpid(game, &status, WUNTRACED);
        ASSERT_EQ(waited, game);
        const bool stopped = WIFSTOPPED(status);
        const Saved before = saved;
        saved = ReadSaved(prefs);
        if (stopped) {
            ::kill(game, SIGKILL);
            ::waitpid(game, &status, 0);
            ++killed;
        } else {
            ++finished;
        }
        if (saved.Bankroll != before.Bankroll || saved.Campaigns != before.Campaigns) ++changed;
        ASSERT_TRUE(fs::exists(prefs) || saved.Bankroll < 0);
        // The restart: it loads without an error and shows the saved bankroll.
        WriteFile(check, "expect-purse " + std::to_string(std::max<int64_t>(saved.Bankroll, 0)) + "\n");
        const Ran restart = Run({"--headless", "--no-tournament", "--data-dir", Data().string(), "--script", check.string()},
                                "check");
        ASSERT_EQ(restart.ExitCode, 0) << "saved bankroll " << saved.Bankroll << "\n" << restart.Err;
        ASSERT_EQ(ErrorLines(restart.Err), std::vector<std::string>{}) << restart.Err;
        ASSERT_TRUE(ReadSaved(prefs).Bankroll == saved.Bankroll) << "the restart changed the saved bankroll";
    }
    EXPECT_GT(killed, 100) << "most games are killed mid-campaign";
    EXPECT_GT(changed, 50) << "the campaign moves on between kills";
    RecordProperty("killed", killed);
    RecordProperty("finished_before_the_kill", finished);
    RecordProperty("saved_bankroll_changed", changed);
}

} // namespace
