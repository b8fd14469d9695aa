// The base of the game's application object: the platform calls it once the drawing surface exists
// and whenever the program goes to the background or comes back. The host's start hook owns it;
// getInstance() borrows the newest one alive.
#pragma once

namespace engine {

// What the drawing surface is asked to provide.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The application alive now, or null.
    static Application* getInstance();

    // Before the surface is made: a chance to call setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Once, when the surface exists; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();
};

} // namespace engine
