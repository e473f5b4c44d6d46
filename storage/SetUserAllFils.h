#pragma once

// Run once at every start: every mode the player has never entered gets a
// fresh progress file, so each mode begins with its first level open.
class SetUserAllFils {
public:
    void init();
    void createFiles();
    // Once per installation: when the previous version had entered mode 2,
    // modes 2 and 3 start afresh and the menu shows mode 1.
    void refreshOldSuccessFile2();
    // Writes the fresh progress file of a mode (none for mode 3 after the refresh).
    void createSuccessLevelFile(int mode);
    void createTipsData();
};
