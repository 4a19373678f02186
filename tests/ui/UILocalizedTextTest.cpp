/*
 * Checks that labels show the text of their key, follow a key state and refresh when the language
 * changes. Each test writes a small language table to a temporary folder, points FileManager at it
 * and reloads the localization before the engine starts. Labels are made through the same widget
 * helper for all tests, and captured log lines show which lookups failed.
 */
#include "ui/UILocalizedText.h"

#include "core/EventManager.h"
#include "core/FileManager.h"
#include "core/LocalizationManager.h"
#include "core/LogCapture.h"
#include "core/events/UIEvents.h"
#include "ui/UIWidgets.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace bulwark {
namespace {

// Labels on a table of the test's own, in a folder of its own.
class UILocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, one folder.
        m_Folder = std::filesystem::temp_directory_path() / ("bulwark_uitext_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Folder);
        // The stream is a temporary that closes the file at the end of this statement, so the
        // table is fully written before Refresh is called below.
        std::ofstream(m_Folder / "languageTest.xml") << R"(<root>
<entry key="word.equip0"><en>EQUIP</en></entry>
<entry key="word.equip1"><en>EQUIPPED</en></entry>
<entry key="word.wave"><en>WAVE</en></entry>
</root>
)";
        FileManager::SetFolder(m_Folder);
        LocalizationManager::Refresh();
        m_Engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        m_Engine.reset();
        // Clearing the folder and refreshing again keeps this table from leaking into later tests
        // of the same process.
        FileManager::SetFolder({});
        LocalizationManager::Refresh();
        std::filesystem::remove_all(m_Folder);
        EventManager::ResetForTesting();
    }

    // The counter gives every label object its own name, even when two labels share a key.
    UILocalizedText& AddLabel(std::string key) {
        engine::SceneObject& object = m_Engine->RootScene().CreateObject("Label" + std::to_string(++m_Labels));
        return widgets::LocalizedLabel(object, std::move(key), 20.0f, engine::TextAnchor::MiddleCenter);
    }
    [[nodiscard]] static std::string Shown(const UILocalizedText& label) { return label.GetText()->GetText(); }

    std::filesystem::path m_Folder;
    test::LogCapture m_Log;
    std::unique_ptr<engine::Engine> m_Engine;
    int m_Labels = 0;
};

TEST_F(UILocalizedTextTest, AStatefulKeyIsLookedUpWithItsStateNumber) {
    // The table has no entry for the bare key. State 1 is appended to it, so the lookup uses
    // "word.equip1" and finds EQUIPPED.
    UILocalizedText& label = AddLabel("word.equip");
    label.SetKeyState(1);
    EXPECT_EQ(Shown(label), "EQUIPPED");
    m_Engine->Step(1.0f / 60.0f);
    EXPECT_EQ(Shown(label), "EQUIPPED") << "its start keeps the state";
    label.SetKeyState(0);
    EXPECT_EQ(Shown(label), "EQUIP");
    // A count of zero also shows that the bare key was never reported as missing, neither before
    // the state was set nor at the label's start.
    EXPECT_EQ(m_Log.Count("does not exist"), 0u);
}

TEST_F(UILocalizedTextTest, AMissingKeyShowsTheKeyAndIsLoggedOnce) {
    UILocalizedText& first = AddLabel("menu.missing");
    UILocalizedText& second = AddLabel("menu.missing");
    m_Engine->Step(1.0f / 60.0f);
    // Two labels and a refresh look the key up repeatedly, yet the log may hold its line only
    // once.
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, 0);
    EXPECT_EQ(Shown(first), "menu.missing");
    EXPECT_EQ(Shown(second), "menu.missing");
    EXPECT_EQ(m_Log.Count("Key: menu.missing does not exist!"), 1u);
}

TEST_F(UILocalizedTextTest, ALanguageChangeRefreshesTheText) {
    const LocalizationManager manager;
    UILocalizedText& label = AddLabel("word.wave");
    m_Engine->Step(1.0f / 60.0f);
    EXPECT_EQ(Shown(label), "WAVE");
    LocalizationManager::ModifyValue(Language::en, "word.wave", "Wave");
    EXPECT_EQ(Shown(label), "WAVE") << "the label keeps its text until told";
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, static_cast<int>(Language::en));
    EXPECT_EQ(Shown(label), "Wave");

    m_Engine->Destroy(label.GetSceneObject());
    m_Engine->Step(1.0f / 60.0f);
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, static_cast<int>(Language::en)); // reaches no destroyed label
}

} // namespace
} // namespace bulwark
