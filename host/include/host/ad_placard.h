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

    enum class Input { TouchBegan, TouchMoved, TouchEnded, KeyPressed, KeyReleased };

    void show(double now);
    void dismiss() { shown_ = false; }
    // Ends it once its time is up.
    void update(double now);
    bool isShown() const { return shown_; }
    // Sees each input event before the game does; true keeps it from the game. While the placard is
    // up everything is kept; a touch beginning or a key coming up dismisses it, and the rest of the
    // touch that dismissed it is kept too, so it cannot press what lies under the placard.
    bool filter(Input input);

    // A darkened backdrop over the whole view (the screen on view, `view` design points) and the
    // placard image fitted inside it.
    void appendTo(eng::DrawList& list, eng::Director& director, eng::Size view) const;
    void appendTo(eng::DrawList& list, eng::Director& director) const {
        appendTo(list, director, director.visibleSize());
    }

private:
    bool shown_ = false;
    bool swallowingTouch_ = false;
    double until_ = 0.0;
};

}  // namespace fc
