#pragma once

// The share-for-hints dialog over a level. For now only the flag the board reads.
class GiftsLayer {
public:
    // The dialog is open: the board's start cells make no ripples meanwhile.
    static bool _isGiftsing;
};
