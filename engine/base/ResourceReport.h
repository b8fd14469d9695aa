#pragma once
// ResourceReport: how the engine says that a resource of the game could not be used, once a resource,
// in the words of the game's own start-up check: "missing or damaged resource: NAME" (NAME below the
// search path or the resource root it was found in), or why a picture was refused. The loaders say here what
// only shows once a resource is used (a picture whose pixels fail to decode, a picture too large to decode).
// Any thread; the lines go to standard error unless a sink takes them.

#include <functional>
#include <string>

namespace engine {

class ResourceReport final {
public:
    ResourceReport() = delete;

    using Sink = std::function<void(const std::string& line)>;

    /// Says that the resource at `path` is missing or damaged, unless it was said already.
    static void damaged(const std::string& path);
    /// Says `why` about the resource at `path`, unless something was said of it already.
    static void refused(const std::string& path, const std::string& why);
    /// Sends the lines to `sink` (empty: standard error) and forgets what was said, for tests.
    static void setSink(Sink sink);
};

} // namespace engine
