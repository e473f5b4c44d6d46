#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/Widget.h"
#include "ui/BaseLayer.h"

// A layer with one bobbing more-games button that opens the cross-promotion
// list over itself. TavixAdsMgr::showTavixGameList adds it to a screen.
class TavixGameEntrance : public BaseLayer {
public:
    static constexpr int kListTag = 1888;

    // Hangs the button from position; without one (x at most 0.5), from
    // (0.7 w, h + 30), just above the top of the screen.
    static TavixGameEntrance* create(engine::Vec2 position);
    // Tells the cross-promotion manager how to make the entrance. Start-up calls it.
    static void registerWithManager();

    bool init() override;
    ~TavixGameEntrance() override = default;

    void initButton();
    void btnCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Vec2 restingPosition() const { return m_position; }

private:
    explicit TavixGameEntrance(engine::Vec2 position);

    engine::Size m_visibleSize;
    engine::Vec2 m_position;
};
