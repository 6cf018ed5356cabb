// Process-wide flags every screen reads and writes directly (main thread only).
#pragma once

extern int MUSIC;        // 1: music and sounds on; never stored
extern int CHAR_CHOOSE;  // chosen patient, 1 or 2; never stored

// Level n open for patient 1 or 2; stored under the flag's name plus "_KEY".
extern int CH1_UNLOCK_2, CH1_UNLOCK_3, CH1_UNLOCK_4, CH1_UNLOCK_5, CH1_UNLOCK_6;
extern int CH2_UNLOCK_2, CH2_UNLOCK_3, CH2_UNLOCK_4, CH2_UNLOCK_5, CH2_UNLOCK_6;
