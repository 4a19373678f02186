/*
 * Defines the weapon catalogue's enumerations and, for each, a table that pairs every value with
 * its name in data files. The enums and the tables are separate lists, so a new value has to be
 * added to both. Values run from 0 without gaps and COUNT comes last, which makes COUNT the number
 * of real values and lets it size arrays.
 */
#pragma once

#include "engine/resources/EnumNames.h"

#include <cstdint>

namespace bulwark {

// Enumerations of the weapon catalogue. All are 32-bit; data files write them by name.

enum class CrosshairType : std::int32_t {
    // NONE is a real value and is included in COUNT; it is not the same as COUNT.
    CROSS = 0, CIRCLE = 1, TRIANGLE = 2, ANGULAR = 3, RECTANGULAR = 4, HORIZONTAL_ROW_7 = 5, NONE = 6, COUNT = 7
};
enum class AimType : std::int32_t { DEFAULT = 0, FULL_SCOPE = 1, COUNT = 2 };
enum class WeaponType : std::int32_t { SINGLE = 0, AUTOMATIC = 1, COUNT = 2 };
enum class SightScopeType : std::int32_t { REDDOT = 0, HOLOGRAPHIC = 1, COUNT = 2 };
enum class TelescopicSightType : std::int32_t { ELCAN = 0, ACOG = 1, SNIPER1 = 2, SNIPER2 = 3, COUNT = 4 };
// Has the same names and numbers as WeaponAttachmentType, but the two are distinct scoped types
// and do not convert into each other without a cast.
enum class WeaponPartType : std::int32_t { RED_DOT = 0, IRON_SIGHT = 1, GRIP = 2, SCOPE = 3, COUNT = 4 };
// COUNT sets ATTACHMENT_SLOT_COUNT, now 4, so a value added before it lengthens every per-slot
// array.
enum class WeaponAttachmentType : std::int32_t { RED_DOT = 0, IRON_SIGHT = 1, GRIP = 2, SCOPE = 3, COUNT = 4 };
// The names differ slightly from those of WeaponAimAttachmentClass: AR_SCOPED and FULL_SCOPED
// here, AR_SCOPE and FULL_SCOPE there. A data file must use the form of the enum it fills.
enum class WeaponClass : std::int32_t { GENERIC = 0, AR_SCOPED = 1, FULL_SCOPED = 2, COUNT = 3 };
enum class WeaponAimAttachmentClass : std::int32_t { GENERIC = 0, AR_SCOPE = 1, FULL_SCOPE = 2, COUNT = 3 };
// SHOUTGUN is spelled the same way in the name table below, so data files have to write it like
// this.
enum class CartridgeType : std::int32_t { PISTOL = 0, RIFLE = 1, SHOUTGUN = 2, COUNT = 3 };
/// Store class of a weapon. `COUNT` marks the bonus-stage weapons, which belong to no store class.
enum class WeaponClassGroup : std::int32_t {
    // An array of WEAPON_CLASS_GROUP_COUNT elements has the indices 0 to 5, so a weapon whose
    // group is COUNT (6) must be sorted out before its group is used as an index.
    HANDGUN = 0, SHOTGUN = 1, SMG = 2, ASSAULT_RIFLE = 3, SNIPER_RIFLE = 4, MG = 5, COUNT = 6
};

/// One slot per attachment type: the length of every per-slot array of a weapon.
inline constexpr int ATTACHMENT_SLOT_COUNT = static_cast<int>(WeaponAttachmentType::COUNT);
/// Number of store class groups (HANDGUN to MG).
inline constexpr int WEAPON_CLASS_GROUP_COUNT = static_cast<int>(WeaponClassGroup::COUNT);
/// The id that stands for no weapon or no attachment.
inline constexpr int NO_ID = -1;

} // namespace bulwark

// The specialisations stand outside bulwark because a template can only be specialised in a
// namespace that encloses it.
template <>
struct engine::EnumNames<bulwark::CrosshairType> {
    using E = bulwark::CrosshairType;
    // COUNT is listed too, so it has a name like the other values.
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"CROSS", E::CROSS}, {"CIRCLE", E::CIRCLE}, {"TRIANGLE", E::TRIANGLE}, {"ANGULAR", E::ANGULAR},
        {"RECTANGULAR", E::RECTANGULAR}, {"HORIZONTAL_ROW_7", E::HORIZONTAL_ROW_7}, {"NONE", E::NONE},
        {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::AimType> {
    using E = bulwark::AimType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"DEFAULT", E::DEFAULT}, {"FULL_SCOPE", E::FULL_SCOPE}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::WeaponType> {
    using E = bulwark::WeaponType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"SINGLE", E::SINGLE}, {"AUTOMATIC", E::AUTOMATIC}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::SightScopeType> {
    using E = bulwark::SightScopeType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"REDDOT", E::REDDOT}, {"HOLOGRAPHIC", E::HOLOGRAPHIC}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::TelescopicSightType> {
    using E = bulwark::TelescopicSightType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"ELCAN", E::ELCAN}, {"ACOG", E::ACOG}, {"SNIPER1", E::SNIPER1}, {"SNIPER2", E::SNIPER2}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::WeaponPartType> {
    using E = bulwark::WeaponPartType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"RED_DOT", E::RED_DOT}, {"IRON_SIGHT", E::IRON_SIGHT}, {"GRIP", E::GRIP}, {"SCOPE", E::SCOPE},
        {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::WeaponAttachmentType> {
    using E = bulwark::WeaponAttachmentType;
    // These entries repeat those of WeaponPartType, but each enum needs its own table, as the
    // lookup goes by type.
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"RED_DOT", E::RED_DOT}, {"IRON_SIGHT", E::IRON_SIGHT}, {"GRIP", E::GRIP}, {"SCOPE", E::SCOPE},
        {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::WeaponClass> {
    using E = bulwark::WeaponClass;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"GENERIC", E::GENERIC}, {"AR_SCOPED", E::AR_SCOPED}, {"FULL_SCOPED", E::FULL_SCOPED}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::WeaponAimAttachmentClass> {
    using E = bulwark::WeaponAimAttachmentClass;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"GENERIC", E::GENERIC}, {"AR_SCOPE", E::AR_SCOPE}, {"FULL_SCOPE", E::FULL_SCOPE}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::CartridgeType> {
    using E = bulwark::CartridgeType;
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"PISTOL", E::PISTOL}, {"RIFLE", E::RIFLE}, {"SHOUTGUN", E::SHOUTGUN}, {"COUNT", E::COUNT}};
};
template <>
struct engine::EnumNames<bulwark::WeaponClassGroup> {
    using E = bulwark::WeaponClassGroup;
    // COUNT matters as a name here, because it is the group that marks bonus-stage weapons.
    static constexpr engine::EnumEntry<E> Entries[] = {
        {"HANDGUN", E::HANDGUN}, {"SHOTGUN", E::SHOTGUN}, {"SMG", E::SMG}, {"ASSAULT_RIFLE", E::ASSAULT_RIFLE},
        {"SNIPER_RIFLE", E::SNIPER_RIFLE}, {"MG", E::MG}, {"COUNT", E::COUNT}};
};
