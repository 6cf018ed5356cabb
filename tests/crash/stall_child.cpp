// The game headless completing level 1 for one patient, which saves level 2 open: one of the two
// instances of the stall test. With "stall" it stops itself (SIGSTOP, as Ctrl+Z would) the moment
// its save is about to replace the file, after saying so on standard output, and goes on at SIGCONT.
//   stall_child DATA_DIR PATIENT [stall]
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "levels/common/LevelLayer.h"
#include "support/game_harness.h"

namespace {

bool stallWanted = false;

void stallOnce() {
    if (!stallWanted)
        return;
    stallWanted = false;
    const char line[] = "replacing\n";
    if (::write(STDOUT_FILENO, line, sizeof line - 1) < 0)
        ::_exit(3);
    ::raise(SIGSTOP);
}

}  // namespace

// Every rename of the engine's save comes through here (the link step's --wrap).
extern "C" {
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
int __wrap_rename(const char* from, const char* to) {
    stallOnce();
    return __real_rename(from, to);
}
int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    stallOnce();
    return __real_renameat2(fromDir, from, toDir, to, flags);
}
}

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "stall") != 0)) {
        std::fprintf(stderr, "usage: stall_child DATA_DIR PATIENT [stall]\n");
        return 2;
    }
    const bool patient1 = std::string(argv[2]) == "1";
    fc::test::HarnessOptions o;
    o.dataDir = argv[1];
    fc::test::GameHarness game(o);
    game.wait(2.2);
    game.tap(455.88f, 293.36f);  // play
    game.wait(2.3);
    game.tap(patient1 ? 187.0f : 596.0f, patient1 ? 438.0f : 467.0f);
    game.wait(0.7);
    game.tap(252.22f, 50.76f);  // level 1
    game.wait(0.7);
    auto* layer = game.layerAs<LevelLayer>();
    if (!layer) {
        std::fprintf(stderr, "stall_child: level 1 did not open (%s)\n", game.sceneClass().c_str());
        return 1;
    }
    stallWanted = argc == 4;
    layer->GO_OK();  // the complete button: saves level 2 open
    game.wait(0.7);
    return 0;
}
