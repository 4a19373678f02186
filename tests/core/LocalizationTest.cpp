/*
 * Tests the text table from XML file to looked-up string. FileManager reads and writes
 * languageTest.xml in a configurable folder, and LocalizationManager serves texts from a cached
 * copy of it. The table is read at the first lookup after a Refresh, so a test writes its file
 * before asking for a key and refreshes to see a later change. Folder, cache, language and
 * listeners are static state, which the fixture sets before each test and puts back afterwards.
 * The last test reads the shipped table directly through FileManager.
 */
#include "core/EventManager.h"
#include "core/FileManager.h"
#include "core/LocalizationManager.h"

#include "LogCapture.h"

#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace bulwark {
namespace {

// Each test gets its own table folder.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        // Process id and test name keep the folders apart when several test processes run at once.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("bulwark_loc_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        FileManager::SetFolder(m_Folder);
        // Must follow SetFolder: it drops texts cached from another folder, and the next lookup
        // then reads from the new one. The language is set as well, since an earlier test could
        // have left a different one.
        LocalizationManager::Refresh();
        LocalizationManager::SwitchToLanguage(Language::en);
    }
    void TearDown() override {
        // The folder is cleared before the refresh and before the directory is deleted, so no
        // later lookup is answered from this test's table. LocalizationAssetTest sets no folder
        // itself and relies on this.
        FileManager::SetFolder({});
        LocalizationManager::Refresh();
        std::filesystem::remove_all(m_Folder);
        EventManager::ResetForTesting();
    }

    void WriteTable(const std::string& entries) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next lookup. Opening it truncates, so a second call replaces the table.
        std::ofstream(m_Folder / "languageTest.xml") << "<root>\n" << entries << "</root>\n";
    }
    [[nodiscard]] std::string ReadTable() const {
        std::ifstream in(m_Folder / "languageTest.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_Folder;
    // As a member it is built before SetUp and lives past TearDown, so it also holds what SetUp
    // logs. Tests that count lines which setup could cause call Clear first.
    test::LogCapture log;
};

// The first value fills {value1}, the second {value2}; a placeholder without a value, here
// {value3}, stays as it is. Inserted text is not scanned again: a value that itself contains
// {value1} appears unchanged, where repeated replacement would never end.
TEST_F(LocalizationTest, PlaceholdersAreReplacedWhereverTheyOccur) {
    WriteTable(R"(<entry key="prompt.twice"><en>{value1} and {value1}</en></entry>
<entry key="prompt.both"><en>{value2}: {value1}, {value1}; {value3}</en></entry>
)");
    const std::string one[] = {"A"};
    const std::string two[] = {"A", "B"};
    EXPECT_EQ(LocalizationManager::GetWithValue("prompt.twice", one), "A and A");
    EXPECT_EQ(LocalizationManager::GetWithValue("prompt.both", two), "B: A, A; {value3}");
    const std::string growing[] = {"{value1}{value1}"};
    EXPECT_EQ(LocalizationManager::GetWithValue("prompt.twice", growing), "{value1}{value1} and {value1}{value1}");
}

TEST_F(LocalizationTest, AMissingKeyIsLoggedAndGivesNoText) {
    WriteTable(R"(<entry key="word.wave"><en>WAVE</en></entry>
)");
    EXPECT_EQ(LocalizationManager::GetValue("word.wave"), "WAVE");
    EXPECT_EQ(LocalizationManager::GetValue("word.none"), "");
    EXPECT_EQ(log.Count("Key: word.none does not exist!"), 1u);
}

TEST_F(LocalizationTest, RefreshReadsTheFileAgain) {
    WriteTable(R"(<entry key="word.wave"><en>WAVE</en></entry>
)");
    EXPECT_EQ(LocalizationManager::GetValue("word.wave"), "WAVE");
    WriteTable(R"(<entry key="word.wave"><en>Wave</en></entry>
)");
    // The file already says "Wave"; the cached table answers until Refresh.
    EXPECT_EQ(LocalizationManager::GetValue("word.wave"), "WAVE");
    LocalizationManager::Refresh();
    EXPECT_EQ(LocalizationManager::GetValue("word.wave"), "Wave");
}

// Entries before the repeated key stay usable and word.a keeps its first text, but everything
// after it is lost, so word.c gives an empty string.
TEST_F(LocalizationTest, AKeyThatAppearsTwiceStopsReadingThereWithAnErrorNamingIt) {
    WriteTable(R"(<entry key="word.a"><en>A</en></entry>
<entry key="word.b"><en>B</en></entry>
<entry key="word.a"><en>again</en></entry>
<entry key="word.c"><en>C</en></entry>
)");
    EXPECT_EQ(LocalizationManager::GetValue("word.a"), "A");
    EXPECT_EQ(LocalizationManager::GetValue("word.b"), "B");
    EXPECT_EQ(LocalizationManager::GetValue("word.c"), "");
    EXPECT_EQ(log.Count("the key word.a appears twice"), 1u);
}

// With no readable table the key itself is returned, unlike a key missing from a good table, which
// gives an empty string.
TEST_F(LocalizationTest, AMissingOrDamagedTableIsReportedWithItsPathAndKeysStandInForTexts) {
    EXPECT_EQ(LocalizationManager::GetValue("word.wave"), "word.wave");
    EXPECT_EQ(log.Count((m_Folder / "languageTest.xml").string()), 1u);

    // The failed read is cached too, so a refresh is needed before the damaged file is looked at.
    // The log is emptied afterwards to count only the second failure.
    LocalizationManager::Refresh();
    log.Clear();
    std::ofstream(m_Folder / "languageTest.xml") << "<root><entry key=\"word.wave\"><en>WAVE</en></root";
    EXPECT_EQ(LocalizationManager::GetValue("word.wave"), "word.wave");
    EXPECT_EQ(log.Count("not well-formed"), 1u);
}

TEST_F(LocalizationTest, TheLanguageEventSwitchesLanguageAndStatefulKeysAreKnown) {
    WriteTable(R"(<entry key="word.equip1"><en>EQUIPPED</en></entry>
)");
    const LocalizationManager manager;
    // SetUp has already switched to en; clearing makes the one counted line belong to the event,
    // whose payload 0 selects en.
    log.Clear();
    EventManager::NotifyEvent<int>("UI_LANGUAGE_CHANGED", 0);
    EXPECT_EQ(log.Count("Switched language en"), 1u);
    // A stateful key is a base to which callers append a state number, as in "word.equip" + "1".
    // It is known as such even though this table holds only word.equip1.
    EXPECT_TRUE(LocalizationManager::IsStateful("word.equip"));
    EXPECT_FALSE(LocalizationManager::IsStateful("word.equip1"));
    EXPECT_EQ(LocalizationManager::GetValue(std::string("word.equip") + std::to_string(1)), "EQUIPPED");
    EXPECT_EQ(LocalizationManager::GetKeysInclude(TextGroups::word), (std::vector<std::string>{"word.equip1"}));
}

// The ampersand is escaped in the file and comes back plain when read. ReplaceEntry must match the
// whole key, since word.equip is also the start of word.equip1, and the new entry lands at the
// end, which explains the changed key order.
TEST_F(LocalizationTest, WriteDataIntoFileWritesTheExactLayoutAndReplaceEntrySwapsOneEntry) {
    TextMap english;
    english.Add("word.a", "A & B");
    english.Add("word.equip", "EQUIP");
    english.Add("word.equip1", "EQUIPPED");
    ASSERT_TRUE(FileManager::WriteDataIntoFile("languageTest", {english}));
    EXPECT_EQ(ReadTable(), "<root>\n"
                           "\t<entry key=\"word.a\">\n\t\t<en>A &amp; B</en>\n\t</entry>\n"
                           "\t<entry key=\"word.equip\">\n\t\t<en>EQUIP</en>\n\t</entry>\n"
                           "\t<entry key=\"word.equip1\">\n\t\t<en>EQUIPPED</en>\n\t</entry>\n"
                           "</root>\n");
    ASSERT_TRUE(FileManager::ReplaceEntry("languageTest", "word.equip",
                                          "\t<entry key=\"word.equip\">\n\t\t<en>Equip</en>\n\t</entry>\n"));
    const auto read = FileManager::ReadDataFromXMLIntoDictionary("languageTest", Language::en);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.map.Keys(), (std::vector<std::string>{"word.a", "word.equip1", "word.equip"}));
    EXPECT_EQ(*read.map.Find("word.a"), "A & B");
    EXPECT_EQ(*read.map.Find("word.equip"), "Equip");
}

TEST(LocalizationAssetTest, TheShippedTableReadsWithoutErrors) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    const auto read = FileManager::ReadDataFromXMLIntoDictionary("languageTest", Language::en);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_NE(read.map.Find("short_dialogue.noMoney"), nullptr);
    EXPECT_NE(read.map.Find("word.equip1"), nullptr);
    // The prompts are filled by name, literally, by whoever shows them.
    const auto holdsAll = [&](std::string_view key, std::initializer_list<std::string_view> placeholders) {
        const std::string* text = read.map.Find(key);
        // The null check makes a missing key fail the expectation instead of being dereferenced.
        return text != nullptr && std::all_of(placeholders.begin(), placeholders.end(), [&](std::string_view p) {
                   return text->find(p) != std::string::npos;
               });
    };
    EXPECT_TRUE(holdsAll("prompt.purchase", {"{NAME}", "{VALUE}"}));
    EXPECT_TRUE(holdsAll("prompt.sell", {"{NAME}", "{VALUE}"}));
    EXPECT_TRUE(holdsAll("prompt.upgrade", {"{NAME1}", "{NAME2}", "{VALUE}"}));
}

} // namespace
} // namespace bulwark
