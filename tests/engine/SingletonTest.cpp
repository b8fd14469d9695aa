/*
 * Checks the order in which process-wide stores are made, initialised and dropped. The small store
 * types write to a shared journal from their constructors, destructors and init, and each test
 * compares that list with the exact sequence it expects. The fixture empties both the stores and
 * the journal around each test, since both outlive a single test.
 */
#include "engine/base/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the test types below did, in order.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

struct Store {
    Store() { journal().push_back("make store"); }
    ~Store() { journal().push_back("drop store"); }
    void init() { journal().push_back("init store"); }
    int value = 0;
};

struct Settings {
    Settings() { journal().push_back("make settings"); }
    ~Settings() { journal().push_back("drop settings"); }
};

// Kept across fresh starts, like the director.
struct Runtime {
    int value = 0;
};
using KeptRuntime = engine::Singleton<Runtime, engine::FreshStart::Keep>;

// Its destructor reaches another store, which a fresh start has dropped already.
struct Flusher {
    ~Flusher() {
        journal().push_back("drop flusher");
        engine::Singleton<Settings>::getInstance();
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::dropProcessStores();
        // A fresh start passes over a Keep store, so it goes by hand; otherwise the value 3 set in
        // one test would still be there in the next.
        KeptRuntime::destroyInstance();
        // Cleared last, because the drops above write their own entries.
        journal().clear();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(SingletonTest, OneInstanceMadeAndInitialisedOnFirstUse) {
    EXPECT_FALSE(engine::Singleton<Store>::hasInstance());
    Store* first = engine::Singleton<Store>::getInstance();
    first->value = 7;
    EXPECT_EQ(engine::Singleton<Store>::getInstance(), first);
    // Two getInstance calls, yet one "init store": init runs only with the making.
    EXPECT_EQ(journal(), (std::vector<std::string>{"make store", "init store"}));
}

TEST_F(SingletonTest, AFreshStartDropsStoresNewestFirstAndKeepsTheRuntime) {
    KeptRuntime::getInstance()->value = 3;
    engine::Singleton<Store>::getInstance()->value = 7;
    engine::Singleton<Settings>::getInstance();
    journal().clear();

    engine::dropProcessStores();

    EXPECT_EQ(journal(), (std::vector<std::string>{"drop settings", "drop store"}));
    EXPECT_FALSE(engine::Singleton<Store>::hasInstance());
    EXPECT_FALSE(engine::Singleton<Settings>::hasInstance());
    EXPECT_EQ(KeptRuntime::getInstance()->value, 3);
    // 0 rather than 7 proves a new object.
    EXPECT_EQ(engine::Singleton<Store>::getInstance()->value, 0);
}

TEST_F(SingletonTest, AStoreDroppedByHandAndMadeAgainIsDroppedInItsNewPlace) {
    engine::Singleton<Store>::getInstance();
    engine::Singleton<Settings>::getInstance();
    // Leaves Settings as the older store, so the remade Store is now newest and goes first.
    engine::Singleton<Store>::destroyInstance();
    engine::Singleton<Store>::getInstance();
    journal().clear();

    engine::dropProcessStores();

    EXPECT_EQ(journal(), (std::vector<std::string>{"drop store", "drop settings"}));
}

TEST_F(SingletonTest, AStoreMadeAgainByADroppedOnesDestructorIsDroppedToo) {
    engine::Singleton<Flusher>::getInstance();
    engine::Singleton<Settings>::getInstance();
    journal().clear();

    engine::dropProcessStores();

    // Settings, made second, goes first; Flusher's destructor then makes it anew in mid-drop,
    // hence the second "drop settings".
    EXPECT_EQ(journal(), (std::vector<std::string>{"drop settings", "drop flusher", "make settings",
                                                   "drop settings"}));
    EXPECT_FALSE(engine::Singleton<Settings>::hasInstance());
    EXPECT_FALSE(engine::Singleton<Flusher>::hasInstance());
}

} // namespace
