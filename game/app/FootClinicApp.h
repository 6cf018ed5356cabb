// The game's application object: view set-up, saved progress, background music and the first
// scene at launch, and the audio rules when the app goes to the background and comes back.
#pragma once

#include "app/registry.h"
#include "engine/application.h"

class FootClinicApp : public eng::Application {
public:
    eng::SurfaceAttributes surfaceAttributes() const override;
    bool onLaunched() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};

// Opens the levels another instance (a second window or tab on the same save) unlocked since the
// launch or the last save here.
void pickUpSavedUnlocks();

// Library entry, called by the host activity when it loads the game: writes one line to the
// platform log and creates the application object (once; later calls return the same one).
extern "C" void footclinic_library_init();
eng::Application* footclinicApplication();
