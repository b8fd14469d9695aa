/*
 * Builds a one-line text of what is on screen by walking the running scene's nodes, and hands that
 * function to the frame log as its describer. Names come from each object's runtime type, so new
 * scenes and popups need no registration here.
 */
#include "desktop/FrameTimeLog.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/TransitionScene.h"
#include "popups/BasePopup.h"

#include <cstdlib>
#include <cxxabi.h>
#include <ostream>
#include <typeinfo>

namespace desktop {
namespace {

std::string className(const engine::Node& node) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : typeid(node).name();
    // The demangler allocates with malloc, so the buffer goes back through free, which accepts the
    // null of a failed call.
    std::free(readable);
    return name;
}

void addShownPopups(const engine::Node& node, std::string& out) {
    for (const engine::Node* child : node.getChildren()) {
        // Skips the whole subtree: a popup marked visible under an invisible parent is not listed.
        if (!child->isVisible()) continue;
        if (const auto* popup = dynamic_cast<const BasePopup*>(child)) {
            out += ' ';
            out += className(*popup);
            if (popup->isHiding()) out += "(hiding)";
        }
        // Descends into popups too, so a nested popup follows its parent: " Outer(hiding) Inner".
        addShownPopups(*child, out);
    }
}

std::string describeScene(const engine::Scene& scene) {
    std::string out = className(scene);
    addShownPopups(scene, out);
    return out;
}

} // namespace

std::string describeShownScreen() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return "(no scene)";
    // A transition is itself the running scene, so both its scenes are described, outgoing first.
    if (const auto* transition = dynamic_cast<const engine::TransitionScene*>(scene)) {
        std::string out = className(*transition) + ' ';
        out += transition->getOutScene() != nullptr ? describeScene(*transition->getOutScene()) : "-";
        out += " > ";
        out += transition->getInScene() != nullptr ? describeScene(*transition->getInScene()) : "-";
        return out;
    }
    return describeScene(*scene);
}

std::unique_ptr<engine::FrameLog> openFrameLog(std::ostream& err) {
    const char* path = std::getenv(kFrameLogVariable);
    // An empty variable counts as unset.
    if (path == nullptr || *path == '\0') return nullptr;
    auto log = std::make_unique<engine::FrameLog>(path);
    if (!log->isOpen()) {
        err << "quill-block-puzzle: cannot write the frame log " << path << "; running without it\n";
        return nullptr;
    }
    log->setDescriber(&describeShownScreen);
    log->makeCurrent();
    return log;
}

} // namespace desktop
