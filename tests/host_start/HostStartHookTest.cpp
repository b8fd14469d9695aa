// The game's shared library as a host loads it: the test starts a JVM, has the JVM load the library,
// calls the start hook with the JVM's environment and checks what the hook made.
#include "app/GameApp.h"
#include "engine/base/AppStartHook.h"
#include "engine/base/ApplicationOwner.h"
#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Singleton.h"
#include "engine/base/SystemLog.h"
#include "host/HostSettings.h"
#include "host/NativeUtils.h"
#include "storage/UserDefaultEnc.h"
#include "tests/host/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <jni.h>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary directory as the writable path and its own log, while the JVM
// is shared by the whole process. SetUp and TearDown therefore bracket the test with process-wide
// state: the writable path, the log sink, the application and the JVM's kept output.
class HostStartHook : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testVm(), nullptr) << "the JVM did not start";
        m_env = testEnv();
        std::string pattern = (fs::temp_directory_path() / "qbp-hook-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so m_dir can be taken from pattern
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        engine::FileUtils::getInstance().setWritablePath(m_dir.string() + "/");
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed. Tag and line are joined as "tag: line", the form the tests compare
        // with.
        engine::SystemLog::setSink([this](std::string_view tag, std::string_view line) {
            m_log.emplace_back(std::string(tag) + ": " + std::string(line));
        });
        // Drops what the JVM printed earlier, so that the check in TearDown sees only this test's
        // output.
        takeJvmOutput();
    }

    void TearDown() override {
        // The application goes first because its end writes the settings out, which still needs
        // the stores and the directory that the next lines take away.
        engine::ApplicationOwner::replace(nullptr);
        engine::SystemLog::setSink({});
        engine::dropProcessStores();
        fs::remove_all(m_dir);
        // A pending exception would carry over into the next test on the shared environment, so it
        // is reported here and then cleared.
        EXPECT_FALSE(m_env->ExceptionCheck()) << "a Java exception was left pending";
        m_env->ExceptionClear();
        // Warnings of -Xcheck:jni do not stop the program; they only appear in this output, so any
        // text at all fails the test.
        const std::string output = takeJvmOutput();
        EXPECT_TRUE(output.empty()) << "the JVM reported:\n" << output.substr(0, 1500);
    }

    // System.load(path), as a host's Java code loads its native library.
    void loadIntoJvm(const std::string& path) {
        jclass system = m_env->FindClass("java/lang/System");
        ASSERT_NE(system, nullptr);
        jmethodID load = m_env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
        jstring text = m_env->NewStringUTF(path.c_str());
        m_env->CallStaticVoidMethod(system, load, text);
        // The result is kept in a flag because the exception must be cleared and the references
        // deleted before the assertion, which returns from this method when it fails.
        const bool failed = m_env->ExceptionCheck() != JNI_FALSE;
        if (failed) m_env->ExceptionDescribe();
        m_env->ExceptionClear();
        m_env->DeleteLocalRef(text);
        m_env->DeleteLocalRef(system);
        ASSERT_FALSE(failed) << "the JVM could not load " << path;
    }

    // The calls the test's host bridge class recorded since the last take.
    std::vector<std::string> takeHostCalls() {
        std::vector<std::string> calls;
        jclass bridge = m_env->FindClass(HostSettings::hostBridgeClass());
        if (bridge == nullptr) {
            // A failed FindClass leaves an exception pending; cleared here, it is not reported a
            // second time by TearDown.
            m_env->ExceptionClear();
            ADD_FAILURE() << "host bridge class missing";
            return calls;
        }
        jmethodID take = m_env->GetStaticMethodID(bridge, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(m_env->CallStaticObjectMethod(bridge, take));
        if (m_env->ExceptionCheck() != JNI_FALSE) {
            m_env->ExceptionClear();
            ADD_FAILURE() << "takeCalls failed";
            // With a null array the loop and the delete below are skipped and an empty list is
            // returned.
            array = nullptr;
        }
        for (jsize i = 0; array != nullptr && i < m_env->GetArrayLength(array); ++i) {
            auto item = static_cast<jstring>(m_env->GetObjectArrayElement(array, i));
            const char* chars = m_env->GetStringUTFChars(item, nullptr);
            calls.emplace_back(chars);
            m_env->ReleaseStringUTFChars(item, chars);
            // No Java method returns here to free local references, so each is deleted by hand and
            // a long list does not pile them up.
            m_env->DeleteLocalRef(item);
        }
        if (array != nullptr) m_env->DeleteLocalRef(array);
        m_env->DeleteLocalRef(bridge);
        return calls;
    }

    JNIEnv* m_env = nullptr;
    fs::path m_dir;
    std::vector<std::string> m_log;
};

TEST_F(HostStartHook, LogsOneLineKeepsAGameAppAndPointsTheBridgeAtTheJavaHost) {
    loadIntoJvm(QBP_GAME_LIBRARY_PATH);
    // Discards calls recorded up to now, so the list read at the end holds only what came after
    // the load.
    takeHostCalls();

    engine_app_start(m_env);

    // The sink was given the tag "main" and the rest as the line; comparing the whole vector also
    // proves that nothing else was logged.
    EXPECT_EQ(m_log, std::vector<std::string>{"main: engine_app_start: creating the application"});
    auto* app = dynamic_cast<GameApp*>(engine::ApplicationOwner::get());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), app);
    // A host call of the game now reaches the Java host through JNI.
    NativeUtils::rateApp();
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"rateApp()"});
}

TEST_F(HostStartHook, ASecondStartReplacesTheApplicationAndTheOldOneWritesTheSettingsOut) {
    // The hook must also work with a null environment; this test needs no Java host.
    engine_app_start(nullptr);
    engine::Application* first = engine::ApplicationOwner::get();
    // Shows that there is an application to replace. The pointer is not used after the second
    // start, which ends the object behind it.
    ASSERT_NE(first, nullptr);
    // Cached by the settings store, not yet in its file: the old application's end writes it out.
    storage::UserDefaultEnc::getInstance()->setStringForKey("hs", "1234");
    const std::string file = m_dir.string() + "/" + engine::KeyValueStore::kDefaultFileName;
    // Without this check the last expectation could pass on a value that was already in the file.
    // A file that does not exist yet reads as empty text and passes.
    ASSERT_EQ(engine::FileUtils::readWholeFile(file).value_or("").find("hs"), std::string::npos);

    engine_app_start(nullptr);

    // One line for each of the two starts.
    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_NE(dynamic_cast<GameApp*>(engine::ApplicationOwner::get()), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), engine::ApplicationOwner::get());
    // Drops the store held in memory, so the getInstance below has to read the file. The store
    // keeps the encoded form, hence decryptData before comparing with "1234".
    engine::KeyValueStore::destroyInstance();
    EXPECT_EQ(
        storage::UserDefaultEnc::decrypteData(engine::KeyValueStore::getInstance().getStringForKey("hs")),
        "1234");
}

} // namespace
