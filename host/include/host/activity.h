// The desktop's stand-in for the Android activity: the seven static Java methods the game calls,
// each recorded by name when it runs. Methods named in `lacks` are left out, like an activity
// built without them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/java_bridge.h"

namespace fc {

class HostActivity {
public:
    // The seven methods, in the order the game's bridge declares them.
    static const std::vector<std::string>& methodNames();

    explicit HostActivity(const std::vector<std::string>& lacks = {});

    eng::JavaBridge* bridge() { return &activity_; }
    eng::StandInActivity& standIn() { return activity_; }
    bool has(const std::string& method) const;

    // What the host does when the game asks for an interstitial or passes on the title's back key.
    std::function<void()> onShowInterstitial;
    std::function<void()> onBackButton;
    // The answer of "isInterstitialAvailable".
    bool interstitialAvailable = false;

    // Names of the methods run since the last call.
    std::vector<std::string> takeCalls();
    const std::vector<std::string>& calls() const { return calls_; }

private:
    eng::StandInActivity activity_;
    std::vector<std::string> lacks_;
    std::vector<std::string> calls_;
};

}  // namespace fc
