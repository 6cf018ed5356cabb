// A headless director with the real assets, a recording audio and a store in a temp folder, driven
// by touches at design points through the director's own input path.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace levelrig {

// Puts the process-wide flags back to a fresh launch.
inline void resetGlobals() {
    MUSIC = 1;
    CHAR_CHOOSE = 1;
    for (int* f : {&CH1_UNLOCK_2, &CH1_UNLOCK_3, &CH1_UNLOCK_4, &CH1_UNLOCK_5, &CH1_UNLOCK_6, &CH2_UNLOCK_2,
                   &CH2_UNLOCK_3, &CH2_UNLOCK_4, &CH2_UNLOCK_5, &CH2_UNLOCK_6})
        *f = 0;
}

class LevelRig {
public:
    explicit LevelRig(eng::Size frame = {768, 1024}) {
        resetGlobals();
        dir_ = std::filesystem::temp_directory_path() /
               ("footclinic_level_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
        director_.textures().setAssetRoot(ASSETS_DIR);
        director_.setFrameSize(frame);
        director_.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
        auto audio = std::make_unique<eng::RecordingAudio>();
        audio_ = audio.get();
        director_.setAudio(std::move(audio));
        director_.setStore(std::make_unique<eng::Store>(storePath()));
        audio_->playBackgroundMusic("BG.mp3", true);
        eng::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    ~LevelRig() {
        eng::setLogSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LevelRig(const LevelRig&) = delete;
    LevelRig& operator=(const LevelRig&) = delete;

    eng::Director& director() { return director_; }
    eng::RecordingAudio& audio() { return *audio_; }
    const eng::RecordingAudio& audio() const { return *audio_; }
    std::string storePath() const { return (dir_ / "progress.txt").string(); }
    std::string storeText() const {
        std::ifstream in(storePath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    const std::vector<std::string>& log() const { return log_; }
    bool logged(const std::string& line) const {
        for (const auto& l : log_)
            if (l == line) return true;
        return false;
    }

    void run(std::unique_ptr<eng::Scene> scene) {
        director_.runWithScene(std::move(scene));
        wait(0.05);
    }
    // Simulated time in 60 Hz frames.
    void wait(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) director_.tick(1.0 / 60.0);
    }

    float sx() const { return director_.visibleSize().width / 768.0f; }
    float sy() const { return director_.visibleSize().height / 1024.0f; }
    eng::Vec2 toGL(eng::Vec2 design) const { return {design.x * sx(), design.y * sy()}; }
    eng::Vec2 toDesign(eng::Vec2 gl) const { return {gl.x / sx(), gl.y / sy()}; }
    eng::Vec2 toView(eng::Vec2 design) const { return director_.convertToView(toGL(design)); }

    void down(eng::Vec2 design, int id = 1) { director_.touchBegan(id, toView(design)); }
    void move(eng::Vec2 design, int id = 1) { director_.touchMoved(id, toView(design)); }
    void up(eng::Vec2 design, int id = 1) { director_.touchEnded(id, toView(design)); }
    void tap(eng::Vec2 design) {
        down(design);
        director_.tick(1.0 / 60.0);
        up(design);
        director_.tick(1.0 / 60.0);
    }
    // Touch down at the first point, move along the legs (one frame per move), lift at the last.
    void drag(const std::vector<eng::Vec2>& path, int movesPerLeg = 12, int rubMoves = 0) {
        if (path.empty()) return;
        down(path.front());
        director_.tick(1.0 / 60.0);
        eng::Vec2 at = path.front();
        for (size_t i = 1; i < path.size(); ++i) {
            const eng::Vec2 to = path[i];
            for (int k = 1; k <= movesPerLeg; ++k) {
                at = {path[i - 1].x + (to.x - path[i - 1].x) * k / movesPerLeg,
                      path[i - 1].y + (to.y - path[i - 1].y) * k / movesPerLeg};
                move(at);
                director_.tick(1.0 / 60.0);
            }
            // Scrubbing: small moves back and forth around the waypoint.
            for (int k = 0; k < rubMoves; ++k) {
                at = {to.x + ((k % 2) ? 4.0f : -4.0f), to.y};
                move(at);
                director_.tick(1.0 / 60.0);
            }
        }
        up(at);
        director_.tick(1.0 / 60.0);
    }
    void back() { director_.keyReleased(eng::KeyCode::Back); }

    eng::Scene* scene() const { return director_.runningScene(); }
    eng::Node* find(const std::string& name) const { return scene() ? scene()->findByName(name) : nullptr; }
    eng::Sprite* sprite(const std::string& name) const { return dynamic_cast<eng::Sprite*>(find(name)); }
    eng::MenuItemImage* button(const std::string& name) const { return dynamic_cast<eng::MenuItemImage*>(find(name)); }
    // The running screen's class, as the automation reports it.
    std::string screen() const {
        if (!scene()) return {};
        for (auto* c : scene()->children())
            if (!c->name().empty()) return c->name();
        return {};
    }
    template <class T>
    T* layer() const {
        if (!scene()) return nullptr;
        for (auto* c : scene()->children())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // A node's position in design points.
    eng::Vec2 at(const std::string& name) const {
        eng::Node* n = find(name);
        return n ? toDesign(n->position()) : eng::Vec2{-1, -1};
    }

    int effects(const std::string& file) const {
        int n = 0;
        for (const auto& c : audio_->calls())
            if (c.op == "effect" && c.file == file) ++n;
        return n;
    }
    int allEffects() const {
        int n = 0;
        for (const auto& c : audio_->calls())
            if (c.op == "effect") ++n;
        return n;
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }

    eng::Director director_;
    eng::RecordingAudio* audio_ = nullptr;
    std::filesystem::path dir_;
    std::vector<std::string> log_;
};

}  // namespace levelrig

#define EXPECT_AT(rig, name, ex, ey)                         \
    do {                                                      \
        const eng::Vec2 p_ = (rig).at(name);                  \
        EXPECT_NEAR(p_.x, (ex), 0.05f) << (name) << " x";     \
        EXPECT_NEAR(p_.y, (ey), 0.05f) << (name) << " y";     \
    } while (0)
