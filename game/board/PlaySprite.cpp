#include "game/board/PlaySprite.h"

#include <utility>

PlaySprite* PlaySprite::create() { return engine::createAutoreleased<PlaySprite>(); }

PlaySprite* PlaySprite::create(engine::SpriteFrame* frame) {
    auto* cell = new PlaySprite();
    if (!cell->initWithSpriteFrame(frame)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

void PlaySprite::setExchgOterIndex(int index) {
    _exchgOtherIndex = index;
    if (index != _index) _haveExchgOther = true;
}

void PlaySprite::setConnectIndex(int index) {
    _connectIndex = index;
    if (index != _index) _haveConnects = true;
}

void PlaySprite::doExchgOther(PlaySprite* other) {
    if (!other) return;
    const bool hadPartner = _index != _exchgOtherIndex;
    std::swap(_x, other->_x);
    std::swap(_y, other->_y);
    std::swap(_index, other->_index);
    std::swap(_exchgOtherIndex, other->_exchgOtherIndex);
    if (hadPartner) other->_haveExchgOther = true;
}
