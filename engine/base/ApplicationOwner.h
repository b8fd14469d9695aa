#pragma once
// ApplicationOwner: the process-wide owner of the game's Application. It holds one instance at a time;
// replacing it keeps the new one and then destroys the old one, and the instance it holds at process
// exit is destroyed then.

#include "engine/base/Application.h"

#include <memory>

namespace engine {

class ApplicationOwner final {
public:
    ApplicationOwner() = delete;

    /// Keeps `application` (which may be null) and destroys the one held before, if any.
    static void replace(std::unique_ptr<Application> application);
    /// The application held now, or null.
    static Application* get();
};

} // namespace engine
