/*
 * Checks the typed key-value store that is saved as a JSON file, and the static Prefs functions in
 * front of a shared store. Load both reads a file and fixes the path that a later Save writes to,
 * so the tests call it even where no file exists yet. Its four results decide what happens next:
 * missing and damaged files leave a usable, empty store, while an unreadable one also blocks
 * saving. Error lines are caught by a log sink, which lets the tests count them and check their
 * wording.
 */
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"

#include "engine/platform/File.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace engine {
namespace {

using test::TempFolder;

// The sink is a free function without an object of its own, so the caught lines live in a global
// that SetUp clears before each test.
std::vector<std::string> g_Errors;

void CollectErrors(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) {
        g_Errors.emplace_back(text);
    }
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Errors.clear();
        Log::SetSink(CollectErrors);
        // Above every level: the console stays quiet while the sink still sees each line.
        Log::SetMinimumLevel(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));
    }
    // Log and Prefs hold static state that outlives the fixture, so both go back to their defaults
    // for whatever test runs next.
    void TearDown() override {
        Log::SetSink(nullptr);
        Log::SetMinimumLevel(LogLevel::Info);
        Prefs::Reset();
    }
    void WriteFile(const std::string& name, const std::string& contents) const {
        std::ofstream(m_Temp / name, std::ios::binary) << contents;
    }
    TempFolder m_Temp;
};

TEST_F(PreferenceStoreTest, MissingFileGivesDefaults) {
    PreferenceStore store;
    EXPECT_EQ(store.Load(m_Temp / "prefs.json"), PreferenceLoad::Missing);
    EXPECT_FALSE(store.HasKey("MUSIC_ENABLED"));
    EXPECT_EQ(store.GetInt("MUSIC_ENABLED", 1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("MOUSE_SENSITIVITY", 0.22f), 0.22f);
    EXPECT_EQ(store.GetString("NAME", "none"), "none");
    EXPECT_TRUE(m_Temp.Entries().empty()) << "loading creates nothing";
    EXPECT_TRUE(g_Errors.empty());
}

TEST_F(PreferenceStoreTest, ValuesRoundTripThroughTheFile) {
    const auto path = m_Temp / "sub/folder/prefs.json";
    PreferenceStore store;
    (void)store.Load(path);
    // The folders sub/folder do not exist at this point; Save has to create them.
    store.SetInt("MUSIC_ENABLED", -1);
    store.SetInt("MAX", 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so negating it would not
    // be an int expression.
    store.SetInt("MIN", -2147483647 - 1);
    store.SetFloat("MOUSE_SENSITIVITY", 0.22f);
    store.SetFloat("TINY", 1.0e-30f);
    store.SetString("NAME", "Zoë \"quoted\"\n");
    store.SetString("EMPTY", "");
    ASSERT_TRUE(store.Save().IsOk());
    EXPECT_EQ(m_Temp.Entries(), std::vector<std::string>{"sub"});
    // Counts the entries in the folder. The one expected is prefs.json itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Temp / "sub/folder"),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left";

    std::string text;
    ASSERT_TRUE(File::ReadAll(path, text).IsOk());
    // Widened to double, 0.22f lies slightly below 0.22 and would print as 0.2199..., so this
    // match shows that the short float form is written.
    EXPECT_NE(text.find("\"MOUSE_SENSITIVITY\": 0.22"), std::string::npos) << text;

    PreferenceStore again;
    ASSERT_EQ(again.Load(path), PreferenceLoad::Loaded);
    EXPECT_EQ(again.Count(), 7u);
    EXPECT_EQ(again.GetInt("MUSIC_ENABLED"), -1);
    EXPECT_EQ(again.GetInt("MAX"), 2147483647);
    EXPECT_EQ(again.GetInt("MIN"), -2147483647 - 1);
    EXPECT_EQ(again.GetFloat("MOUSE_SENSITIVITY"), 0.22f) << "exactly the stored float";
    EXPECT_EQ(again.GetFloat("TINY"), 1.0e-30f);
    EXPECT_EQ(again.GetString("NAME"), "Zoë \"quoted\"\n");
    EXPECT_TRUE(again.HasKey("EMPTY"));
    // Loading and writing again gives identical text, so neither key order nor number format
    // drifts from one save to the next.
    EXPECT_EQ(again.ToJson(), store.ToJson());
}

TEST_F(PreferenceStoreTest, EachKeyHasOneTypeAndOtherTypesReadAsDefault) {
    PreferenceStore store;
    store.SetInt("KEY", 5);
    EXPECT_FLOAT_EQ(store.GetFloat("KEY", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("KEY", "d"), "d");
    store.SetFloat("KEY", 2.5f);
    EXPECT_EQ(store.GetInt("KEY", -7), -7) << "the float replaced the int";
    EXPECT_FLOAT_EQ(store.GetFloat("KEY"), 2.5f);
    // Both calls must leave the earlier 2.5 in place. JSON has no way to write NaN or infinity.
    store.SetFloat("KEY", std::nanf(""));
    store.SetFloat("KEY", INFINITY);
    EXPECT_FLOAT_EQ(store.GetFloat("KEY"), 2.5f) << "non-finite values are refused";
    store.SetString("OTHER", "x");
    store.DeleteKey("KEY");
    store.DeleteKey("ABSENT");
    EXPECT_FALSE(store.HasKey("KEY"));
    EXPECT_TRUE(store.HasKey("OTHER"));
    store.DeleteAll();
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(PreferenceStoreTest, DamagedFilesAreReportedKeptAsideAndReplacedByDefaults) {
    struct Case {
        const char* Name;
        const char* Contents;
        const char* Reason;
    };
    // Each reason is a part of the expected log line. 2147483648 is one above the largest int, and
    // 1e300 is a valid double but too large for a float.
    const Case cases[] = {
        {"empty file", "", "not valid JSON"},
        {"bad JSON", "{\"int\": {\"A\": 1", "not valid JSON"},
        {"not an object", "[1, 2]", "top level is not an object"},
        {"unknown section", "{\"bool\": {}}", "unknown section \"bool\""},
        {"section not an object", "{\"int\": [1]}", "section \"int\" is not an object"},
        {"int of the wrong type", "{\"int\": {\"A\": \"one\"}}", "int \"A\""},
        {"fractional int", "{\"int\": {\"A\": 1.5}}", "int \"A\""},
        {"int out of range", "{\"int\": {\"A\": 2147483648}}", "int \"A\""},
        {"float of the wrong type", "{\"float\": {\"B\": null}}", "float \"B\""},
        {"float out of range", "{\"float\": {\"B\": 1e300}}", "float \"B\""},
        {"string of the wrong type", "{\"string\": {\"C\": 3}}", "string \"C\""},
        {"key in two sections", "{\"int\": {\"A\": 1}, \"float\": {\"A\": 1.0}}", "more than one section"},
        {"bad UTF-8", "{\"string\": {\"C\": \"\xff\"}}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // A folder of its own for each case keeps the name prefs.json.damaged free. In a shared
        // folder the second case would get a numbered name.
        const TempFolder temp;
        const auto path = temp / "prefs.json";
        std::ofstream(path, std::ios::binary) << c.Contents;
        // SetUp ran only once for the whole test, so the previous case's line has to be dropped
        // here.
        g_Errors.clear();

        PreferenceStore store;
        EXPECT_EQ(store.Load(path), PreferenceLoad::Damaged) << c.Name;
        EXPECT_EQ(store.Count(), 0u) << c.Name;
        // One bad entry rejects the whole file. In the case with A in two sections the int 1 is
        // well formed, yet the default 42 comes back.
        EXPECT_EQ(store.GetInt("A", 42), 42) << c.Name;
        // Stops here if nothing was logged, since the next lines read the first element.
        ASSERT_EQ(g_Errors.size(), 1u) << c.Name;
        EXPECT_NE(g_Errors[0].find(path.string()), std::string::npos) << g_Errors[0];
        EXPECT_NE(g_Errors[0].find(c.Reason), std::string::npos) << c.Name << ": " << g_Errors[0];
        // The exact list also shows that the file was moved and not copied: prefs.json itself is
        // gone.
        EXPECT_EQ(temp.Entries(), std::vector<std::string>{"prefs.json.damaged"}) << c.Name;
        std::string kept;
        ASSERT_TRUE(File::ReadAll(temp / "prefs.json.damaged", kept).IsOk());
        EXPECT_EQ(kept, c.Contents) << "the damaged file is kept as it was";

        // After damage the store still knows its path, so new values can be saved under the
        // original name.
        store.SetInt("A", 1);
        ASSERT_TRUE(store.Save().IsOk()) << c.Name;
        PreferenceStore again;
        EXPECT_EQ(again.Load(path), PreferenceLoad::Loaded) << c.Name;
        EXPECT_EQ(again.GetInt("A"), 1) << c.Name;
    }
}

TEST_F(PreferenceStoreTest, EarlierDamagedCopiesAreNotOverwritten) {
    const auto path = m_Temp / "prefs.json";
    PreferenceStore store;
    // Neither word is valid JSON. In the second round the name prefs.json.damaged is taken, so the
    // file moves to the next free one, with .2 added.
    for (const char* contents : {"first", "second"}) {
        WriteFile("prefs.json", contents);
        EXPECT_EQ(store.Load(path), PreferenceLoad::Damaged);
    }
    EXPECT_EQ(m_Temp.Entries(), (std::vector<std::string>{"prefs.json.damaged", "prefs.json.damaged.2"}));
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsLeftAloneAndNotSavedOver) {
    // A directory under the file's name cannot be read as a file even by root, for whom removed
    // read rights would have no effect.
    std::filesystem::create_directory(m_Temp / "prefs.json");
    PreferenceStore store;
    EXPECT_EQ(store.Load(m_Temp / "prefs.json"), PreferenceLoad::Unreadable);
    ASSERT_EQ(g_Errors.size(), 1u);
    store.SetInt("A", 1);
    // Saving must fail, because the contents were never seen and writing would replace data that
    // may still be good.
    const Status saved = store.Save();
    EXPECT_FALSE(saved.IsOk());
    EXPECT_NE(saved.Error().find("prefs.json"), std::string::npos) << saved.Error();
    EXPECT_TRUE(std::filesystem::is_directory(m_Temp / "prefs.json"));
}

TEST_F(PreferenceStoreTest, SaveWithoutAFileOrIntoABadFolderFails) {
    PreferenceStore store;
    store.SetInt("A", 1);
    // Without an earlier Load the store has no path to write to.
    EXPECT_FALSE(store.Save().IsOk());
    // A regular file stands where the folder would have to be, so blocker/prefs.json can't be
    // created.
    WriteFile("blocker", "x");
    (void)store.Load(m_Temp / "blocker/prefs.json");
    const Status saved = store.Save();
    EXPECT_FALSE(saved.IsOk());
    EXPECT_NE(saved.Error().find("blocker"), std::string::npos) << saved.Error();
}

TEST_F(PreferenceStoreTest, SharedStoreFacade) {
    // Points the default path into the temporary folder, which keeps the test away from the user's
    // real preferences. The old value returns at the end of the test body.
    const test::ScopedEnv config("XDG_CONFIG_HOME", m_Temp.Path().c_str());
    EXPECT_EQ(Prefs::DefaultPath(), m_Temp / "bulwark/prefs.json");
    EXPECT_FALSE(Prefs::Save().IsOk()) << "no file is open yet";
    EXPECT_EQ(Prefs::Open(Prefs::DefaultPath()), PreferenceLoad::Missing);
    Prefs::SetInt("MUSIC_ENABLED", -1);
    Prefs::SetFloat("MOUSE_SENSITIVITY", 0.5f);
    Prefs::SetString("NAME", "p");
    ASSERT_TRUE(Prefs::Save().IsOk());
    // Drops the values in memory, so what is read after the next Open must come from the file.
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("MUSIC_ENABLED"));
    EXPECT_EQ(Prefs::Open(Prefs::DefaultPath()), PreferenceLoad::Loaded);
    // The defaults here differ from the saved values, so a lookup that falls back would be
    // noticed.
    EXPECT_EQ(Prefs::GetInt("MUSIC_ENABLED", 1), -1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MOUSE_SENSITIVITY", 0.22f), 0.5f);
    EXPECT_EQ(Prefs::GetString("NAME"), "p");
    Prefs::DeleteKey("NAME");
    EXPECT_FALSE(Prefs::HasKey("NAME"));
    Prefs::DeleteAll();
    EXPECT_EQ(Prefs::Store().Count(), 0u);
}

} // namespace
} // namespace engine
