/*
 * Maps the achievement catalogue onto a fixed list of slots by index. Init prepares the catalogue
 * and ties Refill to status changes, Open refills once more, and Close stops the pulses. The
 * subscription doubles as the sign that Init got past its device check: without it Open leaves the
 * slots alone.
 */
#include "ui/UIAchievementCanvas.h"

#include "core/EventManager.h"
#include "core/MathUtils.h"
#include "core/events/AchievementEvents.h"
#include "progression/AchievementTrack.h"
#include "ui/UIAchievementSlot.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace bulwark {

engine::Routine UIAchievementCanvas::Init() {
    co_await UICanvasBase::Init();
    if (IsRegisteredToManager() && MathUtils::ShouldDisable(IsForTablet())) {
        co_return;
    }
    // Has to come before the first Refill, which reads the catalogue.
    AchievementTrack::InitCatalogue();
    m_StatusChanged = EventManager::Subscribe(AchievementEvents::ON_ACHIEVEMENT_STATUS_CHANGED, this,
                                              &UIAchievementCanvas::Refill);
    Refill();
    const auto& catalogue = AchievementTrack::Catalogue();
    // With 12 tracks and 10 slots the warning names catalogue[10], the first track left without a
    // slot.
    if (catalogue.size() > m_AchievementSlots.size()) {
        engine::Log::Warning("Achievement list: {} tracks for {} slots; {} and the tracks after it are not shown",
                             catalogue.size(), m_AchievementSlots.size(),
                             catalogue[m_AchievementSlots.size()]->m_AchievementName);
    }
}

void UIAchievementCanvas::Open() {
    if (m_StatusChanged) { // initialised for this device class
        Refill();
    }
    if (engine::ScrollRect* scroll = m_AchievementContentScrollBar.Get()) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
    UICanvasBase::Open();
}

void UIAchievementCanvas::Close() {
    UICanvasBase::Close();
    StopSlotBounce();
}

void UIAchievementCanvas::Refill() {
    const auto& catalogue = AchievementTrack::Catalogue();
    for (std::size_t i = 0; i < m_AchievementSlots.size(); ++i) {
        UIAchievementSlot* slot = m_AchievementSlots[i].Get();
        if (slot == nullptr) {
            continue;
        }
        // A slot past the end of the catalogue has no track and is switched off like that of a
        // hidden one.
        AchievementTrack* track = i < catalogue.size() ? catalogue[i].get() : nullptr;
        const bool shown = track != nullptr && track->m_ShouldShow;
        slot->GetSceneObject().SetActive(shown);
        if (shown) {
            // The track writes the slot's contents first; SetAchievement then has the last word on
            // whether the claim button pulses.
            track->PutIntoSlot(*slot);
            slot->SetAchievement(catalogue[i]);
        }
    }
}

void UIAchievementCanvas::StopSlotBounce() {
    for (const engine::Handle<UIAchievementSlot>& handle : m_AchievementSlots) {
        if (UIAchievementSlot* slot = handle.Get()) {
            slot->StopBounce();
        }
    }
}

} // namespace bulwark
