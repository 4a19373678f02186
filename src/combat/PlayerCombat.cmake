# The player's side of combat: shooting and hit resolution, the character with its camera and input,
# guns and arms, recoil, crosshairs and hit effects.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BulletTracer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CartridgeEffectPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombatSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DestroyAfterTimeParticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitEffectOptimized.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitEffectsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HorizontalMultiShoot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MultiShootMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEffectLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEffectPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScopeShootMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShootModeBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingleShootMode.cpp
)
