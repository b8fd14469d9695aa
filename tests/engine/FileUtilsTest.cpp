/*
 * Exercises FileUtils on real files in a temporary directory: choosing the writable path, finding
 * resources through search paths, and reading and replacing data files. The fixture's helpers take
 * names relative to that directory, and most tests set up files, make one kind of call and then
 * look at what is left on disk. Crashes are imitated by a hook that stops a write at a chosen
 * stage, after which the test reads the file as a later launch would. Counting directory entries
 * shows whether temporaries were left behind.
 */
#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// Each test owns a new directory that TearDown deletes, so names such as "store" can be reused
// between tests.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qbp-fileutils-XXXXXX").string();
        // mkdtemp fills in the X characters of the buffer it is given and creates the directory,
        // so the pattern must be mutable.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& relative) const { return (m_dir / relative).string(); }
    void write(const std::string& relative, const std::string& content) const {
        // Parent folders are made on the way, so a test can write "res/sound/click.mp3" in one
        // step.
        fs::create_directories(fs::path(path(relative)).parent_path());
        std::ofstream(path(relative), std::ios::binary) << content;
    }
    std::string read(const std::string& relative) const {
        // The marker keeps a missing file apart from an empty one, which reads as "".
        return FileUtils::readWholeFile(path(relative)).value_or("<missing>");
    }
    // Counts the direct entries of the directory, folders included, and does not descend into
    // them.
    int fileCount() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
            ++count;
        return count;
    }

    fs::path m_dir;
};

// nullptr stands for an unset variable. An absolute XDG directory wins, with or without a trailing
// slash; an empty or relative one is passed over for HOME plus .local/share. With neither, the
// answer is an empty path.
TEST(FileUtilsDefaults, WritablePathFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/quill-block-puzzle/"},
        {"/data/", "/home/ann", "/data/quill-block-puzzle/"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/quill-block-puzzle/"},
        {"", "/home/ann/", "/home/ann/.local/share/quill-block-puzzle/"},
        {nullptr, "/home/ann", "/home/ann/.local/share/quill-block-puzzle/"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::defaultWritablePath(c.xdg, c.home, "quill-block-puzzle"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

// The given path has no trailing separator and none of its three folders exists. The result ends
// in "/", so callers can append a file name directly.
TEST_F(FileUtilsTest, CallerDirectoryWinsAndIsCreatedWithSeparator) {
    FileUtils files;
    files.setWritablePath(path("a/b/c"));
    const std::string writable = files.getWritablePath();
    EXPECT_EQ(writable, path("a/b/c") + "/");
    EXPECT_TRUE(fs::is_directory(writable));
}

TEST_F(FileUtilsTest, ExistsAndRemoveConcernRegularFilesOnly) {
    write("f.sav", "x");
    fs::create_directory(path("folder"));
    EXPECT_TRUE(FileUtils::isFileExist(path("f.sav")));
    EXPECT_FALSE(FileUtils::isFileExist(path("folder")));
    EXPECT_FALSE(FileUtils::isFileExist(path("none")));
    EXPECT_FALSE(FileUtils::isFileExist(""));
    EXPECT_TRUE(FileUtils::removeFile(path("f.sav")));
    EXPECT_FALSE(FileUtils::isFileExist(path("f.sav")));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(FileUtils::removeFile(path("f.sav")));
}

TEST_F(FileUtilsTest, WholeFileReadAndAtomicWriteAreBinarySafe) {
    // The length is given because the NUL at index 1 would otherwise end the string after "a".
    const std::string bytes("a\0b\xff\n\r", 6);
    ASSERT_TRUE(FileUtils::writeFileAtomically(path("bin"), bytes));
    EXPECT_EQ(read("bin"), bytes);
    // Writing nothing must leave an existing, empty file. Were the file removed instead, read()
    // would give the marker.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path("bin"), ""));
    EXPECT_EQ(read("bin"), "");
    EXPECT_FALSE(FileUtils::readWholeFile(path("missing")).has_value());
    EXPECT_EQ(fileCount(), 1); // no temporary left behind
}

// The hook returns true at the stage where the write is to stop. Up to the rename the old file is
// untouched; from the rename on, the new contents are in place and the call reports success even
// though it was stopped there. The two texts differ in length, so a partial overwrite would show.
TEST_F(FileUtilsTest, InterruptedWriteLeavesOldOrNewContentsWhole) {
    using Stage = FileUtils::WriteStage;
    struct Case {
        Stage stage;
        const char* expected;
    };
    const Case cases[] = {
        {Stage::TemporaryCreated, "old contents"},
        {Stage::DataWritten, "old contents"},
        {Stage::DataSynced, "old contents"},
        {Stage::Renamed, "new contents, longer than the old"},
    };
    for (const Case& c : cases) {
        // Puts the old contents back, so each stage starts from the same file.
        write("store", "old contents");
        const bool done = FileUtils::writeFileAtomically(path("store"), "new contents, longer than the old",
                                                         [&](Stage s) { return s == c.stage; });
        EXPECT_EQ(done, c.stage == Stage::Renamed);
        EXPECT_EQ(read("store"), c.expected) << static_cast<int>(c.stage);
        // What a crash leaves is only ever a temporary beside the file, and it can be cleared away.
        FileUtils::removeLeftoverTemporaries(path("store"));
        EXPECT_EQ(fileCount(), 1);
    }
}

// The missing folders are not created on the caller's behalf, which the count of 0 confirms.
TEST_F(FileUtilsTest, AtomicWriteIntoMissingFolderFails) {
    EXPECT_FALSE(FileUtils::writeFileAtomically(path("no/such/folder/file"), "data"));
    EXPECT_EQ(fileCount(), 0);
}

// A leftover must match the store's own name and end like a generated temporary. "abcdef"
// qualifies, "notmine-really" does not, and other.tmp-abcdef belongs to another file, so three of
// the four remain.
TEST_F(FileUtilsTest, LeftoverCleanupSparesOtherFiles) {
    write("store.kv", "keep");
    write("store.kv.tmp-abcdef", "stale");
    write("store.kv.tmp-notmine-really", "keep");
    write("other.tmp-abcdef", "keep");
    FileUtils::removeLeftoverTemporaries(path("store.kv"));
    EXPECT_FALSE(FileUtils::isFileExist(path("store.kv.tmp-abcdef")));
    EXPECT_EQ(fileCount(), 3);
}

// sheet.png lies in three places, and the first search path that has it wins. A name found in no
// search path falls back to the root, also when it contains a folder of its own, like
// sound/click.mp3.
TEST_F(FileUtilsTest, SearchPathsComeBeforeTheRootInOrder) {
    write("res/hd_textures/sheet.png", "hd");
    write("res/sheet.png", "root");
    write("res/only_root.png", "root");
    write("res/extra/sheet.png", "extra");
    write("res/sound/click.mp3", "s");
    FileUtils files;
    files.setResourceRoot(path("res"));
    files.setSearchPaths({"hd_textures", "extra"});
    EXPECT_EQ(files.fullPathForFilename("sheet.png"), path("res/hd_textures/sheet.png"));
    EXPECT_EQ(files.fullPathForFilename("only_root.png"), path("res/only_root.png"));
    EXPECT_EQ(files.fullPathForFilename("sound/click.mp3"), path("res/sound/click.mp3"));
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    // Setting the paths replaces the earlier list, so the copy in hd_textures is no longer
    // considered.
    files.setSearchPaths({"extra"});
    EXPECT_EQ(files.fullPathForFilename("sheet.png"), path("res/extra/sheet.png"));
    // A found path can be looked up again, also with a trailing separator on the root.
    files.setResourceRoot(path("res") + "/");
    EXPECT_EQ(files.fullPathForFilename(files.fullPathForFilename("only_root.png")),
              path("res/only_root.png"));
}

TEST_F(FileUtilsTest, RelativeRootGivesAbsolutePathsFromTheWorkingDirectory) {
    write("res/hd_textures/sheet.png", "hd");
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process. It is restored before any expectation
    // runs and before TearDown deletes this folder.
    fs::current_path(m_dir);
    FileUtils files;
    files.setResourceRoot("res");
    files.setSearchPaths({"hd_textures"});
    const std::string found = files.fullPathForFilename("sheet.png");
    const std::string again = files.fullPathForFilename(found);
    fs::current_path(before);
    EXPECT_EQ(found, path("res/hd_textures/sheet.png"));
    EXPECT_EQ(again, found);
}

// Lookup is confined to the root, the writable directory and absolute search paths added by the
// caller. The same files are asked for by relative and by absolute name.
TEST_F(FileUtilsTest, NamesCannotEscapeTheResourceRoot) {
    write("res/hd_textures/a.png", "a");
    write("res/b.png", "b");
    write("secret.txt", "outside");
    write("data/save.sav", "mine");
    FileUtils files;
    files.setResourceRoot(path("res"));
    files.setSearchPaths({"hd_textures"});
    files.setWritablePath(path("data"));
    // ".." that stays inside is fine; ".." that climbs out is refused, whatever folder it starts from.
    EXPECT_EQ(files.fullPathForFilename("hd_textures/../b.png"), path("res/b.png"));
    // Starting from hd_textures this would land on res/b.png, which exists inside the root. It is
    // refused all the same, because the name climbs out of the folder it starts from.
    EXPECT_EQ(files.fullPathForFilename("../b.png"), "");
    EXPECT_EQ(files.fullPathForFilename("../secret.txt"), "");
    EXPECT_EQ(files.fullPathForFilename("x/../../secret.txt"), "");
    // Absolute names: inside the root or the writable directory only.
    EXPECT_EQ(files.fullPathForFilename(path("res/b.png")), path("res/b.png"));
    // The text begins with the root's path, so comparing prefixes without resolving ".." would let
    // it through.
    EXPECT_EQ(files.fullPathForFilename(path("res/../secret.txt")), "");
    EXPECT_EQ(files.fullPathForFilename(path("secret.txt")), "");
    EXPECT_EQ(files.fullPathForFilename(path("data/save.sav")), path("data/save.sav"));
    // An absolute search path given by the caller is trusted like the root.
    files.addSearchPath(m_dir.string());
    EXPECT_EQ(files.fullPathForFilename("secret.txt"), path("secret.txt"));
}

} // namespace

namespace {

// What stands at `path`, as lstat tells it, and where a link points.
std::string standing(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path, error).string();
    if (fs::is_fifo(status)) return "fifo";
    if (fs::is_directory(status)) return "directory";
    if (fs::is_regular_file(status)) return "file";
    return "nothing";
}

} // namespace

// For each kind of non-regular entry at the data file's place, reading must refuse it by kind,
// both ways of writing must fail, and the entry must stand unchanged afterwards. The link to
// elsewhere/real.kv matters most: its target is an ordinary file, yet it must be neither read nor
// replaced.
TEST_F(FileUtilsTest, DataFilesThatAreNotRegularFilesAreNeitherReadNorReplaced) {
    const fs::path data = m_dir / "data";
    write("elsewhere/real.kv", "a file of someone else's");
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture; the test directory is passed in
        // as dir instead.
        void (*make)(const fs::path& at, const fs::path& dir);
        // Includes the article, because it is placed straight into the message: "it is a FIFO, not
        // a regular file".
        std::string kind;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
         "a FIFO"},
        {"a link to /dev/zero",
         [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); }, "a symbolic link"},
        {"a link to /dev/urandom",
         [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/urandom", at); },
         "a symbolic link"},
        {"a dangling link",
         [](const fs::path& at, const fs::path& dir) { fs::create_symlink(dir / "gone", at); },
         "a symbolic link"},
        {"a link to a file elsewhere",
         [](const fs::path& at, const fs::path& dir) { fs::create_symlink(dir / "elsewhere/real.kv", at); },
         "a symbolic link"},
        {"a directory", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, "a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::create_directories(data);
        const fs::path file = data / "store.kv";
        c.make(file, m_dir);
        const std::string before = standing(file);

        // Read without blocking (a FIFO without a writer would block an open for reading).
        const FileUtils::DataFile found = FileUtils::readDataFile(file.string(), 1024);
        EXPECT_EQ(found.state, FileUtils::DataFile::State::NotRegular);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(FileUtils::nonRegularKind(file.string()), c.kind);

        std::error_code error;
        // The error code carries the kind of entry found, which notRegularKindOf reads back out of
        // it.
        EXPECT_FALSE(FileUtils::writeFileAtomically(file.string(), "new", {}, &error));
        EXPECT_EQ(FileUtils::notRegularKindOf(error), c.kind);
        EXPECT_EQ(error.message(), "it is " + c.kind + ", not a regular file");
        EXPECT_FALSE(
            FileUtils::writeFileKeepingPrevious(file.string(), file.string() + ".bak", "new", &error));
        EXPECT_EQ(standing(file), before);
        // Looks at the entry itself, since a plain exists() follows links and would miss a
        // dangling one left as the copy.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".bak")));
    }
    EXPECT_EQ(read("elsewhere/real.kv"), "a file of someone else's");
    // A FIFO met by a plain read (a resource's path) is refused at once too.
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(FileUtils::readWholeFile(path("pipe")));

    write("data/plain", "ours");
    const FileUtils::DataFile plain = FileUtils::readDataFile(path("data/plain"), 1024);
    EXPECT_EQ(plain.state, FileUtils::DataFile::State::Read);
    EXPECT_EQ(plain.contents, "ours");
    // The four bytes of "ours" exceed a limit of 3. The file is reported as too large instead of
    // being returned cut off.
    EXPECT_EQ(FileUtils::readDataFile(path("data/plain"), 3).state, FileUtils::DataFile::State::TooLarge);
    EXPECT_EQ(FileUtils::readDataFile(path("data/none"), 3).state, FileUtils::DataFile::State::Missing);
}
