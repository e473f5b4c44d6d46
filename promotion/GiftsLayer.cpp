#include "promotion/GiftsLayer.h"

bool GiftsLayer::_isGiftsing = false;
