// The application object's default surface; the host makes the game's one and tells it of launch,
// background and foreground.
#include "engine/application.h"

namespace eng {

Application::Application() = default;
Application::~Application() = default;

}  // namespace eng
