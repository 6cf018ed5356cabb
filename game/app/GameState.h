// The game's state: all that outlives a screen change. The application owns the one object and
// hands it to every screen it builds. The members keep the names the save file and the automation
// use (a stored flag's key is its name plus "_KEY").
#pragma once

#include <array>

constexpr int kLevelCount = 6;
constexpr int kUnlockKeyCount = 10;

// A stored flag of one state object, with its key.
struct UnlockKey {
    const char* key;
    int* flag;
};

struct GameState {
    int MUSIC = 1;        // 1: music and sounds on; never stored, so every launch starts with music
    int CHAR_CHOOSE = 0;  // chosen patient, 1 or 2 (0 until chosen); never stored

    // Level n open for patient 1 or 2; only ever set, together with its key.
    int CH1_UNLOCK_2 = 0, CH1_UNLOCK_3 = 0, CH1_UNLOCK_4 = 0, CH1_UNLOCK_5 = 0, CH1_UNLOCK_6 = 0;
    int CH2_UNLOCK_2 = 0, CH2_UNLOCK_3 = 0, CH2_UNLOCK_4 = 0, CH2_UNLOCK_5 = 0, CH2_UNLOCK_6 = 0;

    // The ten stored flags in the order they are read at launch: patient 1's levels 2 to 6, then
    // patient 2's.
    std::array<UnlockKey, kUnlockKeyCount> unlockKeys();
    // What opens `level` for `patient`: {nullptr, nullptr} for level 1, past the last level, or a
    // patient other than 1 and 2.
    UnlockKey levelUnlock(int level, int patient);
};
