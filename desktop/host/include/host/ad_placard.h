// What the desktop shows for an interstitial: a full-window placard over the game, gone after a
// few seconds or at the first click or key. While it is up the game gets no input.
#pragma once

#include <string>

#include "engine/director.h"
#include "engine/render.h"

namespace fc {

class AdPlacard {
public:
    static constexpr double kShowSeconds = 3.0;
    static constexpr const char* kImage = "host_ad_placard.png";

    void show(double now);
    void dismiss() { shown_ = false; }
    // Ends it once its time is up.
    void update(double now);
    bool isShown() const { return shown_; }

    // A darkened backdrop over the whole view and the placard image fitted inside it.
    void appendTo(eng::DrawList& list, eng::Director& director) const;

private:
    bool shown_ = false;
    double until_ = 0.0;
};

}  // namespace fc
