#include "app/FootClinicApp.h"

#include <memory>

#include "app/registry.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

eng::SurfaceAttributes FootClinicApp::surfaceAttributes() const {
    eng::SurfaceAttributes a;
    a.red = 8;
    a.green = 8;
    a.blue = 8;
    a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    return a;
}

bool FootClinicApp::onLaunched() {
    eng::Director* director = &director_;
    if (!director->view()) {
        auto view = std::make_unique<eng::View>();
        view->title = "My Game";
        director->setView(std::move(view));
    }
    director->setFrameInterval(0.016666668f);
    director->setDesignResolution({768, 1024}, layout_ == ScreenLayout::Fit
                                                   ? eng::ResolutionPolicy::Fit
                                                   : eng::ResolutionPolicy::FixedHeight);

    // A launch starts from the values of a fresh process (a host may launch again in one process).
    // No store (a host without one) reads like a fresh install: every level but the first locked.
    state_ = GameState{};
    eng::Store* store = director->store();
    // Unlocks only ever go from 0 to 1, so where two instances saved, each 1 is kept.
    if (store)
        store->setMergeRule(eng::Store::keepFlagSet);
    for (const UnlockKey& k : state_.unlockKeys()) *k.flag = store ? store->getInt(k.key, 0) : 0;

    if (state_.MUSIC == 1)
        director->audio().playBackgroundMusic("BG.mp3", true);

    director->runWithScene(makeScene(ScreenId::Title, director_, state_));
    return true;
}

void pickUpSavedUnlocks(eng::Store* store, GameState& state) {
    if (!store || !store->refresh())
        return;
    for (const UnlockKey& k : state.unlockKeys())
        if (store->getInt(k.key, 0) == 1)
            *k.flag = 1;
}

void FootClinicApp::onEnterBackground() {
    eng::Director* director = &director_;
    director->stopAnimation();
    if (state_.MUSIC == 1) {
        director->audio().pauseBackgroundMusic();
        director->audio().pauseAllEffects();
    }
}

void FootClinicApp::onEnterForeground() {
    eng::Director* director = &director_;
    director->startAnimation();
    if (state_.MUSIC == 1) {
        director->audio().resumeBackgroundMusic();
        director->audio().resumeAllEffects();
    }
}

extern "C" void footclinic_library_init() {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "main", "footclinic native library loaded");
#else
    // Same line the device log gets, in its priority/tag form.
    eng::debug("D/main: footclinic native library loaded");
#endif
}
