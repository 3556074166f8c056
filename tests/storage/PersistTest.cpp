/*
 * Checks how a model built on Persist turns its fields into JSON text under a key and reads them
 * back. The fixture's runtime supplies an in-memory store, which the tests also read and write
 * directly, and a log that captures warnings and errors. The cases cover absent, empty, malformed
 * and very long text, and the last test runs with no store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/MemoryPrefsStore.h"
#include "storage/Persist.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

struct NoteModel : Persist<NoteModel> {
    int32_t Count = 7;
    std::string Text = "note";
    // The order of these calls is the order of the members in the stored text.
    template <class V>
    void Fields(V& visit) {
        visit("Count", Count);
        visit("Text", Text);
    }
};

class PersistTest : public ::testing::Test {
protected:
    PersistTest() {
        Store = &rt.Prefs();
    }
    engine::TestRuntime rt;
    engine::MemoryPrefsStore* Store = nullptr;
};

TEST_F(PersistTest, NothingStoredLoadsDefaultsAndLeavesARecordAsItIs) {
    EXPECT_EQ(NoteModel::Load("k").Count, 7);
    Store->SetString("empty", "");
    NoteModel note;
    note.Count = 3;
    note.LoadSelf("k");
    note.LoadSelf("empty");
    EXPECT_EQ(note.Count, 3);
    EXPECT_TRUE(rt.Logs().Entries().empty());
    EXPECT_FALSE(Store->HasKey("k")) << "loading writes nothing";
}

TEST_F(PersistTest, SaveReplacesTheTextAndLoadReadsItBack) {
    NoteModel note;
    note.Count = 12;
    note.Text = "a \"quoted\" é";
    note.Save("k");
    EXPECT_EQ(Store->GetString("k"), R"({"Count":12,"Text":"a \"quoted\" é"})");
    note.Count = 13;
    NoteModel::Save(note, "k");
    const NoteModel loaded = NoteModel::Load("k");
    EXPECT_EQ(loaded.Count, 13);
    EXPECT_EQ(loaded.Text, "a \"quoted\" é");
}

TEST_F(PersistTest, ClearSavedDataKeepsTheKeyWithADefaultRecord) {
    NoteModel note;
    note.Count = 1;
    note.Text = "x";
    note.Save("k");
    NoteModel::ClearSavedData("k");
    ASSERT_TRUE(Store->HasKey("k"));
    // note still holds 1 and "x" here, so 7 and "note" must come from the stored defaults. An
    // empty text would have left it unchanged.
    note.LoadSelf("k");
    EXPECT_EQ(note.Count, 7);
    EXPECT_EQ(note.Text, "note");
}

TEST_F(PersistTest, TextsOverAMillionCharactersAreWarnedAboutAndStoredAnyway) {
    // {"Count":7,"Text":"..."} has 21 characters around the text.
    for (const size_t length : {size_t{1000000}, size_t{1000001}}) {
        rt.Logs().Clear();
        NoteModel note;
        // Count has to stay a single digit for the 21 to hold. The second length is one character
        // past the limit and so the first to warn.
        note.Text.assign(length - 21, 'x');
        note.Save("big");
        EXPECT_EQ(Store->GetString("big").size(), length);
        EXPECT_EQ(rt.Logs().Contains(engine::LogLevel::Warning, "Trying to persist over 1MB"), length > 1000000)
            << length;
    }
}

TEST_F(PersistTest, TextLengthCountsSixteenBitUnitsNotBytes) {
    EXPECT_EQ(NoteModel::TextLength(""), 0u);
    EXPECT_EQ(NoteModel::TextLength("abc"), 3u);
    EXPECT_EQ(NoteModel::TextLength("é€"), 2u);     // two and three bytes, one unit each
    EXPECT_EQ(NoteModel::TextLength("a\xF0\x9F\x83\x81"), 3u); // a playing card outside the basic plane: a pair
}

TEST_F(PersistTest, TextThatIsNotARecordIsReportedAndKeepsTheValuesAndTheText) {
    for (const char* bad : {"{\"Count\":", "[1,2]", "not json"}) {
        // The error count below is per text, so entries from the previous one have to go first.
        rt.Logs().Clear();
        Store->SetString("k", bad);
        NoteModel note;
        note.Count = 5;
        note.LoadSelf("k");
        EXPECT_EQ(note.Count, 5) << bad;
        EXPECT_EQ(rt.Logs().Count(engine::LogLevel::Error), 1) << bad;
        EXPECT_EQ(Store->GetString("k"), bad);
    }
}

TEST(PersistWithoutStoreTest, LoadAndSaveReportTheMissingStoreAndChangeNothing) {
    engine::TestRuntime rt;
    // A null pointer takes the place of the runtime's store, so the load and the save below each
    // have nothing to work on.
    rt.SetService<engine::PrefsStore>(std::unique_ptr<engine::PrefsStore>{});
    NoteModel note;
    note.Count = 2;
    note.LoadSelf("k");
    note.Save("k");
    EXPECT_EQ(note.Count, 2);
    EXPECT_EQ(rt.Logs().Count(engine::LogLevel::Error), 2);
}

} // namespace
} // namespace holdem
