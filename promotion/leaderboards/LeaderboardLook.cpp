#include "promotion/leaderboards/LeaderboardLook.h"

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "ui/BaseUI.h"

namespace leaderboard_look {

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Label* label(const std::string& text, float size, engine::Color3B colour) {
    engine::Label* label = engine::Label::createWithSystemFont(text, kFont, size);
    label->setTextColor(engine::Color4B(colour, 255));
    return label;
}

void addLine(engine::Node* parent, float width, float thickness, engine::Vec2 at) {
    engine::Sprite* line = BaseUI::createTextureSprite({width, thickness});
    line->setColor(kGrey);
    line->setPosition(at);
    parent->addChild(line);
}

void addRoundButton(engine::Node* parent, const std::string& text, engine::Vec2 at,
                    std::function<void(engine::Ref*)> callback) {
    engine::Label* title = label(text, 30, kWhite);
    engine::Size textSize = title->getContentSize();
    engine::MenuItemSprite* item =
        BaseUI::createRoundMenuItemSprite({textSize.width * 1.2f, textSize.height * 2}, kInk);
    item->setCallback(std::move(callback));
    item->setPosition(at);
    title->setPosition(at);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    parent->addChild(menu);
    parent->addChild(title, 1);
}

engine::ui::TableView* addTable(engine::Node* parent, engine::ui::TableViewDataSource* source,
                                engine::ui::TableViewDelegate* delegate, engine::Size size) {
    engine::ui::TableView* table = engine::ui::TableView::create(source, size);
    table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // Row 0 is the top row, as the table's records and the ranking run.
    table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(delegate);
    table->setPosition(0, 0);
    parent->addChild(table);
    table->reloadData();
    return table;
}

engine::ui::TableViewCell* emptyCell(engine::ui::TableView* table) {
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell) return engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    return cell;
}

}  // namespace leaderboard_look
