#pragma once

#include "menus/select/SelectVariant.h"

// The level-select scene of mode 2: six chapters.
class SelectScene2 final : public SelectVariant<SelectScene2, 2, 6> {};
