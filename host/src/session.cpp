/*
 * Sets up one run of the game and takes it down again: the constructor gives the director its
 * audio, store, bridge and frame size, and launch() then builds the app on top of it. Log lines
 * gather in the session until takeLog() hands them over.
 */
#include "host/session.h"

#include "app/FootClinicApp.h"
#include "engine/log.h"
#include "engine/store.h"

namespace fc {

GameSession::GameSession(SessionOptions options)
    : activity_(options.activityLacks),
      storePath_(options.storePath),
      layout_(options.layout),
      captureLog_(options.captureLog) {
    // Capture first, so what the store and textures say while starting up is kept too.
    if (captureLog_)
        eng::setLogSink([this](const std::string& line) { log_.push_back(line); });

    director_ = std::make_unique<eng::Director>();
    if (options.audio) {
        director_->setAudio(std::move(options.audio));
    } else {
        auto audio = std::make_unique<eng::RecordingAudio>();
        // Kept before the director takes ownership; the pointer is good only while the director
        // keeps that audio.
        recording_ = audio.get();
        director_->setAudio(std::move(audio));
    }
    if (!storePath_.empty())
        director_->setStore(std::make_unique<eng::Store>(storePath_));
    director_->setJavaBridge(activity_.bridge());
    director_->textures().setAssetRoot(options.assetRoot);
    director_->setFrameSize(options.screen);
}

GameSession::~GameSession() {
    // The scenes go with the director, then the app whose state they read; nothing may log into a
    // dead session afterwards.
    director_.reset();
    app_.reset();
    if (captureLog_)
        eng::setLogSink({});
}

bool GameSession::launch() {
    // After a success, further calls do nothing; after a failure, the next call builds a new app.
    if (launched_)
        return true;
    footclinic_library_init();
    app_ = std::make_unique<FootClinicApp>(*director_, layout_);
    launched_ = app_->onLaunched();
    return launched_;
}

GameState& GameSession::state() {
    return app_ ? app_->state() : unlaunched_;
}

std::vector<std::string> GameSession::takeLog() {
    std::vector<std::string> out;
    // The swap empties log_, so a line is handed out once.
    out.swap(log_);
    return out;
}

eng::Node* GameSession::runningLayer() const {
    eng::Scene* scene = director_->runningScene();
    if (!scene)
        return nullptr;
    // Prefers the first child with a name, and falls back to the first child.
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
