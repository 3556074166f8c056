/*
 * Checks how OutsideFile reads, parses, moves aside and cleans up files whose state the program
 * cannot rely on. A table of obstacles, each built in its own TempDir, is fed to Read, which must
 * answer with a status and an error text instead of hanging or returning content. The plain tests
 * then cover whole reads, a failing opener, JSON parsing that reports through its return value,
 * and the naming rules for kept copies and temporary files. They work on a real file system, so
 * links, FIFOs and process ids behave as they would in use.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/OutsideFile.h"
#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_io::ReadText;
using testing_io::TempDir;
using testing_io::WriteText;
using Status = OutsideFile::Status;

// One table row: Make builds the obstacle, then Read must report Expected with ErrorPart somewhere
// inside its message.
struct BadFile {
    const char* Name;
    // Puts the thing at `path`; `dir` is free to hold anything else it needs.
    void (*Make)(const fs::path& path, const fs::path& dir);
    Status Expected;
    const char* ErrorPart;
};

const BadFile kBadFiles[] = {
    {"directory", [](const fs::path& p, const fs::path&) { fs::create_directory(p); }, Status::Unreadable,
     "a directory"},
    {"fifo", [](const fs::path& p, const fs::path&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Status::Unreadable,
     "a FIFO"},
    {"link_to_endless_device", [](const fs::path& p, const fs::path&) { fs::create_symlink("/dev/zero", p); },
     Status::Unreadable, "a device"},
    {"link_to_directory",
     [](const fs::path& p, const fs::path& d) {
         // The target has to exist, or the link would dangle and count as Missing, not Unreadable.
         fs::create_directory(d / "elsewhere");
         fs::create_symlink(d / "elsewhere", p);
     },
     Status::Unreadable, "a directory"},
    {"link_to_itself", [](const fs::path& p, const fs::path&) { fs::create_symlink(p, p); }, Status::Unreadable,
     "symbolic links"},
    {"larger_than_the_limit",
     [](const fs::path& p, const fs::path&) {
         // resize_file needs an existing file. Growing it to one byte past kMaxSize gives the
         // smallest size that must be refused.
         WriteText(p, "{}");
         fs::resize_file(p, OutsideFile::kMaxSize + 1); // sparse: costs nothing on disk
     },
     Status::TooLarge, "larger than"},
    {"dangling_link", [](const fs::path& p, const fs::path& d) { fs::create_symlink(d / "nowhere", p); },
     Status::Missing, ""},
};

class OutsideFileBadFileTest : public ::testing::TestWithParam<BadFile> {};

// Opening a FIFO with no writer normally blocks, and /dev/zero never reaches an end, so a
// regression in those rows shows up as a hang or runaway memory, not as a failed expectation.
TEST_P(OutsideFileBadFileTest, IsRefusedWithoutBlockingOrReadingWithoutLimit) {
    TempDir dir;
    const fs::path path = dir / "settings.json";
    GetParam().Make(path, dir.Path());
    const OutsideFile::Result result = OutsideFile::Read(path);
    EXPECT_EQ(result.State, GetParam().Expected);
    EXPECT_NE(result.Error.find(GetParam().ErrorPart), std::string::npos) << result.Error;
    EXPECT_TRUE(result.Text.empty());
}

// Name becomes part of the test's name, so it must be unique and hold nothing but letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, OutsideFileBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(OutsideFileTest, ReadsRegularFilesAndLinksToThemWhole) {
    TempDir dir;
    // 100,000 filler bytes plus a tail of three make 100,003. The distinct tail exposes a read
    // that stops early or loses its last piece.
    std::string text(100000, 'x');
    text += "end";
    WriteText(dir / "a.json", text);
    fs::create_symlink(dir / "a.json", dir / "link.json");
    for (const char* name : {"a.json", "link.json"}) {
        const OutsideFile::Result result = OutsideFile::Read(dir / name);
        EXPECT_EQ(result.State, Status::Read) << name;
        EXPECT_EQ(result.Text, text) << name;
    }
    EXPECT_EQ(OutsideFile::Read(dir / "missing.json").State, Status::Missing);
}

TEST(OutsideFileTest, AnOpenThatFailsIsUnreadableNotCorrupt) {
    TempDir dir;
    WriteText(dir / "a.json", "{}");
    // Behaves like a failing open: errno set, -1 returned. Injecting it works even for root, whom
    // file permissions would not stop, and the expected message is the system's text for EACCES.
    const auto denied = [](const char*, int) {
        errno = EACCES;
        return -1;
    };
    const OutsideFile::Result result = OutsideFile::Read(dir / "a.json", OutsideFile::kMaxSize, denied);
    EXPECT_EQ(result.State, Status::Unreadable);
    EXPECT_EQ(result.Error, "Permission denied");
}

TEST(OutsideFileTest, ParseJsonNeverThrows) {
    struct Case {
        const char* Text;
        bool Parses;
    };
    // 1e400 is well-formed JSON but exceeds the largest double, about 1.8e308, which nlohmann
    // reports by a different exception than a syntax error. The byte 0xff cannot occur in UTF-8.
    const Case cases[] = {
        {R"({"a": 1})", true},  {"1e400", false},           {"[-1e400]", false},  {"{", false},
        {"\"\xff\"", false},     {"", false},                 {"[1, 2", false},     {"null", true},
    };
    for (const Case& c : cases) {
        nlohmann::json out;
        nlohmann::ordered_json ordered;
        // Fresh for each case, so a message left by an earlier failure cannot spoil the check that
        // success leaves it empty.
        std::string error;
        EXPECT_EQ(OutsideFile::ParseJson(c.Text, out, error), c.Parses) << c.Text;
        EXPECT_EQ(error.empty(), c.Parses) << c.Text;
        EXPECT_EQ(OutsideFile::ParseJson(c.Text, ordered, error), c.Parses) << c.Text;
    }
}

TEST(OutsideFileTest, MoveAsideNeverReplacesAKeptCopy) {
    TempDir dir;
    const fs::path base = dir / "f.json.corrupt";
    WriteText(base, "first");
    for (int n = 1; n <= 1000; ++n) WriteText(dir / ("f.json.corrupt-" + std::to_string(n)), "kept");
    fs::create_symlink(dir / "nowhere", dir / "f.json.corrupt-1001"); // a dangling link is a name taken too
    WriteText(dir / "f.json", "bad");
    std::string error;
    // The base name and the suffixes 1 to 1001 are taken, so the first free one is 1002. Suffix
    // 1001 is a dangling link, which fs::exists reports as absent because it follows links; a
    // check built on that alone would pick it.
    const fs::path aside = OutsideFile::MoveAside(dir / "f.json", base, error);
    EXPECT_EQ(aside, dir / "f.json.corrupt-1002");
    EXPECT_EQ(ReadText(aside), "bad");
    EXPECT_EQ(ReadText(base), "first");
    EXPECT_EQ(ReadText(dir / "f.json.corrupt-999"), "kept");
    EXPECT_FALSE(fs::exists(dir / "f.json"));

    // A source that is not there gives an empty path and a filled error, so callers can tell that
    // nothing was moved.
    EXPECT_TRUE(OutsideFile::MoveAside(dir / "gone.json", dir / "gone.json.corrupt", error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(OutsideFileTest, TemporaryNamesAreThisProcesssAndOnlyDeadProcessesLeftoversGo) {
    TempDir dir;
    const fs::path file = dir / "f.json";
    EXPECT_EQ(OutsideFile::TempPathFor(file), dir / ("f.json.tmp-" + std::to_string(::getpid())));

    // A pid past the kernel's largest is never a live process.
    const fs::path dead = dir / "f.json.tmp-999999999";
    // The parent process serves as a live pid that differs from this one.
    const fs::path live = dir / ("f.json.tmp-" + std::to_string(::getppid()));
    for (const fs::path& p : {dead, live, OutsideFile::TempPathFor(file), dir / "f.json.tmp", dir / "f.json.tmp-x",
                              dir / "other.json.tmp-999999999"})
        WriteText(p, "partial");
    // Of the six files three go: the dead pid's, this process's own although its pid is alive, and
    // the plain .tmp without a pid. The live parent's, the one with a non-numeric suffix and the
    // one belonging to other.json stay.
    OutsideFile::RemoveStaleTemps(file);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(OutsideFile::TempPathFor(file)));
    EXPECT_FALSE(fs::exists(dir / "f.json.tmp"));
    EXPECT_TRUE(fs::exists(live)) << "another process may be writing it now";
    EXPECT_TRUE(fs::exists(dir / "f.json.tmp-x"));
    EXPECT_TRUE(fs::exists(dir / "other.json.tmp-999999999"));
}

} // namespace
} // namespace engine
