#pragma once

class BaseSelectScene {
public:
    static int _bigLevel;
    static int _smallLevel;
    // The chapter shown when the select scene was last entered.
    static int _lastGameColor;
    // Where the select scene is entered from: 1 the main menu, 2 the end of a
    // tutorial, 3 back from a level; 0 once consumed.
    static int _whereToSelect;
    // The visible width over the map layout's width: the scale of the pictures
    // the map shows, and of the level scene's closing picture.
    static float _scrollScale;
};
