// A seeded monkey over the real game: random touches (on whatever is shown, and anywhere), drags,
// back keys, trips to the background, level completions and relaunches, with the game's invariants
// checked from the `state` and `store` answers after every event. The test command runs a short
// fixed seed; scripts/monkey.sh runs any seed and count (FOOTCLINIC_MONKEY_SEED, _EVENTS).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/registry.h"
#include "engine/node.h"
#include "engine/store.h"
#include "levels/common/LevelLayer.h"
#include "support/game_harness.h"
#include "support/scratch_dir.h"

namespace {

using fc::test::GameHarness;
using fc::test::HarnessOptions;

// splitmix64: the same events for a seed on every machine and standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be positive, as 0 would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    float between(float lo, float hi) {
        // The shift leaves 24 bits, which a float holds exactly, and the divisor is 2^24, so the
        // fraction stays below 1. Half way, between(-20, 788) gives -20 + 808 * 0.5 = 384.
        return lo + (hi - lo) * static_cast<float>(next() >> 40) / 16777216.0f;
    }

private:
    uint64_t state_;
};

// An unset or empty variable gives the fallback, but text that does not start with a number gives
// 0.
uint64_t envNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// The one field of a `state` answer, as text ("null" for no scene).
std::string field(const std::string& json, const std::string& name) {
    // The quotes and colon make the whole name match, not the tail or start of a longer one. A
    // missing field comes back empty, which the callers' checks reject.
    const std::string key = "\"" + name + "\":";
    const size_t at = json.find(key);
    if (at == std::string::npos)
        return {};
    size_t start = at + key.size();
    size_t end = start;
    // A quoted value loses its quotes and ends at the next one, with no regard for escapes:
    // "scene":"HelloWorld" gives HelloWorld. Other values run to a comma or closing brace, which
    // suits numbers and null but not nested values.
    if (json[start] == '"') {
        end = json.find('"', start + 1);
        return json.substr(start + 1, end - start - 1);
    }
    while (end < json.size() && json[end] != ',' && json[end] != '}') ++end;
    return json.substr(start, end - start);
}

// The closed list that check() holds the game to: a new scene must be added here or the run fails
// on reaching it.
const std::set<std::string> kScenes = {"HelloWorld",     "Select_Charactor", "Level_Screen",
                                       "Level_Screen_1", "Level_Screen_2",   "Level_Screen_3",
                                       "Level_Screen_4", "Level_Screen_5",   "Level_Screen_6"};

// Alternates one random step with one full check until an invariant breaks. All choices draw from
// rng_ in a fixed order, so adding, removing or moving a draw changes every later event of a known
// seed.
class Monkey {
public:
    Monkey(uint64_t seed, long events) : seed_(seed), events_(events), rng_(seed) {}

    // False at the first broken invariant, which is reported with the seed to replay.
    bool run() {
        // Some levels already open, as for a player who has come back.
        std::map<std::string, int> stored;
        // Used only for its table of keys; it is not the running game's state.
        GameState names;
        const auto keys = names.unlockKeys();
        for (int i = 0; i < kUnlockKeyCount; ++i)
            if (rng_.below(3) == 0)
                stored[keys[i].key] = 1;
        launch(stored);
        // Checked before any event, so a failure here is reported as event 0.
        if (!check("launch"))
            return false;
        for (event_ = 1; event_ <= events_; ++event_) {
            const std::string what = step();
            if (!check(what))
                return false;
        }
        return true;
    }

    // Counted in check(), launch included: a full run of 20000 events adds up to 20001.
    std::map<std::string, int> visited;  // scene -> events spent there
    int completions = 0;
    int relaunches = 0;

private:
    void launch(const std::map<std::string, int>& stored) {
        HarnessOptions o;
        o.dataDir = dir_.path();
        o.stored = stored;
        o.screen = rng_.below(2) ? eng::Size{768, 1024} : eng::Size{1080, 1920};
        // The old game must go first: make_unique alone would build the new one while the old
        // still had the same data folder open.
        game_.reset();
        game_ = std::make_unique<GameHarness>(o);
    }

    // Every node that shows now, to touch something that is there.
    void shown(const eng::Node* n, std::vector<const eng::Node*>* out) {
        // A hidden node hides its whole subtree, while one without a size is only left out itself
        // and its children are still visited.
        if (!n->isVisible())
            return;
        const eng::Rect box = n->boundingBox();
        if (box.size.width > 0 && box.size.height > 0)
            out->push_back(n);
        for (const eng::Node* c : n->children()) shown(c, out);
    }

    eng::Vec2 somewhere() {
        // Two times in three this aims at the centre of a shown node. With nothing shown it falls
        // through to a random point.
        if (rng_.below(3) != 0) {
            std::vector<const eng::Node*> nodes;
            if (eng::Scene* scene = game_->director().runningScene())
                shown(scene, &nodes);
            if (!nodes.empty())
                return game_->designCentre(
                    nodes[static_cast<size_t>(rng_.below(static_cast<int>(nodes.size())))]);
        }
        // Reaches 20 beyond 0 to 768 and 0 to 1024 on each side, so some touches miss the screen.
        // Braces evaluate left to right, so x is drawn before y with every compiler.
        return {rng_.between(-20, 788), rng_.between(-20, 1044)};
    }

    std::string step() {
        // The limits below are cumulative, in thousandths: 33% taps, 15% drags, 5% back keys, 3%
        // background trips, 1% completions, 0.2% relaunches, and the remaining 42.8% waits.
        const int roll = rng_.below(1000);
        if (roll < 330) {
            const eng::Vec2 p = somewhere();
            game_->tap(p.x, p.y);
            // May be 0 frames, so the next event can arrive before the game has advanced.
            game_->frames(rng_.below(3));
            return "tap";
        }
        if (roll < 480) {
            const eng::Vec2 from = somewhere(), to = somewhere();
            const int steps = 1 + rng_.below(20);
            game_->down(from.x, from.y);
            for (int i = 1; i <= steps; ++i) {
                // With 4 steps f runs 0.25, 0.5, 0.75, 1, so the last move is already at the point
                // of release.
                const float f = static_cast<float>(i) / static_cast<float>(steps);
                game_->move(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
                game_->frames(1);
            }
            game_->up(to.x, to.y);
            return "drag";
        }
        if (roll < 530) {
            game_->keyBack();
            game_->frames(rng_.below(3));
            return "key back";
        }
        if (roll < 560) {
            game_->background();
            game_->frames(rng_.below(5));
            game_->foreground();
            return "background and foreground";
        }
        if (roll < 570) {
            // The complete button's own handler, as if the level had been played through.
            if (auto* level = game_->layerAs<LevelLayer>()) {
                // GO_OK is not called during a scene change. The event still counts and is
                // checked, under the other name.
                if (!game_->fading()) {
                    level->GO_OK();
                    completions++;
                    return "complete the level";
                }
            }
            return "complete (not in a level)";
        }
        if (roll < 572) {
            launch({});  // the save file stays; only the process is new
            relaunches++;
            return "relaunch";
        }
        game_->frames(1 + rng_.below(40));
        return "wait";
    }

    bool fail(const std::string& last, const std::string& why) {
        // ADD_FAILURE does not leave the function; the false handed up through check() is what
        // stops the run.
        ADD_FAILURE() << "monkey: failing seed " << seed_ << " at event " << event_ << " of " << events_
                      << " (after " << last << "): " << why;
        return false;
    }

    bool check(const std::string& last) {
        // What the game logged and played is not kept, so a long run stays the size of a short one.
        game_->takeLog();
        game_->takeAudio();
        // No frame runs between these answers and the file read below, so memory and disk are
        // compared at the same moment.
        const std::vector<std::string> answers = game_->script("state\nstore");
        if (answers.size() != 2)
            return fail(last, "no state and store answers");
        const std::string& state = answers[0];
        const std::string scene = field(state, "scene");
        if (!kScenes.count(scene))
            return fail(last, "undocumented scene \"" + scene + "\" in " + state);
        visited[scene]++;
        if (answers[1].find("\"error\"") != std::string::npos)
            return fail(last, "the save is not a valid file: " + answers[1]);

        std::string text, why;
        std::map<std::string, int> disk;
        const auto read = eng::Store::readFile(game_->storePath(), &text, &why);
        // Any result other than these passes with disk left empty, so every flag then counts as
        // saved 0 and must be 0 in memory too.
        if (read == eng::Store::ReadResult::Failed ||
            (read == eng::Store::ReadResult::Ok && !eng::Store::parse(text, &disk)))
            return fail(last, "the save on disk cannot be read: " + why);

        for (const char* f : {"MUSIC", "CHAR_CHOOSE"}) {
            // Compared as text, so a missing field fails as well.
            const std::string v = field(state, f);
            if (v != "0" && v != "1" && !(std::string(f) == "CHAR_CHOOSE" && v == "2"))
                return fail(last, std::string(f) + " is " + v);
        }
        GameState names;
        const auto keys = names.unlockKeys();
        for (int i = 0; i < kUnlockKeyCount; ++i) {
            std::string flag = keys[i].key;
            // The state answer names a flag by its key without the last four characters, so no key
            // may be shorter than that.
            flag.resize(flag.size() - 4);
            const std::string v = field(state, flag);
            if (v != "0" && v != "1")
                return fail(last, flag + " is \"" + v + "\"");
            const int now = v == "1";
            // A flag seen for the first time is inserted as 0, so the first check reports no drop.
            // Later 0 to 1 is allowed, 1 to 0 never.
            int& was = flags_[flag];
            if (was == 1 && now == 0)
                return fail(last, flag + " went from 1 to 0");
            was = now;
            auto it = disk.find(keys[i].key);
            // A key absent from the file means 0, so an unlock that was never written shows up as
            // 1 against 0.
            const int saved = it == disk.end() ? 0 : it->second;
            if (saved != now)
                return fail(last, flag + " is " + v + " in memory but " + std::to_string(saved) + " on disk");
        }
        return true;
    }

    uint64_t seed_;
    long events_;
    Rng rng_;
    long event_ = 0;
    fc::test::ScratchDir dir_;
    // Declared after dir_ and so destroyed before it: the game does not outlive its data folder's
    // owner.
    std::unique_ptr<GameHarness> game_;
    // Kept across relaunches, so an unlock lost by restarting is caught as well.
    std::map<std::string, int> flags_;
};

TEST(Monkey, RandomPlayKeepsEveryInvariant) {
    const uint64_t seed = envNumber("FOOTCLINIC_MONKEY_SEED", 20261224);
    const long events = static_cast<long>(envNumber("FOOTCLINIC_MONKEY_EVENTS", 20000));
    Monkey monkey(seed, events);
    // Not an ASSERT, so the summary is printed for a failed run too.
    EXPECT_TRUE(monkey.run());
    std::string seen;
    for (const auto& [scene, count] : monkey.visited) seen += " " + scene + ":" + std::to_string(count);
    std::printf("monkey: seed %llu, %ld events, %d completions, %d relaunches, scenes%s\n",
                static_cast<unsigned long long>(seed), events, monkey.completions, monkey.relaunches,
                seen.c_str());
}

}  // namespace
