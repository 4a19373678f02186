/*
 * Drives a tabbed window of three tabs through opening, switching and closing, and checks after
 * these steps which tab is selected and open. The constructor builds the scene, binds each button
 * to its index and runs the window's initialisation, so a test body starts with a ready window
 * that is still closed. The tests then press buttons or call SelectTab and compare all three tabs
 * with one expected index.
 */
#include "ui/UIDefaultCanvas.h"
#include "ui/UIVerticalTabbedWindow.h"
#include "ui/UIVerticalTabbedWindowOption.h"

#include "WidgetFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <array>
#include <string>

namespace bulwark {
namespace {

/// A tab window of three tabs (option buttons over nested canvases), initialised.
class TrophyTabsTest : public test::WidgetFixture {
protected:
    static constexpr int TAB_COUNT = 3;

    TrophyTabsTest() {
        Build([this](engine::SceneObject& canvas) {
            engine::SceneObject& object = canvas.CreateChild("Tabs");
            object.AddComponent<engine::CanvasGroup>();
            m_Window = &object.AddComponent<UIVerticalTabbedWindow>();
            for (int i = 0; i < TAB_COUNT; ++i) {
                engine::SceneObject& option = object.CreateChild("Option" + std::to_string(i));
                m_Buttons[i] = &option.AddComponent<engine::Button>();
                auto& look = option.AddComponent<UIVerticalTabbedWindowOption>();
                look.m_SelectedBackground = &option.CreateChild("Background").AddComponent<engine::Image>();
                look.m_SelectedStrip = &option.CreateChild("Strip").AddComponent<engine::Image>();
                // The bound index has to equal the position in m_TabOptions and m_ActualWindows,
                // since the checks below use one i for all three.
                m_Window->BindTabButton(*m_Buttons[i], i);
                m_Window->m_TabOptions.emplace_back(look);

                engine::SceneObject& tab = object.CreateChild("Tab" + std::to_string(i));
                tab.AddComponent<engine::Canvas>();
                m_Window->m_ActualWindows.emplace_back(tab.AddComponent<UIDefaultCanvas>());
            }
        });
        // Init runs as a routine, so it needs stepped frames before a test may open the window.
        m_Window->StartRoutine(m_Window->Init());
        Steps(2);
    }

    [[nodiscard]] bool Selected(int i) const { return m_Window->m_TabOptions[i]->IsSelected(); }
    [[nodiscard]] bool StripShown(int i) const { return m_Window->m_TabOptions[i]->m_SelectedStrip->Enabled(); }
    [[nodiscard]] bool TabOpen(int i) const { return m_Window->m_ActualWindows[i]->IsOpen(); }
    /// Only tab `open` is selected and open.
    void ExpectOnly(int open) const {
        // An index that matches no tab demands that all are closed: ExpectOnly(-1) compares false
        // with 0, 1 and 2.
        for (int i = 0; i < TAB_COUNT; ++i) {
            EXPECT_EQ(Selected(i), i == open) << "option " << i;
            EXPECT_EQ(StripShown(i), i == open) << "option " << i;
            EXPECT_EQ(TabOpen(i), i == open) << "tab " << i;
        }
    }

    UIVerticalTabbedWindow* m_Window = nullptr;
    std::array<engine::Button*, TAB_COUNT> m_Buttons{};
};

TEST_F(TrophyTabsTest, TheTabsStartClosedAndOpeningShowsTheFirstTabOnly) {
    for (int i = 0; i < TAB_COUNT; ++i) {
        EXPECT_FALSE(TabOpen(i)) << "an initialised tab stays closed until the window opens";
    }
    m_Window->Open();
    ExpectOnly(0);
    EXPECT_EQ(m_Window->SelectedTabIndex(), 0);
}

TEST_F(TrophyTabsTest, ATabButtonPlaysTheTabSoundAndSwitchesToItsTab) {
    m_Window->Open();
    // Opening already selects a tab, so this zero shows that selection is silent and the single
    // sound below comes from the press.
    ASSERT_EQ(SoundsPlaying(), 0u);
    ASSERT_TRUE(m_Buttons[2]->Press());
    EXPECT_EQ(SoundsPlaying(), 1u);
    ExpectOnly(2);
    ASSERT_TRUE(m_Buttons[1]->Press());
    ExpectOnly(1);
    EXPECT_EQ(m_Buttons[1]->OnClick().Labels(), std::vector<std::string>{"UIVerticalTabbedWindow.OnTabSelected 1"});
}

TEST_F(TrophyTabsTest, ChoosingTheOpenTabOrNoTabChangesNothing) {
    m_Window->Open();
    m_Window->SelectTab(0);
    // TAB_COUNT is 3, one past the last index 2, and -1 lies below the first, so both ends of the
    // range are tried.
    m_Window->SelectTab(TAB_COUNT);
    m_Window->SelectTab(-1);
    ExpectOnly(0);
}

TEST_F(TrophyTabsTest, ClosingClosesEveryTabAndReopeningAlwaysShowsTheFirst) {
    m_Window->Open();
    m_Window->SelectTab(2);
    m_Window->Close();
    ExpectOnly(-1);
    EXPECT_EQ(m_Window->SelectedTabIndex(), -1);
    m_Window->Open();
    ExpectOnly(0);
    // Moves away from tab 0 first; otherwise a second Open that kept the current tab would pass as
    // well.
    m_Window->SelectTab(1);
    m_Window->Open(); // opened again without a close in between
    ExpectOnly(0);
}

} // namespace
} // namespace bulwark
