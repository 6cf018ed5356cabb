// The game's application object: view set-up, saved progress, background music and the first
// scene at launch, and the audio rules when the app goes to the background and comes back. It owns
// the game's state and hands it to the screens it builds.
#pragma once

#include "app/GameState.h"
#include "engine/application.h"

class FootClinicApp : public eng::Application {
public:
    eng::SurfaceAttributes surfaceAttributes() const override;
    bool onLaunched() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    GameState& state() { return state_; }

private:
    GameState state_;
};

// Library entry, called by the host activity when it loads the game: writes one line to the
// platform log and creates the application object (once; later calls return the same one).
extern "C" void footclinic_library_init();
FootClinicApp* footclinicApplication();
