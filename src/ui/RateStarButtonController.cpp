/*
 * Connects one star's button to the shared ButtonTapped event and swaps the star's sprite and
 * colour. A tap does not light the star by itself: the listener decides which stars are lit and
 * calls SetLit on them.
 */
#include "ui/RateStarButtonController.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <string>

namespace bulwark {

void RateStarButtonController::SetLit(bool lit) {
    m_Lit = lit;
    if (engine::Image* image = buttonImage.Get()) {
        image->SetSprite(lit ? starSprite : starSlotSprite);
        image->SetColor(lit ? m_SelectedColor : m_SlotColor);
    }
}

void RateStarButtonController::OnCreate() {
    engine::Button* tapped = button.Get();
    if (tapped == nullptr) {
        engine::Log::Error("RateStarButtonController on \"{}\" has no button", GetSceneObject().Name());
        return;
    }
    tapped->OnClick().AddListener([this] { ButtonTapped.Invoke(*this); }, std::string(TAP_LABEL));
    SetLit(false);
}

} // namespace bulwark
