/*
 * Exercises file access that is confined to one working folder. Constructing a CFileAccessFactory
 * picks that folder from the program's path or the common data folder and makes it the process's
 * current directory; every test starts from a temporary tree that stands in for both. Later
 * relative paths therefore refer to the working folder, and the order matters: the tree is laid
 * out first, then the factory is built, then files are opened, moved or listed. The last tests
 * publish a factory as the process-wide instance and ask which file names belong to the program.
 */
#include "fsawin32/cfileaccessfactory.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <set>

#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "platform/filesystem.h"
#include "support/immutablefolder.h"
#include "support/smallvolume.h"
#include "support/tempdir.h"
#include "support/servicetable.h"

namespace fsawin32_tests {

using FSAI::CFileEntry;
using FSAWin32::CFileAccessFactory;
namespace fs = platform::fs;

namespace {

// Drops the two dot entries, which a listing of an empty folder may still contain, so that an
// empty result means no files.
std::vector<std::string> names(const std::vector<fs::DirEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.name != "." && e.name != "..") out.push_back(e.name);
    return out;
}

// Each test works below its own folder and restores the current directory.
class FileAccess : public ::testing::Test {
protected:
    // Points the common data folder and the temporary folder into the test's own tree. The folder
    // "common" is only named, not created, so a test that wants it has to make it.
    void SetUp() override {
        saved_ = fs::currentDirectory();
        setenv("TQX_COMMON_DATA_DIR", dir_.file("common").c_str(), 1);
        setenv("TMPDIR", dir_.file("tmp").c_str(), 1);
        fs::createDirectory(dir_.file("tmp"));
        fs::createDirectory(dir_.file("prog"));
    }
    void TearDown() override {
        // The factory has changed the current directory to a folder inside dir_, which is removed
        // after this, so the process must leave it first.
        fs::setCurrentDirectory(saved_);
        unsetenv("TQX_COMMON_DATA_DIR");
        unsetenv("TMPDIR");
    }
    // The program file itself is not created. The path supplies two things: the folder where
    // AppData is looked for, and the name "emulator" for the folder below the common data.
    std::string program() const { return dir_.file("prog/emulator.bin"); }
    // The current directory is reported with links resolved, so the expected path has to be
    // resolved too. The path must exist, since the result is dereferenced unchecked.
    std::string real(const std::string& p) const { return *fs::realPath(p); }

    testsupport::TempDir dir_;
    std::string saved_;
};

TEST_F(FileAccess, WritableAppDataBesideTheProgramBecomesTheWorkingFolder) {
    dir_.write("prog/AppData/ThreadOwnerData.xml", "<root/>");
    CFileAccessFactory facade(program());
    EXPECT_EQ(fs::currentDirectory(), real(dir_.file("prog/AppData")));
    EXPECT_EQ(facade.workingFolder(), fs::currentDirectory());
    EXPECT_TRUE(fs::exists(dir_.file("prog/AppData/checkreadwrite.txt")));
    // The check for write access leaves this file behind, empty.
    EXPECT_EQ(dir_.read("prog/AppData/checkreadwrite.txt"), "");
}

TEST_F(FileAccess, TheWriteProbeNeverFollowsALink) {
    // The planted link carries the name of the probe file, so a probe that followed it would empty
    // the victim.
    dir_.write("victim", "keep");
    fs::createDirectory(dir_.file("prog/AppData"));
    ASSERT_EQ(::symlink(dir_.file("victim").c_str(), dir_.file("prog/AppData/checkreadwrite.txt").c_str()), 0);
    testing::internal::CaptureStderr();
    CFileAccessFactory facade(program());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir_.read("victim"), "keep");
    // Refused as a link, not taken for a folder that cannot be written: no copy.
    EXPECT_NE(err.find("checkreadwrite.txt\" is a link, not a regular file; refused"), std::string::npos) << err;
    EXPECT_EQ(fs::currentDirectory(), real(dir_.file("prog/AppData")));
    // A copy would have appeared in the temporary folder.
    EXPECT_TRUE(names(fs::list(dir_.file("tmp/*"))).empty());
}

TEST_F(FileAccess, NoFolderBesideTheProgramOrInTheCommonDataFolder) {
    const std::string before = fs::currentDirectory();
    testing::internal::CaptureStderr();
    {
        CFileAccessFactory facade(program());
        // Without a working folder the factory still exists and answers, but the current directory
        // stays where it was.
        EXPECT_EQ(facade.workingFolder(), "");
        EXPECT_EQ(fs::currentDirectory(), before);
        // Every path is refused; nothing is written anywhere.
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "EEPROM", true));
        EXPECT_FALSE(w->isGood());
        EXPECT_FALSE(facade.createDirectory("x"));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no working folder: neither \"" + dir_.file("prog/AppData") + "\" nor \"" +
                       dir_.file("common/emulator") + "\" is a folder"),
              std::string::npos)
        << err;
    // The opened writer and the folder creation are both refused, yet the missing folder is
    // reported just once, at construction.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(dir_.file("common")));
    EXPECT_FALSE(fs::exists(before + "/EEPROM"));
}

TEST_F(FileAccess, OnlyRegularFilesAreOpenedWithOneLinePerRefusedPath) {
    dir_.write("prog/AppData/file", "0123456789");
    CFileAccessFactory facade(program());
    // The relative path lands in AppData because the constructor has moved the current directory
    // there. Opening a pipe normally waits for the other end, so an open that is not refused
    // beforehand could hang the test.
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    testing::internal::CaptureStderr();
    // Two rounds of three opens make six refusals but two lines of output, one for each spelling
    // of the path. "PIPE" finds the same pipe because names are matched without regard to case.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<FSAI::IReader> r(facade.openReader(true, "pipe"));
        EXPECT_FALSE(r->isGood());
        std::unique_ptr<FSAI::IWriter> update(facade.openWriter(true, "PIPE", false));
        EXPECT_FALSE(update->isGood());
        std::unique_ptr<FSAI::IWriter> replace(facade.openWriter(true, "pipe", true));
        EXPECT_FALSE(replace->isGood());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: \"pipe\" is a named pipe, not a regular file; refused"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // "pipe" and "PIPE"
    EXPECT_EQ(fs::nonRegularKind("pipe"), "a named pipe");          // not replaced

    // A link inside the folder is written through: the link stays.
    ASSERT_EQ(::symlink("file", "alias"), 0);
    {
        // Even a truncating writer, which replaces its file, must replace the target here and not
        // the link.
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "alias", true));
        ASSERT_TRUE(w->isGood());
        EXPECT_EQ(w->write("new", 3), 3u);
    }
    EXPECT_EQ(fs::nonRegularKind("alias"), "a link");
    EXPECT_EQ(dir_.read("prog/AppData/file"), "new");
}

// Keeping a file aside renames it to the same name with ".damaged" and returns the new path with
// forward slashes. A missing file or a path that leads out gives an empty string.
TEST_F(FileAccess, KeepAsideMovesALinkThatLeadsOutWithoutTouchingItsTarget) {
    dir_.write("outside/victim", "keep");
    fs::createDirectory(dir_.file("prog/AppData"));
    CFileAccessFactory facade(program());
    ASSERT_EQ(::symlink(dir_.file("outside/victim").c_str(), "EEPROM"), 0);
    dir_.write("prog/AppData/sub/file", "f");
    testing::internal::CaptureStderr();
    // Works on the link itself: the link gets the new name, and the file it points to outside is
    // neither moved nor read.
    EXPECT_EQ(facade.keepAside("EEPROM"), "EEPROM.damaged");
    EXPECT_EQ(facade.keepAside("sub\\file"), "sub/file.damaged");
    EXPECT_EQ(facade.keepAside("missing"), "");
    EXPECT_EQ(facade.keepAside("..\\outside\\victim"), "");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fs::nonRegularKind(dir_.file("prog/AppData/EEPROM.damaged")), "a link");
    EXPECT_EQ(dir_.read("prog/AppData/sub/file.damaged"), "f");
    EXPECT_EQ(dir_.read("outside/victim"), "keep");
}

// Used when there is no AppData beside the program. This folder gets no write probe, as the
// missing checkreadwrite.txt shows.
TEST_F(FileAccess, FolderNamedAfterTheProgramInTheCommonDataFolder) {
    dir_.write("common/emulator/marker", "m");
    CFileAccessFactory facade(program());
    EXPECT_EQ(fs::currentDirectory(), real(dir_.file("common/emulator")));
    EXPECT_FALSE(fs::exists(dir_.file("common/emulator/checkreadwrite.txt")));
}

TEST_F(FileAccess, UnwritableAppDataIsCopiedIntoAPrivateTemporaryFolder) {
    dir_.write("prog/AppData/a.txt", "alpha");
    dir_.write("prog/AppData/sub/b.txt", "beta");
    // The file is read-only at the source so that the last check can show that its copy is
    // writable.
    ASSERT_EQ(::chmod(dir_.file("prog/AppData/a.txt").c_str(), 0444), 0);
    // A plain folder (mode 0755) in which no file can be created, for root as well.
    testsupport::ImmutableFolder locked(dir_.file("prog/AppData"));
    if (!locked.ok()) GTEST_SKIP() << "the file system cannot mark a folder immutable";
    CFileAccessFactory facade(program());
    const std::string cwd = fs::currentDirectory();
    // rfind with position 0 matches at the start only, so this tests for the prefix; the rest of
    // the folder name varies.
    EXPECT_EQ(cwd.rfind(real(dir_.file("tmp")) + "/AppData_", 0), 0u) << cwd;
    struct stat st {};
    ASSERT_EQ(::stat(cwd.c_str(), &st), 0);
    // Only the owner may enter the copy, although the source folder was open to everyone for
    // reading.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::exists(cwd + "/a.txt"));
    // The copy takes the files directly in AppData and leaves its subfolders out.
    EXPECT_FALSE(fs::exists(cwd + "/sub"));
    auto a = fs::attributes(cwd + "/a.txt");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->readOnly);
}

TEST_F(FileAccess, TheTemporaryCopyTakesNoLinkAndIsRemovedAtTheEnd) {
    dir_.write("outside", "secret");
    dir_.write("prog/AppData/a.txt", "alpha");
    ASSERT_EQ(::symlink(dir_.file("outside").c_str(), dir_.file("prog/AppData/planted").c_str()), 0);
    // Comes after the files and the link are in place, since nothing can be added to the folder
    // once it is locked.
    testsupport::ImmutableFolder locked(dir_.file("prog/AppData"));
    if (!locked.ok()) GTEST_SKIP() << "the file system cannot mark a folder immutable";
    std::string copy;
    {
        CFileAccessFactory facade(program());
        copy = fs::currentDirectory();
        // Cuts the path of the test's tree and the following slash off the front, because
        // dir_.read takes a path relative to that tree.
        EXPECT_EQ(dir_.read(copy.substr(dir_.path().size() + 1) + "/a.txt"), "alpha");
        // The link is left out altogether; copying what it points to would have brought the
        // outside file into the folder.
        EXPECT_FALSE(fs::attributes(copy + "/planted"));
        // The process steps out of the copy before the factory's destructor removes it, so that it
        // does not stand in a deleted folder.
        fs::setCurrentDirectory(dir_.path());
    }
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(dir_.read("outside"), "secret");
}

TEST_F(FileAccess, ReadOnlyAttributeOnAppDataKeepsIt) {
    dir_.write("prog/AppData/a.txt", "alpha");
    // Missing write bits alone do not lead to a copy, unlike the locked folder in the tests
    // before. The mode is set back at the end because removing the files in a folder needs write
    // permission on it.
    ASSERT_EQ(::chmod(dir_.file("prog/AppData").c_str(), 0555), 0);
    CFileAccessFactory facade(program());
    EXPECT_EQ(fs::currentDirectory(), real(dir_.file("prog/AppData")));
    ::chmod(dir_.file("prog/AppData").c_str(), 0755);
}

TEST_F(FileAccess, ListingsAndExists) {
    dir_.write("prog/AppData/PC_CARD/one.xml", "1");
    dir_.write("prog/AppData/PC_CARD/two.XML", "22");
    dir_.write("prog/AppData/PC_CARD/three.bin", "333");
    CFileAccessFactory facade(program());

    auto none = facade.enumerate("PC_CARD\\*.zip");
    EXPECT_FALSE(none->isValid());
    // Reading past the end gives an entry with an empty name and no attributes instead of failing.
    CFileEntry empty = none->next();
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.attributes, 0u);

    std::set<std::string> xml;
    // The loop has no step of its own because next() returns the current entry and moves on. The
    // pattern ignores case, so "two.XML" is found too.
    for (auto l = facade.enumerate("PC_CARD\\*.xml"); l->isValid();) xml.insert(l->next().name);
    EXPECT_EQ(xml, (std::set<std::string>{"one.xml", "two.XML"}));

    std::set<std::string> dots;
    // The pattern "*" also delivers "." and "..", both marked as folders, so callers have to skip
    // them by themselves.
    for (auto l = facade.enumerate("PC_CARD\\*"); l->isValid();) {
        CFileEntry e = l->next();
        if (e.name == "." || e.name == "..") {
            EXPECT_EQ(e.attributes & CFileEntry::eDirectory, CFileEntry::eDirectory);
            dots.insert(e.name);
        }
        if (e.name == "three.bin") {
            EXPECT_EQ(e.size, 3u);
        }
    }
    EXPECT_EQ(dots.size(), 2u);

    EXPECT_TRUE(facade.exists("PC_CARD"));
    // Case is ignored in the folder part as well as in the file name.
    EXPECT_TRUE(facade.exists("pc_card\\ONE.xml"));
    EXPECT_FALSE(facade.exists("PC_CARD\\nothing"));
    // A wildcard is accepted here and holds if anything matches, in this case "two.XML" and
    // "three.bin".
    EXPECT_TRUE(facade.exists("PC_CARD\\t*"));
}

TEST_F(FileAccess, WriterWithoutTruncationUpdatesInPlace) {
    dir_.write("prog/AppData/f.bin", "0123456789");
    CFileAccessFactory facade(program());
    {
        // With false the file is not cut: the three bytes overwrite the beginning and the other
        // seven stay, whereas true further down leaves just the new three.
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "f.bin", false));
        ASSERT_TRUE(w->isGood());
        EXPECT_EQ(w->write("abc", 3), 3u);
    }
    EXPECT_EQ(dir_.read("prog/AppData/f.bin"), "abc3456789");
    {
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "f.bin", true));
        EXPECT_EQ(w->write("xyz", 3), 3u);
    }
    EXPECT_EQ(dir_.read("prog/AppData/f.bin"), "xyz");
    {
        // A missing file is created even without truncation; the position 0 at its end shows that
        // it is empty.
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "new.bin", false));
        ASSERT_TRUE(w->isGood());
        EXPECT_TRUE(w->seek(0, 2));
        EXPECT_EQ(w->tell(), 0);
    }
    EXPECT_TRUE(fs::exists(dir_.file("prog/AppData/new.bin")));
}

TEST_F(FileAccess, TruncatingWriterReplacesTheFileOnlyWhenClosed) {
    dir_.write("prog/AppData/f.bin", "old content");
    ::chmod(dir_.file("prog/AppData/f.bin").c_str(), 0640);
    CFileAccessFactory facade(program());
    {
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "f.bin", true));
        ASSERT_TRUE(w->isGood());
        EXPECT_EQ(w->write("new", 3), 3u);
        // The new bytes are not in the file yet. They wait in a temporary file beside it, which
        // takes the old one's place when the writer is closed or destroyed.
        EXPECT_EQ(dir_.read("prog/AppData/f.bin"), "old content");
    }
    EXPECT_EQ(dir_.read("prog/AppData/f.bin"), "new");
    struct stat st;
    ASSERT_EQ(0, ::stat(dir_.file("prog/AppData/f.bin").c_str(), &st));
    // The replacement takes over the mode of the file it replaces, not the default for new files.
    EXPECT_EQ(0640u, st.st_mode & 0777);
    EXPECT_TRUE(names(fs::list(dir_.file("prog/AppData/.tmp_*"))).empty());

    // A write that fails part-way leaves the old file whole and no temporary behind.
    struct rlimit saved;
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
    // Exceeding the file size limit raises this signal, which ends the process by default;
    // ignored, the write fails with an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    {
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "f.bin", true));
        ASSERT_TRUE(w->isGood());
        struct rlimit small = saved;
        // Lowers just the soft limit, so the process may raise it again afterwards. At 4 bytes, a
        // write of 65536 must come up short.
        small.rlim_cur = 4;
        ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
        const std::string big(1 << 16, 'x');
        EXPECT_LT(w->write(big.data(), big.size()), big.size());
        EXPECT_FALSE(w->isGood());
        // Closes the writer while the limit still holds, so that the failed content is discarded
        // under the same condition. The limit is lifted right after, before anything else writes.
        w.reset();
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(dir_.read("prog/AppData/f.bin"), "new");
    EXPECT_TRUE(names(fs::list(dir_.file("prog/AppData/.tmp_*"))).empty());
}

// On a full volume a few bytes stay in the writer's buffer and only its close
// meets the lack of room: close answers false. More bytes than the room in the
// file's last page fail a write or the close, for both kinds of writer; a
// truncating writer leaves the old file whole and no temporary behind. A close
// that holds answers true once; the writer takes nothing afterwards.
TEST_F(FileAccess, CloseTellsWhetherTheBytesAreInTheFile) {
    fs::createDirectory(dir_.file("prog/AppData"));
    const testsupport::SmallVolume card(dir_.file("prog/AppData/card"), 64 * 1024);
    if (!card.ok()) GTEST_SKIP() << "mounting a small volume needs root";
    dir_.write("prog/AppData/card/old.bin", "old content");
    CFileAccessFactory facade(program());
    {
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "card/kept.bin", true));
        ASSERT_TRUE(w->isGood());
        EXPECT_EQ(w->write("abc", 3), 3u);
        EXPECT_TRUE(w->close());
        // A second close has nothing left to confirm and answers false, and a write after it takes
        // 0 bytes.
        EXPECT_FALSE(w->close());
        EXPECT_EQ(w->write("d", 1), 0u);
    }
    EXPECT_EQ(dir_.read("prog/AppData/card/kept.bin"), "abc");
    // Comes after both files exist, because their content has to be stored before the room is
    // gone.
    card.fill();
    {
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "card/old.bin", true));
        ASSERT_TRUE(w->isGood());
        EXPECT_EQ(w->write("new", 3), 3u);
        // The three bytes were accepted by the write above, so this is the first point at which
        // the caller learns that they did not fit.
        EXPECT_FALSE(w->close());
    }
    EXPECT_EQ(dir_.read("prog/AppData/card/old.bin"), "old content");
    EXPECT_TRUE(names(fs::list(dir_.file("prog/AppData/card/.tmp_*"))).empty());
    const std::string piece(100, 'x');
    for (const bool truncate : {true, false}) {
        SCOPED_TRACE(truncate ? "truncating" : "in place");
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, "card/old.bin", truncate));
        ASSERT_TRUE(w->isGood());
        bool written = true;
        // The write stands to the left of the &&, so it is tried in each round even after a
        // failure, 10000 bytes in all. A single short write keeps written false.
        for (int i = 0; i < 100; ++i) written = w->write(piece.data(), piece.size()) == piece.size() && written;
        // The close runs first and in any case; the test passes if either it or one of the writes
        // has failed.
        EXPECT_FALSE(w->close() && written);
    }
    EXPECT_TRUE(names(fs::list(dir_.file("prog/AppData/card/.tmp_*"))).empty());
}

TEST_F(FileAccess, ReaderGoodFlagFollowsTheEnd) {
    dir_.write("prog/AppData/r.bin", "12345");
    CFileAccessFactory facade(program());
    std::unique_ptr<FSAI::IReader> r(facade.openReader(true, "r.bin"));
    ASSERT_TRUE(r->isGood());
    // The second argument is the origin: 2 counts from the end and 0 from the start, so the
    // position here equals the file size of 5.
    EXPECT_TRUE(r->seek(0, 2));
    EXPECT_EQ(r->tell(), 5);
    EXPECT_TRUE(r->seek(0, 0));
    char buf[8];
    EXPECT_EQ(r->read(buf, 5), 5u);
    EXPECT_TRUE(r->isGood());  // exactly the remaining bytes keep it
    EXPECT_EQ(r->read(buf, 1), 0u);
    EXPECT_FALSE(r->isGood());
    // Seeking works although the flag was cleared. From position 3 of 5, two bytes remain.
    EXPECT_TRUE(r->seek(3, 0));
    EXPECT_EQ(r->read(buf, 8), 2u);  // more than remain: the rest, and the flag clears
    EXPECT_FALSE(r->isGood());

    // A file that cannot be opened still yields a reader object, so callers have to ask isGood()
    // and not compare with null.
    std::unique_ptr<FSAI::IReader> missing(facade.openReader(true, "missing.bin"));
    EXPECT_FALSE(missing->isGood());
}

TEST_F(FileAccess, FolderOperationsAndNoReplaceMove) {
    fs::createDirectory(dir_.file("prog/AppData"));
    CFileAccessFactory facade(program());
    EXPECT_TRUE(facade.createDirectory("SEW_DATA"));
    EXPECT_FALSE(facade.createDirectory("A\\B"));  // parents must exist
    dir_.write("prog/AppData/SEW_DATA/x", "x");
    dir_.write("prog/AppData/y", "y");
    EXPECT_FALSE(facade.removeDirectory("SEW_DATA"));  // not empty
    // Moving onto an existing file is refused, and both files keep their content; a free name in
    // the same folder is accepted.
    EXPECT_FALSE(facade.moveFile("y", "SEW_DATA\\x"));
    EXPECT_EQ(dir_.read("prog/AppData/SEW_DATA/x"), "x");
    EXPECT_TRUE(facade.moveFile("y", "SEW_DATA\\z"));
    EXPECT_TRUE(facade.deleteFile("SEW_DATA\\x"));
    EXPECT_TRUE(facade.deleteFile("SEW_DATA\\z"));
    // Files and folders have separate calls: deleteFile refuses a folder, even an empty one.
    EXPECT_FALSE(facade.deleteFile("SEW_DATA"));
    EXPECT_TRUE(facade.removeDirectory("SEW_DATA"));
    EXPECT_GT(facade.getTotalSpace(""), 0u);
    EXPECT_LE(facade.getFreeSpace(""), facade.getTotalSpace(""));
}

TEST_F(FileAccess, PathsLeadingOutAreRefusedAndNothingIsWritten) {
    dir_.write("outside/victim", "keep");
    fs::createDirectory(dir_.file("prog/AppData"));
    CFileAccessFactory facade(program());
    ASSERT_EQ(::symlink(dir_.file("outside").c_str(), "link"), 0);
    // The ways out: climbing with either slash, an absolute path, a link to an outside folder with
    // a present and a new file, and a drive letter.
    const std::string escapes[] = {
        "..\\..\\outside\\victim", "../../outside/new", "/tmp/new", "link\\victim", "link\\new", "C:\\victim"};
    testing::internal::CaptureStderr();
    for (const auto& p : escapes) {
        SCOPED_TRACE(p);
        std::unique_ptr<FSAI::IWriter> w(facade.openWriter(true, p, true));
        // The refused open still returns an object, one that is not good; the other operations
        // answer false.
        EXPECT_FALSE(w->isGood());
        std::unique_ptr<FSAI::IReader> r(facade.openReader(true, p));
        EXPECT_FALSE(r->isGood());
        EXPECT_FALSE(facade.deleteFile(p));
        EXPECT_FALSE(facade.createDirectory(p));
        EXPECT_FALSE(facade.exists(p));
        EXPECT_FALSE(facade.moveFile("x", p));
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("leads out of the working folder"), std::string::npos);
    EXPECT_EQ(dir_.read("outside/victim"), "keep");
    EXPECT_FALSE(fs::exists(dir_.file("outside/new")));
}

TEST(FileAccessInstance, PublishOnceAndDelete) {
    EXPECT_EQ(FSAI::IAbstractFactory::getInstance(), nullptr);
    FSAI::IAbstractFactory::deleteInstance();  // no-op
    testsupport::TempDir dir;
    std::string saved = fs::currentDirectory();
    // The folder does not exist, so this factory has no working folder, which is enough for the
    // publishing rules tested here.
    auto* facade = new CFileAccessFactory(dir.file("prog"));
    // Hands over ownership: deleteInstance destroys the object, so the test does not delete it
    // itself.
    FSAI::IAbstractFactory::setInstance(facade);
    EXPECT_EQ(FSAI::IAbstractFactory::getInstance(), facade);
    // The death test runs the statement in a child process, so the instance published here
    // survives the failed assertion.
    EXPECT_DEATH(FSAI::IAbstractFactory::setInstance(facade), "Assertion failed! \\(fsai");
    FSAI::IAbstractFactory::deleteInstance();
    EXPECT_EQ(FSAI::IAbstractFactory::getInstance(), nullptr);
    fs::setCurrentDirectory(saved);
    std::string s = "a\\b\\c";
    FSAI::IAbstractFactory::toForwardSlashes(s);
    EXPECT_EQ(s, "a/b/c");
}

}  // namespace

TEST_F(FileAccess, TheProgramsOwnFilesAreKnownByNameWithoutRegardToCase) {
    dir_.write("prog/AppData/MAC1.xml", "1");
    auto* facade = new CFileAccessFactory(program());
    // The check for own files is static, but it also looks at where a path leads in the working
    // folder, so a factory is published first.
    FSAI::IAbstractFactory::setInstance(facade);
    // The name is taken from the last part of the path, so a drive or a subfolder in front changes
    // nothing.
    for (const char* own :
         {"EEPROM", "eeprom", "ParamEEPromBackup.bin", "V:\\ThreadOwnerData.xml", "threadownerdata.XML",
          "ClassCatalog.oba", "xxMAC.oba", "yyMAC.OBA", "startupscripts.zip", "sub/Resources.ZIP", "CheckReadWrite.txt",
          "logData.log", "LOGDATA.BAK", "MAC1.xml", "mac1.XML"}) {
        EXPECT_TRUE(FSAI::IAbstractFactory::isOwnFile(own)) << own;
    }
    // Near misses: the whole name must match, so "EEPROM.txt" is not the program's, and neither is
    // an empty name or a path ending in a slash.
    for (const char* other : {"rec.xml", "speed.xls", "logs/run1/speed.xls", "EEPROM.txt", "oba", "", "logs/"}) {
        EXPECT_FALSE(FSAI::IAbstractFactory::isOwnFile(other)) << other;
    }
    // Another test publishes its own factory, and a second setInstance without this call would
    // stop at the assertion.
    FSAI::IAbstractFactory::deleteInstance();
}

// Files kept aside and the factory folder are the program's own: by the name
// given and by where the path leads in the working folder, through links too.
TEST_F(FileAccess, KeptAsideFilesAndTheFactoryFolderAreThePrograms) {
    dir_.write("prog/AppData/Factory/EBY1.xml", "factory");
    dir_.write("prog/AppData/Parameters.oba.damaged", "kept");
    dir_.write("prog/AppData/PC_CARD/design.exp", "design");
    auto* facade = new CFileAccessFactory(program());
    FSAI::IAbstractFactory::setInstance(facade);
    // A relative target counts from the folder that holds the link, so "../Factory" seen from
    // PC_CARD is the Factory folder of AppData.
    ASSERT_EQ(::symlink("../Factory", "PC_CARD/factory"), 0);
    ASSERT_EQ(::symlink("../Factory/EBY1.xml", "PC_CARD/eby"), 0);
    ASSERT_EQ(::symlink("../Parameters.oba.damaged", "PC_CARD/kept"), 0);
    ASSERT_EQ(::symlink("design.exp", "PC_CARD/alias"), 0);
    // A kept-aside name ends in ".damaged", optionally followed by a hyphen and digits: "-2" and
    // "-17" count, while a bare hyphen or "-2b" does not. For Factory a whole path part has to
    // match, so "FactoryData" and "Factory.bin" stay free, and a link counts by its target, as
    // "kept" and "alias" show.
    const struct {
        const char* path;
        bool own;
    } cases[] = {
        {"Parameters.oba.damaged", true},
        {"PARAMETERS.OBA.DAMAGED", true},
        {"EEPROM.damaged-2", true},
        {"sub\\design.exp.Damaged-17", true},
        {"PC_CARD/kept", true},
        {"Factory", true},
        {"Factory/", true},
        {"factory\\new.bin", true},
        {"./Factory/sub/new.bin", true},
        {"PC_CARD/factory/new.bin", true},
        {"PC_CARD\\eby", true},
        {"x.damaged-", false},
        {"x.damaged-2b", false},
        {"x.damaged.txt", false},
        {"damaged", false},
        {"FactoryData/x.bin", false},
        {"PC_CARD/Factory.bin", false},
        {"PC_CARD/design.exp", false},
        {"PC_CARD/alias", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FSAI::IAbstractFactory::isOwnFile(c.path), c.own) << c.path;

    // Without the folder its name stays the program's: nothing may make it.
    ASSERT_TRUE(fs::removeTree(dir_.file("prog/AppData/Factory")));
    for (const char* path : {"Factory", "FACTORY/EBY1.xml"})
        EXPECT_TRUE(FSAI::IAbstractFactory::isOwnFile(path)) << path;
    FSAI::IAbstractFactory::deleteInstance();
}

}  // namespace fsawin32_tests
