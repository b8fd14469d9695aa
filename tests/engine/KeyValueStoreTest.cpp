/*
 * Tests the key-value store both through its file and through its text format. Most tests write
 * with one KeyValueStore and read with a second one on the same path, so the values must have gone
 * through the disk. The format tests call encode() and decode() directly and require that damaged
 * text is refused whole. The recovery tests damage the files by hand between two openings and then
 * follow where the contents go: the file itself, the .bak generation before it, or a .damaged copy
 * set aside.
 */
#include "engine/base/KeyValueStore.h"

#include "engine/base/FileUtils.h"

#include <cstdio>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::KeyValueStore;

namespace {

// m_file is not created by SetUp, so a store opened on it starts empty unless the test writes the
// file first.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qbp-kvstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_file = (m_dir / "store.kv").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string fileContent() const { return FileUtils::readWholeFile(m_file).value_or("<missing>"); }
    // Goes around the store and replaces the file's bytes directly. The stream is closed when the
    // statement ends, so a store opened next sees the new contents.
    void writeFile(const std::string& content) const { std::ofstream(m_file, std::ios::binary) << content; }

    fs::path m_dir;
    std::string m_file;
};

TEST_F(KeyValueStoreTest, MissingKeysReadEmptyOrZero) {
    KeyValueStore store(m_file);
    EXPECT_EQ(store.getStringForKey("hs"), "");
    EXPECT_EQ(store.getIntegerForKey("played_times"), 0);
    // The caller's default applies because the key is missing; text that is present but not a
    // number reads as 0 instead.
    EXPECT_EQ(store.getIntegerForKey("played_times", 5), 5);
    EXPECT_FALSE(store.hasKey("hs"));
    EXPECT_FALSE(FileUtils::isFileExist(m_file)); // reading writes nothing
}

TEST_F(KeyValueStoreTest, WrittenValuesSurviveARestart) {
    // Holds the bytes the format uses itself: tab between key and value, newline between entries
    // and the percent sign of escapes. "%25" must come back as those three characters and not as
    // "%". The explicit length carries the string past its NUL.
    const std::string awkward("tab\tnew\nline%25\r\0end\x7f\xc3\xa9", 20);
    {
        KeyValueStore store(m_file);
        store.setStringForKey("hs", "MTIzNA==");
        store.setIntegerForKey("played_times", 41);
        store.setIntegerForKey("lowest", INT_MIN);
        store.setStringForKey(awkward, awkward);
        store.setStringForKey("empty", "");
        store.setStringForKey("gone", "x");
        store.deleteValueForKey("gone");
        EXPECT_TRUE(store.isSaved());
    }
    KeyValueStore reopened(m_file);
    // No path set aside means that the file was accepted as it stood.
    EXPECT_EQ(reopened.getSetAsidePath(), "");
    EXPECT_EQ(reopened.getStringForKey("hs"), "MTIzNA==");
    EXPECT_EQ(reopened.getIntegerForKey("played_times"), 41);
    EXPECT_EQ(reopened.getIntegerForKey("lowest"), INT_MIN);
    EXPECT_EQ(reopened.getStringForKey(awkward), awkward);
    EXPECT_TRUE(reopened.hasKey("empty"));
    EXPECT_FALSE(reopened.hasKey("gone"));
    // hs, played_times, lowest, the awkward key and empty. An empty value still counts as an
    // entry, while a deleted key leaves nothing behind.
    EXPECT_EQ(reopened.entries().size(), 5u);
}

// The whole text has to be a number that fits an int. "12abc" and " 12" are not read in part,
// 99999999999 is not clamped, and the default of 7 is not used, because the key exists.
TEST_F(KeyValueStoreTest, IntegerReadOfTextThatIsNotANumberIsZero) {
    KeyValueStore store(m_file);
    for (const char* text : {"", "abc", "12abc", " 12", "1.5", "99999999999", "0x10"}) {
        store.setStringForKey("n", text);
        EXPECT_EQ(store.getIntegerForKey("n", 7), 0) << '"' << text << '"';
    }
    store.setStringForKey("n", "-17");
    EXPECT_EQ(store.getIntegerForKey("n"), -17);
}

// The inner batch ends while the outer one is open, so it must not write. The file still holds
// just "a" until the outer batch ends and saves all three entries.
TEST_F(KeyValueStoreTest, BatchWritesOnceWhenItEnds) {
    KeyValueStore store(m_file);
    store.setStringForKey("a", "1");
    const std::string before = fileContent();
    {
        KeyValueStore::Batch outer(store);
        {
            KeyValueStore::Batch inner(store);
            store.setStringForKey("b", "2");
        }
        store.setStringForKey("c", "3");
        EXPECT_EQ(fileContent(), before);
    }
    EXPECT_EQ(KeyValueStore(m_file).entries().size(), 3u);
}

TEST_F(KeyValueStoreTest, FailedWriteKeepsValuesAndRetries) {
    const std::string folder = (m_dir / "sub").string();
    fs::create_directory(folder);
    KeyValueStore store(folder + "/store.kv");
    // Removing the folder after the store was opened makes the next save fail. The value stays in
    // memory, and flush() writes it once the folder is back.
    fs::remove_all(folder);
    store.setStringForKey("k", "v");
    EXPECT_FALSE(store.isSaved());
    EXPECT_EQ(store.getStringForKey("k"), "v");
    fs::create_directory(folder);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(folder + "/store.kv").getStringForKey("k"), "v");
}

TEST_F(KeyValueStoreTest, EveryCutOrFlippedFileIsDamaged) {
    KeyValueStore::Entries entries{{"hs", "MTIzNA=="}, {"played_times", "3"}, {"ulc", "MSw0LA=="}};
    const std::string good = KeyValueStore::encode(entries);
    ASSERT_EQ(KeyValueStore::decode(good), entries);
    // Covers each proper prefix, from the empty text to the file without its last byte.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(KeyValueStore::decode(good.substr(0, length))) << "cut at " << length;
    }
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string flipped = good;
        // Inverts one bit of the byte, so the length stays right and the content has to give the
        // damage away.
        flipped[i] ^= 0x04;
        EXPECT_FALSE(KeyValueStore::decode(flipped)) << "flip at " << i;
    }
    EXPECT_FALSE(KeyValueStore::decode(good + "x"));
    // An empty store has a text of its own that decodes to no entries, which is different from a
    // refusal.
    EXPECT_EQ(KeyValueStore::decode(KeyValueStore::encode({})), KeyValueStore::Entries{});
}

// The store file's text for `body` (header and entry lines) with the end line encode() would put
// under it, so that only the rule a test is about can refuse the file.
std::string withEndLine(const std::string& body, int entryCount) {
    // 64-bit FNV-1a over the body: each byte is XORed in first and the multiplication follows. The
    // cast to unsigned char keeps bytes above 0x7F from being sign-extended.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : body)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    char end[48];
    // The entry count is passed in and not counted from the body, so the caller has to keep the
    // two in step. The hash is printed as 16 upper-case hex digits.
    std::snprintf(end, sizeof end, "end %d %016llX\n", entryCount, static_cast<unsigned long long>(hash));
    return body + end;
}

// Well-formed files with a right hash that encode() would still never write. Accepting one would let
// two different files stand for the same entries.
TEST_F(KeyValueStoreTest, AFileTheWriterNeverMakesIsDamaged) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"an escaped plain byte (%50 for P)", withEndLine("qbp-kv 1\nk%50\tv\n", 1)},
        {"keys out of order", withEndLine("qbp-kv 1\nhs\t1\nb\t2\n", 2)},
        {"a key twice", withEndLine("qbp-kv 1\nk\t1\nk\t2\n", 2)},
        // Found by fuzz_kvstore: "hs" before "09".
        {"the fuzzer's out-of-order file",
         std::string("qbp-kv 1\nhs\tMTIzNA==\n09\ta%00b\npl\xe8sayed_times\t3\nend 3 798F0FA79E2CEF91\n")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(KeyValueStore::decode(c.text)) << c.what;

    // The entries are given out of order and come out sorted as b, hs, kP.
    const std::string canonical = KeyValueStore::encode({{"kP", "v"}, {"b", "2"}, {"hs", "1"}});
    ASSERT_NE(canonical.find("kP\tv"), std::string::npos);
    // Shows that withEndLine() builds the same end line as encode(). Without this, the refusals
    // above could be due to a wrong hash instead of the rule each case names.
    ASSERT_EQ(canonical, withEndLine("qbp-kv 1\nb\t2\nhs\t1\nkP\tv\n", 3));
    EXPECT_TRUE(KeyValueStore::decode(canonical));
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndDefaultsApply) {
    // The header line takes 9 bytes and "hs" with its tab 3 more, so 15 bytes stop inside the
    // value, after "OTA". The end line is gone.
    const std::string damaged = KeyValueStore::encode({{"hs", "OTAw"}}).substr(0, 15);
    writeFile(damaged);
    {
        KeyValueStore store(m_file);
        EXPECT_EQ(store.getSetAsidePath(), m_file + ".damaged");
        EXPECT_EQ(store.getStringForKey("hs"), "");
        // The damaged file is moved, not copied, which leaves its place free for the next save.
        EXPECT_FALSE(FileUtils::isFileExist(m_file));
        EXPECT_EQ(FileUtils::readWholeFile(m_file + ".damaged"), damaged);
        store.setStringForKey("hs", "MTA=");
    }
    EXPECT_EQ(KeyValueStore(m_file).getStringForKey("hs"), "MTA=");
    // A second damaged file does not replace the first one set aside.
    writeFile("");
    // An empty file counts as damaged, unlike a missing one, and the taken name leads to the next
    // number.
    EXPECT_EQ(KeyValueStore(m_file).getSetAsidePath(), m_file + ".damaged-2");
    EXPECT_EQ(FileUtils::readWholeFile(m_file + ".damaged"), damaged);
    // A file larger than any store is damaged too, however well formed its start.
    std::string huge = KeyValueStore::encode({{"hs", "OTAw"}});
    // One byte over the limit, with a sound store at the beginning.
    huge.resize(KeyValueStore::kReadLimit + 1, 'x');
    writeFile(huge);
    EXPECT_EQ(KeyValueStore(m_file).getSetAsidePath(), m_file + ".damaged-3");
}

TEST_F(KeyValueStoreTest, LeftoversOfAnInterruptedWriteAreIgnored) {
    {
        KeyValueStore store(m_file);
        store.setStringForKey("hs", "old");
    }
    const std::string before = fileContent();
    // A crash after the temporary was written, before the rename: the old file stays in force.
    ASSERT_FALSE(FileUtils::writeFileAtomically(
        m_file, KeyValueStore::encode({{"hs", "new"}}),
        [](FileUtils::WriteStage stage) { return stage == FileUtils::WriteStage::DataSynced; }));
    // Opening the store also clears the temporary away. There has been a single write, so no .bak
    // exists either, and the count of 1 below is the store file alone.
    KeyValueStore store(m_file);
    EXPECT_EQ(store.getStringForKey("hs"), "old");
    EXPECT_EQ(fileContent(), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(KeyValueStoreTest, SharedInstanceLivesInTheWritableDirectory) {
    FileUtils::getInstance().setWritablePath(m_dir.string());
    // Drops any shared instance made earlier, so the next getInstance() opens its file in the
    // directory just set.
    KeyValueStore::destroyInstance();
    KeyValueStore::getInstance().setIntegerForKey("played_times", 2);
    EXPECT_EQ(KeyValueStore::getInstance().getFilePath(), m_file);
    KeyValueStore::destroyInstance();
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("played_times"), 2);
    // The shared instance outlives the test, so it is dropped before TearDown deletes the folder
    // its file is in.
    KeyValueStore::destroyInstance();
    FileUtils::getInstance().setWritablePath("");
}

} // namespace

namespace {

// A store file that a flipped bit or a cut has damaged.
std::string flippedBit(std::string text) {
    text[text.size() / 2] ^= 0x10;
    return text;
}
// The last 7 bytes belong to the end line's hash, so the entries themselves are still complete and
// the file must be refused all the same. The text needs at least 7 bytes, or the unsigned length
// would wrap and nothing would be cut.
std::string cutShort(const std::string& text) {
    return text.substr(0, text.size() - 7);
}

} // namespace

// Follows one store through both levels of loss. With 1344 and then 1400 written, the file holds
// 1400 and .bak holds 1344, so damaging the file brings back 1344. Once .bak is damaged too, the
// store opens empty and reports the loss.
TEST_F(KeyValueStoreTest, ADamagedFileGivesWayToTheGenerationBeforeIt) {
    struct Case {
        const char* what;
        std::string (*damage)(const std::string&);
    };
    const Case cases[] = {{"a flipped bit", [](const std::string& t) { return flippedBit(t); }},
                          {"cut short", cutShort}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each kind of damage in an empty directory, so the numbering of the .damaged names
        // begins afresh.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        {
            KeyValueStore store(m_file);
            store.setStringForKey("hs", "1344");
            store.setStringForKey("hs", "1400");
        }
        // Each write keeps the contents it replaced beside the file.
        EXPECT_EQ(KeyValueStore::decode(FileUtils::readWholeFile(m_file + ".bak").value_or("")),
                  KeyValueStore::Entries({{"hs", "1344"}}));
        // Kept for later as well: its damaged form is what is put in place of .bak below.
        const std::string newest = fileContent();
        writeFile(c.damage(newest));
        {
            KeyValueStore store(m_file);
            EXPECT_TRUE(store.wasDamaged());
            EXPECT_TRUE(store.wasRestored());
            EXPECT_EQ(store.getStringForKey("hs"), "1344");
            EXPECT_EQ(store.getSetAsidePath(), m_file + ".damaged");
            // The next write keeps the generation it was restored from as the one before.
            store.setStringForKey("hs", "1500");
        }
        // .bak still holds 1344 after this write. The damaged 1400 had been moved away and so
        // could not become the previous generation.
        EXPECT_EQ(KeyValueStore(m_file).getStringForKey("hs"), "1500");
        EXPECT_EQ(KeyValueStore::decode(FileUtils::readWholeFile(m_file + ".bak").value_or("")),
                  KeyValueStore::Entries({{"hs", "1344"}}));

        // Both damaged: nothing whole is left, both are kept for inspection.
        writeFile(c.damage(fileContent()));
        std::ofstream(m_file + ".bak", std::ios::binary) << c.damage(newest);
        // The first damaged file still has the name .damaged, so this one becomes .damaged-2,
        // while the .bak gets a name of its own.
        KeyValueStore lost(m_file);
        EXPECT_TRUE(lost.wasLost());
        EXPECT_TRUE(lost.entries().empty());
        EXPECT_TRUE(FileUtils::isFileExist(m_file + ".damaged-2"));
        EXPECT_TRUE(FileUtils::isFileExist(m_file + ".bak.damaged"));
    }
}

TEST_F(KeyValueStoreTest, AWriteCutAfterKeepingTheGenerationBeforeLosesNothingWhole) {
    {
        KeyValueStore store(m_file);
        store.setStringForKey("hs", "old");
    }
    // The crash comes once the old contents are kept aside, before the new ones take their place.
    ASSERT_FALSE(FileUtils::writeFileKeepingPrevious(
        m_file, m_file + ".bak", KeyValueStore::encode({{"hs", "new"}}), nullptr,
        [](FileUtils::WriteStage stage) { return stage == FileUtils::WriteStage::PreviousKept; }));
    // The stopped write left the file alone, and .bak is now a second copy of the same old
    // contents.
    EXPECT_EQ(KeyValueStore(m_file).getStringForKey("hs"), "old");
    EXPECT_EQ(FileUtils::readWholeFile(m_file + ".bak"), fileContent());
    // Where the file moved aside instead (no hard links), the launch takes the copy before, unsaid.
    fs::remove(m_file);
    KeyValueStore store(m_file);
    EXPECT_EQ(store.getStringForKey("hs"), "old");
    EXPECT_TRUE(store.wasRestored());
    // A missing file is not a damaged one, so the restore is reported without a claim of damage.
    EXPECT_FALSE(store.wasDamaged());
}
