// The game's application object: view set-up, saved progress, background music and the first
// scene at launch, and the audio rules when the app goes to the background and comes back. It owns
// the game's state and hands it to the screens it builds.
#pragma once

#include "app/GameState.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/store.h"

// How the 768 x 1024 design space meets the screen. Fit scales it the same on both axes and centres
// it, each screen's art continuing past it to the screen's edges; Stretch is the original
// fixed-height layout, the design space stretched across to the screen's shape.
enum class ScreenLayout { Fit, Stretch };
class FootClinicApp : public eng::Application {
public:
    // The game in `director`, laid out as `layout` at launch. The host (its session) owns both.
    FootClinicApp(eng::Director& director, ScreenLayout layout) : director_(director), layout_(layout) {}

    eng::SurfaceAttributes surfaceAttributes() const override;
    bool onLaunched() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    GameState& state() { return state_; }
    eng::Director& director() { return director_; }

private:
    eng::Director& director_;
    ScreenLayout layout_;
    GameState state_;
};

// Opens the levels another instance (a second window or tab on the same save) unlocked since the
// launch or the last save here; nothing without a store.
void pickUpSavedUnlocks(eng::Store* store, GameState& state);

// Library entry, called by the host activity when it loads the game: writes one line to the
// platform log. The host then makes the application object it keeps for the game's life.
extern "C" void footclinic_library_init();
