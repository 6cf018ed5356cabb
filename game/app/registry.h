// Every screen of the game, built by id, and the list of levels with their unlock keys. Menus and
// levels reach each other only through here, so neither includes the other.
#pragma once

#include <memory>

#include "engine/node.h"

enum class ScreenId { Title, CharacterSelection, LevelSelection };

std::unique_ptr<eng::Scene> makeScene(ScreenId id);
// Replaces the running scene with a new one through the game's 0.5 s fade.
void goToScreen(ScreenId id);

constexpr int kLevelCount = 6;
// A new scene of level n (1 to 6); null when that level is not in this build.
std::unique_ptr<eng::Scene> makeLevelScene(int n);
bool levelInBuild(int n);

// A stored flag with its key.
struct UnlockKey {
    const char* key;
    int* flag;
};
constexpr int kUnlockKeyCount = 10;
// The ten stored flags in the order they are read at launch: patient 1's levels 2 to 6, then patient 2's.
const UnlockKey* unlockKeys();
// What opens `level` for `patient`: {nullptr, nullptr} for level 1, past the last level, or a patient
// other than 1 and 2.
UnlockKey levelUnlock(int level, int patient);
