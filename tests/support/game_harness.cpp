/*
 * Runs one game session inside a test, on a store file whose content the test can choose. The
 * constructor settles the folder, writes the store file, then builds the session and the runner
 * that works on it. Input and time go through the runner, while lookups read the session's
 * director and current scene. Problems with launching, scripts or the save file are reported as
 * failures of the running gtest test.
 */
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store.h"
#include "host/options.h"
#include "host/script.h"

namespace fc::test {

void writeTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps the bytes as given, so a deliberately damaged save reaches the disk
    // unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void writeStoreFile(const std::string& path, const std::map<std::string, int>& values) {
    std::string text;
    for (const auto& [k, v] : values) text += k + "=" + std::to_string(v) + "\n";
    writeTextFile(path, text);
}

GameHarness::GameHarness(HarnessOptions options) {
    std::string dir = options.dataDir;
    if (dir.empty()) {
        scratch_ = std::make_unique<TempDir>();
        dir = scratch_->path();
    }
    const std::string path = storePathFor(dir);
    // Exact text wins over key values. With both empty nothing is written, so a save already in a
    // given dataDir is kept, which lets a second harness continue from the first one's progress.
    if (!options.storeText.empty()) {
        writeTextFile(path, options.storeText);
    } else if (!options.stored.empty()) {
        writeStoreFile(path, options.stored);
    }

    SessionOptions so;
    so.screen = options.screen;
    so.storePath = path;
    so.activityLacks = options.activityLacks;
    so.assetRoot = ASSETS_DIR;
    session_ = std::make_unique<GameSession>(std::move(so));
    runner_ = std::make_unique<AutomationRunner>(*session_);
    if (options.launch)
        launch();
}

GameHarness::~GameHarness() {
    // The runner was built on a reference to the session, so it goes first. The scratch folder is
    // a member and outlives this body, so it is still there while the session shuts down.
    runner_.reset();
    session_.reset();
}

void GameHarness::launch() {
    // A fatal assertion returns only from this method: after a failed launch the constructor still
    // finishes and the test body runs on.
    ASSERT_TRUE(session_->launch()) << "the game did not launch";
}

void GameHarness::down(float x, float y) {
    runner_->down({x, y});
}
void GameHarness::move(float x, float y, long times) {
    runner_->move({x, y}, times);
}
void GameHarness::up(float x, float y) {
    runner_->up({x, y});
}
void GameHarness::tap(float x, float y) {
    runner_->tap({x, y});
}
void GameHarness::drag(float x1, float y1, float x2, float y2, long steps) {
    runner_->drag({x1, y1}, {x2, y2}, steps);
}
void GameHarness::dragAndRelease(float x1, float y1, float x2, float y2, long steps) {
    down(x1, y1);
    drag(x1, y1, x2, y2, steps);
    up(x2, y2);
}
void GameHarness::keyBack() {
    runner_->keyBack();
}
void GameHarness::background() {
    runner_->background();
}
void GameHarness::foreground() {
    runner_->foreground();
}

void GameHarness::wait(double seconds) {
    runner_->wait(seconds);
}
void GameHarness::frames(long n) {
    runner_->frames(n);
}

eng::Director& GameHarness::director() {
    return session_->director();
}

eng::Node* GameHarness::node(const std::string& name) {
    eng::Scene* scene = director().runningScene();
    return scene ? scene->findByName(name) : nullptr;
}

eng::Sprite* GameHarness::sprite(const std::string& name) {
    // Null both when the name is absent and when the node is not a sprite.
    return dynamic_cast<eng::Sprite*>(node(name));
}

eng::Node* GameHarness::layer() {
    return session_->runningLayer();
}
std::string GameHarness::sceneClass() {
    return session_->sceneClass();
}
bool GameHarness::fading() {
    return director().isFading();
}

// Undoes the design scales: at a visible size of 576 by 1024 they are 0.75 and 1, so x 288 becomes
// 384. The position is relative to the node's parent, with no conversion to world space.
eng::Vec2 GameHarness::designPosition(const eng::Node* n) {
    const eng::Size v = director().visibleSize();
    return {n->position().x / (v.width / 768.0f), n->position().y / (v.height / 1024.0f)};
}

eng::Vec2 GameHarness::designCentre(const eng::Node* n) {
    const eng::Rect box = n->boundingBox();
    const eng::Vec2 mid{box.midX(), box.midY()};
    // The bounding box is in the parent's space, so the parent converts its centre; a node without
    // a parent is taken as already in world space.
    const eng::Vec2 world = n->parent() ? n->parent()->convertToWorldSpace(mid) : mid;
    const eng::Size v = director().visibleSize();
    return {world.x / (v.width / 768.0f), world.y / (v.height / 1024.0f)};
}

std::vector<eng::RecordingAudio::Call> GameHarness::takeAudio() {
    return session_->recordingAudio()->takeCalls();
}
std::vector<std::string> GameHarness::takeLog() {
    return session_->takeLog();
}
std::vector<std::string> GameHarness::takeBridge() {
    return session_->activity().takeCalls();
}

std::map<std::string, int> GameHarness::storeOnDisk() {
    std::map<std::string, int> out;
    std::string text, why;
    const auto read = eng::Store::readFile(storePath(), &text, &why);
    if (read == eng::Store::ReadResult::Failed)
        ADD_FAILURE() << "unreadable save file: " << why;
    std::vector<std::string> problems;
    // Parsing happens only after a successful read; a missing file skips both checks and leaves
    // the map empty.
    if (read == eng::Store::ReadResult::Ok && !eng::Store::parse(text, &out, &problems))
        ADD_FAILURE() << "damaged save file: " << problems.front();
    return out;
}

const std::string& GameHarness::storePath() const {
    return session_->storePath();
}

std::vector<std::string> GameHarness::script(const std::string& text) {
    std::vector<Command> commands;
    ScriptError error;
    // The whole text is parsed before anything runs, so a bad last line means that none of the
    // commands take effect.
    if (!parseScript(text, &commands, &error)) {
        ADD_FAILURE() << "bad script: " << error.text();
        return {};
    }
    std::ostringstream out, err;
    runner_->run(commands, out, err);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace fc::test
