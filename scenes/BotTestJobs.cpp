/*
 * Splits a run of bot matches over forked worker processes and adds their totals into one result.
 * Run maps a shared page, then forks workers that claim blocks of matches from a counter in it,
 * play them, and each send one line of JSON through a pipe before exiting. Meanwhile the parent
 * polls the pipes, passes on stop requests and sums progress through the page. Once every pipe is
 * closed it reaps the workers and merges their reports. The page and the seed must both exist
 * before the first fork, since the workers inherit them.
 */
#include "scenes/BotTestJobs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace holdem {

namespace {

// The parent and its workers share this page (an anonymous shared mapping made before the
// workers are forked): the next match nobody has taken yet, the stop request, and each
// worker's count of matches done, on a cache line of its own.
struct Shared {
    // Workers add a whole block at a time, so this can run past the total; a value at or above the
    // total means nothing is left to take.
    std::atomic<int64_t> NextMatch{0};
    std::atomic<int32_t> Stop{0};
    struct alignas(64) Slot {
        std::atomic<int64_t> Done{0};
    };
    // Indexed by worker number. A worker stores only to its own slot and the parent only reads, so
    // relaxed access is enough.
    Slot Workers[BotTestJobs::MaxJobs];
};
static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<int32_t>::is_always_lock_free,
              "the counters are shared between processes: they must not need a lock");

// Set by SIGINT or SIGTERM in a worker (a terminal's Ctrl-C reaches every process of the group).
volatile sig_atomic_t g_workerSignalled = 0;

// Setting a flag is about all a signal handler may do; the worker's stopping check picks it up.
void OnWorkerSignal(int) { g_workerSignalled = 1; }

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A pipe may accept only part of the text, so each pass continues where the last write
        // ended. An interrupted write is tried again; any other failure gives up.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// What a worker sends back when it is done: one line of JSON.
std::string WorkerReport(const std::string& error, int64_t matches, int64_t rounds, uint64_t frames, bool partial,
                         const std::vector<BotTestRun::BotTotals>& totals) {
    nlohmann::json bots = nlohmann::json::array();
    for (const BotTestRun::BotTotals& bot : totals) {
        // The parent reads these four values back by position, so their order must match the merge
        // in Run.
        bots.push_back({bot.Name, bot.MatchWins, bot.Staked, bot.Returned});
    }
    nlohmann::json report = {
        {"error", error}, {"matches", matches}, {"rounds", rounds}, {"frames", frames}, {"partial", partial}, {"totals", std::move(bots)}};
    // The newline marks a complete report for the parent. dump() without indentation escapes line
    // breaks inside strings, so it is the only one.
    return report.dump() + "\n";
}

// A worker: takes blocks of matches until none are left or a stop is asked for, plays them on
// one headless table scene of its own, and reports its summed totals. Never returns.
[[noreturn]] void WorkerMain(int slot, int reportFd, Shared& shared, BotTestRun::Options options, int64_t total,
                             int64_t block, pid_t parent) {
    struct sigaction action {};
    action.sa_handler = OnWorkerSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    // Unblocked only once the handlers are in place: a signal that reached this process since the
    // fork has been waiting, and now sets the flag instead of killing the worker.
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    // A worker whose parent is gone stops too, instead of playing on for nobody.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have died before prctl took effect, and then no death signal would come. A
    // changed parent id reveals that case.
    if (getppid() != parent) _exit(3);

    const auto stopping = [&shared] { return g_workerSignalled != 0 || shared.Stop.load(std::memory_order_relaxed) != 0; };
    std::atomic<int64_t>& done = shared.Workers[slot].Done;
    std::vector<BotTestRun::BotTotals> totals;
    std::string error;
    int64_t matches = 0;
    int64_t rounds = 0;
    uint64_t frames = 0;
    bool partial = false;
    std::unique_ptr<BotTestRun> run;
    while (!stopping()) {
        // The atomic add gives each worker a range of its own. With 1000 matches in blocks of 3,
        // the last block begins at 999 and the count below is cut to 1.
        const int64_t begin = shared.NextMatch.fetch_add(block, std::memory_order_relaxed);
        if (begin >= total) break;
        const auto count = static_cast<int32_t>(std::min(block, total - begin));
        // The run is built on the first block and restarted for later ones, so a worker that gets
        // no block never builds one.
        if (!run) {
            options.FirstMatch = begin;
            options.Matches = count;
            run = std::make_unique<BotTestRun>(options);
            if (!run->Error().empty()) {
                error = run->Error();
                break;
            }
        } else if (!run->Restart(begin, count)) {
            error = "a worker could not start its next matches";
            break;
        }
        const int64_t before = matches;
        // Progress within this block is added to the matches of earlier blocks, so the shared
        // count does not fall back when a new block starts.
        const BotTestRun::Result result = run->Play(
            [&](const BotTestRun::Progress& p) { done.store(before + p.Done, std::memory_order_relaxed); }, stopping);
        if (!result.Error.empty()) {
            error = result.Error;
            break;
        }
        if (!BotTestRun::AddTotals(totals, result.Totals)) {
            error = "a worker's bots changed between its matches";
            break;
        }
        matches += result.Matches;
        rounds += result.Rounds;
        frames += result.Frames;
        done.store(matches, std::memory_order_relaxed);
        if (result.Partial) {
            partial = true;
            break;
        }
    }
    // A stop that comes after every match was taken leaves nothing unclaimed, so it does not by
    // itself make the run partial.
    if (stopping() && shared.NextMatch.load(std::memory_order_relaxed) < total) partial = true;
    // Sent after an error too, with the error text inside; the exit status tells only whether the
    // report could be written.
    const bool sent = WriteAll(reportFd, WorkerReport(error, matches, rounds, frames, partial, totals));
    // Straight out: the parent's buffers, handlers and objects are the parent's business.
    _exit(sent ? 0 : 4);
}

// A Pid of -1 means never started, and an Fd of -1 means not open; the polling and waiting loops
// skip workers by these values.
struct Worker {
    pid_t Pid = -1;
    int Fd = -1;
    std::string Output;
    int Status = 0;
};

std::string DescribeExit(int status) {
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "ended";
}

} // namespace

// Many small blocks let a faster worker take more of them, so none waits long at the end. A
// million matches on 8 jobs give 1000000 / 512 = 1953 per block; 100 matches would give 0 and are
// raised to 1.
int64_t BotTestJobs::BlockSize(int64_t matches, int32_t jobs) {
    // About 64 blocks per worker (a block of a thousand matches plays in a few milliseconds).
    const int64_t perBlock = matches / (std::max(jobs, 1) * int64_t{64});
    return std::clamp<int64_t>(perBlock, 1, 20000);
}

BotTestRun::Result BotTestJobs::Run(const BotTestRun::Options& given, int32_t jobs,
                                    const std::function<void(const BotTestRun::Progress&)>& progress,
                                    const std::function<bool()>& stop) {
    BotTestRun::Options options = given;
    // Every worker must deal from the same seed: pick it here when none was given.
    if (!options.Seed) options.Seed = BotTestRun::SystemSeed();
    const int64_t total = options.Matches;
    // There are never more workers than matches: 8 jobs for 3 matches make 3 workers. A total of 0
    // still gives one, which takes the path without forking below.
    const int32_t workers = static_cast<int32_t>(std::min<int64_t>(std::clamp(jobs, 1, MaxJobs), std::max<int64_t>(total, 1)));
    if (workers <= 1 || options.Mode != GameModes::Showdown) return BotTestRun::Run(options, progress, stop);

    BotTestRun::Result result;
    result.Mode = options.Mode;
    result.Seed = *options.Seed;
    result.Requested = total;
    void* page = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        result.Error = std::string("could not share memory with the workers: ") + std::strerror(errno);
        return result;
    }
    // Constructed inside the mapping itself, so parent and workers use the same counters; an
    // ordinary object would be copied by each fork.
    Shared& shared = *new (page) Shared();
    const int64_t block = BlockSize(total, workers);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

    // Ctrl-C and SIGTERM wait until a worker has its own handlers: blocked across each fork.
    sigset_t blocked, previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    std::vector<Worker> pool(static_cast<size_t>(workers));
    const pid_t parent = getpid();
    // Pending stdio output is flushed first, or each worker would inherit a copy of it and could
    // print it again.
    std::fflush(nullptr);
    for (int32_t w = 0; w < workers && result.Error.empty(); ++w) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            result.Error = std::string("could not start a worker: ") + std::strerror(errno);
            break;
        }
        sigprocmask(SIG_BLOCK, &blocked, &previousMask);
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(fds[0]);
            // These are the parent's read ends for earlier workers, inherited through the fork.
            // Left open, they would keep those pipes with a reader even after the parent is gone.
            for (const Worker& other : pool) {
                if (other.Fd >= 0) ::close(other.Fd);
            }
            WorkerMain(w, fds[1], shared, options, total, block, parent);
        }
        // The parent gets its mask back whether or not the fork worked. It then drops its write
        // end before the next fork: while any copy stays open, the pipe never reports end of file
        // and the loop below would not finish.
        sigprocmask(SIG_SETMASK, &previousMask, nullptr);
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            result.Error = std::string("could not start a worker: ") + std::strerror(errno);
            break;
        }
        pool[static_cast<size_t>(w)].Pid = pid;
        pool[static_cast<size_t>(w)].Fd = fds[0];
    }
    // Workers already started are told to stop, but the loops below still drain and reap them
    // before the error is returned.
    if (!result.Error.empty()) shared.Stop.store(1);

    bool stopSent = !result.Error.empty();
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
        std::vector<pollfd> watched;
        std::vector<Worker*> owners;
        for (Worker& worker : pool) {
            if (worker.Fd < 0) continue;
            watched.push_back({worker.Fd, POLLIN, 0});
            owners.push_back(&worker);
        }
        if (watched.empty()) break;
        // The timeout brings the loop round about every 100 ms even when no worker writes, so stop
        // requests and progress are still handled.
        const int ready = poll(watched.data(), watched.size(), 100);
        if (!stopSent && stop && stop()) {
            stopSent = true;
            shared.Stop.store(1);
        }
        if (ready > 0) {
            for (size_t i = 0; i < watched.size(); ++i) {
                // A hang-up counts as readable: a closed pipe may report only that, and the read
                // returning 0 is what retires the worker.
                if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Worker& worker = *owners[i];
                char buffer[4096];
                const ssize_t n = ::read(worker.Fd, buffer, sizeof buffer);
                if (n > 0) {
                    worker.Output.append(buffer, static_cast<size_t>(n));
                } else if (n == 0 || errno != EINTR) {
                    ::close(worker.Fd);
                    worker.Fd = -1;
                    // A worker gone without its report leaves the run incomplete: stop the others.
                    if (worker.Output.empty() || worker.Output.back() != '\n') {
                        stopSent = true;
                        shared.Stop.store(1);
                    }
                }
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (progress && now - lastProgress >= std::chrono::milliseconds(100)) {
            lastProgress = now;
            int64_t done = 0;
            // The counts are read while workers still play, so the sum is a moment's estimate; the
            // final figure comes from the reports.
            for (int32_t w = 0; w < workers; ++w) done += shared.Workers[w].Done.load(std::memory_order_relaxed);
            progress({done, total, elapsed()});
        }
    }
    for (Worker& worker : pool) {
        if (worker.Pid <= 0) continue;
        // Collects each exit status for DescribeExit and leaves no zombie process; a wait broken
        // by a signal is repeated.
        while (waitpid(worker.Pid, &worker.Status, 0) < 0 && errno == EINTR) {
        }
    }
    // From here on `shared` must not be touched; the merge needs only the text read from the
    // pipes.
    munmap(page, sizeof(Shared));
    if (!result.Error.empty()) return result;

    // Merge: the same bots in the same order from every worker, added up.
    for (size_t w = 0; w < pool.size(); ++w) {
        const Worker& worker = pool[w];
        const std::string which = "worker " + std::to_string(w + 1) + " of " + std::to_string(workers);
        // With exceptions off, text that does not parse gives a discarded value, which the next
        // check turns into an error naming the worker.
        nlohmann::json report = nlohmann::json::parse(worker.Output, nullptr, false);
        if (report.is_discarded() || !report.is_object()) {
            result.Error = which + " ended without its results (" + DescribeExit(worker.Status) + ")";
            break;
        }
        // A missing key or wrong type throws from at() or get() and ends in the handler below.
        try {
            if (!report.at("error").get<std::string>().empty()) {
                result.Error = report.at("error").get<std::string>();
                break;
            }
            std::vector<BotTestRun::BotTotals> part;
            for (const auto& bot : report.at("totals")) {
                part.push_back({bot.at(0).get<std::string>(), bot.at(1).get<int32_t>(), bot.at(2).get<int64_t>(),
                                bot.at(3).get<int64_t>(), 0, 0});
            }
            // A worker that got no matches (all taken before it started) has no bots to add.
            if (!part.empty() && !BotTestRun::AddTotals(result.Totals, part)) {
                result.Error = which + " played other bots";
                break;
            }
            result.Matches += report.at("matches").get<int64_t>();
            result.Rounds += report.at("rounds").get<int64_t>();
            result.Frames += report.at("frames").get<uint64_t>();
            result.Partial = result.Partial || report.at("partial").get<bool>();
        } catch (const nlohmann::json::exception&) {
            result.Error = which + " sent results that do not read";
            break;
        }
    }
    // A shortfall marks the result partial even when no worker reported one.
    if (result.Error.empty() && result.Matches < total) result.Partial = true;
    // Ranked only after the merge, because the order depends on the sums over all workers.
    result.Rows = BotTestRun::RankRows(result.Mode, result.Totals);
    result.Seconds = elapsed();
    return result;
}

} // namespace holdem
