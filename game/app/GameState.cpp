/*
 * Ties each stored unlock flag to its key through one table of member pointers, which both methods
 * bind to the object they are called on. The pointers they return write straight into that object,
 * so they must not outlive it.
 */
#include "app/GameState.h"

namespace {

struct StoredFlag {
    const char* key;
    int GameState::*flag;
};

const StoredFlag kStoredFlags[kUnlockKeyCount] = {
    {"CH1_UNLOCK_2_KEY", &GameState::CH1_UNLOCK_2}, {"CH1_UNLOCK_3_KEY", &GameState::CH1_UNLOCK_3},
    {"CH1_UNLOCK_4_KEY", &GameState::CH1_UNLOCK_4}, {"CH1_UNLOCK_5_KEY", &GameState::CH1_UNLOCK_5},
    {"CH1_UNLOCK_6_KEY", &GameState::CH1_UNLOCK_6}, {"CH2_UNLOCK_2_KEY", &GameState::CH2_UNLOCK_2},
    {"CH2_UNLOCK_3_KEY", &GameState::CH2_UNLOCK_3}, {"CH2_UNLOCK_4_KEY", &GameState::CH2_UNLOCK_4},
    {"CH2_UNLOCK_5_KEY", &GameState::CH2_UNLOCK_5}, {"CH2_UNLOCK_6_KEY", &GameState::CH2_UNLOCK_6},
};

}  // namespace

std::array<UnlockKey, kUnlockKeyCount> GameState::unlockKeys() {
    std::array<UnlockKey, kUnlockKeyCount> keys{};
    for (int i = 0; i < kUnlockKeyCount; ++i) keys[i] = {kStoredFlags[i].key, &(this->*kStoredFlags[i].flag)};
    return keys;
}

UnlockKey GameState::levelUnlock(int level, int patient) {
    if (level < 2 || level > kLevelCount || (patient != 1 && patient != 2))
        return {nullptr, nullptr};
    // Depends on the table's order, five entries per patient from level 2 up: patient 2, level 4
    // gives 1 * 5 + 2 = 7, CH2_UNLOCK_4.
    const StoredFlag& f = kStoredFlags[(patient - 1) * (kLevelCount - 1) + (level - 2)];
    return {f.key, &(this->*f.flag)};
}
