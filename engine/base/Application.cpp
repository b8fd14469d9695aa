#include "engine/base/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* s_instance = nullptr;
GLContextAttrs s_attrs;
} // namespace

Application::Application() {
    assert(!s_instance && "only one application at a time");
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
