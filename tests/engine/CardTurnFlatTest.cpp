// A card turned half round lies flat, mirrored: it must draw as one piece,
// not as strips with seams between them.
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/RenderFixture.h"

namespace {

class CardTurnFlat : public testing_support::RenderTest {};

TEST_F(CardTurnFlat, AHalfTurnedCardHasNoSeams) {
    for (float degrees : {180.0f, 540.0f, -180.0f}) {
        engine::Sprite* card =
            engine::Sprite::createWithTexture(testing_support::solidTexture(137, 137, {255, 255, 255, 255}, "card"));
        card->setPosition(320, 568);
        card->setScale(1.1f);
        card->setRotation3DY(degrees);
        scene()->addChild(card);
        frame();
        for (int x = 250; x <= 390; ++x) {
            EXPECT_EQ(pixelAt({float(x), 568}).r, 255) << "seam at x " << x << ", turned " << degrees;
        }
        scene()->removeChild(card);
    }
}

}  // namespace
