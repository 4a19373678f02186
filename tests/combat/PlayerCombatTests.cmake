# The player's combat: shoot modes and hit resolution, recoil, crosshairs, the character's shooting
# and look, the HUD's input buttons, and a whole headless stage where the player kills a zombie.
bulwark_test(player_combat_tests
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEmitterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShootModeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerCombatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstKillRunTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/e2e/GameRun.cpp
)
target_compile_definitions(player_combat_tests PRIVATE BULWARK_EXECUTABLE="$<TARGET_FILE:bulwark>")
add_dependencies(player_combat_tests bulwark)
