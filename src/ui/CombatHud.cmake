# The play HUD: its canvas, readouts, counters, input buttons and the coin flight.
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UIAmmoCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIAnimatedCoin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIAttributeChangeText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBaseHealthController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBaseInputButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIClaimEndWaveCoins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIClickedInputButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICoinAddAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGameOverWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIHUDCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIInfoTextContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIInformationText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIKeyShortcut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIMoneyCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIPressedInputButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIProceedNextWave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIWaveTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIWeaponInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIWeaponSilhouette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIZombieCounter.cpp
)
