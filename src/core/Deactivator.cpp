#include "core/Deactivator.h"

#include "engine/scene/SceneObject.h"

namespace bulwark {

namespace {
engine::Routine DeactivateLater(engine::SceneObject& object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The routine dies with the object's deactivation, so the object is alive and active here.
    object.SetActive(false);
}
} // namespace

void Deactivator::OnEnable() { StartRoutine(DeactivateLater(GetSceneObject(), m_Timer)); }

} // namespace bulwark
