# The HUD's input buttons, the rounds count and the plain money counter.
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UIAmmoCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBaseInputButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIClickedInputButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIPlainMoneyCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIPressedInputButton.cpp
)
