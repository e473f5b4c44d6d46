// The board's effects on the stepped clock: ripples under the start cells,
// the zoom-in entry from the select scene, the backdrop's cover on a win.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/level/BaseGameUI.h"
#include "menus/select/BaseSelectScene.h"
#include "promotion/gifts/GiftsLayer.h"
#include "tests/game/board/BoardFixture.h"
#include "ui/BackGround.h"

namespace board_test {
namespace {

class BoardEffects : public BoardTest {
protected:
    // Ripples under the cells now.
    int ripples() const {
        engine::Texture2D* water = engine::TextureCache::getInstance()->addImage("start_water.png");
        const auto& children = logic()->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [water](engine::Node* n) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            return sprite && water && sprite->getTexture() == water;
        }));
    }
    // The most ripples seen at once over these frames.
    int mostRipples(int frames) {
        int most = 0;
        for (int i = 0; i < frames; ++i) {
            step();
            most = std::max(most, ripples());
        }
        return most;
    }
};

TEST_F(BoardEffects, StartCellsRippleUntilTheyAreUsed) {
    writeLevelPicture(1, 1, 1, {"B b w W"});
    start(1, 1, 1);
    EXPECT_GT(mostRipples(5 * 60), 0);
    drag({0, 1});
    settle();
    drag({3, 2});
    settle();
    ASSERT_TRUE(logic()->_startSprites.empty());
    step(120);  // ripples already running finish
    EXPECT_EQ(mostRipples(8 * 60), 0);
}

TEST_F(BoardEffects, NoRippleWhileAPathIsDrawnTheGameIsPausedOrTheGiftDialogIsOpen) {
    writeLevelPicture(1, 1, 1, {"B b b"});
    start(1, 1, 1);
    press(0);
    EXPECT_EQ(mostRipples(7 * 60), 0);
    lift();
    for (bool* waits : {&BaseGameUI::_isSuspending, &GiftsLayer::_isGiftsing}) {
        *waits = true;
        EXPECT_EQ(mostRipples(7 * 60), 0);
        *waits = false;
        EXPECT_GT(mostRipples(7 * 60), 0);
    }
}

TEST_F(BoardEffects, EnteringFromTheSelectSceneZoomsIn) {
    auto zoomPicture = [this]() -> engine::Node* {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("replace_out_1.png");
        for (engine::Node* n : logic()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            if (sprite && sprite->isFrameDisplayed(frame)) return sprite;
        }
        return nullptr;
    };
    writeLevelPicture(1, 1, 1, {"B b"});
    BaseGameLogic::_isSelectToGame = true;
    BaseSelectScene::_lastGameColor = 2;
    start(1, 1, 1, 1);
    EXPECT_FALSE(BaseGameLogic::_isSelectToGame);
    engine::Node* picture = zoomPicture();
    ASSERT_NE(picture, nullptr);
    step(18);
    EXPECT_GT(picture->getScale(), 3);  // covers the screen
    step(4);
    EXPECT_EQ(zoomPicture(), nullptr);

    scene()->removeChild(logic());
    start(1, 1, 1, 1);  // a plain entry
    EXPECT_EQ(zoomPicture(), nullptr);
}

TEST_F(BoardEffects, AWinLiftsTheBackdropsCover) {
    writeLevelPicture(1, 1, 1, {"B b"});
    start(1, 1, 1);
    ASSERT_NE(logic()->_backGround, nullptr);
    engine::Node* cover = logic()->_backGround->getBlackCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_GT(cover->getOpacity(), 0);
    drag({0, 1});
    settle();
    EXPECT_EQ(cover->getOpacity(), 0);
}

TEST_F(BoardEffects, TheBoardFadesInAtFrame10) {
    writeLevelPicture(1, 1, 1, {"B . b"});
    start(1, 1, 1, 10);
    EXPECT_EQ(logic()->cellAt(0)->getOpacity(), 0);
    EXPECT_EQ(logic()->_leftHero->getOpacity(), 0);
    step(30);
    EXPECT_EQ(logic()->cellAt(0)->getOpacity(), 255);
    EXPECT_EQ(logic()->_leftHero->getOpacity(), 255);
    EXPECT_EQ(logic()->_lightSprite->getOpacity(), 255);
    EXPECT_FALSE(logic()->cellAt(1)->isVisible());
    EXPECT_EQ(logic()->cellAt(1)->getOpacity(), 0);  // an empty place stays out of it
}

}  // namespace
}  // namespace board_test
