#pragma once

class BaseSelectScene {
public:
    static int _bigLevel;
    static int _smallLevel;
};
