// The JNI backend against a real JVM: the test starts one, loads the Java host classes built beside
// this test (at the class paths of the build settings) and checks what reaches them.

#include "engine/base/Director.h"
#include "host/FacebookAgent.h"
#include "host/HostCallBridge.h"
#include "host/HostSettings.h"
#include "host/JniHostBackend.h"
#include "host/NativeUtils.h"
#include "tests/host/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <jni.h>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Makes host calls through NativeUtils and HostCallBridge and compares the call texts that the
// Java class recorded with the expected ones. SetUp installs a fresh JniHostBackend and throws
// away calls and JVM output left from before; a test then sets answers, calls and takes the
// record; TearDown uninstalls the backend and fails the test on a pending exception or any JVM
// output. The JVM and the static fields of the Java class outlive each test, and the fixture sets
// no default answers, so a test must set those it relies on.
class JniRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here skips the test body, but TearDown still runs, so it has to cope
        // with a null m_env and an empty m_backend.
        ASSERT_NE(testVm(), nullptr) << "the JVM did not start";
        m_env = testEnv();
        m_bridge = m_env->FindClass(HostSettings::hostBridgeClass());
        ASSERT_NE(m_bridge, nullptr) << "test class " << HostSettings::hostBridgeClass()
                                     << " not on the class path";
        m_backend.emplace(testVm());
        HostCallBridge::setBackend(&*m_backend);
        takeCalls();
        takeJvmOutput();
    }

    void TearDown() override {
        // The bridge was given the address of the object inside m_backend, so it must let go of it
        // before reset() destroys that object.
        HostCallBridge::setBackend(nullptr);
        m_backend.reset();
        if (m_env != nullptr) {
            EXPECT_FALSE(m_env->ExceptionCheck()) << "a Java exception was left pending";
            // The next test uses the same thread and environment, so an exception left pending
            // would spoil its first JNI calls.
            m_env->ExceptionClear();
        }
        // With -Xcheck:jni the JVM warns of every misuse: a pending exception ignored, a local
        // reference table overflowing, a wrong type.
        const std::string output = takeJvmOutput();
        EXPECT_TRUE(output.empty()) << "the JVM reported:\n" << output.substr(0, 1500);
    }

    // The field must be a static boolean, "Z" in JNI. A failed ASSERT leaves only this helper: the
    // calling test goes on, with the lookup's exception still pending for TearDown to report.
    void setAnswer(const char* field, bool value) {
        jfieldID id = m_env->GetStaticFieldID(m_bridge, field, "Z");
        ASSERT_NE(id, nullptr) << field;
        m_env->SetStaticBooleanField(m_bridge, id, value ? JNI_TRUE : JNI_FALSE);
    }

    // Holds one method name at a time: a new name replaces the last, and an empty one matches no
    // method, so nothing throws.
    void setThrowFrom(const char* method) {
        jfieldID id = m_env->GetStaticFieldID(m_bridge, "throwFrom", "Ljava/lang/String;");
        ASSERT_NE(id, nullptr);
        jstring name = m_env->NewStringUTF(method);
        m_env->SetStaticObjectField(m_bridge, id, name);
        // The static field now keeps the string alive, so the local reference is no longer needed.
        m_env->DeleteLocalRef(name);
    }

    // The calls the Java side recorded since the last take, as "method(arguments)".
    std::vector<std::string> takeCalls() {
        std::vector<std::string> calls;
        jmethodID take = m_env->GetStaticMethodID(m_bridge, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(m_env->CallStaticObjectMethod(m_bridge, take));
        if (m_env->ExceptionCheck() != JNI_FALSE || array == nullptr) {
            m_env->ExceptionClear();
            // The function returns a value, so ASSERT cannot be used; the failure is recorded and
            // the caller gets an empty list.
            ADD_FAILURE() << "takeCalls failed";
            return calls;
        }
        const jsize count = m_env->GetArrayLength(array);
        for (jsize i = 0; i < count; ++i) {
            auto item = static_cast<jstring>(m_env->GetObjectArrayElement(array, i));
            const char* chars = m_env->GetStringUTFChars(item, nullptr);
            calls.emplace_back(chars);
            m_env->ReleaseStringUTFChars(item, chars);
            // Each element read makes a new local reference, and this thread never returns to Java
            // to have them freed. After 5000 recorded calls they would pile up and set off the
            // very -Xcheck:jni warning that TearDown looks for.
            m_env->DeleteLocalRef(item);
        }
        m_env->DeleteLocalRef(array);
        return calls;
    }

    using Calls = std::vector<std::string>;

    JNIEnv* m_env = nullptr;
    jclass m_bridge = nullptr;
    // Optional because the backend needs the VM, which is only at hand in SetUp, and must be
    // destroyed in TearDown.
    std::optional<JniHostBackend> m_backend;
};

TEST_F(JniRoundTrip, EveryHostCallReachesItsJavaMethodWithItsArguments) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* expected;
    };
    // Several Java names differ from the native ones, such as gameServicesSignIn for signIn. The
    // score 1234567890123 does not fit in 32 bits, so a value cut to an int on the way would show.
    // The notification switch arrives as 1 or 0.
    const Case cases[] = {
        {"signIn", [] { NativeUtils::signIn(); }, "gameServicesSignIn()"},
        {"submitScore", [] { NativeUtils::submitScore("board.id", 1234567890123); },
         "submitScore(\"board.id\",1234567890123L)"},
        {"showLeaderboard", [] { NativeUtils::showLeaderboard("board.id"); },
         "showLeaderboard(\"board.id\")"},
        {"showAd", [] { NativeUtils::showAd(); }, "showAd()"},
        {"hideAd", [] { NativeUtils::hideAd(); }, "hideAd()"},
        {"showInHouseAd", [] { NativeUtils::showInHouseAd(); }, "showAdInHouse()"},
        {"hideInHouseAd", [] { NativeUtils::hideInHouseAd(); }, "hideAdInHouse()"},
        {"showFullScreenAd", [] { NativeUtils::showFullScreenAd(); }, "showInterstitialAd()"},
        {"showRewardVideoAds", [] { NativeUtils::showRewardVideoAds(); }, "showRewardVideoAds()"},
        {"showShareDialog",
         [] { NativeUtils::showShareDialog("Best New Brain Puzzle 2019!", "I'm reach 1200 points."); },
         "showShareDialog(\"Best New Brain Puzzle 2019!\",\"I'm reach 1200 points.\")"},
        {"rateApp", [] { NativeUtils::rateApp(); }, "rateApp()"},
        {"openPackageGame", [] { NativeUtils::openPackageGame("com.example.other"); },
         "openPackageGame(\"com.example.other\")"},
        {"googleTracking", [] { NativeUtils::googleTracking("UX", "Pause_Btn_Resume", 1.0); },
         "googleTracking(\"UX\",\"Pause_Btn_Resume\",1.0)"},
        {"googleTracking count", [] { NativeUtils::googleTracking("Played_Times", "", 20.0); },
         "googleTracking(\"Played_Times\",\"\",20.0)"},
        {"notifications on", [] { NativeUtils::setEnableLocalNotification(true); },
         "setEnableLocalNotification(1)"},
        {"notifications off", [] { NativeUtils::setEnableLocalNotification(false); },
         "setEnableLocalNotification(0)"},
    };
    for (const Case& c : cases) {
        c.call();
        // Taking the record after each row ties a missing, extra or wrong call to that row.
        EXPECT_EQ(takeCalls(), Calls{c.expected}) << c.name;
    }
}

TEST_F(JniRoundTrip, QueriesAnswerWhatTheHostAnswers) {
    struct Case {
        const char* field;
        bool (*query)();
        const char* expected;
    };
    const Case cases[] = {
        {"signedIn", &NativeUtils::isSignedIn, "isSignedIn()"},
        {"videoLoaded", &NativeUtils::isRewardVideoAdsLoaded, "isRewardVideoAdsLoaded()"},
        {"videoCompleted", &NativeUtils::isRewardVideoAdsCompleted, "isRewardVideoCompleted()"},
        {"notificationsEnabled", &NativeUtils::isEnableLocalNotification, "isEnableLocalNotification()"},
    };
    for (const Case& c : cases) {
        // False is also what a failed call returns, so it proves little by itself; the true round
        // and the recorded call show that the answer came from Java.
        for (const bool answer : {true, false}) {
            setAnswer(c.field, answer);
            EXPECT_EQ(c.query(), answer) << c.expected;
            EXPECT_EQ(takeCalls(), Calls{c.expected});
        }
    }
}

TEST_F(JniRoundTrip, TextsArriveAsTheSameUnicodeCharacters) {
    // Accented and emoji text, a character after an embedded NUL, and malformed bytes, which arrive
    // as replacement characters instead of breaking the call.
    NativeUtils::showShareDialog("h\xC3\xA9llo \xF0\x9F\x8E\x89", std::string("a\0b", 3));
    NativeUtils::showLeaderboard("x\xFFy\xE2\x82");
    EXPECT_EQ(takeCalls(), (Calls{"showShareDialog(\"h\\u{E9}llo \\u{1F389}\",\"a\\u{0}b\")",
                                  "showLeaderboard(\"x\\u{FFFD}y\\u{FFFD}\")"}));
}

TEST_F(JniRoundTrip, MissingClassOrMethodIsSkippedSilently) {
    const std::string bridge = HostSettings::hostBridgeClass();
    // With the host answering true, a false below can only mean that the method was not called.
    setAnswer("signedIn", true);

    HostCallBridge::jniCommonVoidCall("noSuchMethod", bridge);
    HostCallBridge::jniCommonVoidCall("noSuchMethod", bridge, "text", std::int64_t{5});
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("noSuchQuery", bridge));
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("isSignedIn", "com/nowhere/Missing"));
    HostCallBridge::jniCommonVoidCall("showAd", "com/nowhere/Missing");
    // The method exists, but not with this signature: it is not called.
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("showAd", bridge));
    // The name exists, but JNI matches the whole signature: isSignedIn takes no argument and
    // returns a boolean, not void.
    HostCallBridge::jniCommonVoidCall("isSignedIn", bridge, 1);
    EXPECT_EQ(takeCalls(), Calls{});
    // A failed JNI lookup raises a Java exception, which the backend has to clear itself.
    EXPECT_FALSE(m_env->ExceptionCheck());

    // The failed lookups left nothing behind: the next call goes through.
    EXPECT_TRUE(NativeUtils::isSignedIn());
    EXPECT_EQ(takeCalls(), Calls{"isSignedIn()"});
}

TEST_F(JniRoundTrip, ThrowingHostMethodIsSurvived) {
    setAnswer("signedIn", true);
    setThrowFrom("isSignedIn");
    EXPECT_FALSE(NativeUtils::isSignedIn()) << "a query that threw has no answer";
    setThrowFrom("showAd");
    NativeUtils::showAd();
    EXPECT_FALSE(m_env->ExceptionCheck());

    setThrowFrom("");
    EXPECT_TRUE(NativeUtils::isSignedIn());
    // The Java side records a call before it throws, so both throwing calls are listed too.
    EXPECT_EQ(takeCalls(), (Calls{"isSignedIn()", "showAd()", "isSignedIn()"}));
}

TEST_F(JniRoundTrip, ManyCallsKeepNoLocalReferences) {
    // The game calls from a native loop that never returns to Java; references made per call must be
    // released by the call, or the JVM's table overflows (and -Xcheck:jni reports it).
    for (int i = 0; i < 5000; ++i)
        NativeUtils::showShareDialog("title", "text");
    // Two texts a call would leave at least 10000 references if they were kept; TearDown's output
    // check catches that, while the count shows that no call was dropped.
    EXPECT_EQ(takeCalls().size(), 5000U);
}

TEST_F(JniRoundTrip, ThreadUnknownToTheVmIsAttachedForTheCallAndDetachedWhenItEnds) {
    jclass threadClass = m_env->FindClass("java/lang/Thread");
    jmethodID activeCount = m_env->GetStaticMethodID(threadClass, "activeCount", "()I");
    const jint before = m_env->CallStaticIntMethod(threadClass, activeCount);
    ASSERT_FALSE(m_env->ExceptionCheck());
    std::thread other([] {
        NativeUtils::rateApp();
        NativeUtils::rateApp();
    });
    // Once join returns the thread has ended, along with any detaching done at its exit, so the
    // thread count below is settled.
    other.join();
    EXPECT_EQ(takeCalls(), (Calls{"rateApp()", "rateApp()"}));
    EXPECT_EQ(m_env->CallStaticIntMethod(threadClass, activeCount), before) << "the thread is still attached";
    ASSERT_FALSE(m_env->ExceptionCheck());
    m_env->DeleteLocalRef(threadClass);
}

TEST_F(JniRoundTrip, ClassLoaderGivenByTheHostFindsTheBridgeClass) {
    jclass loaderClass = m_env->FindClass("java/lang/ClassLoader");
    jmethodID systemLoader =
        m_env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = m_env->CallStaticObjectMethod(loaderClass, systemLoader);
    ASSERT_FALSE(m_env->ExceptionCheck());
    ASSERT_NE(loader, nullptr);
    JniHostBackend viaLoader(testVm(), loader);
    // Dropping this reference before the first call makes the backend rely on one of its own to
    // the loader.
    m_env->DeleteLocalRef(loader);
    m_env->DeleteLocalRef(loaderClass);
    HostCallBridge::setBackend(&viaLoader);

    setAnswer("videoLoaded", true);
    EXPECT_TRUE(NativeUtils::isRewardVideoAdsLoaded());
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("isSignedIn", "com/nowhere/Missing"));
    // viaLoader dies at the end of this test, before TearDown runs, so the bridge must drop it
    // here. Java would still answer true, so the false below shows that no call was made.
    HostCallBridge::setBackend(nullptr);
    EXPECT_FALSE(NativeUtils::isRewardVideoAdsLoaded()) << "without a backend nothing is called";
    EXPECT_EQ(takeCalls(), Calls{"isRewardVideoAdsLoaded()"});
}

TEST_F(JniRoundTrip, ShareResultFromTheActivityReachesTheGameOnItsThread) {
    // The activity's JVM resolves the native method by its exported JNI name.
    std::string expectedName = "Java_";
    // JNI name rules: a slash becomes "_" and a real underscore "_1", so com/my_app/Main gives
    // Java_com_my_1app_Main. One pass over the characters keeps underscores made from slashes from
    // being escaped again.
    for (const char c : std::string(HostSettings::hostActivityClass())) {
        if (c == '_')
            expectedName += "_1";
        else
            expectedName += c == '/' ? '_' : c;
    }
    expectedName += "_nativeFBShareDialog";
    ASSERT_EQ(expectedName, HostSettings::shareResultEntryName());
    void* entry = dlsym(RTLD_DEFAULT, expectedName.c_str());
    ASSERT_NE(entry, nullptr) << expectedName << " is not exported";

    jclass activity = m_env->FindClass(HostSettings::hostActivityClass());
    ASSERT_NE(activity, nullptr);
    JNINativeMethod native{const_cast<char*>("nativeFBShareDialog"), const_cast<char*>("(Z)V"), entry};
    // Binds the Java method by hand to the address just found, so the call below runs the exported
    // function itself. "(Z)V" means one boolean in, nothing back.
    ASSERT_EQ(m_env->RegisterNatives(activity, &native, 1), JNI_OK);

    std::vector<std::pair<bool, std::thread::id>> delivered;
    FacebookAgent::getInstance()->setOnShareFinished(
        [&](bool shared) { delivered.emplace_back(shared, std::this_thread::get_id()); });
    jmethodID report = m_env->GetStaticMethodID(activity, "reportShareFromWorker", "(Z)V");
    // The worker has to have reported by the time this returns, since only one frame is run below
    // to deliver the result.
    m_env->CallStaticVoidMethod(activity, report, JNI_TRUE);
    ASSERT_FALSE(m_env->ExceptionCheck());
    EXPECT_TRUE(delivered.empty()) << "the result waits for the game's frame";

    // The engine's next frame on this thread delivers it, without anyone asking the agent.
    engine::Director::getInstance().mainLoop(1.0f / 60);
    ASSERT_EQ(delivered.size(), 1U);
    EXPECT_TRUE(delivered[0].first);
    // The callback noted the thread it ran on; it must be this one, which ran the frame, not the
    // Java worker.
    EXPECT_EQ(delivered[0].second, std::this_thread::get_id());
    m_env->DeleteLocalRef(activity);
}

} // namespace
