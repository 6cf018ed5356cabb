// One loop for every host: the same input played in the real window (SDL's offscreen driver, mouse
// and key events, on a clock the test moves), through the level tests' rig and as a headless script
// gives the same frames, down to every quad, at each point of the way: a held touch cancelled when
// the game goes to the background, a drag, a resize in the middle of a level and the back key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/render.h"
#include "host/headless.h"
#include "host/runner.h"
#include "levels/level_rig.h"
#include "support/game_harness.h"
#include "support/scratch_dir.h"

#ifdef FOOTCLINIC_WINDOW
#include "engine_sdl/test_events.h"
#include "offscreen_window.h"
#include "window/windowed_game.h"
#endif

namespace {

// One thing the player does, at whole layout points of a 768x1024 screen (the window's pixels too).
struct Input {
    enum Kind { Wait, Down, Move, Up, Background, Foreground, Resize, Back, Look } kind;
    int x = 0, y = 0;
    double seconds = 0;
};

// Into level 1; a tweezers drag held when the game goes away; the thorn pulled; the window narrowed
// to 9:16 in the middle of the level; the back key to the level selection, laid out for the new shape.
std::vector<Input> story() {
    using I = Input;
    std::vector<Input> s = {
        {I::Wait, 0, 0, 2.2}, {I::Down, 456, 293}, {I::Up, 456, 293},
        {I::Wait, 0, 0, 2.3}, {I::Down, 187, 438}, {I::Up, 187, 438},
        {I::Wait, 0, 0, 0.7}, {I::Down, 252, 51},  {I::Up, 252, 51},
        {I::Wait, 0, 0, 1.0}, {I::Look},           {I::Down, 65, 100},
    };
    for (int i = 1; i <= 12; ++i) {
        s.push_back({I::Move, 65 + 11 * i, 100 + 12 * i});
        s.push_back({I::Wait, 0, 0, 1.0 / 60});
    }
    for (const Input& i : std::vector<Input>{{I::Look},
                                             {I::Background},
                                             {I::Wait, 0, 0, 0.5},
                                             {I::Foreground},
                                             {I::Wait, 0, 0, 0.5},
                                             {I::Look},
                                             {I::Down, 65, 100}})
        s.push_back(i);
    for (int i = 1; i <= 12; ++i) {
        s.push_back({I::Move, 65 + (330 - 65) * i / 12, 100 + (295 - 100) * i / 12});
        s.push_back({I::Wait, 0, 0, 1.0 / 60});
    }
    for (const Input& i : std::vector<Input>{{I::Up, 330, 295},
                                             {I::Wait, 0, 0, 1.7},
                                             {I::Look},
                                             {I::Resize, 576, 1024},
                                             {I::Wait, 0, 0, 0.2},
                                             {I::Look},
                                             {I::Back},
                                             {I::Wait, 0, 0, 1.5},
                                             {I::Look}})
        s.push_back(i);
    return s;
}

// What the screen shows, a line a quad: its image, corners to a hundredth of a point, and colour.
std::vector<std::string> frameOf(const eng::Director& director) {
    eng::DrawList list;
    director.buildDrawList(list);
    std::vector<std::string> lines;
    for (const eng::DrawCommand& c : list.commands) {
        std::string line = c.texture ? c.texture->name : "solid";
        for (const eng::Vertex& v : c.quad) {
            char buf[96];
            std::snprintf(buf, sizeof buf, " (%.2f %.2f %d %d %d %d)", v.position.x, v.position.y, v.color.r,
                          v.color.g, v.color.b, v.color.a);
            line += buf;
        }
        lines.push_back(line);
    }
    return lines;
}

using Frames = std::vector<std::vector<std::string>>;

// Plays the story with `act`, taking the frame at every look.
Frames play(const std::function<void(const Input&)>& act, const eng::Director& director) {
    Frames frames;
    for (const Input& i : story()) {
        if (i.kind == Input::Look)
            frames.push_back(frameOf(director));
        else
            act(i);
    }
    return frames;
}

void expectSameFrames(const Frames& a, const Frames& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t f = 0; f < a.size(); ++f) {
        ASSERT_FALSE(a[f].empty()) << what << ": look " << f << " shows nothing";
        EXPECT_EQ(a[f].size(), b[f].size()) << what << ": quads at look " << f;
        for (size_t q = 0; q < std::min(a[f].size(), b[f].size()); ++q)
            if (a[f][q] != b[f][q]) {
                ADD_FAILURE() << what << ": look " << f << ", quad " << q << ": expected " << a[f][q]
                              << ", got " << b[f][q];
                break;
            }
    }
}

// The story as a headless script, run a look at a time.
Frames playScript() {
    fc::test::HarnessOptions o;
    o.layout = ScreenLayout::Stretch;
    fc::test::GameHarness game(o);
    std::string pending;
    Frames frames;
    for (const Input& i : story()) {
        const std::string at = " " + std::to_string(i.x) + " " + std::to_string(i.y) + "\n";
        switch (i.kind) {
            case Input::Wait:
                pending += "frames " + std::to_string(fc::AutomationRunner::framesFor(i.seconds)) + "\n";
                break;
            case Input::Down:
                pending += "down" + at;
                break;
            case Input::Move:
                pending += "move" + at;
                break;
            case Input::Up:
                pending += "up" + at;
                break;
            case Input::Background:
                pending += "background\n";
                break;
            case Input::Foreground:
                pending += "foreground\n";
                break;
            case Input::Resize:
                pending += "screen " + std::to_string(i.x) + "x" + std::to_string(i.y) + "\n";
                break;
            case Input::Back:
                pending += "key back\n";
                break;
            case Input::Look:
                game.script(pending);
                pending.clear();
                frames.push_back(frameOf(game.director()));
                break;
        }
    }
    return frames;
}

Frames playRig() {
    levelrig::LevelRig rig;
    rig.state().CHAR_CHOOSE = 0;  // as a fresh game: the title chooses
    auto p = [](const Input& i) { return eng::Vec2(static_cast<float>(i.x), static_cast<float>(i.y)); };
    return play(
        [&](const Input& i) {
            switch (i.kind) {
                case Input::Wait:
                    rig.wait(i.seconds);
                    break;
                case Input::Down:
                    rig.down(p(i));
                    break;
                case Input::Move:
                    rig.move(p(i));
                    break;
                case Input::Up:
                    rig.up(p(i));
                    break;
                case Input::Background:
                    rig.game().background();
                    break;
                case Input::Foreground:
                    rig.game().foreground();
                    break;
                case Input::Resize:
                    rig.game().runner().screen({static_cast<float>(i.x), static_cast<float>(i.y)});
                    break;
                case Input::Back:
                    rig.back();
                    break;
                case Input::Look:
                    break;
            }
        },
        rig.director());
}

TEST(OneLoop, TheLevelRigAndAHeadlessScriptSeeTheSameFrames) {
    const Frames script = playScript();
    ASSERT_EQ(script.size(), 6u);
    expectSameFrames(script, playRig(), "the level rig");
}

#ifdef FOOTCLINIC_WINDOW

namespace t = eng::sdl::test;

TEST(OneLoop, ARecordedWindowSessionSeesTheFramesOfTheHeadlessScriptAndItsRecordingReplaysSo) {
    fc::test::ScratchDir dir;
    fc::HostOptions options = fc::test::offscreenOptions(dir.path());
    options.screen = {768, 1024};
    options.layout = ScreenLayout::Stretch;
    options.record = dir.path() + "/session.txt";
    fc::WindowTweaks tweaks = fc::test::offscreenTweaks();
    double now = 0;
    tweaks.clock = [&now] { return now; };
    tweaks.tickSeconds = fc::AutomationRunner::kFrameSeconds;  // the script's frames
    auto game = std::make_unique<fc::WindowedGame>(options, tweaks);
    std::string why;
    ASSERT_TRUE(game->open(&why)) << why;
    ASSERT_EQ(game->window().drawableSize(), eng::Size(768, 1024)) << "a window of one pixel a point";

    // Window pixels: the layout's y flipped, before the resize (which no touch follows).
    auto px = [](const Input& i) { return std::make_pair(i.x, 1024 - i.y); };
    const Frames window = play(
        [&](const Input& i) {
            switch (i.kind) {
                case Input::Wait:
                    // The events come at the moment they are made, as a script's do; then the time.
                    game->window().runFrame();
                    for (long f = fc::AutomationRunner::framesFor(i.seconds); f > 0; --f) {
                        now += fc::AutomationRunner::kFrameSeconds;
                        game->window().runFrame();
                    }
                    break;
                case Input::Down:
                    t::pushMouseButton(px(i).first, px(i).second, true);
                    break;
                case Input::Move:
                    t::pushMouseMotion(px(i).first, px(i).second, true);
                    break;
                case Input::Up:
                    t::pushMouseButton(px(i).first, px(i).second, false);
                    break;
                case Input::Background:
                    t::pushWindowEvent(t::WindowChange::Minimized);
                    break;
                case Input::Foreground:
                    t::pushWindowEvent(t::WindowChange::Restored);
                    break;
                case Input::Resize:
                    game->window().setWindowSize(i.x, i.y);
                    break;
                case Input::Back:
                    t::pushKey(t::Key::Escape, true);
                    t::pushKey(t::Key::Escape, false);
                    break;
                case Input::Look:
                    break;
            }
        },
        game->session().director());
    game.reset();  // the recording ends

    const Frames script = playScript();
    expectSameFrames(script, window, "the window");

    // The recording, replayed headless, ends on the window's last frame.
    std::ifstream in(options.record);
    std::stringstream text;
    text << in.rdbuf();
    fc::test::HarnessOptions o;
    o.layout = ScreenLayout::Stretch;
    fc::test::GameHarness replay(o);
    replay.script(text.str());
    expectSameFrames({script.back()}, {frameOf(replay.director())}, "the recording's replay");
}

#endif

}  // namespace
