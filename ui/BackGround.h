#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/nodes/Scene.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// The layer at the back of every scene: the picture of the highest chapter
// reached, scaled to the screen height with mirrored copies at its sides, under
// a black cover whose darkness can fade. Dialogs use a second one as their
// backdrop ("covers"): a screen-filling copy of the picture under an overlay,
// both transparent until a dialog fades them in.
class BackGround : public engine::Layer {
public:
    // The most chapters any mode has; pictures exist for 1 to this.
    static constexpr int kMostChapters = 11;

    // Chapters of a played mode (1 to 3); the most chapters of any mode for the others.
    static int getChapterCount(int mode);

    static BackGround* create();
    bool init() override;

    // The highest chapter reached in the progress file of `mode` (useMode) or of
    // the current mode, at least 1 and at most the mode's chapter count.
    int setMaxLevl(int mode, bool useMode);
    int getMaxLevl() const { return _maxLevel; }

    // The chapter picture, its mirrored side copies when it is narrower than the
    // screen, and the black cover above them.
    void createBgSprites(int chapter, float opacity);
    // Cross-fades to the picture of toChapter over `seconds`.
    void replaceSceneColor(int fromChapter, int toChapter, float seconds);
    // Flips the picture and its side copies vertically; later pictures follow.
    void setBgFlippedY(bool flag);
    // Fades the black cover to alpha (0..1) over `seconds`.
    void setBgCoverTrans(float alpha, float seconds);

    // The dialog backdrop: the chapter picture and "cover_cover.png", both filling
    // the screen and transparent.
    void createCovers(int chapter);
    // Shows the highest chapter reached in the current mode on the backdrop copy.
    void setCoversColor();
    // Fades the backdrop copy to `opacity` and the overlay to 230.
    void coverInAction(float seconds, float opacity);
    void coverOutAction(float seconds);

    // The scale that makes the sprite fill the screen.
    float getSpriteScale(engine::Sprite* sprite) const;

    // What is on the layer, for the scenes that animate it.
    engine::Sprite* getBgSprite() const { return _bgSprite; }
    engine::Sprite* getLeftSprite() const { return _leftSprite; }
    engine::Sprite* getRightSprite() const { return _rightSprite; }
    engine::LayerColor* getBlackCover() const { return _blackCover; }
    engine::Sprite* getCoverBgSprite() const { return _coverBgSprite; }
    engine::Sprite* getCoverSprite() const { return _coverSprite; }

    // "bg_<chapter>.jpg".
    static std::string pictureName(int chapter);

private:
    // The chapter's picture; the first chapter's when it is missing; nullptr when neither loads.
    static engine::Texture2D* chapterTexture(int chapter);
    bool hasCovers() const;
    engine::Sprite* replaceSprite(engine::Sprite* old, engine::Texture2D* picture, bool mirrored, float seconds);

    int _visibleWidth = 0;
    int _visibleHeight = 0;
    engine::Vec2 _visibleOrigin;
    engine::Sprite* _bgSprite = nullptr;
    engine::Sprite* _leftSprite = nullptr;
    engine::Sprite* _rightSprite = nullptr;
    engine::LayerColor* _blackCover = nullptr;
    engine::Sprite* _coverBgSprite = nullptr;
    engine::Sprite* _coverSprite = nullptr;
    int _maxLevel = 1;
    bool _isFlippedY = false;
};
