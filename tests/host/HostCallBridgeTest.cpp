// HostCallBridge's helpers: the signature and arguments each one asks its backend for, and the
// neutral answers when nothing answers.

#include "RecordingBackend.h"

#include "host/HostCallBridge.h"

#include <gtest/gtest.h>

namespace {

// Checks the static bridge against a backend that records each call and gives prepared answers. A
// helper turns its argument types into a JNI signature and a list of typed arguments, and the
// backend receives both with the class and method name. The backend is installed per test and
// removed afterwards, since it lives inside the fixture.
class HostCallBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { HostCallBridge::setBackend(&m_host); }
    void TearDown() override { HostCallBridge::setBackend(nullptr); }
    RecordingBackend m_host;
};

TEST_F(HostCallBridgeTest, EachHelperCallsWithItsSignatureAndArguments) {
    using Args = std::vector<HostArg>;
    HostCallBridge::jniCommonVoidCall("m0", "a/B");
    HostCallBridge::jniCommonVoidCall("m1", "a/B", -7);
    HostCallBridge::jniCommonVoidCall("m2", "a/B", "t");
    HostCallBridge::jniCommonVoidCall("m3", "a/B", "t1", "t2");
    // The shifted value, 2 to the power of 40, does not fit in 32 bits, so it would not survive a
    // narrowing on the way.
    HostCallBridge::jniCommonVoidCall("m4", "a/B", "t", std::int64_t{1} << 40);
    HostCallBridge::jniCommonVoidCall("m5", "a/B", "t1", "t2", 2.5);
    HostCallBridge::jniCommonBoolCall("m6", "a/B");
    const std::vector<RecordedCall> expected = {
        {"a/B", "m0", "()V", Args{}},
        {"a/B", "m1", "(I)V", Args{std::int32_t{-7}}},
        {"a/B", "m2", "(Ljava/lang/String;)V", Args{std::string("t")}},
        {"a/B", "m3", "(Ljava/lang/String;Ljava/lang/String;)V", Args{std::string("t1"), std::string("t2")}},
        {"a/B", "m4", "(Ljava/lang/String;J)V", Args{std::string("t"), std::int64_t{1} << 40}},
        {"a/B", "m5", "(Ljava/lang/String;Ljava/lang/String;D)V",
         Args{std::string("t1"), std::string("t2"), 2.5}},
        {"a/B", "m6", "()Z", Args{}},
    };
    // Comparing the whole recording checks the order and number of calls too; the distinct method
    // names show which helper went wrong.
    EXPECT_EQ(m_host.calls, expected);
}

TEST_F(HostCallBridgeTest, QueryIsTrueOnlyWhenTheMethodRanAndSaidTrue) {
    // The first flag says whether the call ran, the second what it returned. A true result counts
    // only together with a successful call.
    m_host.answers["yes"] = {true, true};
    m_host.answers["no"] = {true, false};
    m_host.answers["failedButSaidYes"] = {false, true};
    EXPECT_TRUE(HostCallBridge::jniCommonBoolCall("yes", "a/B"));
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("no", "a/B"));
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("failedButSaidYes", "a/B"));
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("missing", "a/B"));

    HostCallBridge::setBackend(nullptr);
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("yes", "a/B"));
    HostCallBridge::jniCommonVoidCall("yes", "a/B");
    // The four queries above were recorded, even the one without a prepared answer; the two calls
    // after the backend was removed add nothing.
    EXPECT_EQ(m_host.calls.size(), 4U) << "without a backend nothing is called";
}

} // namespace
