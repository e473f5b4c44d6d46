#pragma once

class BaseSelectScene {
public:
    static int _bigLevel;
    static int _smallLevel;
    // The chapter shown when the select scene was last entered.
    static int _lastGameColor;
};
