// An event with a name and an optional borrowed pointer to whatever its sender attaches. The
// engine sends none itself; game callbacks that are shaped like event handlers take one (or null).
#pragma once

#include "engine/base/Event.h"

#include <string>

namespace engine {

class EventCustom final : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), m_name(std::move(name)) {}

    const std::string& getEventName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

private:
    std::string m_name;
    void* m_userData = nullptr;
};

} // namespace engine
