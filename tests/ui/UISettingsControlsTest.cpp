/*
 * Checks both directions of the binding between settings controls and their events: an event
 * raised elsewhere changes what a control shows, and a click, drag or pick raises the event with
 * the new value. The fixture builds the controls on one canvas, wires their fields by hand and
 * steps one frame. A recorder listens to the same event as the control, so its list holds the
 * test's own raises together with the control's. That is how an echo would be caught: a control
 * that answered an event by raising it again would add a value to the list.
 */
#include "ui/UIDropdown.h"
#include "ui/UIOptionList.h"
#include "ui/UISlider.h"
#include "ui/UIToggleButton.h"
#include "ui/UIToggleGroup.h"

#include "WidgetFixture.h"

#include "core/events/UIEvents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

#include <array>

namespace bulwark {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A toggle button over an engine toggle whose check mark is the button's.
UIToggleButton& MakeToggle(engine::SceneObject& parent, const std::string& name, std::string eventCode) {
    engine::SceneObject& object = parent.CreateChild(name);
    auto& toggle = object.AddComponent<engine::Toggle>();
    auto& check = object.CreateChild("Checkmark").AddComponent<engine::Image>();
    toggle.SetCheckGraphic(&check);
    auto& button = object.AddComponent<UIToggleButton>();
    // For the options of a group, the click is reported through the group's event and the option's
    // index, as the label "UI_GRAPHIC_QUALITY_CHANGED 0" shows further down.
    button.m_UIEventCode = std::move(eventCode);
    button.m_Toggle = &toggle;
    button.m_Checkmark = &check;
    button.m_ToggleImage = &object.AddComponent<engine::Image>();
    button.m_ToggleOnSprite.Size = {2.0f, 1.0f}; // two pictures told apart by their size
    button.m_ToggleOffSprite.Size = {1.0f, 1.0f};
    return button;
}

class UISettingsControlsTest : public test::WidgetFixture {
protected:
    // All references are set inside the build callback, and the first frame runs only afterwards,
    // so no control is stepped half wired. The pointers kept in the fixture are borrowed from the
    // scene.
    UISettingsControlsTest() {
        Build([this](engine::SceneObject& canvas) {
            m_Music = &MakeToggle(canvas, "Music", std::string(UIEvents::UI_TOGGLE_MUSIC));

            engine::SceneObject& group = canvas.CreateChild("Quality");
            m_Group = &group.AddComponent<UIToggleGroup>();
            m_Group->m_UIEventCode = UIEvents::UI_GRAPHIC_QUALITY_CHANGED;
            for (int i = 0; i < 3; ++i) {
                m_Options[static_cast<std::size_t>(i)] = &MakeToggle(group, "Option" + std::to_string(i), "");
                // The order of insertion is the index that the group raises: pressing "Option2"
                // gives 2.
                m_Group->m_ToggleOptions.emplace_back(m_Options[static_cast<std::size_t>(i)]);
            }

            engine::SceneObject& slider = canvas.CreateChild("Sensitivity");
            m_Slider = &slider.AddComponent<engine::Slider>();
            m_BoundSlider = &slider.AddComponent<UISlider>();
            m_BoundSlider->m_UIEventCode = UIEvents::UI_MOUSE_SENSITIVITY_CHANGED;
            m_BoundSlider->m_Slider = m_Slider;

            engine::SceneObject& list = canvas.CreateChild("Language");
            m_List = &list.AddComponent<UIOptionList>();
            m_List->m_UIEventCode = UIEvents::UI_LANGUAGE_CHANGED;
            m_List->m_Options = {"zero", "one", "two"};
            m_List->m_OptionText = &list.CreateChild("Text").AddComponent<engine::Text>();
            m_Previous = &list.CreateChild("Previous").AddComponent<engine::Button>();
            m_Next = &list.CreateChild("Next").AddComponent<engine::Button>();
            // The previous button comes first. Swapping the two would reverse the direction in
            // which the list steps.
            m_List->BindButtons(*m_Previous, *m_Next);

            engine::SceneObject& quality = canvas.CreateChild("QualityList");
            m_Dropdown = &quality.AddComponent<engine::Dropdown>();
            m_Dropdown->SetOptions({"Low", "Medium", "High"});
            m_BoundDropdown = &quality.AddComponent<UIDropdown>();
            // The same event as the toggle group's, so a change in either control reaches the
            // other as well. The recorded lists stay free of extra values only because both show
            // an index without raising it.
            m_BoundDropdown->m_UIEventCode = UIEvents::UI_GRAPHIC_QUALITY_CHANGED;
            m_BoundDropdown->m_Dropdown = m_Dropdown;
        });
        Steps(1);
    }

    // Reads the toggle buttons' own state, not that of the engine toggles beneath them, which can
    // differ for a moment after a click.
    [[nodiscard]] std::array<bool, 3> OptionsOn() const {
        return {m_Options[0]->IsOn(), m_Options[1]->IsOn(), m_Options[2]->IsOn()};
    }
    [[nodiscard]] std::string ShownOption() const { return m_List->m_OptionText->GetText(); }

    UIToggleButton* m_Music = nullptr;
    UIToggleGroup* m_Group = nullptr;
    // In the same order as the group's options, so the position here equals the index in the
    // event.
    std::array<UIToggleButton*, 3> m_Options{};
    engine::Slider* m_Slider = nullptr;
    UISlider* m_BoundSlider = nullptr;
    UIOptionList* m_List = nullptr;
    engine::Button* m_Previous = nullptr;
    engine::Button* m_Next = nullptr;
    engine::Dropdown* m_Dropdown = nullptr;
    UIDropdown* m_BoundDropdown = nullptr;
};

TEST_F(UISettingsControlsTest, AToggleShowsTheEventsValueAndAClickRaisesTheNewValueOnce) {
    // Recording starts before the test's own raise, so the first value in the list is that raise
    // and not one from the control.
    const auto raised = test::Record<bool>(UIEvents::UI_TOGGLE_MUSIC);
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_MUSIC, true); // the stored setting, from elsewhere
    EXPECT_TRUE(m_Music->IsOn());
    EXPECT_TRUE(m_Music->m_Toggle->IsOn());
    EXPECT_TRUE(m_Music->m_Checkmark->Enabled());
    EXPECT_EQ(m_Music->m_ToggleImage->GetSprite(), m_Music->m_ToggleOnSprite);
    EXPECT_THAT(raised->values, ElementsAre(true)) << "showing a value raises nothing";

    // The press flips the toggle from true to false, and the list grows by exactly one value.
    ASSERT_TRUE(m_Music->m_Toggle->Press());
    EXPECT_FALSE(m_Music->IsOn());
    EXPECT_FALSE(m_Music->m_Checkmark->Enabled());
    EXPECT_EQ(m_Music->m_ToggleImage->GetSprite(), m_Music->m_ToggleOffSprite);
    EXPECT_THAT(raised->values, ElementsAre(true, false));
    EXPECT_THAT(m_Music->m_Toggle->OnValueChanged().Labels(), ElementsAre("UI_TOGGLE_MUSIC"));
}

TEST_F(UISettingsControlsTest, AToggleGroupKeepsExactlyTheSelectedOptionOn) {
    EXPECT_EQ(m_Group->SelectedToggleIndex(), 0) << "index 0 before the first frame";
    EXPECT_EQ(OptionsOn(), (std::array{true, false, false}));
    const auto raised = test::Record<int>(UIEvents::UI_GRAPHIC_QUALITY_CHANGED);

    ASSERT_TRUE(m_Options[2]->m_Toggle->Press());
    EXPECT_THAT(raised->values, ElementsAre(2));
    EXPECT_EQ(OptionsOn(), (std::array{false, false, true}));

    // The dropdown hears this event too, so the list of 2 and 1 shows that neither control raised
    // it again.
    EventManager::NotifyEvent<int>(UIEvents::UI_GRAPHIC_QUALITY_CHANGED, 1); // from elsewhere
    EXPECT_EQ(m_Group->SelectedToggleIndex(), 1);
    EXPECT_EQ(OptionsOn(), (std::array{false, true, false}));
    EXPECT_THAT(raised->values, ElementsAre(2, 1)) << "showing an index raises nothing";
    EXPECT_THAT(m_Options[0]->m_Toggle->OnValueChanged().Labels(), ElementsAre("UI_GRAPHIC_QUALITY_CHANGED 0"));
}

TEST_F(UISettingsControlsTest, SelectingTheSelectedToggleAgainPlaysTheSoundAndRaisesNothing) {
    const auto raised = test::Record<int>(UIEvents::UI_GRAPHIC_QUALITY_CHANGED);
    // Sounds are counted relative to this point, so others that may already be playing do not
    // matter.
    const std::size_t sounds = SoundsPlaying();
    ASSERT_TRUE(m_Options[0]->m_Toggle->Press()); // the click turns the engine toggle off...
    EXPECT_EQ(SoundsPlaying(), sounds + 1);
    EXPECT_THAT(raised->values, IsEmpty());
    EXPECT_EQ(OptionsOn(), (std::array{true, false, false})) << "...and the group keeps it on";
    // The press really switched the engine toggle off, so it is checked apart from the button's
    // state; otherwise the check could be lost while the group still reported option 0 as
    // selected.
    EXPECT_TRUE(m_Options[0]->m_Toggle->IsOn());
}

TEST_F(UISettingsControlsTest, ASliderShowsTheEventsValueAndADragRaisesIt) {
    const auto raised = test::Record<float>(UIEvents::UI_MOUSE_SENSITIVITY_CHANGED);
    // Showing the value moves the slider as well. Were that to count as a drag, 0.22 would be
    // recorded twice.
    EventManager::NotifyEvent<float>(UIEvents::UI_MOUSE_SENSITIVITY_CHANGED, 0.22f);
    EXPECT_FLOAT_EQ(m_Slider->Value(), 0.22f);
    EXPECT_THAT(raised->values, ElementsAre(0.22f));

    m_Slider->SetValue(0.75f); // as a drag sets it
    EXPECT_THAT(raised->values, ElementsAre(0.22f, 0.75f));
    EXPECT_THAT(m_Slider->OnValueChanged().Labels(), ElementsAre("UI_MOUSE_SENSITIVITY_CHANGED"));
}

TEST_F(UISettingsControlsTest, ADropdownShowsTheEventsIndexAndAPickRaisesIt) {
    const auto raised = test::Record<int>(UIEvents::UI_GRAPHIC_QUALITY_CHANGED);
    // Index 2 is the last of the three rows. The toggle group shares this event and moves along
    // without adding a value.
    EventManager::NotifyEvent<int>(UIEvents::UI_GRAPHIC_QUALITY_CHANGED, 2);
    EXPECT_EQ(m_Dropdown->Value(), 2);
    EXPECT_THAT(raised->values, ElementsAre(2));

    m_Dropdown->SetValue(1); // as picking a row sets it
    EXPECT_THAT(raised->values, ElementsAre(2, 1));
    EXPECT_THAT(m_Dropdown->OnValueChanged().Labels(), ElementsAre("UI_GRAPHIC_QUALITY_CHANGED"));
}

TEST_F(UISettingsControlsTest, AnOptionListWrapsAtBothEndsAndRaisesEveryStep) {
    EXPECT_EQ(ShownOption(), "zero");
    const auto raised = test::Record<int>(UIEvents::UI_LANGUAGE_CHANGED);
    const std::size_t sounds = SoundsPlaying();

    // One step back from index 0 would be -1, which wraps to 2, the last of three options.
    ASSERT_TRUE(m_Previous->Press());
    EXPECT_EQ(ShownOption(), "two");
    EXPECT_EQ(m_List->CurrentOptionIndex(), 2);
    EXPECT_THAT(raised->values, ElementsAre(2));
    EXPECT_EQ(SoundsPlaying(), sounds + 1);

    // One step forward from 2 would be 3, which wraps to 0; the next press moves on to 1. With the
    // first step back, the recorded list is 2, 0, 1.
    ASSERT_TRUE(m_Next->Press());
    EXPECT_EQ(ShownOption(), "zero");
    ASSERT_TRUE(m_Next->Press());
    EXPECT_EQ(ShownOption(), "one");
    EXPECT_THAT(raised->values, ElementsAre(2, 0, 1));
    EXPECT_THAT(m_Next->OnClick().Labels(), ElementsAre("UI_LANGUAGE_CHANGED"));
}

TEST_F(UISettingsControlsTest, AnOptionListShowsTheEventsIndexAndIgnoresOneOutsideItsOptions) {
    const auto raised = test::Record<int>(UIEvents::UI_LANGUAGE_CHANGED);
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, 2);
    EXPECT_EQ(ShownOption(), "two");
    // With three options the valid indices are 0 to 2, so 7 and -1 leave the list on "two". The
    // recorder still notes them, because it listens to the event and not to the list.
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, 7);
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, -1);
    EXPECT_EQ(ShownOption(), "two");
    EXPECT_EQ(m_List->CurrentOptionIndex(), 2);
    EXPECT_THAT(raised->values, ElementsAre(2, 7, -1)) << "only the three raises from elsewhere";
}

TEST_F(UISettingsControlsTest, DestroyedControlsStopListening) {
    m_Engine.Destroy(m_Music->GetSceneObject());
    m_Engine.Destroy(m_List->GetSceneObject());
    // Lets the engine complete a frame after the Destroy calls before the events are raised.
    Steps(1);
    // A listener left behind would now be called for an object that has been destroyed, so getting
    // past these two raises is part of the test, besides the listener count for the music toggle.
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_MUSIC, false);
    EventManager::NotifyEvent<int>(UIEvents::UI_LANGUAGE_CHANGED, 1);
    EXPECT_EQ(EventManager::ListenerCount(UIEvents::UI_TOGGLE_MUSIC, true), 0u);
}

} // namespace
} // namespace bulwark
