#pragma once

// The save manager lives with the save file code in core/save/; the bootstrap and the root scene
// reach it through this header.
#include "core/save/DataManager.h"
