#pragma once

// Where the player is, carried from scene to scene: the mode, the chapter and
// level chosen on a map, how the next map is entered, and how the backdrops
// were last drawn. Every screen reads it; the menu and the maps also show it
// under their own names (StartScene::_gameModle, BaseSelectScene::_bigLevel
// and the rest are bound to these).
namespace player_place {

// The mode the player is in (1 to 3).
inline int mode = 1;
// The chapter and level chosen on a map; after a won level, the level just won.
inline int chapter = 1;
inline int level = 1;
// Where the next map is entered from: 1 the main menu, 2 the end of a
// tutorial, 3 back from a level; 0 once the map has taken it.
inline int whereToSelect = 0;
// The chapter shown when a map was last entered.
inline int lastColor = 1;
// The visible width over the map layout's width: the scale of the pictures a
// map shows, and of the level's closing picture.
inline float scrollScale = 1.0f;
// The menu and the map each mirror their chapter backdrop when the other did
// not, so the two alternate as they slide over each other.
inline bool menuBackdropFlipped = false;
inline bool mapBackdropFlipped = true;

}  // namespace player_place
