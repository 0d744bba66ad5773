/*
 * Runs the file functions on real files, links and pipes in temporary folders. Much of it concerns
 * confine, which turns a path as the program writes it into one below a root, matching letter case
 * and refusing what would lead outside. Its answers may be kept for later calls, so several tests
 * ask once, change the folders behind its back and ask again. Kept answers belong to the whole
 * process, which is why the test that ends the keeping does so in a child.
 */
#include "platform/filesystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/tempdir.h"

namespace fs = platform::fs;

TEST(FileSystem, WildcardMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // Letters match in either case, a star may stand for nothing ("data*" takes "data"), and a
    // question mark needs exactly one character. The dot in "*.*" is literal, so a name without a
    // dot does not match.
    const Case cases[] = {
        {"*", "anything", true}, {"*.txt", "a.TXT", true}, {"*.txt", "a.txt.bak", false},
        {"a?c", "abc", true},    {"a?c", "ac", false},     {"*a*b", "xxaYYb", true},
        {"ABC", "abc", true},    {"*.*", "noext", false},  {"", "", true},
        {"**x", "x", true},      {"?", "", false},         {"data*", "data", true},
    };
    for (const auto& c : cases) EXPECT_EQ(fs::matchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileSystem, ListingWithWildcardsAndFolders) {
    testsupport::TempDir dir;
    dir.write("a.txt", "12345");
    dir.write("b.bin", "1");
    dir.write("sub/c.txt", "");
    auto txt = fs::list(dir.file("*.txt"));
    ASSERT_EQ(txt.size(), 1u);
    EXPECT_EQ(txt[0].name, "a.txt");
    EXPECT_EQ(txt[0].size, 5u);
    EXPECT_FALSE(txt[0].isDirectory);

    auto all = fs::list(dir.file("*"));
    std::vector<std::string> names;
    for (auto& e : all) names.push_back(e.name);
    // The system lists a folder in no fixed order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.txt", "b.bin", "sub"}));

    // A path without a wildcard lists the entry itself: one folder, not the c.txt inside it.
    auto folder = fs::list(dir.file("sub"));
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_TRUE(folder[0].isDirectory);
    EXPECT_TRUE(fs::list(dir.file("nothing*")).empty());
    // Starts as true so that the false below has to come from the call. The flag tells a folder
    // that cannot be read from a pattern that matches nothing, as both give an empty list.
    bool ok = true;
    EXPECT_TRUE(fs::list(dir.file("missing/*"), &ok).empty());
    EXPECT_FALSE(ok);
}

// The names of a folder without "." and "..", each with its kind as the listing tells it (a link
// not followed), and no more of them than asked for.
TEST(FileSystem, NamesOfAFolderWithTheirKindsUpToABound) {
    testsupport::TempDir dir;
    dir.write("a.txt", "1");
    dir.write("sub/c.txt", "");
    // The target is relative to the link's own folder. It leads to a folder, yet the entry has to
    // be reported as a link.
    ASSERT_EQ(::symlink("sub", dir.file("link").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::vector<std::pair<std::string, fs::EntryKind>> seen;
    const auto collect = [&](const std::string& name, fs::EntryKind kind) { seen.emplace_back(name, kind); };
    bool complete = false;
    ASSERT_TRUE(fs::forEachName(dir.path(), 100, collect, &complete));
    EXPECT_TRUE(complete);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, fs::EntryKind>>{{"a.txt", fs::EntryKind::File},
                                                                        {"link", fs::EntryKind::Link},
                                                                        {"pipe", fs::EntryKind::Other},
                                                                        {"sub", fs::EntryKind::Folder}}));
    // A bound of exactly the folder's names reads it whole; one less does not.
    for (const std::size_t bound : {4u, 3u, 0u}) {
        seen.clear();
        // Stopping at the bound is no failure: with four names and a bound of 3 the call returns
        // true, hands over three and sets complete to false.
        ASSERT_TRUE(fs::forEachName(dir.path(), bound, collect, &complete));
        EXPECT_EQ(seen.size(), bound);
        EXPECT_EQ(complete, bound == 4u) << bound;
    }
    EXPECT_FALSE(fs::forEachName(dir.file("missing"), 100, collect, &complete));
}

TEST(FileSystem, MoveNeverReplaces) {
    testsupport::TempDir dir;
    dir.write("from", "new");
    dir.write("to", "old");
    EXPECT_FALSE(fs::moveNoReplace(dir.file("from"), dir.file("to")));
    EXPECT_EQ(dir.read("to"), "old");
    // Works only because the refused move above left its source in place.
    EXPECT_TRUE(fs::moveNoReplace(dir.file("from"), dir.file("free")));
    EXPECT_EQ(dir.read("free"), "new");
    EXPECT_FALSE(fs::exists(dir.file("from")));
}

TEST(FileSystem, AtomicWriteReplacesWholeAndLeavesNoTemporaries) {
    testsupport::TempDir dir;
    dir.write("f", "old contents");
    ASSERT_TRUE(fs::writeFileAtomic(dir.file("f"), "abc", 3));
    EXPECT_EQ(dir.read("f"), "abc");
    // A temporary file left behind by the write would show up here as a fourth entry.
    EXPECT_EQ(fs::list(dir.file("*")).size(), 3u);  // ".", "..", "f"
    // "f" is a file, so nothing can be created below it and the write has to report failure.
    EXPECT_FALSE(fs::writeFileAtomic(dir.file("f/inside"), "x", 1));
}

TEST(FileSystem, StaleTemporariesOfEndedProcessesAreRemoved) {
    // A pid that no process has any more: a child that has ended and been waited for.
    const pid_t child = ::fork();
    // Leaves at once, so that the child runs neither destructors nor the rest of the tests.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child still occupies its pid and would count as an existing
    // process.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = ".tmp_" + std::to_string(child) + "_";
    const std::string mine = ".tmp_" + std::to_string(::getpid()) + "_0";
    const std::string living = ".tmp_1_0";  // init runs as long as the system
    testsupport::TempDir dir;
    testsupport::TempDir outside;
    dir.write(dead + "0", "left");
    // Lies two folders down, so it goes only if the sweep descends into subfolders.
    dir.write("PC_CARD/sub/" + dead + "7", "left");
    dir.write(mine, "in use");
    dir.write(living, "in use");
    // Each name misses the form ".tmp_<pid>_<number>" in one way, such as letters for the pid, no
    // number, an ending after it or no leading dot. Such files have to stay, whether or not a
    // process 12 exists.
    for (const char* other : {".tmp_", ".tmp_x_1", ".tmp_12_", ".tmp_12_3.xml", "tmp_12_3", "Parameters.oba"})
        dir.write(other, "not ours");
    outside.write(dead + "1", "elsewhere");
    ASSERT_EQ(::symlink(outside.path().c_str(), dir.file("link").c_str()), 0);

    // Two are the leftover at the top and the one in PC_CARD/sub; the third with the dead pid lies
    // behind the link and is not counted.
    EXPECT_EQ(fs::removeStaleTemporaries(dir.path()), 2u);
    EXPECT_FALSE(fs::exists(dir.file(dead + "0")));
    EXPECT_FALSE(fs::exists(dir.file("PC_CARD/sub/" + dead + "7")));
    EXPECT_TRUE(fs::exists(dir.file(mine)));
    EXPECT_TRUE(fs::exists(dir.file(living)));
    for (const char* other : {".tmp_", ".tmp_x_1", ".tmp_12_", ".tmp_12_3.xml", "tmp_12_3", "Parameters.oba"})
        EXPECT_TRUE(fs::exists(dir.file(other))) << other;
    EXPECT_EQ(outside.read(dead + "1"), "elsewhere");  // links are not followed
}

TEST(FileSystem, PrivateTempDirectoryIsOwnerOnly) {
    std::string d = fs::makePrivateTempDirectory("tqxpriv_");
    ASSERT_FALSE(d.empty());
    struct stat st {};
    ASSERT_EQ(::stat(d.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::removeDirectory(d);
}

TEST(FileSystem, Normalise) {
    EXPECT_EQ(fs::normalise("PC_CARD\\\\SEW_DATA\\x.bin"), "PC_CARD/SEW_DATA/x.bin");
    // The bar between an archive and the name inside it is kept; the separators after it are still
    // turned.
    EXPECT_EQ(fs::normalise("scripts.zip|a\\b.xml"), "scripts.zip|a/b.xml");
    // Not just the drive goes but also the folder "some" in between, so both V: spellings give the
    // same relative path.
    EXPECT_EQ(fs::normalise("V:\\some\\EEPROM"), "EEPROM");
    EXPECT_EQ(fs::normalise("V:EEPROM"), "EEPROM");
}

TEST(FileSystem, ConfinementTable) {
    testsupport::TempDir dir;
    dir.write("PC_CARD/SEW_DATA/Pattern.bin", "x");
    dir.write("outside/secret", "s");
    ASSERT_EQ(::mkdir(dir.file("root").c_str(), 0700), 0);
    dir.write("root/PC_CARD/file.txt", "y");
    // One link leads out of the root and the other stays inside it, so the table can show that
    // links are judged by where they lead.
    ASSERT_EQ(::symlink(dir.file("outside").c_str(), dir.file("root/escape").c_str()), 0);
    ASSERT_EQ(::symlink("PC_CARD", dir.file("root/inner").c_str()), 0);
    const std::string root = dir.file("root");
    struct Case {
        const char* path;
        const char* result;  // relative to root, or null when refused
    };
    // A missing last part is accepted, as new.bin shows, so that files can be created. Existing
    // names come back in their spelling on disk, while a link inside the root keeps its own name.
    // Parent steps are refused even where they would stay inside: "PC_CARD\..\x" would end at x in
    // the root. An empty path is refused too, rather than meaning the root.
    const Case cases[] = {
        {"PC_CARD/file.txt", "PC_CARD/file.txt"},
        {"PC_CARD\\file.txt", "PC_CARD/file.txt"},
        {"pc_card/FILE.TXT", "PC_CARD/file.txt"},
        {"PC_CARD//new.bin", "PC_CARD/new.bin"},
        {"./PC_CARD/./file.txt", "PC_CARD/file.txt"},
        {"inner/file.txt", "inner/file.txt"},
        {"V:\\EEPROM", "EEPROM"},
        {"../outside/secret", nullptr},
        {"PC_CARD/../../outside", nullptr},
        {"PC_CARD\\..\\x", nullptr},
        {"/etc/passwd", nullptr},
        {"\\etc\\passwd", nullptr},
        {"C:\\Windows", nullptr},
        {"escape/secret", nullptr},
        {"escape", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto r = fs::confine(root, c.path);
        if (c.result) {
            ASSERT_TRUE(r.has_value()) << c.path;
            // Answers start with the root's canonical path, which differs from the given one if a
            // link lies above the temporary folder.
            EXPECT_EQ(*r, *fs::realPath(root) + "/" + c.result) << c.path;
        } else {
            EXPECT_FALSE(r.has_value()) << c.path;
        }
    }
}

TEST(FileSystem, OnlyRegularFilesAreOpenedAndNothingBlocks) {
    testsupport::TempDir dir;
    dir.write("file", "content");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.file("file").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("pipe").c_str(), dir.file("linkToPipe").c_str()), 0);
    struct Case {
        const char* name;
        int flags;
        const char* refused;  // null: opened
    };
    // A refusal for the kind of entry names that kind, while an open that fails because nothing is
    // there leaves the reason empty. Callers can tell the two apart by this.
    const Case cases[] = {
        {"file", O_RDONLY, nullptr},
        {"file", O_RDWR, nullptr},
        {"link", O_RDONLY, nullptr},
        {"link", O_RDONLY | O_NOFOLLOW, "a link"},
        // A pipe without a writer (reading) or a reader (writing) would block an ordinary open.
        {"pipe", O_RDONLY, "a named pipe"},
        {"pipe", O_WRONLY, "a named pipe"},
        {"linkToPipe", O_RDONLY, "a named pipe"},
        {"folder", O_RDONLY, "a folder"},
        {"missing", O_RDONLY, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.flags));
        // A value no call would give, so the test notices if success or a missing file leaves the
        // string untouched.
        std::string refused = "unset";
        const int fd = fs::openRegular(dir.file(c.name), c.flags, 0, &refused);
        if (c.refused == nullptr) {
            ASSERT_GE(fd, 0);
            EXPECT_EQ(refused, "");
            // Only the opening itself may be non-blocking; a flag left set would change how later
            // reads and writes behave.
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // blocking again once open
            ::close(fd);
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(refused, c.refused);
        }
    }
    std::vector<uint8_t> bytes;
    std::string refused;
    EXPECT_FALSE(fs::readFile(dir.file("pipe"), bytes, &refused));
    EXPECT_EQ(refused, "a named pipe");
    // A copy takes only a regular file, never one behind a link.
    EXPECT_FALSE(fs::copyFile(dir.file("link"), dir.file("copy")));
    EXPECT_FALSE(fs::copyFile(dir.file("pipe"), dir.file("copy")));
    // The refused copies may not leave even an empty target behind.
    EXPECT_FALSE(fs::exists(dir.file("copy")));
    EXPECT_TRUE(fs::copyFile(dir.file("file"), dir.file("copy")));
    EXPECT_EQ(dir.read("copy"), "content");
}

TEST(FileSystem, KeepAsideRenamesTheEntryItselfToAFreeName) {
    testsupport::TempDir dir;
    dir.write("outside", "target");
    dir.write("image", "first");
    EXPECT_EQ(fs::keepAside(dir.file("image")), dir.file("image.damaged"));
    dir.write("image", "second");
    // With .damaged and .damaged-2 both taken, the search has to go on to -3. The numbering starts
    // at 2, since the first name carries none.
    dir.write("image.damaged-2", "taken");
    EXPECT_EQ(fs::keepAside(dir.file("image")), dir.file("image.damaged-3"));
    EXPECT_EQ(dir.read("image.damaged"), "first");
    EXPECT_EQ(dir.read("image.damaged-2"), "taken");
    EXPECT_EQ(dir.read("image.damaged-3"), "second");
    EXPECT_FALSE(fs::exists(dir.file("image")));
    EXPECT_EQ(fs::keepAside(dir.file("image")), "");  // nothing there

    ASSERT_EQ(::symlink(dir.file("outside").c_str(), dir.file("link").c_str()), 0);
    // The link is renamed, not what it points to: the new name is still a link and the target
    // keeps its content.
    EXPECT_EQ(fs::keepAside(dir.file("link")), dir.file("link.damaged"));
    EXPECT_EQ(fs::nonRegularKind(dir.file("link.damaged")), "a link");
    EXPECT_EQ(dir.read("outside"), "target");
}

TEST(FileSystem, RemoveTreeNeverFollowsLinks) {
    testsupport::TempDir dir;
    dir.write("outside/keep", "k");
    dir.write("tree/a/b/file", "x");
    // Following this link would delete outside/keep, so it has to be removed as an entry of its
    // own.
    ASSERT_EQ(::symlink(dir.file("outside").c_str(), dir.file("tree/a/out").c_str()), 0);
    // Neither file nor folder, yet it has to go as well, or the folder around it could not be
    // removed.
    ASSERT_EQ(::mkfifo(dir.file("tree/pipe").c_str(), 0644), 0);
    EXPECT_TRUE(fs::removeTree(dir.file("tree")));
    EXPECT_FALSE(fs::exists(dir.file("tree")));
    EXPECT_EQ(dir.read("outside/keep"), "k");
}

namespace {
// Confines path until its answer is kept: an answer is not kept when anything
// changed meanwhile in a folder it looked into, and /tmp above the test folders
// changes all the time.
std::optional<std::string> confineKept(const std::string& root, const std::string& path) {
    std::optional<std::string> answer;
    // Gives up after 200 tries and then returns the last answer, so a busy system cannot make the
    // test hang.
    for (int i = 0; i < 200 && !fs::confinementKept(root, path); ++i) answer = fs::confine(root, path);
    // Asks once more when the answer is kept, so that the result comes from the kept one. This
    // also covers an answer kept before the first round, when the loop does not run and nothing
    // has been assigned.
    return fs::confinementKept(root, path) ? fs::confine(root, path) : answer;
}
}  // namespace

// A kept confinement is dropped by every change that could make it wrong: the
// next call answers what a first call would.
TEST(FileSystem, KeptConfinementFollowsEveryChangeOfTheFolders) {
    struct Case {
        const char* name;
        const char* path;
        const char* before;                      // relative to the working folder
        // Returns void because the ASSERT macros need it. A failed one leaves only the change
        // itself, and the test goes on to the checks after it.
        void (*change)(const std::string& top);  // top holds root/ and outside/
        const char* after;                       // null when refused
    };
    const Case cases[] = {
        {"file replaced by a link out", "data/file", "data/file",
         [](const std::string& top) {
             ASSERT_EQ(::unlink((top + "/root/data/file").c_str()), 0);
             ASSERT_EQ(::symlink((top + "/outside/secret").c_str(), (top + "/root/data/file").c_str()), 0);
         },
         nullptr},
        {"folder swapped for a link out", "data/file", "data/file",
         [](const std::string& top) {
             // The name stays the same but now leads outside, where a file of the same name
             // exists.
             ASSERT_EQ(::rename((top + "/root/data").c_str(), (top + "/root/old").c_str()), 0);
             ASSERT_EQ(::symlink((top + "/outside").c_str(), (top + "/root/data").c_str()), 0);
         },
         nullptr},
        {"link renamed over a folder below", "data/deep/file", "data/deep/file",
         [](const std::string& top) {
             // The link is prepared under another name and then moved into place, so "deep" turns
             // into a link by a rename and not by a creation there.
             ASSERT_EQ(::symlink((top + "/outside").c_str(), (top + "/root/tmp").c_str()), 0);
             ASSERT_EQ(::rename((top + "/root/data/deep").c_str(), (top + "/root/gone").c_str()), 0);
             ASSERT_EQ(::rename((top + "/root/tmp").c_str(), (top + "/root/data/deep").c_str()), 0);
         },
         nullptr},
        {"missing folder made a link out", "new/file", "new/file",
         [](const std::string& top) {
             // The first answer rested on "new" being absent, so creating it has to undo that
             // answer as well.
             ASSERT_EQ(::symlink((top + "/outside").c_str(), (top + "/root/new").c_str()), 0);
         },
         nullptr},
        {"folder renamed, another moved in", "data/file", "data/file",
         [](const std::string& top) {
             ASSERT_EQ(::rename((top + "/root/data").c_str(), (top + "/root/old").c_str()), 0);
             // Only DATA now matches "data" in another case. It is empty, so "file" is taken as a
             // new name inside it, giving DATA/file.
             ASSERT_EQ(::mkdir((top + "/root/DATA").c_str(), 0700), 0);
         },
         "DATA/file"},
        {"exact name made beside the one of other case", "Data/file", "data/file",
         [](const std::string& top) { ASSERT_EQ(::mkdir((top + "/root/Data").c_str(), 0700), 0); }, "Data/file"},
        {"file of other case removed", "data/FILE", "data/file",
         [](const std::string& top) { ASSERT_EQ(::unlink((top + "/root/data/file").c_str()), 0); }, "data/FILE"},
        {"file of other case made where none was", "data/NEW", "data/NEW",
         [](const std::string& top) {
             // A failed open gives -1, which close rejects, so the one assertion covers both
             // calls.
             ASSERT_EQ(::close(::open((top + "/root/data/new").c_str(), O_CREAT | O_WRONLY, 0600)), 0);
         },
         "data/new"},
        {"file of other case renamed to a third case", "data/FILE", "data/file",
         [](const std::string& top) {
             ASSERT_EQ(::rename((top + "/root/data/file").c_str(), (top + "/root/data/fiLE").c_str()), 0);
         },
         "data/fiLE"},
        {"second file of other case made and the first removed", "data/FILE", "data/file",
         [](const std::string& top) {
             // Made before the first is removed, so a match exists at every moment. Afterwards
             // File is the only one left, and the kept spelling "file" would name nothing.
             ASSERT_EQ(::close(::open((top + "/root/data/File").c_str(), O_CREAT | O_WRONLY, 0600)), 0);
             ASSERT_EQ(::unlink((top + "/root/data/file").c_str()), 0);
         },
         "data/File"},
        {"watched folder removed and made again", "data/deep/file", "data/deep/file",
         [](const std::string& top) {
             // A watch on the old folder ends with it. The new folder has the same path but is a
             // different one, and its "deep" leads outside.
             ASSERT_TRUE(fs::removeTree(top + "/root/data"));
             ASSERT_EQ(::mkdir((top + "/root/data").c_str(), 0700), 0);
             ASSERT_EQ(::symlink((top + "/outside").c_str(), (top + "/root/data/deep").c_str()), 0);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        // The canonical path is needed here, because answers for a root given in another form are
        // not kept.
        const std::string top = *fs::realPath(dir.path());
        dir.write("root/data/file", "f");
        dir.write("root/data/deep/file", "d");
        dir.write("outside/secret", "s");
        // These mirror the names inside the root, so a link followed outside would find a real
        // file. A refusal is then due to the link and not to a missing target.
        dir.write("outside/file", "s");
        dir.write("outside/deep/file", "s");
        const std::string root = top + "/root";
        auto first = confineKept(root, c.path);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(*first, root + "/" + c.before);
        // Without a kept answer the second call would look afresh anyway, and the case would show
        // nothing about dropping it.
        ASSERT_TRUE(fs::confinementKept(root, c.path));
        c.change(top);
        auto again = fs::confine(root, c.path);
        if (c.after == nullptr) {
            EXPECT_FALSE(again.has_value()) << *again;
        } else {
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(*again, root + "/" + c.after);
        }
    }
}

// Once stopped, no answer is kept: each call looks afresh and sees a change at
// once, and a second stop changes nothing. In a child, as the process's cache
// serves the other tests.
TEST(FileSystem, StoppedConfinementsAreLookedUpAfresh) {
    testsupport::TempDir dir;
    const std::string root = *fs::realPath(dir.path()) + "/root";
    dir.write("root/File", "f");
    const pid_t child = ::fork();
    // The child reports through its exit code, as its failed expectations would not reach the
    // parent. It leaves by _exit, so no destructor of the test's objects runs in it.
    if (child == 0) {
        // First makes sure that answers were being kept, or their absence after the stop would
        // prove nothing.
        bool ok = confineKept(root, "file") == root + "/File" && fs::confinementKept(root, "file");
        fs::stopKeepingConfinements();
        ok = ok && !fs::confinementKept(root, "file") && fs::confine(root, "file") == root + "/File";
        ok = ok && !fs::confinementKept(root, "file");
        // With nothing watched any more, only a fresh look at the folder can find the new
        // spelling.
        ok = ok && ::rename((root + "/File").c_str(), (root + "/fILE").c_str()) == 0;
        fs::stopKeepingConfinements();
        ok = ok && fs::confine(root, "file") == root + "/fILE" && !fs::confinementKept(root, "file");
        ::_exit(ok ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The working folder's own path is watched too: a folder above it swapped for
// a link moves the answers to where the link leads.
TEST(FileSystem, KeptConfinementFollowsTheWorkingFolderItself) {
    testsupport::TempDir dir;
    const std::string top = *fs::realPath(dir.path());
    dir.write("a/root/file", "1");
    dir.write("b/root/file", "2");
    const std::string root = top + "/a/root";
    EXPECT_EQ(confineKept(root, "file"), root + "/file");
    ASSERT_TRUE(fs::confinementKept(root, "file"));
    ASSERT_EQ(::rename((top + "/a").c_str(), (top + "/old").c_str()), 0);
    // The text of root is unchanged but now leads through the link, so the next answer has to lie
    // below b.
    ASSERT_EQ(::symlink((top + "/b").c_str(), (top + "/a").c_str()), 0);
    EXPECT_EQ(fs::confine(root, "file"), top + "/b/root/file");
    EXPECT_FALSE(fs::confinementKept(root, "file"));  // not its canonical path any more
    ASSERT_EQ(::unlink((top + "/a").c_str()), 0);
    // With the link gone the root itself no longer exists, and confine gives no answer instead of
    // the earlier one.
    EXPECT_EQ(fs::confine(root, "file"), std::nullopt);
}

// Answers that met a link are never kept, nor those of a working folder given
// other than by its canonical path; an unrelated change keeps what it does not touch.
TEST(FileSystem, ConfinementKeptOnlyWhereItCanBeWatched) {
    testsupport::TempDir dir;
    const std::string top = *fs::realPath(dir.path());
    dir.write("root/data/file", "f");
    dir.write("root/other", "o");
    ASSERT_EQ(::symlink("data", (top + "/root/inner").c_str()), 0);
    const std::string root = top + "/root";
    EXPECT_EQ(fs::confine(root, "inner/file"), root + "/inner/file");
    EXPECT_FALSE(fs::confinementKept(root, "inner/file"));
    // The added slash does not appear in the answer, which is built on the canonical root; it only
    // stops the answer from being kept.
    EXPECT_EQ(fs::confine(root + "/", "data/file"), root + "/data/file");
    EXPECT_FALSE(fs::confinementKept(root + "/", "data/file"));
    EXPECT_EQ(confineKept(root, "data/file"), root + "/data/file");
    EXPECT_EQ(confineKept(root, "other"), root + "/other");
    // Changes the very folder that the answer for data/file looked into. The new name matches
    // "file" in no letter case, so both answers stay right and have to survive.
    dir.write("root/data/unrelated", "u");
    EXPECT_TRUE(fs::confinementKept(root, "other"));
    EXPECT_TRUE(fs::confinementKept(root, "data/file"));
}
