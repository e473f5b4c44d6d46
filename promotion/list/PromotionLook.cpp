#include "promotion/list/PromotionLook.h"

#include "engine/ui/Button.h"

namespace promotion_look {

namespace {
// The share of a button's width its title may take.
constexpr float kTitleRoom = 0.86f;
}  // namespace

engine::Label* label(const std::string& text, float size, float maxWidth, engine::TextHAlignment align) {
    engine::Label* made = engine::Label::createWithSystemFont(text, "Arial", size);
    if (maxWidth > 0 && made->getContentSize().width > maxWidth) {
        made->setDimensions(maxWidth, 0);
        made->setHorizontalAlignment(align);
    }
    return made;
}

void setTitle(engine::ui::Button* button, const std::string& text, float size) {
    button->setTitleFontSize(size);
    button->setTitleText(text);
    float room = button->getContentSize().width * kTitleRoom;
    float width = button->getTitleRenderer()->getContentSize().width;
    if (width > room && room > 0) button->setTitleFontSize(size * room / width);
}

}  // namespace promotion_look
