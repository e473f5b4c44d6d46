#pragma once

#include <string>

#include "engine/nodes/Scene.h"

class BackGround;

// The story page of a chapter before its first level: the chapter's text in
// its mode's layout and a go button into level 1 of the chapter. The chapter
// and the mode are the player's (player_place).
class StoryScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static StoryScene* create();
    bool init() override;
    void onExit() override;

    void createBackGround();
    void toStoryScene();
    void storyText(engine::Node* layout);
    void toSmallLevelButton(engine::Node* layout);
    void doResources();

    // The text of a chapter of a mode in the story file, line breaks applied;
    // "" (logged) when the file has none.
    static std::string chapterText(int mode, int chapter);

    int _visibleWidth = 0;
    int _visibleHeight = 0;
    BackGround* _background = nullptr;  // at z -1
};
