// A process that stores objects is killed at random points, again and again.
// Each next start (a new child process) finds every file readable, every store
// that was answered still there, no temporary file left behind, and hands out
// no id that a stored object has.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "archivefixture.h"
#include "framework/omthread.h"
#include "fsai/iarchiveaccess.h"
#include "pla/cclassclass.h"
#include "pla/cpersistencemgr.h"
#include "pla/cstoragehandler.h"
#include "plai/caccesssynch.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "support/frameworkharness.h"
#include "testobject.h"

namespace pla_tests {

using platest::TestObject;

namespace {

constexpr int kKills = 20;
constexpr int kStoresPerRun = 40;
constexpr std::size_t kObjects = 24;

// One report from the storing child, written to the pipe in one piece.
struct Report {
    // eHolds: what a start found stored; ePending: a store begins; eConfirmed: it was answered.
    enum Kind : char { eReady = 'R', eFailed = 'F', eHolds = 'H', ePending = 'P', eConfirmed = 'C' };
    char kind = eReady;
    uint16_t id = 0;
    int32_t value = 0;
    char text[96] = {};
};

std::string catalogue() {
    std::vector<PLA::IClassClass*> classes{new PLA::CClassClass(nullptr, 3, "TestObject", "Obj.oba", "Imp_", ".xml")};
    PLA::CStorageHandler::CCatalogLoader loader(&classes);
    std::string out = "<root>\r\n";
    {
        SERI::CStringBufferWriter writer(&out, nullptr, INT_MAX);
        SERI::CObj2XMLENVStreamer s(&writer, nullptr);
        s.streamComplexType(&loader);
        s.flush();
    }
    out += "</root>\r\n";
    delete classes[0];
    return out;
}

void send(int fd, const Report& r) {
    if (::write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(3);
}

[[noreturn]] void fail(int fd, const std::string& why) {
    Report r;
    r.kind = Report::eFailed;
    std::snprintf(r.text, sizeof r.text, "%s", why.c_str());
    send(fd, r);
    ::_exit(2);
}

// Text that does not compress, made from the value: records of about 1 KiB
// fill an archive with garbage quickly, so collections run often.
std::string padded(int32_t value) {
    std::string text = "value " + std::to_string(value) + " ";
    uint32_t x = static_cast<uint32_t>(value);
    while (text.size() < 900) {
        x = x * 1103515245u + 12345u;
        text += static_cast<char>('!' + (x >> 16) % 90);
    }
    return text;
}

// The storing process: starts the persistence manager on the folder, checks
// what the earlier runs left, then stores until it is killed.
[[noreturn]] void storingChild(int fd, const platest::WorkingFolder& folder, uint32_t seed,
                               const std::map<uint16_t, int32_t>& confirmed, const std::map<uint16_t, int32_t>& pending,
                               bool last) {
    testsupport::FrameworkHarness fw;
    auto* thread = new OMThread("PLA");
    thread->start();
    PLA::CPersistenceMGR manager;
    manager.setThread(thread);
    manager.doCreateSubSystem();

    for (const std::string& name : folder.files())
        if (name.rfind(".tmp_", 0) == 0 || name.rfind("xx", 0) == 0 || name.rfind("yy", 0) == 0)
            fail(fd, "left behind: " + name);
    if (!manager.isClassKnown("TestObject")) fail(fd, "no catalogue");
    for (const auto& [id, value] : confirmed) {
        TestObject o;
        o.id = id;
        if (!manager.loadObject(o)) fail(fd, "lost object " + std::to_string(id));
        auto p = pending.find(id);
        if (o.value != value && !(p != pending.end() && o.value == p->second))
            fail(fd, "object " + std::to_string(id) + " holds " + std::to_string(o.value));
        if (o.text != padded(o.value)) fail(fd, "object " + std::to_string(id) + " damaged");
    }
    std::set<uint16_t> stored;
    FSAI::IArchiveAccess* archive =
        manager.getStorageHandler()
            ? static_cast<PLA::CStorageHandler*>(manager.getStorageHandler())->getArchive("Obj.oba")
            : nullptr;
    uint16_t objectId = 0, classId = 0;
    for (bool more = archive && archive->getFirstObjectId(objectId, classId); more;
         more = archive->getNextObjectId(objectId, classId))
        stored.insert(objectId);
    for (uint16_t id : stored) {
        // Stores the earlier run began but was not answered for may have landed or not.
        TestObject o;
        o.id = id;
        if (!manager.loadObject(o) || o.text != padded(o.value)) fail(fd, "unreadable object " + std::to_string(id));
        Report r;
        r.kind = Report::eHolds;
        r.id = id;
        r.value = o.value;
        send(fd, r);
    }
    send(fd, Report{});
    if (last) ::_exit(0);

    std::mt19937 rng(seed);
    std::vector<uint16_t> ids(stored.begin(), stored.end());
    for (int i = 0; i < kStoresPerRun; ++i) {
        TestObject o;
        o.value = static_cast<int32_t>(seed % 100000) * 1000 + i;
        o.text = padded(o.value);
        // A small set of objects, mostly stored again: garbage grows and collections run.
        const bool fresh = ids.empty() || (ids.size() < kObjects && rng() % 3 == 0);
        if (!fresh) o.id = ids[rng() % ids.size()];
        Report r;
        r.kind = Report::ePending;
        r.id = o.id;
        r.value = o.value;
        if (!fresh) send(fd, r);
        PLAI::CAccessSynch synch;
        manager.storeObject(&o, &synch);
        synch.wait();
        if (!synch.isSuccessful()) fail(fd, "store failed");
        if (fresh) {
            if (!stored.insert(o.id).second) fail(fd, "id " + std::to_string(o.id) + " handed out again");
            ids.push_back(o.id);
        }
        r.kind = Report::eConfirmed;
        r.id = o.id;
        send(fd, r);
    }
    ::_exit(0);
}

}  // namespace

// A kill keeps what reached the page cache, so syncing to the disk plays no
// part here: the folder is on a memory file system where there is one, which
// keeps the many syncs cheap.
class MemoryTempDir {
public:
    MemoryTempDir() {
        const char* old = std::getenv("TMPDIR");
        if (old) old_ = old;
        hadOld_ = old != nullptr;
        struct stat st {};
        if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0)
            ::setenv("TMPDIR", "/dev/shm", 1);
    }
    ~MemoryTempDir() {
        if (hadOld_)
            ::setenv("TMPDIR", old_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

TEST(KillWhileStoring, EveryStartFindsWhatWasStored) {
    MemoryTempDir memory;
    platest::WorkingFolder folder;
    folder.write("EmulatorCorvane612_V34.24.20_1.xml", catalogue());
    std::mt19937 rng(0x5EED);
    std::map<uint16_t, int32_t> confirmed;
    std::map<uint16_t, int32_t> pending;
    int killed = 0;
    for (int run = 0; run <= kKills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const bool last = run == kKills;
        const uint32_t seed = rng();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            storingChild(fds[1], folder, seed, confirmed, pending, last);
        }
        ::close(fds[1]);
        // Killed after a random number of answered stores, a random while into
        // the next one. The pause only spreads the kills over the store; no
        // check depends on how long anything takes.
        const int killAfter = static_cast<int>(rng() % kStoresPerRun);
        const useconds_t pause = rng() % 4000;
        int answered = 0;
        bool ready = false;
        bool sentKill = false;
        std::string failure;
        Report r;
        while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
            if (r.kind == Report::eReady) ready = true;
            if (r.kind == Report::eFailed) failure = r.text;
            if (r.kind == Report::ePending) pending[r.id] = r.value;
            if (r.kind == Report::eHolds) {
                confirmed[r.id] = r.value;
                pending.erase(r.id);
            }
            if (r.kind == Report::eConfirmed) {
                confirmed[r.id] = r.value;
                pending.erase(r.id);
                // What the child reported before it died is still read.
                if (++answered > killAfter && !last && !sentKill) {
                    ::usleep(pause);
                    ::kill(child, SIGKILL);
                    sentKill = true;
                    ++killed;
                }
            }
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(ready) << failure;
        ASSERT_TRUE(failure.empty()) << failure;
        if (last) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    EXPECT_EQ(killed, kKills);
    EXPECT_FALSE(confirmed.empty());
}

namespace {

std::string importFile(int32_t value) {
    return "<root><TestObject ID=\"1\" VERSION=\"0\"><Value>" + std::to_string(value) +
           "</Value><Text>authored</Text></TestObject></root>";
}

// A start that loads object 1 and reports its value; with finish it then
// enters the run mode, otherwise it ends before that, as when it is killed.
[[noreturn]] void importingChild(int fd, bool finish) {
    testsupport::FrameworkHarness fw;
    auto* thread = new OMThread("PLA");
    thread->start();
    PLA::CPersistenceMGR manager;
    manager.setThread(thread);
    manager.doCreateSubSystem();
    TestObject o;
    o.id = 1;
    if (!manager.loadObject(o)) fail(fd, "object 1 not loaded");
    if (finish) {
        fw.drain();
        manager.doStart();
    }
    Report r;
    r.kind = Report::eHolds;
    r.id = 1;
    r.value = o.value;
    send(fd, r);
    ::_exit(0);
}

// The value the child reports, or -1.
int32_t runImportingChild(bool finish) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(fds[0]);
        importingChild(fds[1], finish);
    }
    ::close(fds[1]);
    Report r;
    int32_t value = -1;
    while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
        if (r.kind == Report::eHolds) value = r.value;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? value : -1;
}

}  // namespace

// A start that ends before its imports are synced leaves the imported files,
// so the next start imports them again; one that enters the run mode deletes them.
TEST(KillWhileImporting, TheNextStartImportsAgain) {
    MemoryTempDir memory;
    platest::WorkingFolder folder;
    folder.write("EmulatorCorvane612_V34.24.20_1.xml", catalogue());
    folder.write("Imp_1.xml", importFile(10));
    EXPECT_EQ(runImportingChild(false), 10);
    ASSERT_TRUE(folder.exists("Imp_1.xml"));
    // Imported again, not read from what the ended start wrote.
    folder.write("Imp_1.xml", importFile(11));
    EXPECT_EQ(runImportingChild(true), 11);
    EXPECT_FALSE(folder.exists("Imp_1.xml"));
    EXPECT_EQ(runImportingChild(false), 11);
}

}  // namespace pla_tests
