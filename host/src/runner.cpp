/*
 * Plays a script's commands against a GameSession on a simulated clock and answers its queries as
 * JSON. run passes each command to execute, which sends input to loop_, moves time on, or builds
 * an answer from the session as it stands. The clock, seconds_, moves only in frames(), so input
 * and queries take no simulated time and a script has to wait for the game to act over time.
 * Failures are gathered rather than stopping the script, and run returns false at the end if there
 * were any.
 */
#include "host/runner.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

#include "app/FootClinicApp.h"
#include "app/level_state.h"
#include "engine/store.h"
#include "host/json.h"

namespace fc {

namespace {

// A script's screen is the frame its screens lay themselves out for, whatever its shape, every one
// of its moves counts (a drag of N steps is N moves), and its frames are exactly 1/60 s whatever the
// game asks of a display. Going away is a command, not news: no line.
eng::FrameLoopOptions scriptLoop() {
    eng::FrameLoopOptions o;
    o.narrowestShape = kNarrowestShape;
    o.widestShape = kWidestShape;
    o.everyMove = true;
    // The same constant that frames() adds to the clock, so one step of the clock is one tick of
    // the loop.
    o.tickSeconds = AutomationRunner::kFrameSeconds;
    o.backgroundLine.clear();
    o.foregroundLine.clear();
    return o;
}

}  // namespace

// The loop gets its time from seconds_ through the lambda, not from a real clock. The lambda holds
// this, so the runner has to stay at one address for as long as the loop is used.
AutomationRunner::AutomationRunner(GameSession& session)
    : session_(session),
      loop_(
          session.director(), [this] { return seconds_; }, scriptLoop()) {
    // Starts from the frame the director already has, so a script without a screen command keeps
    // that size.
    loop_.setSurface(session.director().frameSize());
    loop_.restartClock();
}

// --- input ------------------------------------------------------------------------------------

eng::Vec2 AutomationRunner::toPoint(eng::Vec2 layout) const {
    // Script points are the director's layout points, where the screens place their nodes, so a
    // script written on one screen touches the same things on any other.
    return session_.director().layoutToGL(layout);
}

// Like the other touch calls, takes layout points and converts them at the moment of the touch, so
// a point is always read against the director's present screen.
void AutomationRunner::down(eng::Vec2 p) {
    loop_.touchBegan(toPoint(p));
}

// Sends the same point again and again; scriptLoop sets everyMove so that each one counts. A count
// of zero or less sends nothing.
void AutomationRunner::move(eng::Vec2 p, long times) {
    const eng::Vec2 at = toPoint(p);
    for (long i = 0; i < times; ++i) loop_.touchMoved(at);
}

void AutomationRunner::up(eng::Vec2 p) {
    loop_.touchEnded(toPoint(p));
}

void AutomationRunner::cancel(eng::Vec2 p) {
    loop_.touchCancelled(toPoint(p));
}

void AutomationRunner::screen(eng::Size pixels) {
    loop_.setSurface(pixels);
}

// Press and release fall in the same simulated instant, with no frame run between them. A script
// that needs the press held writes down, wait and up.
void AutomationRunner::tap(eng::Vec2 p) {
    down(p);
    up(p);
}

// Sends moves only, so the script itself puts a down before and an up after. The start point is
// not sent: from x 0 to x 100 in 4 steps, the moves are at 25, 50, 75 and 100. With no steps
// nothing is sent.
void AutomationRunner::drag(eng::Vec2 from, eng::Vec2 to, long steps) {
    for (long i = 1; i <= steps; ++i) {
        // The last step lands exactly on `to`, whatever the rounding on the way.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        // The way is divided in layout points and each point converted afterwards, so the steps
        // are even in the script's own coordinates.
        const eng::Vec2 p =
            i == steps ? to : eng::Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
        loop_.touchMoved(toPoint(p));
    }
}

// The game acts on the release; the press goes first so that the loop sees a whole keystroke.
void AutomationRunner::keyBack() {
    loop_.keyPressed(eng::KeyCode::Back);
    loop_.keyReleased(eng::KeyCode::Back);
}

void AutomationRunner::background() {
    loop_.setApplication(session_.app());  // launched after this runner was made
    loop_.enterBackground();
}

// The application is set again here, so a foreground with no background before it still reaches
// the launched app.
void AutomationRunner::foreground() {
    loop_.setApplication(session_.app());
    loop_.enterForeground();
}

// --- time -------------------------------------------------------------------------------------

long AutomationRunner::framesFor(double seconds) {
    // At least the time asked for; the tolerance keeps 0.5 s at 30 frames despite rounding.
    return static_cast<long>(std::ceil(seconds * 60.0 - 1e-6));
}

void AutomationRunner::frames(long n) {
    // The clock moves a frame at a time and the loop runs what falls due, as a window's would.
    for (long i = 0; i < n; ++i) {
        // The clock moves before the loop looks at it: advance() reads seconds_ through the
        // constructor's lambda, and in the other order it would run each frame on the time of the
        // one before.
        seconds_ += kFrameSeconds;
        loop_.advance();
    }
}

// Rounds up to whole frames: 0.01 s is 0.6 of a frame and runs 1, 0.5 s runs 30, and 0 runs none.
// The recorder counts on this when it writes one frame as 0.016666, which comes to 0.99996 and
// runs 1.
void AutomationRunner::wait(double seconds) {
    frames(framesFor(seconds));
}

// --- queries ----------------------------------------------------------------------------------

std::string AutomationRunner::nodeJson(const std::string& name) const {
    // With no scene running, every name is answered as missing, the same as a name the scene does
    // not hold.
    eng::Scene* scene = session_.director().runningScene();
    eng::Node* n = scene ? scene->findByName(name) : nullptr;
    if (!n)
        return JsonObject().str("node", name).boolean("missing", true).text();

    // position() is read as GL coordinates and turned into layout points, the reverse of what
    // toPoint does for touches.
    const eng::Vec2 at = session_.director().glToLayout(n->position());
    const std::string image = n->displayName();
    JsonObject o;
    o.str("node", name)
        .num("x", at.x)
        .num("y", at.y)
        .boolean("visible", n->isVisible())
        .raw("image", image.empty() ? "null" : jsonString(image))
        .num("opacity", static_cast<int>(n->opacity()))
        .num("scaleX", n->scaleX())
        .num("scaleY", n->scaleY())
        .num("rotation", n->rotation())
        .num("z", n->localZOrder())
        .num("actions", static_cast<unsigned long>(n->numberOfRunningActions()));
    return o.text();
}

// The answer's shape depends on where the game is: the level's fields and its flags appear only
// while the running layer is a LevelStateSource, so a reader has to expect them to be absent
// elsewhere.
std::string AutomationRunner::stateJson() const {
    JsonObject o;
    const std::string scene = session_.sceneClass();
    // raw puts its text in as it stands, which lets a missing scene go out as a bare null; a name
    // therefore has to be quoted by jsonString first.
    o.raw("scene", scene.empty() ? "null" : jsonString(scene));
    o.boolean("fading", session_.director().isFading());
    GameState& state = session_.state();
    o.num("MUSIC", state.MUSIC).num("CHAR_CHOOSE", state.CHAR_CHOOSE);
    for (const UnlockKey& k : state.unlockKeys()) {
        std::string flag = k.key;
        // Each key has to end in those four characters: "A_KEY" gives "A". A key shorter than four
        // would wrap the unsigned size and make resize throw.
        flag.resize(flag.size() - 4);  // the flag is its key without "_KEY"
        o.num(flag, *k.flag);
    }
    // The cast gives null both for a layer of another kind and for no layer at all, so one test
    // covers the two.
    if (const auto* level = dynamic_cast<const LevelStateSource*>(session_.runningLayer())) {
        const LevelSnapshot s = level->levelSnapshot();
        o.num("currentStep", s.currentStep)
            .num("activeTool", s.activeTool)
            .boolean("inPlay", s.inPlay)
            .boolean("settingsClosed", s.settingsClosed);
        // The level's flags go in an object of their own, so their names cannot clash with the
        // fields above.
        JsonObject flags;
        for (const auto& [name, value] : s.flags) flags.num(name, value);
        o.raw("flags", flags.text());
    }
    return o.text();
}

// Reads the save file itself rather than the values in memory, so the answer shows what really
// reached the disk. An empty path or a missing file gives no values and no error.
std::string AutomationRunner::storeJson() const {
    JsonObject values;
    const std::string& path = session_.storePath();
    std::string problem;
    if (!path.empty()) {
        std::string text;
        std::string why;
        // Bounded and regular files only, like the store's own reading.
        switch (eng::Store::readFile(path, &text, &why)) {
            case eng::Store::ReadResult::Missing:
                break;
            case eng::Store::ReadResult::Failed:
                problem = why;
                break;
            case eng::Store::ReadResult::Ok: {
                std::map<std::string, int> parsed;
                std::vector<std::string> bad;
                // Counts on parse listing at least one bad entry whenever it returns false. Only
                // the first is quoted, and the values that did parse are still shown beside the
                // error.
                if (!eng::Store::parse(text, &parsed, &bad))
                    problem = "damaged: " + bad.front() + (bad.size() > 1 ? " (and more)" : "");
                for (const auto& [k, v] : parsed) values.num(k, v);
                break;
            }
        }
    }
    // A save that failed is the player's problem too, even when the old file still reads well.
    if (const eng::Store* store = session_.director().store(); store && !store->saveError().empty()) {
        // Both problems can hold at once; they are then joined in one text, as in "damaged: ...;
        // cannot save: ...".
        if (!problem.empty())
            problem += "; ";
        problem += "cannot save: " + store->saveError();
    }
    JsonObject o;
    o.raw("store", values.text());
    if (!problem.empty())
        o.str("error", problem);
    return o.text();
}

std::string AutomationRunner::audioJson() {
    std::string list = "[";
    // Without a recording backend the answer is an empty list, not an error. A call whose op is
    // none of those named below goes out with its op alone.
    if (eng::RecordingAudio* audio = session_.recordingAudio()) {
        bool first = true;
        for (const auto& c : audio->takeCalls()) {
            JsonObject o;
            o.str("op", c.op);
            if (c.op == "effect") {
                o.str("file", c.file).boolean("loop", c.loop).num("id", c.id);
            } else if (c.op == "playMusic") {
                o.str("file", c.file).boolean("loop", c.loop);
            } else if (c.op == "stopEffect") {
                o.num("id", c.id);
            } else if (c.op == "effectsVolume") {
                o.num("value", c.value);
            }
            list += first ? "" : ",";
            list += o.text();
            first = false;
        }
    }
    list += "]";
    return JsonObject().raw("audio", list).text();
}

namespace {

// Builds a finished JSON array for raw; passing it to str would turn the whole list into one
// quoted string. An empty vector gives "[]".
std::string stringList(const std::vector<std::string>& items) {
    std::string list = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            list += ",";
        list += jsonString(items[i]);
    }
    return list + "]";
}

}  // namespace

std::string AutomationRunner::logJson() {
    return JsonObject().raw("log", stringList(session_.takeLog())).text();
}

std::string AutomationRunner::bridgeJson() {
    return JsonObject().raw("bridge", stringList(session_.activity().takeCalls())).text();
}

// ok has to point to a bool, since both outcomes write it; execute passes its own local. The
// answer names the file either way, and "error" is there only on failure.
std::string AutomationRunner::screenshotJson(const std::string& file, bool* ok) {
    std::string error;
    if (!screenshot_) {
        error = "screenshots need the SDL backend";
    } else if (screenshot_(file, &error)) {
        *ok = true;
        return JsonObject().str("screenshot", file).text();
    } else if (error.empty()) {
        // The callback may fail without giving a reason; this keeps the error text from being
        // empty.
        error = "could not write the image";
    }
    *ok = false;
    return JsonObject().str("screenshot", file).str("error", error).text();
}

// --- running ----------------------------------------------------------------------------------

std::string AutomationRunner::execute(const Command& c, bool* ok) {
    // Stays true for everything but a screenshot, the one command here that reports failure.
    bool fine = true;
    std::string answer;
    // Reads a pair from numbers without checking the length, so whoever builds a Command has to
    // fill in what its op uses: one number for a wait, two for a point or a screen, four for a
    // drag.
    auto pt = [&](size_t i) {
        return eng::Vec2(static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1]));
    };
    using Op = Command::Op;
    switch (c.op) {
        case Op::Wait:
            wait(c.numbers[0]);
            break;
        case Op::Frames:
            frames(c.count);
            break;
        case Op::Down:
            down(pt(0));
            break;
        case Op::Move:
            move(pt(0), c.count);
            break;
        case Op::Up:
            up(pt(0));
            break;
        case Op::Cancel:
            cancel(pt(0));
            break;
        case Op::Tap:
            tap(pt(0));
            break;
        case Op::Drag:
            drag(pt(0), pt(2), c.count);
            break;
        case Op::KeyBack:
            keyBack();
            break;
        case Op::Background:
            background();
            break;
        case Op::Foreground:
            foreground();
            break;
        case Op::Screen:
            screen({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])});
            break;
        case Op::Save:
        case Op::Layout:
            break;  // what the game starts from: put in place before the launch
        case Op::Node:
            // One JSON object for each name, on lines of their own. The newline goes between
            // answers only, because run adds the last one.
            for (size_t i = 0; i < c.names.size(); ++i) {
                if (i)
                    answer += "\n";
                answer += nodeJson(c.names[i]);
            }
            break;
        case Op::State:
            answer = stateJson();
            break;
        case Op::Store:
            answer = storeJson();
            break;
        case Op::Audio:
            answer = audioJson();
            break;
        case Op::Log:
            answer = logJson();
            break;
        case Op::Bridge:
            answer = bridgeJson();
            break;
        case Op::Screenshot:
            answer = screenshotJson(c.file, &fine);
            break;
    }
    // A caller with no interest in the outcome may pass null.
    if (ok)
        *ok = fine;
    return answer;
}

// A failed command does not end the script: later ones still run, and the result is false if
// anything failed on the way.
bool AutomationRunner::run(const std::vector<Command>& commands, std::ostream& out, std::ostream& err) {
    bool allFine = true;
    for (const Command& c : commands) {
        bool fine = true;
        const std::string answer = execute(c, &fine);
        // Flushed after each answer, so a program reading through a pipe gets it before the next
        // command runs. Commands with no answer print no line.
        if (!answer.empty())
            out << answer << '\n' << std::flush;
        if (!fine) {
            err << "footclinic: line " << c.line << ": screenshot " << c.file << " failed\n";
            allFine = false;
        }
    }
    // Saves that failed since the last run said so, whatever caused them.
    const eng::Store* store = session_.director().store();
    // failedSaves() is compared with the count last reported, so a second run on the same runner
    // does not repeat old news: after 2 failures were reported, 2 stays silent and 3 is told.
    if (store && store->failedSaves() > reportedSaveFailures_) {
        reportedSaveFailures_ = store->failedSaves();
        err << "footclinic: saving progress to " << store->path() << " failed"
            << (store->saveError().empty() ? std::string(" (a later save worked)")
                                           : ": " + store->saveError())
            << "\n";
        // Makes the run fail even when a later save worked, so a passing failure is not lost.
        allFine = false;
    }
    return allFine;
}

}  // namespace fc
