#pragma once

#include "menus/select/SelectVariant.h"

// The level-select scene of mode 3: seven chapters.
class SelectScene3 final : public SelectVariant<SelectScene3, 3, 7> {};
