#include "engine/base/Application.h"

namespace engine {

namespace {
Application* s_instance = nullptr;
GLContextAttrs s_attrs;
} // namespace

// The newest application is the current one: a start hook may make the next before it destroys
// the previous.
Application::Application() {
    s_instance = this;
}

Application::~Application() {
    if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() {
    return s_instance;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    s_attrs = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return s_attrs;
}

} // namespace engine
