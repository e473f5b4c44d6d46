#pragma once

// The tutorial board. For now only the flag the level scene reads.
class BaseHelpScene {
public:
    // The tutorial was entered as part of the first start: its end leads to the
    // first chapter's story, and the first way back from a level starts the
    // select scene's music.
    static bool _isStartToHelp;
};
