/*
 * Registers a lambda for each method not listed as lacking, under the class name the game's own
 * calls use. Each lambda records its name when run, and two of them then invoke a host callback if
 * one is set. They capture this, so the object must outlive their use and stay at its address.
 */
#include "host/activity.h"

#include <algorithm>

#include "platform/AdCall_Jni.h"

namespace fc {

const std::vector<std::string>& HostActivity::methodNames() {
    static const std::vector<std::string> names = {
        "isInterstitialAvailable",    "showInterstitial",          "bannerEnabled",
        "showChartboostInterstitial", "showChartBoostRewardVideo", "showAppLovinInterstitial",
        "BackButtonClicked",
    };
    return names;
}

HostActivity::HostActivity(const std::vector<std::string>& lacks)
    : activity_(AdCall_Jni::kActivityClass), lacks_(lacks) {
    for (const std::string& name : methodNames()) {
        if (!has(name))
            continue;
        if (name == "isInterstitialAvailable") {
            activity_.define(name, "()Z", [this, name] {
                calls_.push_back(name);
                // Read at call time, so the host can change the answer after construction.
                return interstitialAvailable;
            });
            continue;
        }
        activity_.define(name, "()V", [this, name] {
            calls_.push_back(name);
            if (name == "showInterstitial" && onShowInterstitial)
                onShowInterstitial();
            if (name == "BackButtonClicked" && onBackButton)
                onBackButton();
            // The value carries no meaning for a "()V" method.
            return false;
        });
    }
}

bool HostActivity::has(const std::string& method) const {
    // Only lacks_ is consulted, so a name outside methodNames() also yields true.
    return std::find(lacks_.begin(), lacks_.end(), method) == lacks_.end();
}

std::vector<std::string> HostActivity::takeCalls() {
    std::vector<std::string> out;
    out.swap(calls_);
    return out;
}

}  // namespace fc
