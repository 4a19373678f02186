# The layer table: the one statement of which game folder of src/ may use which. The build links
# each layer's library with exactly its list, and the include-direction test
# (cmake/CheckIncludes.cmake) checks every #include of src/ against the same lists.
#
# A file in folder X may include headers of X itself, of engine/, and of the folders listed for X.
# Layers are listed bottom-up: a layer may only use layers listed before it.
set(BULWARK_LAYERS core services audio effects enemies store weapons player turrets economy progression
                   mission ui save scenes app)

set(BULWARK_LAYER_USES_core        "")
set(BULWARK_LAYER_USES_services    core)
set(BULWARK_LAYER_USES_audio       core)
set(BULWARK_LAYER_USES_effects     core audio)
set(BULWARK_LAYER_USES_enemies     core audio effects)
set(BULWARK_LAYER_USES_store       core)
set(BULWARK_LAYER_USES_weapons     core audio effects enemies store)
set(BULWARK_LAYER_USES_player      core audio effects enemies store weapons)
set(BULWARK_LAYER_USES_turrets     core audio effects enemies store)
set(BULWARK_LAYER_USES_economy     core audio effects enemies store weapons player turrets)
set(BULWARK_LAYER_USES_progression core audio effects enemies store weapons player turrets economy)
set(BULWARK_LAYER_USES_mission     core services audio effects enemies store weapons player turrets economy progression)
set(BULWARK_LAYER_USES_ui          core services audio effects enemies store weapons player turrets economy progression mission)
set(BULWARK_LAYER_USES_save        core store weapons player turrets economy progression mission)
set(BULWARK_LAYER_USES_scenes      core services audio effects enemies store weapons player turrets economy progression mission ui save)
set(BULWARK_LAYER_USES_app         core services audio effects enemies store weapons player turrets economy progression mission ui save scenes)

# Third-party and OS headers belong to engine/. Game code may include these directly: GLM (the
# maths vocabulary; engine/math names its types and the engine passes the library on) and fmt
# (text formatting, see docs/ARCHITECTURE.md). The standard C++ library is everyone's.
set(BULWARK_GAME_THIRD_PARTY glm fmt)
