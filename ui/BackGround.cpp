#include "ui/BackGround.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "storage/ProgressFile.h"
#include "ui/Formatter.h"
#include "ui/flow/PlayerPlace.h"

namespace {

constexpr const char* kCoverPicture = "cover_cover.png";
constexpr uint8_t kBlackCoverOpacity = 25;
constexpr uint8_t kOverlayOpacity = 230;

// The fraction is cut off, then the value is limited: 127.5 gives 127 and 300 gives 255. Without
// the limit, 300 would wrap to 44 in a byte.
uint8_t toOpacity(float value) { return static_cast<uint8_t>(std::clamp(static_cast<int>(value), 0, 255)); }

}  // namespace

int BackGround::getChapterCount(int mode) {
    switch (mode) {
        case 1: return 11;
        case 2: return 6;
        case 3: return 7;
        // The menu's promotion pages: a damaged file must still name a picture that exists.
        default: return kMostChapters;
    }
}

BackGround* BackGround::create() { return engine::createAutoreleased<BackGround>(); }

bool BackGround::init() {
    if (!engine::Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _visibleWidth = static_cast<int>(visible.width);
    _visibleHeight = static_cast<int>(visible.height);
    _visibleOrigin = engine::Director::getInstance()->getVisibleOrigin();
    _isFlippedY = false;
    // Its pictures and covers change seldom and fill the screen: the renderer keeps them
    // as one picture instead of blending each anew every frame.
    setDrawnCached(true);
    setMaxLevl(player_place::mode, false);
    return true;
}

std::string BackGround::pictureName(int chapter) { return formatToString("bg_%d.jpg", chapter); }

int BackGround::setMaxLevl(int mode, bool useMode) {
    int fileMode = useMode ? mode : player_place::mode;
    int chapter = 1;
    Json::Value progress = ProgressFile::load(fileMode);
    if (progress != Json::Value(0)) {
        // A loaded file has its records checked, so each has an integer chapter.
        int count = progress[1]["succeedAllLevel"].asInt();
        for (int i = 0; i < count; ++i) chapter = std::max(chapter, progress[i]["bigLevel"].asInt());
    }
    _maxLevel = std::min(chapter, getChapterCount(mode));
    return _maxLevel;
}

engine::Texture2D* BackGround::chapterTexture(int chapter) {
    // A texture without pixels counts as missing: createBgSprites divides by the picture's height.
    auto usable = [](engine::Texture2D* texture) {
        return texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0 ? texture : nullptr;
    };
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (engine::Texture2D* texture = usable(cache->addImage(pictureName(chapter)))) return texture;
    // Chapter 1 has just been tried when it was the one asked for, so it is not loaded again.
    if (chapter != 1) {
        engine::logWarning("BackGround: no picture for chapter %d, showing chapter 1", chapter);
        if (engine::Texture2D* texture = usable(cache->addImage(pictureName(1)))) return texture;
    }
    engine::logError("BackGround: no chapter picture at all");
    return nullptr;
}

void BackGround::createBgSprites(int chapter, float opacity) {
    engine::Texture2D* picture = chapterTexture(chapter);
    if (picture) {
        engine::Size size = picture->getContentSize();
        // The height always fits the screen; any width left over is filled by the side copies
        // below.
        float s = static_cast<float>(_visibleHeight) / size.height;
        engine::Vec2 centre(static_cast<float>(_visibleWidth / 2), static_cast<float>(_visibleHeight / 2));
        _bgSprite = engine::Sprite::createWithTexture(picture);
        _bgSprite->setScale(s);
        _bgSprite->setOpacity(toOpacity(opacity));
        _bgSprite->setAnchorPoint({0.5f, 0.5f});
        _bgSprite->setPosition(centre);
        addChild(_bgSprite, 0);
        if (size.width < static_cast<float>(_visibleWidth)) {
            float half = static_cast<float>(_visibleWidth / 2);
            // Each copy sits one scaled width from the centre, so its edge meets the main
            // picture's, and the mirroring makes the seam match. On a 1000 wide screen a picture
            // 400 wide at scale 1 covers 300 to 700, with copies centred at 100 and 900.
            float xs[2] = {half - s * size.width, s * size.width + half};
            engine::Sprite** sides[2] = {&_leftSprite, &_rightSprite};
            for (int i = 0; i < 2; ++i) {
                engine::Sprite* side = engine::Sprite::createWithTexture(picture);
                side->setScale(s);
                side->setFlippedX(true);
                side->setOpacity(toOpacity(opacity));
                side->setAnchorPoint({0.5f, 0.5f});
                side->setPosition(xs[i], centre.y);
                addChild(side, 0);
                *sides[i] = side;
            }
        }
        // New sprites start unflipped, so a flip set earlier is applied to them here.
        setBgFlippedY(_isFlippedY);
    }
    // Made even when no picture loaded, so the cover can still be faded.
    _blackCover = engine::LayerColor::create({0, 0, 0, 255}, static_cast<float>(_visibleWidth),
                                             static_cast<float>(_visibleHeight));
    _blackCover->setPosition(0, 0);
    _blackCover->setOpacity(kBlackCoverOpacity);
    addChild(_blackCover, 1);
}

// Starts the cross-fade and returns the new sprite, which the caller must store in place of old,
// since old removes itself when its sequence ends. With 2 seconds both fades take 1, and old is
// removed at 2. The new sprite ends fully opaque, whatever opacity old had.
engine::Sprite* BackGround::replaceSprite(engine::Sprite* old, engine::Texture2D* picture, bool mirrored,
                                          float seconds) {
    engine::Sprite* fresh = engine::Sprite::createWithTexture(picture);
    fresh->setOpacity(0);
    fresh->setScale(old->getScaleX(), old->getScaleY());
    fresh->setPosition(old->getPosition());
    fresh->setFlippedX(mirrored);
    fresh->setFlippedY(_isFlippedY);
    // Below the sprites of createBgSprites at 0, so the new picture comes through as the old one
    // fades.
    addChild(fresh, -2);
    fresh->runAction(engine::FadeTo::create(seconds / 2, 255));
    old->runAction(engine::Sequence::create(engine::FadeTo::create(seconds / 2, 0),
                                            engine::DelayTime::create(seconds / 2), engine::RemoveSelf::create()));
    return fresh;
}

void BackGround::replaceSceneColor(int fromChapter, int toChapter, float seconds) {
    engine::Texture2D* picture = chapterTexture(toChapter);
    // Without any picture the old sprites stay as they are.
    if (!picture) return;
    if (_bgSprite) _bgSprite = replaceSprite(_bgSprite, picture, false, seconds);
    if (_leftSprite) _leftSprite = replaceSprite(_leftSprite, picture, true, seconds);
    if (_rightSprite) _rightSprite = replaceSprite(_rightSprite, picture, true, seconds);
    // The backdrop copy changes at once, without a fade.
    if (_coverBgSprite) _coverBgSprite->setTexture(picture);
    std::string oldPicture = pictureName(fromChapter);
    // The old texture leaves the cache only after the delay, by which time the old sprites have
    // finished fading. The name is captured by value because the callback runs after this method
    // has returned.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([oldPicture] {
                                           engine::TextureCache::getInstance()->removeTextureForKey(oldPicture);
                                       })));
}

void BackGround::setBgFlippedY(bool flag) {
    // Stored even when there are no sprites yet; createBgSprites and replaceSprite read it later.
    _isFlippedY = flag;
    for (engine::Sprite* sprite : {_bgSprite, _leftSprite, _rightSprite}) {
        if (sprite) sprite->setFlippedY(flag);
    }
}

void BackGround::setBgCoverTrans(float alpha, float seconds) {
    if (!_blackCover) return;
    _blackCover->runAction(engine::FadeTo::create(seconds, toOpacity(alpha * 255)));
}

float BackGround::getSpriteScale(engine::Sprite* sprite) const {
    engine::Size size = sprite ? sprite->getContentSize() : engine::Size();
    if (size.width <= 0 || size.height <= 0) return 1.0f;
    // The larger ratio leaves no gap and lets the other side overhang. A 500x500 sprite on a
    // 1000x500 screen gets 2, not 1. A missing or empty sprite gives 1 above, which avoids
    // dividing by zero.
    return std::max(static_cast<float>(_visibleWidth) / size.width, static_cast<float>(_visibleHeight) / size.height);
}

void BackGround::createCovers(int chapter) {
    engine::Vec2 centre(static_cast<float>(_visibleWidth / 2), static_cast<float>(_visibleHeight / 2));
    auto addCover = [&](engine::Sprite* sprite, int z) {
        sprite->setScale(getSpriteScale(sprite));
        sprite->setOpacity(0);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(centre);
        addChild(sprite, z);
        return sprite;
    };
    // Either picture may be missing on its own, which is why the fades test the two pointers
    // separately.
    if (engine::Texture2D* picture = chapterTexture(chapter))
        _coverBgSprite = addCover(engine::Sprite::createWithTexture(picture), 1);
    if (engine::Sprite* overlay = engine::Sprite::create(kCoverPicture)) _coverSprite = addCover(overlay, 2);
}

// One of the two is enough; with neither, the callers do nothing beyond this warning.
bool BackGround::hasCovers() const {
    if (_coverBgSprite || _coverSprite) return true;
    engine::logWarning("BackGround: this layer has no covers");
    return false;
}

void BackGround::setCoversColor() {
    if (!hasCovers()) return;
    setMaxLevl(player_place::mode, true);
    engine::Texture2D* picture = chapterTexture(_maxLevel);
    if (_coverBgSprite && picture) _coverBgSprite->setTexture(picture);
}

// opacity runs from 0 to 255 here, unlike the 0 to 1 of setBgCoverTrans.
void BackGround::coverInAction(float seconds, float opacity) {
    if (!hasCovers()) return;
    if (_coverBgSprite) _coverBgSprite->runAction(engine::FadeTo::create(seconds, toOpacity(opacity)));
    if (_coverSprite) _coverSprite->runAction(engine::FadeTo::create(seconds, kOverlayOpacity));
}

void BackGround::coverOutAction(float seconds) {
    if (!hasCovers()) return;
    if (_coverBgSprite) _coverBgSprite->runAction(engine::FadeTo::create(seconds, 0));
    if (_coverSprite) _coverSprite->runAction(engine::FadeTo::create(seconds, 0));
}
