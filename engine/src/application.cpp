// The application object registry: the host finds the game's application through instance().
#include "engine/application.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

std::vector<Application*>& registry() {
    static std::vector<Application*> apps;
    return apps;
}

}  // namespace

Application::Application() {
    registry().push_back(this);
}

Application::~Application() {
    auto& apps = registry();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

Application* Application::instance() {
    return registry().empty() ? nullptr : registry().back();
}

}  // namespace eng
