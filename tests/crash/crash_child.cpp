// The game played headless, completing levels one after another for both patients, each completion
// saving progress: the process the crash test kills at random moments.
//   crash_child DATA_DIR
#include <cstdio>
#include <string>

#include "levels/common/LevelLayer.h"
#include "support/game_harness.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crash_child DATA_DIR\n");
        return 2;
    }
    fc::test::HarnessOptions o;
    o.dataDir = argv[1];
    fc::test::GameHarness game(o);
    const float levelButtons[6][2] = {{252.22f, 50.76f},  {514.78f, 179.55f}, {219.27f, 336.29f},
                                      {507.80f, 487.04f}, {265.19f, 616.83f}, {496.81f, 743.62f}};
    for (int patient = 1; patient <= 2; ++patient) {
        game.wait(2.2);
        game.tap(455.88f, 293.36f);  // play
        game.wait(2.3);
        game.tap(patient == 1 ? 187.0f : 596.0f, patient == 1 ? 438.0f : 467.0f);
        game.wait(0.7);
        for (int level = 0; level < 5; ++level) {
            game.tap(levelButtons[level][0], levelButtons[level][1]);
            game.wait(0.7);
            auto* layer = game.layerAs<LevelLayer>();
            if (!layer) {
                std::fprintf(stderr, "crash_child: level %d of patient %d did not open (%s)\n", level + 1,
                             patient, game.sceneClass().c_str());
                return 1;
            }
            layer->GO_OK();  // the complete button: saves the next level open
            game.wait(0.7);
        }
        game.keyBack();  // to the patients
        game.wait(0.7);
        game.keyBack();  // to the title
        game.wait(0.7);
    }
    return 0;
}
