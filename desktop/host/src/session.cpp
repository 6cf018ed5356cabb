#include "host/session.h"

#include <fstream>
#include <map>
#include <sstream>

#include "app/FootClinicApp.h"
#include "app/globals.h"
#include "engine/log.h"
#include "engine/store.h"

namespace fc {

namespace {

// The store reads a damaged save file as empty and replaces it at the next save, which would lose
// whatever the player still had in it. A copy beside it keeps that.
void keepDamagedSave(const std::string& path) {
    if (path.empty())
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    std::map<std::string, int> parsed;
    std::string problem;
    if (eng::Store::parse(text.str(), &parsed, &problem))
        return;
    const std::string copy = path + ".damaged";
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    if (out)
        eng::log("footclinic: kept a copy of the damaged save file as %s", copy.c_str());
    else
        eng::log("footclinic: could not keep a copy of the damaged save file as %s", copy.c_str());
}

}  // namespace

// These flags are globals that outlive a session, so without this a second session in the same
// process would start with the first one's values.
void resetGameFlags() {
    MUSIC = 1;
    CHAR_CHOOSE = 0;
    const UnlockKey* keys = unlockKeys();
    for (int i = 0; i < kUnlockKeyCount; ++i) *keys[i].flag = 0;
}

GameSession::GameSession(SessionOptions options)
    : activity_(options.activityLacks), storePath_(options.storePath), captureLog_(options.captureLog) {
    resetGameFlags();
    // Capture first, so what the store and textures say while starting up is kept too.
    if (captureLog_)
        eng::setLogSink([this](const std::string& line) { log_.push_back(line); });

    director_ = std::make_unique<eng::Director>();
    if (options.audio) {
        director_->setAudio(std::move(options.audio));
    } else {
        auto audio = std::make_unique<eng::RecordingAudio>();
        recording_ = audio.get();
        director_->setAudio(std::move(audio));
    }
    keepDamagedSave(storePath_);
    if (!storePath_.empty())
        director_->setStore(std::make_unique<eng::Store>(storePath_));
    director_->setJavaBridge(activity_.bridge());
    director_->textures().setAssetRoot(options.assetRoot);
    director_->setFrameSize(options.screen);
}

GameSession::~GameSession() {
    // The scenes go with the director; nothing may log into a dead session afterwards.
    director_.reset();
    if (captureLog_)
        eng::setLogSink({});
}

// Repeating the call after a success does nothing and returns true. After a failure launched_
// stays false, so another call goes through the whole start again.
bool GameSession::launch() {
    if (launched_)
        return true;
    footclinic_library_init();
    app_ = footclinicApplication();
    if (!app_)
        return false;
    launched_ = app_->onLaunched();
    return launched_;
}

std::vector<std::string> GameSession::takeLog() {
    std::vector<std::string> out;
    out.swap(log_);
    return out;
}

eng::Node* GameSession::runningLayer() const {
    eng::Scene* scene = director_->runningScene();
    if (!scene)
        return nullptr;
    // A named child wins over an earlier unnamed one; with no names at all the first child is
    // returned. The result is null when there is no scene or the scene is empty.
    for (eng::Node* child : scene->children())
        if (!child->name().empty())
            return child;
    return scene->children().empty() ? nullptr : scene->children().front();
}

std::string GameSession::sceneClass() const {
    eng::Node* layer = runningLayer();
    return layer ? layer->name() : std::string();
}

}  // namespace fc
