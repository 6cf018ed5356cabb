#include "app/globals.h"

// Music starts on at every launch; everything else waits for the store or the player.
int MUSIC = 1;
int CHAR_CHOOSE = 0;

int CH1_UNLOCK_2 = 0, CH1_UNLOCK_3 = 0, CH1_UNLOCK_4 = 0, CH1_UNLOCK_5 = 0, CH1_UNLOCK_6 = 0;
int CH2_UNLOCK_2 = 0, CH2_UNLOCK_3 = 0, CH2_UNLOCK_4 = 0, CH2_UNLOCK_5 = 0, CH2_UNLOCK_6 = 0;
