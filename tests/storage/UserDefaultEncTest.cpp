/*
 * Pins down the settings cache and the base64 text it keeps in the engine's key-value store. Reads
 * go through the cache and ask the engine store the first time a key is wanted; writes stay in the
 * cache until storingAllStringMap() encodes them into that store. freshProcess() stands for a
 * restart, so values read after it come from the engine store again.
 */
#include "StorageFixture.h"

#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

using storage::UserDefaultEnc;

namespace {

TEST(Base64Test, EncodesAndDecodesRfc4648Vectors) {
    // The last case states its length because its third byte is zero, which would end a plain C
    // string. As a worked case, "1" is 00110001: the six-bit groups 001100 and 010000 are 12 and
    // 16, giving "MQ" and then two padding signs.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"1", "MQ=="},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(UserDefaultEnc::base64_encode(plain), encoded);
        EXPECT_EQ(UserDefaultEnc::base64_decode(encoded), plain) << encoded;
        // The encrypt and decrypt calls are expected to give plain base64 and nothing more.
        EXPECT_EQ(UserDefaultEnc::encrypteData(plain), encoded);
        EXPECT_EQ(UserDefaultEnc::decrypteData(encoded), plain);
    }
}

TEST(Base64Test, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    // Bits are collected six at a time and a byte comes out once eight are there. In "Zm 9v" the
    // space stops the reading after Z (25) and m (38), 12 bits in total: the first eight make "f"
    // and the other four are dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"Zm9v!garbage", "foo"},     // valid text followed by other characters
        {"Zm9vYg==Zm9v", "foob"},    // the padding ends it
        {"!Zm9v", ""},               // starts outside the alphabet
        {"Zm9v\xc3\xa9Zm9v", "foo"}, // bytes of 0x80 and above are outside too
        {"Zm 9v", "f"},              // no white space skipping; leftover bits dropped
        {"Z", ""},                   // six bits make no byte
        {"Zm9", "fo"},               // unpadded tail
    };
    for (const auto& [encoded, plain] : cases)
        EXPECT_EQ(UserDefaultEnc::base64_decode(encoded), plain) << encoded;
}

TEST(Base64Test, ToBoolIsFalseOnlyForZero) {
    // The text is compared as a whole and not as a number, so "00" and even empty text count as
    // true.
    EXPECT_FALSE(UserDefaultEnc::to_bool("0"));
    for (const char* text : {"1", "", "00", "false", "2"})
        EXPECT_TRUE(UserDefaultEnc::to_bool(text)) << text;
}

using UserDefaultEncTest = StorageFixture;

TEST_F(UserDefaultEncTest, MissingKeyGivesDefaultAndIsWrittenEmpty) {
    UserDefaultEnc* store = UserDefaultEnc::getInstance();
    EXPECT_EQ(store->getStringForKey("hs", "0"), "0");
    // A different default on the second call shows that the first one was not remembered as the
    // value.
    EXPECT_EQ(store->getStringForKey("hs", ""), "");
    EXPECT_TRUE(store->cachedValues().count("hs")); // cached empty, not as the default
    store->storingAllStringMap();
    EXPECT_TRUE(storedOnDiskHas("hs"));
    EXPECT_EQ(storedOnDisk("hs"), "");
}

TEST_F(UserDefaultEncTest, ValuesReachTheEngineStoreOnlyWhenWrittenOut) {
    UserDefaultEnc* store = UserDefaultEnc::getInstance();
    store->setStringForKey("hs", "900");
    store->storingAllStringMap();
    store->setStringForKey("hs", "1234");
    store->setBoolForKey("can_play_music", true);
    EXPECT_EQ(storedOnDisk("hs"), "OTAw"); // still the old encoded value
    EXPECT_FALSE(storedOnDiskHas("can_play_music"));
    store->storingAllStringMap();
    EXPECT_EQ(storedOnDisk("hs"), "MTIzNA==");
    EXPECT_EQ(storedOnDisk("can_play_music"), "MQ=="); // base64 of the one character "1"

    freshProcess();
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("hs", "0"), "1234");
    EXPECT_TRUE(UserDefaultEnc::getInstance()->getBoolForKey("can_play_music", false));
}

TEST_F(UserDefaultEncTest, BooleansReadFromStoredText) {
    struct Case {
        const char* stored; // decoded text in the engine's store; nullptr: absent
        bool defaultValue;
        bool expected;
    };
    // Empty or absent text gives the default. Other text goes by the rule of to_bool, so "00" is
    // true and "0" is false even when the default is true.
    const Case cases[] = {
        {"1", false, true}, {"2", false, true}, {"true", false, true}, {"0", true, false},
        {"", true, true},   {"", false, false}, {nullptr, true, true}, {"00", false, true},
    };
    for (const Case& c : cases) {
        // Without a new process the cached answer of the previous round would be returned for the
        // same key.
        freshProcess();
        engine::KeyValueStore::getInstance().deleteValueForKey("flag");
        if (c.stored)
            engine::KeyValueStore::getInstance().setStringForKey("flag",
                                                                 UserDefaultEnc::base64_encode(c.stored));
        EXPECT_EQ(UserDefaultEnc::getInstance()->getBoolForKey("flag", c.defaultValue), c.expected)
            << (c.stored ? c.stored : "(absent)") << " default " << c.defaultValue;
    }
    // False is stored as "0" and not as empty text, since empty text would read back as the
    // caller's default.
    UserDefaultEnc::getInstance()->setBoolForKey("flag", false);
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("flag"), "0");
}

TEST_F(UserDefaultEncTest, EngineStoreIsAskedOncePerKey) {
    engine::KeyValueStore::getInstance().setStringForKey("ssc", UserDefaultEnc::base64_encode("3"));
    UserDefaultEnc* store = UserDefaultEnc::getInstance();
    EXPECT_EQ(store->getStringForKey("ssc", "1"), "3");
    // A change behind the cache's back is not seen again in this process.
    engine::KeyValueStore::getInstance().setStringForKey("ssc", UserDefaultEnc::base64_encode("5"));
    EXPECT_EQ(store->getStringForKey("ssc", "1"), "3");
}

TEST_F(UserDefaultEncTest, CorruptStoredValueReadsItsValidPrefix) {
    // In "NTA=junk" the padding ends the reading after N, T and A, whose 18 bits give the two
    // bytes "50". The other value starts outside the alphabet, so it decodes to nothing and the
    // default "1" is returned.
    engine::KeyValueStore::getInstance().setStringForKey("hs", "NTA=junk");
    engine::KeyValueStore::getInstance().setStringForKey("ulc", "*not base64*");
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("hs", "0"), "50");
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("ulc", "1"), "1");
}

} // namespace
