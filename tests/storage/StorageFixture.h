#pragma once
// A fresh data directory for each test: the engine's writable directory points into a temporary
// folder, and the process-wide stores start empty. Everything is removed again afterwards.

#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Singleton.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qbp-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        engine::FileUtils::getInstance().setWritablePath(m_dir);
        freshProcess();
    }
    void TearDown() override {
        freshProcess();
        engine::FileUtils::getInstance().setWritablePath("");
        std::filesystem::remove_all(m_dir);
    }

    /// As if the game started again: in-memory stores are dropped, files stay.
    static void freshProcess() { engine::dropProcessStores(); }

    /// What the engine's store holds on disk under `key`, read afresh from its file.
    std::string storedOnDisk(const std::string& key) const {
        return engine::KeyValueStore(m_dir + engine::KeyValueStore::kDefaultFileName).getStringForKey(key);
    }
    bool storedOnDiskHas(const std::string& key) const {
        return engine::KeyValueStore(m_dir + engine::KeyValueStore::kDefaultFileName).hasKey(key);
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_dir + name, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const {
        return engine::FileUtils::readWholeFile(m_dir + name).value_or("<missing>");
    }
    bool fileExists(const std::string& name) const { return engine::FileUtils::isFileExist(m_dir + name); }

    std::string m_dir;
};
