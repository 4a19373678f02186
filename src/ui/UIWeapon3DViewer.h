#pragma once

#include "core/WeaponEnums.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class JsonReader;
class SceneObject;
} // namespace engine

namespace bulwark {

class WeaponInfo;

/// The armory's 3D preview of the selected weapon: its gun model with the mounted attachments,
/// drawn by a camera of its own into the picture on this element. Showing a weapon turns the model
/// once into its framed view, in real time (the pause does not stop it); dragging on the picture
/// turns it within the designer's limits around the vertical and the view axis.
class UIWeapon3DViewer final : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    /// The designer's turn and limits: "UI/Weapon3DViewer.json".
    struct Settings {
        static constexpr std::string_view FILE = "UI/Weapon3DViewer";

        float startTurnAngle = 0.0f;     ///< degrees the model turns into view when a weapon is shown
        float startAnimationTime = 0.0f; ///< seconds; the turn takes half of it
        float yawLimit = 0.0f;           ///< degrees the drag turns around the vertical, each way
        float rollLimit = 0.0f;          ///< degrees the drag turns around the view axis, each way
        float dragTurn = 0.0f;           ///< degrees a drag across the whole picture turns

        static Settings FromJson(engine::JsonReader& reader);
    };

    /// Preview camera on and model shown (the armory opened).
    void Show3DView();
    /// Camera off and model inactive: nothing is drawn or turned while the armory is closed.
    void Hide3DView();
    /// Dresses the model as `info` (gun, extra parts, the attachments of its
    /// `defaultPluggablePartIds`), frames it from its `view3DData` (`cameraPosition` from the
    /// model's centre, `cameraSize` half the width shown there) and starts the turn into view.
    void ShowWeapon(const WeaponInfo& info);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

    /// Degrees the model stands turned from its framed view, around the vertical and the view axis.
    [[nodiscard]] float Yaw() const noexcept { return m_Yaw; }
    [[nodiscard]] float Roll() const noexcept { return m_Roll; }
    /// Whether the preview is shown (between Show3DView and Hide3DView).
    [[nodiscard]] bool IsShown() const noexcept { return m_Shown; }

    Settings m_Settings;
    /// The preview's own place in the scene, far from everything else: the camera and the turntable.
    engine::Handle<engine::SceneObject> m_Rig;
    engine::Handle<engine::Camera> m_Camera;
    /// Turned by the start turn and the drag; the model sits on it, centred.
    engine::Handle<engine::SceneObject> m_Turntable;
    /// The gun's model root, dressed by GunModel; the attachment slots and extra parts are its
    /// siblings, placed in the gun's space as on the gun in view.
    engine::Handle<engine::SceneObject> m_Model;
    std::array<engine::Handle<engine::SceneObject>, ATTACHMENT_SLOT_COUNT> m_Slots;
    std::vector<engine::Handle<engine::SceneObject>> m_ExtraParts;

protected:
    void OnFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceCamera(const WeaponInfo& info);
    void FitView();
    void MountAttachments(const WeaponInfo& info);
    void CentreModel();
    void FaceTheSun();
    void ApplyTurn();

    /// The weapon the model is dressed as, NO_ID after Hide3DView (so opening again turns it anew).
    int m_ShownWeaponID = NO_ID;
    float m_ViewHalfWidth = 0.5f;
    float m_Yaw = 0.0f;
    float m_Roll = 0.0f;
    float m_StartTurnElapsed = 0.0f;
    bool m_StartTurning = false;
    bool m_Shown = false;
};

} // namespace bulwark
