// The program started headless on copies of its working folder in which one
// stored file is damaged or is a link out of the folder: it reaches the run
// mode, keeps the damaged file (the link itself) aside under a new name with
// one Error line naming it, changes nothing outside its folders and hands out
// no id that a stored object has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "osswin32/cosservicemgr.h"
#include "pla/cclasscatalog.h"
#include "pla/cclassclass.h"
#include "pla/cflashfilearchive.h"
#include "support/tempdir.h"

extern char** environ;

namespace {

namespace stdfs = std::filesystem;

const char* const kCatalogue = "EmulatorCorvane612_V34.24.20_1.xml";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The offset of the payload of the live record (clsId, objId) of an archive.
std::size_t payloadOf(const std::string& archive, uint16_t clsId, uint16_t objId) {
    auto u32 = [&](std::size_t p) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(archive[p + i])) << (8 * i);
        return v;
    };
    for (std::size_t at = 0; at + 8 <= archive.size();) {
        const uint32_t ids = u32(at), length = u32(at + 4);
        if (ids == (clsId | (static_cast<uint32_t>(objId) << 16))) return at + 8;
        if (length < 8) break;
        at += length;
    }
    return std::string::npos;
}

// Every file below root except those below skip, with size and change time.
std::map<std::string, std::string> snapshot(const std::string& root, const std::string& skip) {
    std::map<std::string, std::string> out;
    for (const auto& e : stdfs::recursive_directory_iterator(root)) {
        const std::string p = e.path().string();
        if (p.rfind(skip, 0) == 0) continue;
        struct stat st {};
        ::lstat(p.c_str(), &st);
        out[p] = std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
                 std::to_string(st.st_mtim.tv_nsec);
    }
    return out;
}

// One copy of the program beside its own working folder.
class Installation {
public:
    // A working folder assembled as the build does, or a copy of another installation's.
    Installation(const std::string& root, const std::string& name, const Installation* from = nullptr)
        : dir_(root + "/" + name) {
        stdfs::create_directories(dir_ + "/outside");
        writeFile(dir_ + "/outside/keep.txt", "not the program's");
        if (from) {
            stdfs::copy(from->appData(), appData(), stdfs::copy_options::recursive);
        } else {
            const std::string command =
                std::string("'") + TQX_CMAKE + "' -DSRC='" + TQX_SOURCE_DIR + "/data/AppData' -DDST='" + appData() +
                "' -DSCRIPTS='" + TQX_SOURCE_DIR + "/data/startupscripts' -DEMBROIDERY='" + TQX_SOURCE_DIR +
                "/data/embroideryscripts' -P '" + TQX_SOURCE_DIR + "/tools/assemble_appdata.cmake' >/dev/null 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
        if (::link(TQX_EMULATOR, program().c_str()) != 0) stdfs::copy_file(TQX_EMULATOR, program());
    }

    std::string appData() const { return dir_ + "/AppData"; }
    std::string program() const { return dir_ + "/emulator"; }
    std::string log() const { return dir_ + "/run.log"; }
    const std::string& dir() const { return dir_; }

    // Starts the program headless; the run's output goes to log().
    pid_t spawn() const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("TQX_", 0) != 0) env.push_back(v);
        }
        env.push_back("TQX_HEADLESS=1");
        env.push_back("TQX_HOST_ADDRESS=127.0.0.1:0");  // never the host channel's own port
        env.push_back("TQX_TRACE=SYM=4");
        env.push_back("TQX_REGISTRY_FILE=" + dir_ + "/registry");
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, log().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string path = program();
        char* argv[] = {path.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

private:
    std::string dir_;
};

// Waits for every run; a run that does not end within the guard is killed and fails.
std::vector<int> waitAll(const std::vector<pid_t>& pids) {
    std::vector<int> status(pids.size(), -1);
    std::size_t left = pids.size();
    for (int waited = 0; left > 0 && waited < 120 * 20; ++waited) {
        for (std::size_t i = 0; i < pids.size(); ++i) {
            if (status[i] != -1) continue;
            int s = 0;
            if (::waitpid(pids[i], &s, WNOHANG) == pids[i]) {
                status[i] = s;
                --left;
            }
        }
        if (left > 0) ::usleep(50 * 1000);
    }
    for (std::size_t i = 0; i < pids.size(); ++i) {
        if (status[i] != -1) continue;
        ::kill(pids[i], SIGKILL);
        ::waitpid(pids[i], nullptr, 0);
    }
    return status;
}

// Every class description of the stored catalogue: no free id is stored, and
// the lowest id never handed out lies above every stored one.
void expectNoIdReused(const Installation& inst) {
    // Counted pointers and pools need the operating-system service table.
    static OSSWin32::COSServiceMGR service;
    const std::string cwd = stdfs::current_path().string();
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(inst.program()));
    {
        PLA::CClassCatalog catalogue;
        for (const char* name : {"MAC", "MACHistory", "ModeChangeWhiteList", "VFM::CKeyCodeMap"})
            EXPECT_NE(catalogue.findClass(name), nullptr) << name;
        for (PLA::IClassClass* c : catalogue.getClasses()) {
            auto* cc = dynamic_cast<PLA::CClassClass*>(c);
            if (!cc || cc->getArchiveName() == "Eeprom") continue;
            PLA::CFlashFileArchive archive(cc->getArchiveName());
            const auto& free = cc->getFreeIds();
            ASSERT_FALSE(free.empty()) << cc->getTypeName();
            uint16_t objectId = 0, classId = 0;
            for (bool more = archive.getFirstObjectId(objectId, classId); more;
                 more = archive.getNextObjectId(objectId, classId)) {
                if (classId != cc->getClassId()) continue;
                EXPECT_GT(free.back(), objectId) << cc->getTypeName();
                EXPECT_EQ(std::count(free.begin(), free.end(), objectId), 0) << cc->getTypeName();
            }
        }
    }
    FSAI::IAbstractFactory::deleteInstance();
    stdfs::current_path(cwd);
}

struct Case {
    const char* name;
    bool startedBefore;                                     // the folder has been used once before the damage
    const char* file;                                       // the damaged file, relative to the working folder
    std::function<std::string(const std::string&)> damage;  // the damaged bytes from the good ones
    bool asLink = false;  // the bytes lie in a file outside the folder and the file is a link to it
};

}  // namespace

TEST(DamagedWorkingFolder, TheProgramStartsOnWhatCanBeRebuilt) {
    auto noise = [](std::size_t n) {
        std::string s(n, '\0');
        uint32_t x = 7;
        for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
        return s;
    };
    auto inRecord = [](uint16_t clsId) {
        return [clsId](const std::string& good) {
            std::string b = good;
            const std::size_t at = payloadOf(b, clsId, 1);
            EXPECT_NE(at, std::string::npos);
            if (at != std::string::npos) b.replace(at + 40, 4, "\xde\xad\xbe\xef");
            return b;
        };
    };
    const std::vector<Case> cases{
        {"catalogue of random bytes", true, "ClassCatalog.oba", [&](const std::string&) { return noise(400); }},
        {"catalogue record changed", true, "ClassCatalog.oba", inRecord(1)},
        {"parameters of random bytes", true, "Parameters.oba", [&](const std::string&) { return noise(1300); }},
        {"parameters cut short by 100 bytes", true, "Parameters.oba",
         [](const std::string& good) { return good.substr(0, good.size() - 100); }},
        {"parameters changed inside compressed data", true, "Parameters.oba", inRecord(104)},
        {"configuration objects of random bytes", true, "MachineController.oba",
         [&](const std::string&) { return noise(600); }},
        {"parameter import file damaged on a first start", false, "MAC1.xml",
         [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"catalogue import file damaged on a first start", false, kCatalogue,
         [](const std::string& good) { return good.substr(0, good.size() / 3); }},
        {"catalogue import naming an archive outside", false, kCatalogue,
         [](const std::string& good) {
             return replaced(good, "<Name>MAC</Name>\n<ArchiveName>Parameters.oba</ArchiveName>",
                             "<Name>MAC</Name>\n<ArchiveName>../outside/stolen.oba</ArchiveName>");
         }},
        {"catalogue import with class id 0", false, kCatalogue,
         [](const std::string& good) { return replaced(good, "<ClsId>104 </ClsId>", "<ClsId>0 </ClsId>"); }},
        {"parameters a link to a copy outside", true, "Parameters.oba", [](const std::string& good) { return good; },
         true},
        {"catalogue a link to a copy outside", true, "ClassCatalog.oba", [](const std::string& good) { return good; },
         true},
    };
    testsupport::TempDir root;
    const Installation fresh(root.path(), "fresh");
    const Installation started(root.path(), "started", &fresh);
    for (int s : waitAll({started.spawn()})) ASSERT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0);
    std::vector<std::unique_ptr<Installation>> installs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        installs.push_back(std::make_unique<Installation>(root.path(), "case" + std::to_string(i),
                                                          cases[i].startedBefore ? &started : &fresh));
    }

    std::vector<std::string> damaged(cases.size());
    std::vector<std::map<std::string, std::string>> before(cases.size());
    std::vector<pid_t> runs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = installs[i]->appData() + "/" + cases[i].file;
        damaged[i] = cases[i].damage(readFile(path));
        if (cases[i].asLink) {
            const std::string target = installs[i]->dir() + "/outside/" + cases[i].file;
            writeFile(target, damaged[i]);
            stdfs::remove(path);
            stdfs::create_symlink(target, path);
        } else {
            ASSERT_NE(damaged[i], readFile(path)) << cases[i].name;
            writeFile(path, damaged[i]);
        }
        before[i] = snapshot(installs[i]->dir(), installs[i]->appData());
        runs.push_back(installs[i]->spawn());
    }
    const std::vector<int> status = waitAll(runs);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Installation& inst = *installs[i];
        SCOPED_TRACE(c.name);
        const std::string log = readFile(inst.log());
        EXPECT_TRUE(WIFEXITED(status[i]) && WEXITSTATUS(status[i]) == 0) << log;
        EXPECT_NE(log.find("********** Start ***********"), std::string::npos) << log;
        EXPECT_NE(log.find("*********** Bye ************"), std::string::npos);
        EXPECT_EQ(log.find("Fatal Error"), std::string::npos);
        // Kept aside as it was, under a new name beside it, named by one Error line.
        const std::string kept = std::string(c.file) + ".damaged";
        EXPECT_EQ(readFile(inst.appData() + "/" + kept), damaged[i]);
        if (c.asLink) {
            // The link itself was renamed; what it points at is compared with the rest outside below.
            EXPECT_EQ(stdfs::read_symlink(inst.appData() + "/" + kept), inst.dir() + "/outside/" + c.file);
            EXPECT_TRUE(stdfs::is_regular_file(stdfs::symlink_status(inst.appData() + "/" + c.file)));
        }
        std::istringstream lines(log);
        int naming = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.find("/Error/") != std::string::npos && line.find(kept) != std::string::npos) ++naming;
        EXPECT_EQ(naming, 1) << log;
        // Nothing outside the working folder changed except the registry file.
        auto after = snapshot(inst.dir(), inst.appData());
        after.erase(inst.log());
        auto expected = before[i];
        expected.erase(inst.log());
        after.erase(inst.dir() + "/registry");
        expected.erase(inst.dir() + "/registry");
        EXPECT_EQ(after, expected);
        expectNoIdReused(inst);
    }
}
