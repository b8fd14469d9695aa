#include "engine/base/Singleton.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Never destroyed: stores may be dropped from destructors that run at exit.
std::vector<void (*)()>& processStores() {
    static auto* stores = new std::vector<void (*)()>();
    return *stores;
}

} // namespace

namespace detail {

void addProcessStore(void (*drop)()) {
    // Kept in the order the instances were made: one dropped by hand and made again moves to the end.
    auto& stores = processStores();
    stores.erase(std::remove(stores.begin(), stores.end(), drop), stores.end());
    stores.push_back(drop);
}

} // namespace detail

void dropProcessStores() {
    auto& stores = processStores();
    // A store whose destructor reaches another store (dropped already, so made afresh) puts it back
    // on the list; the loop drops that one too.
    while (!stores.empty()) {
        void (*drop)() = stores.back();
        stores.pop_back();
        drop();
    }
}

} // namespace engine
