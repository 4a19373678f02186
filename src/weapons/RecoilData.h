#pragma once

#include "engine/resources/EnumNames.h"
#include "engine/resources/JsonReader.h"

#include <cstdint>

namespace bulwark {

/// The two recoil kinds that compute the kick of one shot.
enum class WeaponRecoilType : std::int32_t {
    PISTOL = 0,                   ///< 30-50 % of the rate per shot: left, up and back
    CLASSIC_AUTOMATIC_RIFLE = 1,  ///< a full rate per shot, sideways to a random side
};

/// The recoil patterns that turn the accumulated recoil into camera motion each frame.
enum class RecoilPatternType : std::int32_t {
    X_DISTORTED = 0,
    XY_DISTORTED = 1,
    XY_DISTORTED_CROSS = 2,
    XY_DISTORTED_RECTANGLE = 3,
    XY_DISTORTED_TRIANGLE = 4,
};

/// The recoil pattern a weapon entry names, with its designer numbers.
struct RecoilPatternData {
    RecoilPatternType type = RecoilPatternType::XY_DISTORTED;
    float m_ArmMoveSpeed = 10.0f;          ///< lerp factor per second towards the displaced camera
    float m_DistortionChangepeed = 1.0f;   ///< recoil to crosshair distortion scale
    float m_WeaponXMoveSpeed = 0.0f;       ///< camera displacement per unit of x recoil (hip)
    float m_WeaponYMoveSpeed = 0.0f;       ///< camera displacement per unit of y recoil (hip)
    float m_CameraShakeAmplifier = 0.0f;   ///< carried, not used in play
    float m_AimCameraShakeAmplifier = 0.0f;
    float m_CameraShakeSpeed = 0.0f;

    static RecoilPatternData FromJson(engine::JsonReader& reader);
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::WeaponRecoilType> {
    using E = bulwark::WeaponRecoilType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"PISTOL", E::PISTOL}, {"CLASSIC_AUTOMATIC_RIFLE", E::CLASSIC_AUTOMATIC_RIFLE}};
};
template <>
struct engine::EnumNames<bulwark::RecoilPatternType> {
    using E = bulwark::RecoilPatternType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"X_DISTORTED", E::X_DISTORTED}, {"XY_DISTORTED", E::XY_DISTORTED},
        {"XY_DISTORTED_CROSS", E::XY_DISTORTED_CROSS}, {"XY_DISTORTED_RECTANGLE", E::XY_DISTORTED_RECTANGLE},
        {"XY_DISTORTED_TRIANGLE", E::XY_DISTORTED_TRIANGLE}};
};
