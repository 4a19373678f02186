#pragma once

#include "core/EventSubscription.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace bulwark {

class BaseFeature;

/// The marker of one stage on the map: its number, whether it is completed, open (the frontier,
/// with the wave reached) or locked (with the picture of what it unlocks), and whether it is the
/// selected stage. Its button selects the stage ("UI_STAGE_SELECTED").
class UIStageIndicator : public engine::Component {
public:
    enum class StageStatus { COMPLETED = 0, OPEN = 1, LOCKED = 2 };

    /// Which stage (of the stage table, or of the bonus stages for a bonus indicator).
    int m_StageIndex = 0;
    engine::Handle<engine::Button> m_SelectStageButton;
    /// The round badge; takes the completed or open picture.
    engine::Handle<engine::Image> m_BadgeImage;
    /// Shown over the badge while locked.
    engine::Handle<engine::SceneObject> m_ImageLock;
    engine::Handle<engine::Text> m_TextWave;
    engine::Handle<engine::Text> m_TextStageNumber;
    engine::Handle<engine::Text> m_TextCompleted;
    /// The picture of the feature the stage unlocks.
    engine::Handle<engine::Image> m_ImageUnlockedObject;
    /// Key of the stage-number text; "{value1}" takes the stage's number.
    std::string localizationKey = "map.stage";

    /// Binds the select button and takes the feature's picture (none: no feature image).
    virtual void Initialize(const BaseFeature* feature);
    [[nodiscard]] virtual bool IsSelected() const;
    [[nodiscard]] virtual StageStatus GetStageStatus() const;
    /// Shows the look of the status and the selection, texts in the current language.
    void Repaint();

protected:
    void OnStart() override;
    void OnDestroy() override;

    virtual void RepaintAsCompleted();
    virtual void RepaintAsOpen();
    virtual void RepaintAsLocked();

    /// Takes the feature's picture; a feature without one keeps the marker's default picture.
    void ShowFeaturePicture(const BaseFeature& feature);
    /// The look's parts: lock, wave text, completed text, feature image.
    void ShowParts(bool lock, bool wave, bool completed, bool feature);
    void SetBadge(const char* picture);

    bool hasFeature = false;

private:
    void OnCanvasTransition(std::string canvas);
    void SetTextColors(const engine::Vec4& color);

    EventSubscriptions<2> m_Subscriptions;
};

} // namespace bulwark
