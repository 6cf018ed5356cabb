// The art pack's parts as the page fetches them after the title (Module.packProgress in the page's
// script): how much of each has arrived. A page without that script has every part from the start.
#pragma once

#include <string>

#include "engine/director.h"

namespace eng::web {

class PagePacks : public AssetArrival {
public:
    float progress(const std::string& part) override;
};

}  // namespace eng::web
