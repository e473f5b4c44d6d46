#pragma once

#include <optional>
#include <string>

#include "menus/select/SelectVariant.h"

// The level-select scene of mode 1: eleven chapters, and a pointer on the
// ninth chapter's silhouette that turns a step for each level of chapter 9.
class SelectScene final : public SelectVariant<SelectScene, 1, 11> {
public:
    void setSpecialSilhoue(engine::Sprite* silhouette, int chapter) override;
    void doSpecialNewLevel() override;

    void setSilhouette_9(engine::Sprite* silhouette);
    // Turns the pointer to the level opened, over `seconds`.
    void doRotationSilhoueet_9(float seconds);

    // The level of a level button's name ("select_button9_4" gives 4); none
    // unless the name is exactly that shape.
    static std::optional<int> levelOfButtonName(const std::string& name);
};
