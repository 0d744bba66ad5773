// Starts the program itself on working folders made by each test: a fresh one,
// and damaged or hostile ones. Each start is bounded by the harness; a start
// that does not end within the bound counts as a hang.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../machine/adx/adxrecords.h"
#include "app/packageregistrations.h"
#include "framecontrols.h"
#include "msgi/imsgfactory.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "platform/slowdown.h"
#include "support/immutablefolder.h"
#include "support/smallvolume.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "tcsi/ctracesource.h"
#include "uicsimkelto2/csimpictures.h"

extern char** environ;

namespace {

namespace stdfs = std::filesystem;
namespace adxtest = adx_tests::adxtest;

constexpr int kStartBoundMs = 120000 * platform::kSlowdown;

// A wait for the program's work: longer in a slower build.
std::chrono::milliseconds forWork(int ms) { return std::chrono::milliseconds(ms * platform::kSlowdown); }
// A script command's wait for the program's work, its TimeoutMs element; a negative time (none) as it is.
std::string scriptTimeout(int ms) {
    return "<TimeoutMs>" + std::to_string(ms < 0 ? ms : forWork(ms).count()) + "</TimeoutMs>";
}
constexpr const char* kStart = "********** Start ***********";
// The levels scripts/run sets, which the README names.
constexpr const char* kReadmeLevels = "*=3,MAC=4,embroideryscripts.zip|*=2";
constexpr const char* kBye = "*********** Bye ************";
// The thread-tension calibration's regulation, which waits for a run from the start to the end.
constexpr const char* kRegulationWaits = "TTANG1/Warning/Default> entry inactive";
constexpr const char* kRegulationEnds = "TTANG1/Warning/Default> exit inactive";

struct Outcome {
    bool ended = false;  // within the bound
    int exitCode = -1;   // -1: ended by a signal
    std::string output;  // stdout and stderr, interleaved

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(line);
        return out;
    }
    bool has(const std::string& text) const { return output.find(text) != std::string::npos; }
    // Lines that report an error or a warning: everything but the Info traces.
    std::vector<std::string> complaints() const {
        std::vector<std::string> out;
        for (const auto& line : lines())
            if (line.find("/Info/") == std::string::npos) out.push_back(line);
        return out;
    }
    std::vector<std::string> linesWith(const std::string& a, const std::string& b) const {
        std::vector<std::string> out;
        for (const auto& line : lines())
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) out.push_back(line);
        return out;
    }
};

uint64_t contentHash(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    uint64_t hash = 1469598103934665603ull;
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<uint8_t>(buf[i])) * 1099511628211ull;
    }
    return hash;
}

// What a folder tree holds: the type and content of every entry, links not followed.
std::map<std::string, std::string> snapshot(const std::string& root, const std::vector<std::string>& skip) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec); it != stdfs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = stdfs::relative(it->path(), root).string();
        if (std::find(skip.begin(), skip.end(), rel) != skip.end()) {
            it.disable_recursion_pending();
            continue;
        }
        const auto status = it->symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type()));
        if (stdfs::is_symlink(status)) {
            what += " -> " + stdfs::read_symlink(it->path()).string();
        } else if (stdfs::is_regular_file(status)) {
            // Large files (the program) by size and time of change, others by content.
            struct stat st {};
            ::lstat(it->path().c_str(), &st);
            what += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec);
            if (st.st_size < (1 << 22)) what += " " + std::to_string(contentHash(it->path().string()));
        }
        out[rel] = what;
    }
    return out;
}

// A sandbox: the program (a hard link to the built one) with a fresh "AppData"
// beside it, a folder outside with a file in it, the shell's current folder,
// the temporary and common data folders and the registry folder.
class Sandbox {
public:
    Sandbox() {
        stdfs::create_directories(path("p"));
        for (const char* d : {"outside", "cwd", "tmp", "common", "registry"}) stdfs::create_directories(path(d));
        if (::link(TQX_EMULATOR, path("p/emulator").c_str()) != 0) stdfs::copy_file(TQX_EMULATOR, path("p/emulator"));
        stdfs::copy(TQX_FRESH_APPDATA, path("p/AppData"), stdfs::copy_options::recursive);
        dir_.write("outside/victim", "victim");
    }
    std::string path(const std::string& relative) const { return dir_.file(relative); }
    std::string app(const std::string& name) const { return path("p/AppData/" + name); }
    void write(const std::string& relative, const std::string& bytes) const { dir_.write(relative, bytes); }
    std::string read(const std::string& relative) const { return dir_.read(relative); }
    std::string registry() const { return path("registry/registry"); }

    // Everything but the working folder and the registry folder.
    std::map<std::string, std::string> outside() const { return snapshot(dir_.path(), {"p/AppData", "registry"}); }

    // Starts the program and reads what it prints until it ends or the bound
    // runs out. started (when given) runs right after the start, onLine for
    // each line printed.
    using Started = std::function<void(pid_t)>;
    using OnLine = std::function<void(pid_t, const std::string&)>;
    Outcome start(const std::map<std::string, std::string>& settings, const Started& started = {},
                  const OnLine& onLine = {}) {
        std::map<std::string, std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry(*e);
            const auto eq = entry.find('=');
            if (eq != std::string::npos && entry.compare(0, 4, "TQX_") != 0)
                env[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        env["TQX_REGISTRY_FILE"] = registry();
        env["TQX_COMMON_DATA_DIR"] = path("common");
        env["TMPDIR"] = path("tmp");
        env["HOME"] = path("cwd");
        env["TQX_HOST_ADDRESS"] = "127.0.0.1:0";  // never the host channel's own port
        for (const auto& [k, v] : settings) env[k] = v;
        std::vector<std::string> flat;
        for (const auto& [k, v] : env) flat.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& s : flat) envp.push_back(s.data());
        envp.push_back(nullptr);

        Outcome run;
        const std::string program = path("p/emulator");
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return run;
        // Spawned, not forked: the child only changes its folder and output before it runs the
        // program, and a fork would copy the mappings of the harness (and the sanitizer's) first.
        const std::string cwd = path("cwd");
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        ::posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (pid < 0) {
            ::close(out[0]);
            return run;
        }
        if (started) started(pid);
        // The bound of the harness: the run must end before it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
        auto remaining = [&] {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            return static_cast<int>(std::max<int64_t>(0, left.count()));
        };
        std::string pending;
        run.ended = true;
        {
            std::lock_guard<std::mutex> lock(printed_.mutex);
            printed_.text.clear();
            printed_.ended = false;
        }
        for (;;) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, remaining()) != 1) {
                run.ended = false;
                break;
            }
            char buf[4096];
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            run.output.append(buf, static_cast<std::size_t>(n));
            print(buf, static_cast<std::size_t>(n), false);
            pending.append(buf, static_cast<std::size_t>(n));
            for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1))
                if (onLine) onLine(pid, pending.substr(0, eol));
        }
        ::close(out[0]);
        print("", 0, true);
        const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        pollfd p{pidfd, POLLIN, 0};
        if (!run.ended || pidfd < 0 || ::poll(&p, 1, remaining()) != 1) {
            run.ended = false;
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (pidfd >= 0) ::close(pidfd);
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        return run;
    }

    Outcome startHeadless() { return start({{"TQX_HEADLESS", "1"}, {"TQX_TRACE", "SYM=4"}}); }

    // From another thread while a start runs: waits until the program has printed the text (as
    // often as given), at most the time given; false when it did not in time or the run ended first.
    // Each look goes on from where the last one stopped: a run that traces much prints megabytes,
    // a few kilobytes at a time.
    bool awaitPrinted(const std::string& text, int timeoutMs, std::size_t times = 1) {
        std::unique_lock<std::mutex> lock(printed_.mutex);
        std::size_t seen = 0;
        std::size_t from = 0;  // where the next occurrence may start
        const auto enough = [&] {
            const std::string& printed = printed_.text;
            for (std::size_t at = printed.find(text, from); at != std::string::npos; at = printed.find(text, at + 1)) {
                ++seen;
                from = at + 1;
            }
            if (printed.size() >= text.size()) from = std::max(from, printed.size() - text.size() + 1);
            return seen >= times;
        };
        return printed_.changed.wait_for(lock, forWork(timeoutMs), [&] { return enough() || printed_.ended; }) &&
               enough();
    }
    // What the running program has printed so far.
    std::string printedSoFar() {
        std::lock_guard<std::mutex> lock(printed_.mutex);
        return printed_.text;
    }
    // How often the running program has printed the text so far.
    std::size_t printedTimes(const std::string& text) {
        std::lock_guard<std::mutex> lock(printed_.mutex);
        return timesIn(text);
    }

    int boundMs = kStartBoundMs;  // a start must end within it

private:
    std::size_t timesIn(const std::string& text) const {
        std::size_t seen = 0;
        for (std::size_t at = printed_.text.find(text); at != std::string::npos; at = printed_.text.find(text, at + 1))
            ++seen;
        return seen;
    }
    // What the running program has printed so far.
    struct Printed {
        std::mutex mutex;
        std::condition_variable changed;
        std::string text;
        bool ended = false;
    };
    void print(const char* bytes, std::size_t n, bool ended) {
        {
            std::lock_guard<std::mutex> lock(printed_.mutex);
            printed_.text.append(bytes, n);
            printed_.ended = ended;
        }
        printed_.changed.notify_all();
    }

    testsupport::TempDir dir_;
    Printed printed_;
};

std::string lines(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& l : list) out += "\n    " + l;
    return out;
}

// The run ended cleanly and each of its `count` scripts was answered with success.
void expectScriptsSucceeded(const Outcome& run, const std::vector<std::string>& answers, size_t count) {
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(answers.size(), count);
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_NE(answers[i].find("onCmdExecuterSuccessful"), std::string::npos)
            << "script " << i << ": " << answers[i] << lines(run.lines());
}

}  // namespace

// A working folder starts quietly at the default trace levels, fresh and again
// when it has been used: what it prints is the start banner, which the system
// manager writes at level Warning whatever the levels, the one warning
// of a start without a host that lasts past the acknowledgement's time-out, and the
// thread-tension regulation's two Warnings as it starts waiting and stops at the end. The
// parameter announcements held back until delivery opens fit their pools.
TEST(Startup, AFreshWorkingFolderStartsQuietly) {
    Sandbox box;
    const auto before = box.outside();
    for (const char* folder : {"fresh", "used"}) {
        SCOPED_TRACE(folder);
        const Outcome run = box.start({{"TQX_HEADLESS", "1"}});
        ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
        EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
        // With no host on port 4 the start notification's acknowledgement
        // times out after 1000 ms; a slow run reaches that before its end.
        const std::vector<std::string> expected = {
            "SYM/Warning/Master> " + std::string(78, '+'),
            "SYM/Warning/Master> +++++++ Starting Application +++++++",
            "ADX/Warning/Default> Timeout receiving ACK.",
            kRegulationWaits,
            kRegulationEnds,
        };
        std::vector<std::string> unexpected;
        for (const auto& line : run.complaints()) {
            const bool banner = line.rfind("SYM/Warning/Master> +++++++ EmulatorCorvane", 0) == 0;
            if (!banner && std::find(expected.begin(), expected.end(), line) == expected.end())
                unexpected.push_back(line);
        }
        EXPECT_TRUE(unexpected.empty()) << "error or warning lines of a normal start:" << lines(unexpected);
        EXPECT_EQ(box.outside(), before);
        EXPECT_EQ(stdfs::file_size(box.app("EEPROM")), 4096u);
    }
}

// The user interface's font files and archives lie by their bare names in a fresh working folder.
TEST(Startup, AFreshWorkingFolderHoldsTheUiFontsAndArchives) {
    for (const char* name :
         {"ui_font_small.bin", "ui_font_medium.bin", "ui_font_default.bin", "ui_font_bold.bin", "ui_graphics.zip",
          "ui_skin_1.zip", "ui_skin_2.zip", "ui_language_english.zip", "ui_language_german.zip"}) {
        const stdfs::path file = stdfs::path(TQX_FRESH_APPDATA) / name;
        ASSERT_TRUE(stdfs::is_regular_file(file)) << name;
        EXPECT_GT(stdfs::file_size(file), 0u) << name;
    }
}

namespace {

struct HostileCase {
    const char* name;
    std::function<void(Sandbox&)> prepare;
    std::function<void(Sandbox&, const Outcome&)> check;
    bool starts = true;  // reaches the run mode; otherwise ends with exit 1
};

void fifo(const std::string& path) {
    std::error_code ec;
    stdfs::remove(path, ec);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

void link(const std::string& target, const std::string& path) {
    std::error_code ec;
    stdfs::remove(path, ec);
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
}

void truncateTo(const std::string& path, std::size_t size) { stdfs::resize_file(path, size); }

std::string fileOf(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

// One Error line names the file; the run goes on without it.
void refusedOnce(const Outcome& run, const std::string& file, const std::string& kind) {
    const auto named = run.linesWith(file, kind);
    EXPECT_EQ(named.size(), 1u) << lines(run.lines());
    for (const auto& line : named) EXPECT_NE(line.find("Error"), std::string::npos) << line;
}

// The image was kept aside as "EEPROM.damaged" and a fresh one of 4,096 bytes made.
void imageRenewed(const Sandbox& box, const Outcome& run) {
    EXPECT_EQ(run.linesWith("EEPROM image \"EEPROM\"", "kept as \"EEPROM.damaged\"").size(), 1u) << lines(run.lines());
    EXPECT_TRUE(stdfs::is_regular_file(stdfs::symlink_status(box.app("EEPROM"))));
    EXPECT_EQ(stdfs::file_size(box.app("EEPROM")), 4096u);
}

const std::string kThreadLimits[] = {"Priority 4294967295 is beyond the limit; 31 taken",
                                     "StackSize 4294967295 is beyond the limit; 67108864 taken",
                                     "EventQueueSize 4294967295 is beyond the limit; 65535 taken"};

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const HostileCase kCases[] = {
    {"ThreadConfigurationIsANamedPipe", [](Sandbox& b) { fifo(b.app("ThreadOwnerData.xml")); },
     [](Sandbox&, const Outcome& r) { refusedOnce(r, "\"ThreadOwnerData.xml\"", "named pipe"); }},
    {"AutorunFileIsANamedPipe", [](Sandbox& b) { fifo(b.app("PC_CARD/AppData/autorun.xml")); },
     [](Sandbox&, const Outcome& r) { refusedOnce(r, "autorun.xml\"", "named pipe"); }},
    {"AutorunFileOf1_5MB",
     [](Sandbox& b) {
         b.write("p/AppData/PC_CARD/AppData/autorun.xml",
                 "<root><autorunner><MainMode>Setup</MainMode></autorunner></root>" + std::string(1500000, ' '));
     },
     [](Sandbox&, const Outcome& r) {
         refusedOnce(r, "autorun.xml: a file of 1500064 bytes", "above the limit of 131072 bytes");
         EXPECT_FALSE(r.has("TQX_LowMemory")) << lines(r.lines());
     }},
    {"ThreadConfigurationCutShort", [](Sandbox& b) { truncateTo(b.app("ThreadOwnerData.xml"), 300); },
     [](Sandbox&, const Outcome& r) {
         EXPECT_FALSE(r.linesWith("ThreadOwnerData.xml: ", "CXMLENVParser").empty()) << lines(r.lines());
         for (const auto& line : r.linesWith("SERI/Error", ""))
             EXPECT_NE(line.find("ThreadOwnerData.xml: "), std::string::npos) << line;
     }},
    {"AutorunFileDamaged",
     [](Sandbox& b) { b.write("p/AppData/PC_CARD/AppData/autorun.xml", "<root><autorunner><Main"); },
     [](Sandbox&, const Outcome& r) {
         EXPECT_FALSE(r.linesWith("autorun.xml: ", "CXMLENVParser").empty()) << lines(r.lines());
         for (const auto& line : r.linesWith("SERI/Error", ""))
             EXPECT_NE(line.find("autorun.xml: "), std::string::npos) << line;
     }},
    {"ThreadSettingsOutOfRange",
     [](Sandbox& b) {
         std::string text = b.read("p/AppData/ThreadOwnerData.xml");
         text = replaceFirst(text, "<Priority>22</Priority>", "<Priority>4294967295</Priority>");
         text = replaceFirst(text, "<StackSize>0</StackSize>", "<StackSize>4294967295</StackSize>");
         text =
             replaceFirst(text, "<EventQueueSize>100</EventQueueSize>", "<EventQueueSize>4294967295</EventQueueSize>");
         b.write("p/AppData/ThreadOwnerData.xml", text);
     },
     [](Sandbox&, const Outcome& r) {
         for (const auto& limit : kThreadLimits)
             EXPECT_EQ(r.linesWith("ThreadOwnerData.xml: entry 1 'SDD'", limit).size(), 1u)
                 << limit << lines(r.lines());
     }},
    {"EepromIsALinkToAFileOutside", [](Sandbox& b) { link(b.path("outside/victim"), b.app("EEPROM")); },
     [](Sandbox& b, const Outcome& r) {
         imageRenewed(b, r);
         EXPECT_EQ(stdfs::read_symlink(b.app("EEPROM.damaged")), b.path("outside/victim"));
     }},
    {"EepromIsANamedPipe", [](Sandbox& b) { fifo(b.app("EEPROM")); },
     [](Sandbox& b, const Outcome& r) {
         refusedOnce(r, "\"EEPROM\"", "named pipe");
         imageRenewed(b, r);
         EXPECT_TRUE(stdfs::is_fifo(b.app("EEPROM.damaged")));
     }},
    {"EepromOf100Bytes", [](Sandbox& b) { b.write("p/AppData/EEPROM", fileOf(100)); },
     [](Sandbox& b, const Outcome& r) {
         imageRenewed(b, r);
         EXPECT_EQ(b.read("p/AppData/EEPROM.damaged"), fileOf(100));
     }},
    {"EepromOf1MiB", [](Sandbox& b) { b.write("p/AppData/EEPROM", fileOf(1 << 20)); },
     [](Sandbox& b, const Outcome& r) {
         imageRenewed(b, r);
         EXPECT_EQ(b.read("p/AppData/EEPROM.damaged"), fileOf(1 << 20));
     }},
    {"EepromEmpty", [](Sandbox& b) { b.write("p/AppData/EEPROM", ""); },
     [](Sandbox& b, const Outcome&) {
         EXPECT_EQ(stdfs::file_size(b.app("EEPROM")), 4096u);
         EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(b.app("EEPROM.damaged"))));
     }},
    {"WriteProbeIsALink", [](Sandbox& b) { link(b.path("outside/victim"), b.app("checkreadwrite.txt")); },
     [](Sandbox& b, const Outcome& r) {
         refusedOnce(r, "checkreadwrite.txt\"", "is a link");
         EXPECT_TRUE(stdfs::is_empty(b.path("tmp")));  // no copy was made
         EXPECT_TRUE(stdfs::is_symlink(b.app("checkreadwrite.txt")));
     }},
    {"RegistryWithADamagedLine",
     [](Sandbox& b) {
         b.write("registry/registry",
                 "TQXREG 1\nSoftware\\Other\t-\nSoftware\\Other\tKeep\t4\t05000000\nnot a line of the registry\n");
     },
     [](Sandbox& b, const Outcome& r) {
         EXPECT_EQ(r.linesWith("registry", "1 line(s) dropped").size(), 1u) << lines(r.lines());
         EXPECT_NE(b.read("registry/registry").find("Software\\Other\tKeep\t4\t05000000"), std::string::npos);
         EXPECT_NE(b.read("registry/registry.damaged").find("not a line of the registry"), std::string::npos);
     }},
    {"RegistryIsANamedPipe", [](Sandbox& b) { fifo(b.registry()); },
     [](Sandbox& b, const Outcome& r) {
         refusedOnce(r, "registry file", "named pipe");
         EXPECT_TRUE(stdfs::is_fifo(b.path("registry/registry.damaged")));
     }},
    {"NoWorkingFolder", [](Sandbox& b) { stdfs::remove_all(b.path("p/AppData")); },
     [](Sandbox& b, const Outcome& r) {
         ASSERT_EQ(r.lines().size(), 1u) << lines(r.lines());
         EXPECT_NE(r.output.find(b.path("p/AppData")), std::string::npos) << r.output;
         EXPECT_NE(r.output.find(b.path("common/emulator")), std::string::npos) << r.output;
     },
     false},
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFolder : public testing::TestWithParam<HostileCase> {};

}  // namespace

TEST_P(HostileFolder, StartsSaysWhatIsWrongAndKeepsEverythingElse) {
    const HostileCase& c = GetParam();
    Sandbox box;
    c.prepare(box);
    const auto before = box.outside();
    const Outcome run = box.startHeadless();
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    if (c.starts) {
        EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
        EXPECT_TRUE(run.has(kStart) && run.has(kBye)) << lines(run.lines());
    } else {
        EXPECT_EQ(run.exitCode, 1) << lines(run.lines());
    }
    c.check(box, run);
    EXPECT_EQ(box.outside(), before) << "something outside the working and registry folders changed";
}

INSTANTIATE_TEST_SUITE_P(Startup, HostileFolder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// A working folder that cannot be written is used through a private copy of its
// regular files, which is gone after the run; links in it are not copied.
TEST(Startup, AnUnwritableFolderRunsOnACopyThatIsRemovedAfterwards) {
    Sandbox box;
    link(box.path("outside/victim"), box.app("planted"));
    testsupport::ImmutableFolder locked(box.path("p/AppData"));
    if (!locked.ok()) GTEST_SKIP() << "the file system cannot mark a folder immutable";
    const auto before = snapshot(box.path(""), {"registry"});
    const Outcome run = box.startHeadless();
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    EXPECT_TRUE(run.has(kStart) && run.has(kBye)) << lines(run.lines());
    EXPECT_EQ(snapshot(box.path(""), {"registry"}), before);
    EXPECT_TRUE(stdfs::is_empty(box.path("tmp")));
}

// The process is listed under the program's name, while the framework's
// threads keep theirs.
TEST(Startup, TheProcessKeepsTheProgramName) {
    Sandbox box;
    std::string processName;
    std::vector<std::string> threadNames;
    bool sewThread = false;  // the sew control runs on the UI thread, with no thread of its own
    // Without TQX_HEADLESS the run lasts until it is asked to end.
    const Outcome run = box.start({{"TQX_TRACE", "SYM=4"}}, {}, [&](pid_t pid, const std::string& line) {
        if (line.find(kStart) == std::string::npos) return;
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::getline(comm, processName);
        std::error_code ec;
        for (const auto& task : stdfs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
            std::ifstream thread(task.path() / "comm");
            std::string name;
            std::getline(thread, name);
            if (name == "SYM" || name == "PLA" || name == "MAC") threadNames.push_back(name);
            sewThread = sewThread || name == "UICSew";
        }
        ::kill(pid, SIGTERM);
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    EXPECT_EQ(processName, "emulator");
    std::sort(threadNames.begin(), threadNames.end());
    EXPECT_EQ(threadNames, (std::vector<std::string>{"MAC", "PLA", "SYM"}));
    EXPECT_FALSE(sewThread);
}

// A headless start into sewing has the sewing sub-application's sew control send the first
// practical stitch to the sewing controller before the run ends.
TEST(Startup, AHeadlessStartLoadsTheFirstPracticalStitchThroughTheSewControl) {
    Sandbox box;
    const Outcome run = box.start({{"TQX_HEADLESS", "1"}, {"TQX_TRACE", "SYM=4,UICSew=4"}});
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    EXPECT_EQ(run.linesWith("UICSew/Info", "CUICSewControl: loading Practical.zip|01_straight.xml").size(), 1u)
        << lines(run.lines());
}

namespace {

// Whether the process of the status file has a handler for SIGTERM.
bool catchesTermination(const std::string& status) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

}  // namespace

// A termination asked for while the program is still starting (before the
// system manager exists, or while it boots) ends the run in order.
TEST(Startup, ATerminationDuringStartUpEndsTheRun) {
    Sandbox box;
    const Outcome run = box.start({}, [&](pid_t pid) {
        // Sent as soon as the program takes SIGTERM itself (its first step),
        // which is before the system manager exists or while it boots.
        const std::string status = "/proc/" + std::to_string(pid) + "/status";
        for (long tries = 0; tries < 10000000 && !catchesTermination(status); ++tries) ::sched_yield();
        ::kill(pid, SIGTERM);
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
}

// The 24 storage devices start; a start takes the authored catalogue lists it
// opens into the store, the others wait as their import files until their
// catalogue is opened, and the next start reads the stored lists from there.
TEST(Startup, TheStorageDevicesStartAndKeepTheirLists) {
    Sandbox box;
    for (int start = 0; start < 2; ++start) {
        const Outcome run = box.start({{"TQX_HEADLESS", "1"}, {"TQX_TRACE", "SDD=4,PLA=3"}});
        ASSERT_TRUE(run.ended) << lines(run.lines());
        EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
        EXPECT_EQ(run.linesWith("SDD/Info", "DEVICE STARTED").size(), 24u) << lines(run.lines());
        EXPECT_TRUE(run.linesWith("PLA/", "was not loaded").empty()) << lines(run.lines());
        EXPECT_TRUE(stdfs::exists(box.app("INTERN_SEW_STITCHES16.xml")));
        EXPECT_TRUE(stdfs::exists(box.app("INTERN_EBY_DESIGNS1.xml")));
        EXPECT_TRUE(stdfs::exists(box.app("Catalog.oba")));
    }
}

namespace {

// A port for the program's host channel, held until the lease ends. It lies outside the
// system's range for outgoing connections, so no connection of another test takes it before
// the program listens, and a lock file keeps the other test processes off it meanwhile.
// Port 0 when none was free.
class PortLease {
public:
    PortLease() {
        int low = 32768;
        int high = 60999;
        std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
        const int first = low > 12000 ? 10000 : high + 1;
        const int last = low > 12000 ? low - 1 : 65535;
        if (first > last) return;
        const stdfs::path locks = stdfs::temp_directory_path() / "tqx-host-ports";
        std::error_code ignored;
        stdfs::create_directories(locks, ignored);
        const int count = last - first + 1;
        const int offset = static_cast<int>(std::random_device{}() % static_cast<unsigned>(count));
        for (int i = 0; i < count && port_ == 0; ++i) {
            const int candidate = first + (offset + i) % count;
            const std::string lock = (locks / std::to_string(candidate)).string();
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && canListenOn(static_cast<uint16_t>(candidate))) {
                lock_ = fd;
                port_ = static_cast<uint16_t>(candidate);
            } else {
                ::close(fd);
            }
        }
    }
    ~PortLease() {
        if (lock_ >= 0) ::close(lock_);
    }
    PortLease(const PortLease&) = delete;
    PortLease& operator=(const PortLease&) = delete;
    uint16_t port() const { return port_; }

private:
    // As the program binds: an earlier run's connections waiting to time out do not hold it.
    static bool canListenOn(uint16_t port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(fd, 1) == 0;
        ::close(fd);
        return free;
    }

    int lock_ = -1;
    uint16_t port_ = 0;
};

// A host on the host channel: runs scripts through the remote script
// interpreter on port 2 of the serial protocol and reads their answers.
class Host {
public:
    explicit Host(uint16_t port) {
        for (int tries = 0; tries < 100 * platform::kSlowdown && fd_ < 0; ++tries) {
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) break;
            ::close(fd_);
            fd_ = -1;
            ::usleep(100000);
        }
    }
    ~Host() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The answer to a script of these commands; empty when none came in time.
    std::string run(const std::string& commands, int timeoutMs) {
        return send(commands) ? answer(timeoutMs) : std::string();
    }
    // Starts a script of these commands, the record holding the bytes after it
    // too; its answer is read with answer().
    bool send(const std::string& commands, const std::string& after = {}) {
        if (fd_ < 0) return false;
        const std::string record = scriptRecord(commands) + after;
        // Datagrams: port, 0, last, the payload's length (32 bits, little-endian), the payload.
        for (std::size_t at = 0; at < record.size(); at += kPayload) {
            const std::string datagram = scriptDatagram(record, at);
            if (::send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL) != ssize_t(datagram.size())) return false;
        }
        return true;
    }
    // Scripts of these commands, one record each, all in one write.
    bool sendScripts(const std::vector<std::string>& scripts) {
        std::string datagrams;
        for (const std::string& commands : scripts) {
            const std::string record = scriptRecord(commands);
            for (std::size_t at = 0; at < record.size(); at += kPayload) datagrams += scriptDatagram(record, at);
        }
        return fd_ >= 0 && ::send(fd_, datagrams.data(), datagrams.size(), MSG_NOSIGNAL) == ssize_t(datagrams.size());
    }
    // The answer to the script sent last; empty when none came in time.
    std::string answer(int timeoutMs) {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + forWork(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            for (Datagram d; nextDatagram(d);) {
                if (d.port == 2) text += d.payload;
                if (d.port == 2 && d.last) return text;
            }
            if (!receive()) return {};
        }
        return {};
    }

    // Requests on port 4, the data exchange, sent at once, one record each: the
    // bodies of the answers that came in time, oldest first. The machine's
    // notifications are acknowledged on the way.
    std::vector<std::string> exchange(const std::vector<std::string>& requests, std::size_t answers, int timeoutMs) {
        std::string datagrams;
        for (const std::string& body : requests) datagrams += exchangeRecord(body);
        std::vector<std::string> out;
        if (fd_ < 0 || ::send(fd_, datagrams.data(), datagrams.size(), MSG_NOSIGNAL) != ssize_t(datagrams.size()))
            return out;
        const auto deadline = std::chrono::steady_clock::now() + forWork(timeoutMs);
        while (out.size() < answers && std::chrono::steady_clock::now() < deadline) {
            for (Datagram d; out.size() < answers && nextDatagram(d);) {
                if (d.port != 4) continue;
                exchanged_ += d.payload;
                if (!d.last) continue;
                const std::string body = exchanged_.size() >= 8 ? exchanged_.substr(8) : std::string();
                exchanged_.clear();
                const std::string name = adxtest::parse(body).name;
                if (name == "MachineState" || name == "MachineModeChange" || name == "ParameterData") {
                    const std::string ack = exchangeRecord(adxtest::record("Status", {{"Result", "true"}}));
                    ::send(fd_, ack.data(), ack.size(), MSG_NOSIGNAL);
                    ++acknowledged_;
                } else {
                    out.push_back(body);
                }
            }
            if (out.size() < answers && !receive()) break;
        }
        return out;
    }

    // The machine's port-4 notices acknowledged so far.
    std::size_t acknowledged() const { return acknowledged_; }

    // A ping on control port 0 (the record [4]): true when it was answered in time.
    bool ping(int timeoutMs) {
        const std::string record("\x04\x00\x00\x00", 4);
        std::string datagram{char(0), char(0), char(1), char(4), char(0), char(0), char(0)};
        datagram += record;
        if (fd_ < 0 || ::send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL) != ssize_t(datagram.size()))
            return false;
        control_.clear();
        const auto deadline = std::chrono::steady_clock::now() + forWork(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            for (Datagram d; nextDatagram(d);)
                if (control_.find(record) != std::string::npos) return true;
            if (!receive()) return false;
        }
        return false;
    }

    // Sets a variable of the running script on port 22.
    bool setVariable(const std::string& name, double value) { return sendText(22, name + " " + std::to_string(value)); }
    // Asks for a copy of every message of the class on port 5.
    bool subscribe(const std::string& messageClass) {
        return sendText(5, "<Register>1 </Register>\r\n<MessageName>\"" + messageClass + "\"</MessageName>\r\n");
    }
    // Asks for no more copies of the class.
    bool unsubscribe(const std::string& messageClass) {
        return sendText(5, "<Register>0 </Register>\r\n<MessageName>\"" + messageClass + "\"</MessageName>\r\n");
    }
    // Sends a message by class name with its fields on port 6; the answer is
    // read while scripts run.
    bool sendMessage(const std::string& cls, const std::string& fields) {
        return sendText(6, "<Message TYPE=\"" + cls + "\">" + fields + "</Message>");
    }
    // A request text as it is on port 6, in one record.
    bool sendRequest(const std::string& text) { return sendText(6, text); }
    // Texts on the port, one record each, all in one write.
    bool sendTexts(char port, const std::vector<std::string>& texts) {
        std::string datagrams;
        for (const std::string& text : texts) datagrams += datagramOf(port, text);
        return fd_ >= 0 && ::send(fd_, datagrams.data(), datagrams.size(), MSG_NOSIGNAL) == ssize_t(datagrams.size());
    }
    // A text as one record on the port (its 16-bit length, then its bytes), cut into datagrams
    // as the protocol cuts a long record.
    bool sendRecord(char port, const std::string& text) {
        const std::string record = std::string{char(text.size() & 0xFF), char((text.size() >> 8) & 0xFF)} + text;
        std::string datagrams;
        for (std::size_t at = 0; at < record.size(); at += kPayload) {
            const std::string payload = record.substr(at, kPayload);
            datagrams += {port, char(0), char(at + kPayload >= record.size() ? 1 : 0)};
            for (int i = 0; i < 4; ++i) datagrams += static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
            datagrams += payload;
        }
        return fd_ >= 0 && ::send(fd_, datagrams.data(), datagrams.size(), MSG_NOSIGNAL) == ssize_t(datagrams.size());
    }
    // A command of the host's monitor on port 81, its words 32 bits each, carried in a record of
    // the tunnel port 89 as the answers are: the records of the answers that came in time, oldest
    // first.
    std::vector<std::string> monitor(const std::vector<uint32_t>& words, std::size_t answers, int timeoutMs) {
        std::string record;
        for (const uint32_t word : words)
            for (int i = 0; i < 4; ++i) record += static_cast<char>((word >> (8 * i)) & 0xFF);
        const auto wrapped = [](char port, const std::string& payload) {
            std::string out{port, char(0), char(1)};
            for (int i = 0; i < 4; ++i) out += static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
            return out + payload;
        };
        const std::string datagram = wrapped(char(89), wrapped(char(81), record));
        monitored_.clear();
        if (fd_ < 0 || ::send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL) != ssize_t(datagram.size()))
            return {};
        const auto deadline = std::chrono::steady_clock::now() + forWork(timeoutMs);
        while (monitored_.size() < answers && std::chrono::steady_clock::now() < deadline) {
            for (Datagram d; nextDatagram(d);) {
            }
            if (monitored_.size() < answers && !receive()) break;
        }
        return monitored_;
    }
    // The texts of the copies that came on port 5 while scripts ran, oldest first.
    std::vector<std::string> copies() const { return texts(copies_); }
    // The records that came on port 22 while scripts ran.
    std::size_t variableAnswers() const { return variableAnswers_; }
    // The texts that came on port 22 while scripts ran, oldest first.
    std::vector<std::string> variableTexts() const { return texts(variables_); }
    // The answers that came on port 6 while scripts ran, oldest first.
    std::vector<std::string> replies() const { return texts(replies_); }

private:
    struct Datagram {
        int port = 0;
        bool last = false;
        std::string payload;
    };
    // Takes the oldest complete datagram received, keeping the copies and replies.
    bool nextDatagram(Datagram& d) {
        if (inbound_.size() < 7) return false;
        const auto* h = reinterpret_cast<const unsigned char*>(inbound_.data());
        const std::size_t n = h[3] | (h[4] << 8) | (h[5] << 16) | (std::size_t(h[6]) << 24);
        if (inbound_.size() < 7 + n) return false;
        d.port = h[0];
        d.last = h[2] != 0;
        d.payload = inbound_.substr(7, n);
        inbound_.erase(0, 7 + n);
        if (d.port == 5) copies_ += d.payload;
        if (d.port == 6) replies_ += d.payload;
        if (d.port == 0) control_ += d.payload;
        if (d.port == 22) variables_ += d.payload;
        if (d.port == 22 && d.last) ++variableAnswers_;
        // The tunnel's records hold whole datagrams of other ports: the monitor's among them.
        for (std::size_t at = 0; d.port == 89 && at + 7 <= d.payload.size();) {
            const auto* inner = reinterpret_cast<const unsigned char*>(d.payload.data() + at);
            const std::size_t length = inner[3] | (inner[4] << 8) | (inner[5] << 16) | (std::size_t(inner[6]) << 24);
            if (inner[0] == 81) {
                monitoring_ += d.payload.substr(at + 7, length);
                if (inner[2] != 0) monitored_.push_back(std::exchange(monitoring_, std::string()));
            }
            at += 7 + length;
        }
        return true;
    }
    // Waits up to 100 ms for bytes; false when the connection ended.
    bool receive() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 100) != 1) return true;
        char bytes[4096];
        const ssize_t n = ::recv(fd_, bytes, sizeof bytes, 0);
        if (n <= 0) return false;
        inbound_.append(bytes, static_cast<std::size_t>(n));
        return true;
    }
    static std::string scriptRecord(const std::string& commands) {
        const std::string script = "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
        char length[16];
        std::snprintf(length, sizeof length, "%10d", static_cast<int>(script.size()));
        return "<CSI_Command>" + std::string(length) + script + "</CSI_Command>";
    }
    // The datagram of the record's payload from at.
    static std::string scriptDatagram(const std::string& record, std::size_t at) {
        const std::string payload = record.substr(at, kPayload);
        std::string datagram{char(2), char(0), char(at + kPayload >= record.size() ? 1 : 0)};
        for (int i = 0; i < 4; ++i) datagram += static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
        return datagram + payload;
    }
    // A data-exchange frame of the body as one record on port 4.
    static std::string exchangeRecord(const std::string& body) {
        const std::string frame = adxtest::frame(body);
        std::string out;
        for (std::size_t at = 0; at < frame.size() || at == 0; at += kPayload) {
            const std::string payload = frame.substr(at, kPayload);
            out += {char(4), char(0), char(at + kPayload >= frame.size() ? 1 : 0)};
            for (int i = 0; i < 4; ++i) out += static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
            out += payload;
        }
        return out;
    }
    // One record of one text (its 16-bit length, then its bytes) in one datagram on the port.
    bool sendText(char port, const std::string& text) {
        const std::string datagram = datagramOf(port, text);
        return fd_ >= 0 && ::send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL) == ssize_t(datagram.size());
    }
    static std::string datagramOf(char port, const std::string& text) {
        const std::string record = std::string{char(text.size() & 0xFF), char(text.size() >> 8)} + text;
        std::string datagram{port, char(0), char(1)};
        for (int i = 0; i < 4; ++i) datagram += static_cast<char>((record.size() >> (8 * i)) & 0xFF);
        return datagram + record;
    }
    static std::vector<std::string> texts(const std::string& records) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at + 2 <= records.size();) {
            const std::size_t n = static_cast<unsigned char>(records[at]) |
                                  (static_cast<std::size_t>(static_cast<unsigned char>(records[at + 1])) << 8);
            out.push_back(records.substr(at + 2, n));
            at += 2 + n;
        }
        return out;
    }

    static constexpr std::size_t kPayload = 1886;
    int fd_ = -1;
    std::string inbound_;
    std::string exchanged_;  // the part of a port-4 record received so far
    std::size_t acknowledged_ = 0;
    std::string copies_;
    std::string replies_;
    std::string control_;                 // what came on control port 0
    std::size_t variableAnswers_ = 0;     // the records that came on port 22
    std::string variables_;               // what came on port 22
    std::string monitoring_;              // the part of a monitor record received so far
    std::vector<std::string> monitored_;  // the monitor's records since its last command
};

// Sends the signal to the process of the descriptor: unlike its number, which the system hands
// out again once the process has ended and been reaped, the descriptor never names another one.
bool signalProcess(int pidfd, int signal) {
    return pidfd >= 0 && ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0;
}

// Starts the program in the box with the host channel on a free port and the
// trace levels; once it has started, a host runs the session and the program
// is told to end. Not ended when no port was free.
// The settings are added to the host channel's and the traces'.
// The session gets the program's process descriptor (see signalProcess).
Outcome withHostOf(Sandbox& box, std::map<std::string, std::string> settings,
                   const std::function<void(Host&, int)>& session, const std::string& started = kStart) {
    const PortLease lease;
    const uint16_t port = lease.port();
    if (port == 0) return {};
    settings["TQX_HOST_ADDRESS"] = "127.0.0.1:" + std::to_string(port);
    std::thread host;
    int pidfd = -1;
    Outcome run = box.start(settings, {}, [&](pid_t pid, const std::string& line) {
        if (line.find(started) == std::string::npos || host.joinable()) return;
        pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        host = std::thread([&] {
            {
                Host client(port);
                session(client, pidfd);
            }
            signalProcess(pidfd, SIGTERM);
        });
    });
    if (host.joinable()) host.join();
    if (pidfd >= 0) ::close(pidfd);
    return run;
}

Outcome withHost(Sandbox& box, const std::string& traces, const std::function<void(Host&)>& session) {
    return withHostOf(box, {{"TQX_TRACE", traces}}, [&](Host& client, int) { session(client); });
}

std::string element(const std::string& cls, const std::string& body) {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}

// The emulator's operating item set to a value, as its control window would.
std::string item(const std::string& id, const std::string& value) {
    return element("CCmdMsg", "<Message v=\"CMsgPFEChangeItemValue\"><itemId>" + id + "</itemId><value>" + value +
                                  "</value></Message>");
}

// The upper shaft security armed by the activation key, which is let go again.
std::string armSecurity() {
    return item("SCKeySenseActive", "1") + element("CCmdUSSCheckState", scriptTimeout(2000) + "<Active>1</Active>") +
           item("SCKeySenseActive", "0");
}

std::string move(const char* command, const std::string& window, int speed, int rotations, int timeoutMs) {
    return element(command, "<WindowName>" + window + "</WindowName><SoftStop>0</SoftStop><Direction>1</Direction>" +
                                "<Rotations>" + std::to_string(rotations) + "</Rotations><Speed>" +
                                std::to_string(speed) + "</Speed>" + scriptTimeout(timeoutMs));
}

// A pause that gives the program time for its work: longer in a slower build.
std::string wait(int ms) { return element("CCmdWait", scriptTimeout(ms)); }

}  // namespace

// A host's scripts on the running program: a measuring point of the speed
// calibration at 600 rpm, then a shaft blocked in the hammer window, which the
// hammer observer pulses and declares blocked.
TEST(Startup, HostScriptsCalibrateTheSpeedAndMeetABlockedShaft) {
    Sandbox box;
    std::string calibration;
    std::string hammer;
    const Outcome run = withHost(box, "SYM=4,UMS_CHammerobserver=4", [&](Host& client) {
        calibration =
            client.run(armSecurity() + move("CCmdUMSStartMoveToWindow", "", 600, 1, -1) + wait(2000) +
                           element("CCmdUMSCalibrationGetSpeed", "<Name>p600</Name><RefSpeed>600</RefSpeed>") +
                           move("CCmdUMSMoveToWindow", "STOP", 600, 0, 3000),
                       20000);
        hammer = client.run(armSecurity() + move("CCmdUMSMoveToWindow", "UMS_ObserveHammer", 100, 0, 5000) +
                                item("MainShaftBlocked", "1") + armSecurity() +
                                move("CCmdUMSStartMoveToWindow", "", 300, 1, -1) + wait(6000),
                            30000);
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());

    EXPECT_NE(calibration.find("onCmdExecuterSuccessful"), std::string::npos) << calibration;
    for (const char* variable : {"\"p600_refspeed\"", "\"p600_realspeed\"", "\"p600_dac\""})
        EXPECT_NE(calibration.find(variable), std::string::npos) << variable << calibration;
    EXPECT_NE(calibration.find("<VariableValue>6.000000e+002 </VariableValue>"), std::string::npos) << calibration;

    EXPECT_NE(hammer.find("onCmdExecuterSuccessful"), std::string::npos) << hammer;
    const std::size_t started = run.output.find("start Hammer!");
    const std::size_t blocked = run.output.find("Main Motor Blocked: Blocked in Hammer Mode");
    ASSERT_NE(started, std::string::npos) << lines(run.lines());
    ASSERT_NE(blocked, std::string::npos) << lines(run.lines());
    EXPECT_LT(started, blocked);
    // The hammer observer is first: the blocking controller would block later.
    EXPECT_EQ(run.output.find("Main Motor Blocked"), blocked) << lines(run.lines());
}

// A host moves the axes on a fresh start: the needle in mm, then, in the set-up
// mode (no stitch clock), the feed regulator through one turn of the hand wheel.
TEST(Startup, HostScriptsMoveTheNeedleAndTheFeedRegulator) {
    Sandbox box;
    std::vector<std::string> answers;
    const std::string turn = item("HandwheelTurn", "0.25") + wait(200) + item("HandwheelTurn", "0.5") + wait(200) +
                             item("HandwheelTurn", "0.75") + wait(200) + item("HandwheelTurn", "0.0") + wait(200);
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 20000)); };
        // The needle reports no position until it has been initialised after the start;
        // a host asks again until it has one.
        std::string first;
        for (int tries = 0; tries < 50; ++tries) {
            first = client.run(element("CCmdNPXPositionMmToVariable", "<Variable>start</Variable>"), 20000);
            if (first.find("onCmdExecuterSuccessful") != std::string::npos) break;
            client.run(wait(100), 20000);
        }
        answers.push_back(first);
        ask(element("CCmdMACChangeSystemMode", "<RunMode>Setup</RunMode><SubMode>Default</SubMode>") +
            element("CCmdNPXMoveToPositionMm", "<Mm>2.0</Mm><Behavior>1</Behavior>") +
            element("CCmdNPXPositionMmToVariable", "<Variable>needle</Variable>"));
        ask(element("CCmdFFYMoveToVariableMm", "<PositionMm>2.5</PositionMm>") + turn +
            element("CCmdFFYWorkFeedMmToVariable", "<WorkFeedMm>feed</WorkFeedMm>"));
        ask(element("CCmdFFYIsReverseFeed", ""));
        ask(element("CCmdFFYMoveToVariableMm", "<PositionMm>-1.0</PositionMm>") + turn +
            element("CCmdFFYIsReverseFeed", ""));
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(answers.size(), 5u);
    const auto holds = [](const std::string& answer, const char* variable, const char* value) {
        const std::size_t at = answer.find(std::string("\"") + variable + "\"");
        return at != std::string::npos && answer.find(value, at) != std::string::npos;
    };
    EXPECT_TRUE(holds(answers[0], "start", "<VariableValue>0.000000e+000 </VariableValue>")) << answers[0];
    EXPECT_NE(answers[1].find("onCmdExecuterSuccessful"), std::string::npos) << answers[1];
    EXPECT_TRUE(holds(answers[1], "needle", "<VariableValue>2.000000e+000 </VariableValue>")) << answers[1];
    EXPECT_TRUE(holds(answers[2], "feed", "<VariableValue>2.500000e+000 </VariableValue>")) << answers[2];
    EXPECT_NE(answers[3].find("onCmdExecuterFailed"), std::string::npos) << answers[3];
    EXPECT_NE(answers[4].find("onCmdExecuterSuccessful"), std::string::npos) << answers[4];
    EXPECT_EQ(run.output.find("Unknown Window: "), std::string::npos) << lines(run.lines());
}

// A host script takes the upper shaft control with the stitch regulator's
// strategy and gives it back; a second give-back has nothing to give.
TEST(Startup, HostScriptsTakeTheStitchRegulatorsShaftControl) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 20000)); };
        // In the set-up mode the sewing controller has given the shaft up.
        ask(element("CCmdMACChangeSystemMode", "<RunMode>Setup</RunMode><SubMode>Default</SubMode>") +
            element("CCmdUSCGetControl", "<ControlType>2</ControlType>") +
            element("CCmdUSCGetControl", "<ControlType>-1</ControlType>"));
        ask(element("CCmdUSCGetControl", "<ControlType>-1</ControlType>"));
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_NE(answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << answers[0];
    EXPECT_NE(answers[1].find("onCmdExecuterFailed"), std::string::npos) << answers[1];
}

namespace {

std::string parameterTo(const std::string& name, const std::string& variable) {
    return element("CCmdPARParameterToVariable", "<ParamName>" + name + "</ParamName><Variable>" + variable +
                                                     "</Variable><UpdatePermanently>0</UpdatePermanently>");
}

// Succeeds when the long parameter holds the value, at once or within the time.
std::string longParameterIs(const std::string& name, int value, int timeoutMs) {
    return element("CCmdPARCheckParameter", scriptTimeout(timeoutMs) + "<ParamName>" + name +
                                                "</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>2" +
                                                "</VARIANT_TYPE><VARIANT_VALUE>" + std::to_string(value) +
                                                "</VARIANT_VALUE></ParamValue>");
}

// Succeeds when the float parameter holds the value, at once or within the time.
std::string floatParameterIs(const std::string& name, double value, int timeoutMs) {
    return element("CCmdPARCheckParameter", scriptTimeout(timeoutMs) + "<ParamName>" + name +
                                                "</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>3" +
                                                "</VARIANT_TYPE><VARIANT_VALUE>" + std::to_string(value) +
                                                "</VARIANT_VALUE></ParamValue>");
}

// Waits until the stitch with the number is loaded: under load the start and a
// selection take longer than any fixed wait.
std::string stitchLoaded(int number) { return longParameterIs("SEW_COMBINATION_NUMBER", number, 20000); }

// Succeeds when the bool parameter holds the value, at once or within the time.
std::string boolParameterIs(const std::string& name, bool value, int timeoutMs) {
    return element("CCmdPARCheckParameter", scriptTimeout(timeoutMs) + "<ParamName>" + name +
                                                "</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>1" +
                                                "</VARIANT_TYPE><VARIANT_VALUE>" + (value ? "1" : "0") +
                                                "</VARIANT_VALUE></ParamValue>");
}

std::string changeLong(const std::string& name, int value) {
    return element("CCmdPARChangeParameter",
                   "<ParamName>" + name + "</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>2</VARIANT_TYPE>" +
                       "<VARIANT_VALUE>" + std::to_string(value) + "</VARIANT_VALUE></ParamValue>");
}

std::string changeBool(const std::string& name, bool value) {
    return element("CCmdPARChangeParameter",
                   "<ParamName>" + name + "</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>1</VARIANT_TYPE>" +
                       "<VARIANT_VALUE>" + (value ? "1" : "0") + "</VARIANT_VALUE></ParamValue>");
}

std::string message(const std::string& cls, const std::string& fields) {
    return element("CCmdMsg", "<Message v=\"" + cls + "\">" + fields + "</Message>");
}

// The value of a script variable in an answer; NaN when the answer lacks it.
double variableIn(const std::string& answer, const std::string& variable) {
    const std::size_t at = answer.find("\"" + variable + "\"");
    if (at == std::string::npos) return std::nan("");
    const std::string tag = "<VariableValue>";
    const std::size_t value = answer.find(tag, at);
    if (value == std::string::npos) return std::nan("");
    return std::strtod(answer.c_str() + value + tag.size(), nullptr);
}

}  // namespace

// A host on a fresh start: the foot stepper was calibrated, the foot is down,
// pressure control holds the foot lower for a higher pressure, and a foot
// change with the foot up is recognised by its optical code.
TEST(Startup, HostScriptsMeetThePresserFoot) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 20000)); };
        ask(wait(1000) + parameterTo("TQX_PRESSER_FOOT_STEPPER_POSITION", "calibrated") +
            element("CCmdCCVConditionItemIsFulfilled", "<ConditionItemName>PresserFootLowered</ConditionItemName>"));
        ask(message("CMsgPFPControlUnit", "<Active>1</Active>") +
            message("CMsgPFPStepperMoveToPosition", "<PositionSteps>-300</PositionSteps>") +
            changeLong("TQX_PRESSER_FOOT_PRESSURE", 20) + wait(3000) +
            parameterTo("TQX_PRESSER_FOOT_STEPPER_POSITION", "light") + changeLong("TQX_PRESSER_FOOT_PRESSURE", 90) +
            wait(3000) + parameterTo("TQX_PRESSER_FOOT_STEPPER_POSITION", "heavy"));
        ask(changeBool("TQX_PRESSER_FOOT_IS_UP", true) + wait(300) +
            parameterTo("TQX_PRESSER_FOOT_OPTIC_RECOGNIZED", "before") + item("AttachedPresserFootType", "1") +
            wait(1000) + parameterTo("TQX_PRESSER_FOOT_OPTIC_RECOGNIZED", "after"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 3));
    EXPECT_FALSE(std::isnan(variableIn(answers[0], "calibrated"))) << answers[0];
    const double light = variableIn(answers[1], "light");
    const double heavy = variableIn(answers[1], "heavy");
    ASSERT_FALSE(std::isnan(light) || std::isnan(heavy)) << answers[1];
    EXPECT_LT(heavy, light - 2.0) << answers[1] << lines(run.lines());
    const double before = variableIn(answers[2], "before");
    const double after = variableIn(answers[2], "after");
    EXPECT_FALSE(std::isnan(after)) << answers[2];
    EXPECT_NE(before, after) << answers[2];
}

// A fresh start holds the feed dog raised, as the frame's feed-dog switch starts (off: not lowered):
// the parameter and the condition that asks for a raised feed dog agree with it.
TEST(Startup, AFreshStartHoldsTheFeedDogRaisedAsTheFrameShowsIt) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        answers.push_back(client.run(
            wait(1000) + boolParameterIs("TQX_FEED_DOG_IS_UP", true, 5000) +
                element("CCmdCCVConditionItemIsFulfilled", "<ConditionItemName>FeedDogRaised</ConditionItemName>"),
            20000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 1));
}

// A new user's first steps in sewing: the start selects the straight stitch and
// traces its snapshot; a host then picks stitch number 2 with the dedicated EXP
// export on, reads the sizes published for it, and finds it in "MyDesign".
TEST(Startup, HostSelectsAStitchByNumber) {
    Sandbox box;
    std::string answer;
    const Outcome run = withHost(box, "SYM=4,SWC=4", [&](Host& client) {
        // The start's own selection of the straight stitch, which a selection sent before it ends would be
        // followed by.
        box.awaitPrinted(" Snapshot-Nr:", 20000);
        answer = client.run(changeLong("SEW_GENERATE_EXP", 1) + changeBool("SEW_GENERATE_EXP_DEDICATED", true) +
                                message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + stitchLoaded(2) +
                                // The sizes are published after the number.
                                floatParameterIs("SEW_PATTERN_OVERALL_WIDTH", 5.0, 20000) +
                                parameterTo("SEW_PATTERN_OVERALL_WIDTH", "width") +
                                parameterTo("SEW_COMBINATION_NUMBER", "number"),
                            20000);
        // The zigzag's snapshot is traced once the sew control has it, on a busy machine after the script.
        box.awaitPrinted("C: 02Zigzag", 20000);
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    EXPECT_TRUE(run.has(" * Strategy \"SewingWorkerDualLayerCoords\"  loaded by SWC::CSwcConfiguration"));
    EXPECT_TRUE(run.has(" * Strategy \"MainDriveComposition\"          loaded by PreInitialization"));

    // The straight stitch's snapshot comes first, the zigzag's after the selection.
    const std::size_t first = run.output.find(" Snapshot-Nr:");
    const std::size_t zigzag = run.output.find("C: 02Zigzag");
    ASSERT_NE(first, std::string::npos) << lines(run.lines());
    ASSERT_NE(zigzag, std::string::npos) << lines(run.lines());
    EXPECT_LT(first, zigzag);

    EXPECT_NE(answer.find("onCmdExecuterSuccessful"), std::string::npos) << answer;
    EXPECT_DOUBLE_EQ(variableIn(answer, "width"), 5.0) << answer;
    EXPECT_DOUBLE_EQ(variableIn(answer, "number"), 2.0) << answer;
    bool exported = false;
    for (const auto& entry : stdfs::recursive_directory_iterator(box.app("")))
        exported = exported || entry.path().filename() == "Zigzag.exp";
    EXPECT_TRUE(exported);
}

namespace {

std::string changeFloat(const std::string& name, double value) {
    return element("CCmdPARChangeParameter",
                   "<ParamName>" + name + "</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>3</VARIANT_TYPE>" +
                       "<VARIANT_VALUE>" + std::to_string(value) + "</VARIANT_VALUE></ParamValue>");
}

// The pedal pressed as far as the control window's slider at the value, or let go at 0.
std::string pedal(const std::string& value) { return item("FootControlSensor", value); }

// Waits until the main drive no longer turns the shaft: after the pedal is let
// go the shaft goes on to the needle stop at positioning speed, up to a turn.
std::string untilStopped(int timeoutMs = 10000) {
    return element("CCmdUMSCheckDriveState", scriptTimeout(timeoutMs) + "<State>0</State>") + wait(300);
}

// Waits until the main drive turns the shaft.
std::string untilRunning() { return element("CCmdUMSCheckDriveState", scriptTimeout(10000) + "<State>1</State>"); }

std::string systemModeIs(const std::string& runMode, const std::string& subMode) {
    return element("CCmdMACCheckSystemMode",
                   scriptTimeout(10000) + "<RunMode>" + runMode + "</RunMode><SubMode>" + subMode + "</SubMode>");
}

// The copies of one message class, in the order they came.
std::vector<std::string> copiesOf(const std::vector<std::string>& copies, const std::string& messageClass) {
    std::vector<std::string> out;
    for (const std::string& copy : copies)
        if (copy.find("\"" + messageClass + "\"") != std::string::npos) out.push_back(copy);
    return out;
}

// The whole number a copy holds for the tag (the value of a nullable one);
// nothing when the copy lacks it or holds null.
std::optional<long> numberAfter(const std::string& copy, const std::string& tag) {
    const std::size_t at = copy.find("<" + tag);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t end = copy.find("</" + tag + ">", at);
    std::string body = copy.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (body.find("<IsNull>1") != std::string::npos) return std::nullopt;
    const std::size_t value = body.find("<Value>");
    const std::size_t from = value != std::string::npos ? value + 7 : body.find('>') + 1;
    return std::strtol(body.c_str() + from, nullptr, 10);
}

// Succeeds when every condition a sewing start asks for holds.
std::string conditionsHold() {
    std::string commands;
    for (const char* name : {"AttachSewPresserFoot", "PresserFootLowered", "AdequateSewingTool", "MainDriveUnblocked",
                             "LowerThreadLevelOk"})
        commands += element("CCmdCCVConditionItemIsFulfilled",
                            std::string("<ConditionItemName>") + name + "</ConditionItemName>");
    return commands;
}

// Presses the pedal once the start is done and waits until the drive runs. The
// foot control takes a pedal only after it has seen it at rest for half a
// second once the start is done; what a start waits for comes before.
std::string pedalDown(const std::string& value) {
    return wait(1000) + conditionsHold() + pedal(value) + untilRunning();
}

// The pedal pressed by a script that begins as the program starts: the foot control's first
// reading at rest comes well after the start on a loaded machine, so that a press a second after
// the script began may come before it has seen the pedal at rest for half a second, and is not
// taken; the pedal is then let go and pressed again.
std::string pedalDownAtStart(const std::string& value) {
    return element("CCmdTryCatch", "<CommandTry v=\"CCmdComposite\"><Commands>" + pedalDown(value) +
                                       "</Commands></CommandTry><CommandCatch v=\"CCmdComposite\"><Commands>" +
                                       pedal("0") + pedalDown(value) + "</Commands></CommandCatch>");
}

// Runs the scripts one after another on a fresh start with the host subscribed
// to the message classes; answers the outcome, the answers and the copies.
struct HostRun {
    Outcome run;
    std::vector<std::string> answers;
    std::vector<std::string> copies;
};

HostRun runScripts(const std::string& traces, const std::vector<std::string>& subscriptions,
                   const std::vector<std::string>& scripts, const std::function<void(Sandbox&)>& prepare = {}) {
    Sandbox box;
    if (prepare) prepare(box);
    HostRun result;
    result.run = withHost(box, traces, [&](Host& client) {
        for (const std::string& name : subscriptions) client.subscribe(name);
        // A subscription is not answered: the first script waits until the
        // copier has taken it.
        std::string lead = subscriptions.empty() ? "" : wait(500);
        for (const std::string& script : scripts) {
            result.answers.push_back(client.run(lead + script, 30000));
            lead.clear();
        }
        result.copies = client.copies();
    });
    return result;
}

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

namespace {

// The length dialog's text of a SEW_SCALE_Y value on a measure: the millimetres rounded to 0.05.
double dialogLength(double scale, double measure) {
    if (measure <= 1.0) measure = 5.0;
    const auto micrometres = static_cast<long>(static_cast<float>(scale) * measure * 1000.0);
    return std::strtod(std::to_string(((micrometres + 25) / 50) * 50 / 1000.0).c_str(), nullptr);
}

// The sewing card's length by the pattern's length type: its overall length to 0.1 mm (type 0) or
// the dialog's own text.
double cardLength(long type, double overall, double dialog) {
    return type == 0 ? std::round(overall * 10.0) / 10.0 : dialog;
}

}  // namespace

// Every practical stitch as the length dialog and the sewing card show it: the dialog shows the
// stitch's own length (its longest feed), and the card the same, at the stitch's default length and
// at half of it.
TEST(Startup, TheLengthDialogAndTheSewingCardShowTheSameLengthForEveryPracticalStitch) {
    struct Case {
        int number;
        double millimetres;
    };
    const Case cases[] = {{1, 2.5}, {2, 1.0}, {3, 0.4}, {4, 2.0}, {5, 1.0}, {6, 2.5}, {7, 5.0}, {8, 0.3}};
    const auto read = [](const std::string& suffix) {
        return parameterTo("SEW_SCALE_Y", "scale" + suffix) + parameterTo("SEW_SCALE_MEASURE_Y", "measure" + suffix) +
               parameterTo("SEW_PATTERN_OVERALL_LENGTH", "overall" + suffix) +
               parameterTo("SEW_SHOW_LENGTH_TYPE", "type" + suffix);
    };
    Sandbox box;
    std::vector<std::string> defaults, halves;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        for (const Case& c : cases) {
            defaults.push_back(client.run(message("CMsgSWCSelectPattern", "<Nr>" + std::to_string(c.number) + "</Nr>") +
                                              stitchLoaded(c.number) + wait(500) + read(""),
                                          30000));
            const double scale = variableIn(defaults.back(), "scale");
            halves.push_back(client.run(changeFloat("SEW_SCALE_Y", scale / 2) + wait(1000) + read(""), 30000));
        }
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    ASSERT_EQ(defaults.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("stitch " + std::to_string(cases[i].number));
        for (const bool half : {false, true}) {
            const std::string& answer = half ? halves[i] : defaults[i];
            const double dialog = dialogLength(variableIn(answer, "scale"), variableIn(answer, "measure"));
            const double card =
                cardLength(std::lround(variableIn(answer, "type")), variableIn(answer, "overall"), dialog);
            EXPECT_NEAR(dialog, half ? cases[i].millimetres / 2 : cases[i].millimetres, 0.05) << answer;
            EXPECT_NEAR(card, dialog, 0.05 + 1e-9) << answer;
        }
    }
}

// The sounds' master switch on a running program: switched off by the host, neither a changed
// beep setting's preview nor the stitch regulator's warning is sent; switched on again, both are.
TEST(Startup, TheMasterSwitchSilencesTheSoundsUntilItIsOnAgain) {
    const auto sounds = [](bool on, int presserFootBeep) {
        return changeBool("TQX_AUDIO_OUTPUT_IS_ON", on) +
               changeLong("TQX_AUDIO_PRESSER_FOOT_BEEP_TYPE", presserFootBeep) +
               message("CMsgASLFabricMovedTooFast", "") + wait(500);
    };
    const HostRun host = runScripts("SYM=4", {"CMsgAODStartPlayingWaveFile"}, {sounds(false, 4), sounds(true, 5)});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 2));
    std::vector<long> sent;
    for (const std::string& copy : copiesOf(host.copies, "CMsgAODStartPlayingWaveFile"))
        if (auto value = numberAfter(copy, "SoundEnum")) sent.push_back(*value);
    EXPECT_EQ(sent, (std::vector<long>{5, 12})) << lines(host.copies);
}

// The pedal sews the straight stitch: the upper shaft control reports the
// start, every turn clocks a stitch whose needle side keeps the
// needle in the centre (no needle move at all) and whose feed side sets the
// feed regulator to 2.5 mm once.
TEST(Startup, ThePedalSewsTheStraightStitch) {
    const HostRun host =
        runScripts("SYM=4,SWC=4", {"CMsgUSCState", "CMsgFFYWorkFeedStateChanged", "CMsgNPXStateChanged"},
                   {message("CMsgSWCSelectPattern", "<Nr>1</Nr>") + stitchLoaded(1) + pedalDownAtStart("0.4") +
                    wait(3000) + pedal("0") + untilStopped()});
    const Outcome& run = host.run;
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(host.answers.size(), 1u);
    EXPECT_NE(host.answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[0];

    std::vector<long> started;
    for (const std::string& copy : copiesOf(host.copies, "CMsgUSCState"))
        if (auto value = numberAfter(copy, "Started")) started.push_back(*value);
    EXPECT_NE(std::find(started.begin(), started.end(), 1), started.end()) << lines(host.copies);

    bool fed = false;
    for (const std::string& copy : copiesOf(host.copies, "CMsgFFYWorkFeedStateChanged"))
        fed = fed || (numberAfter(copy, "WorkFeedSteps") == 50 && copy.find("2.500000e+000") != std::string::npos);
    EXPECT_TRUE(fed) << lines(host.copies);
    for (const std::string& copy : copiesOf(host.copies, "CMsgNPXStateChanged")) {
        const auto steps = numberAfter(copy, "PositionSteps");
        EXPECT_TRUE(!steps || *steps == 0) << copy;
    }
    EXPECT_GE(countOf(run.output, "coords --- processAbsCoords() -------- Title: 01Straight"), 5u)
        << lines(run.lines());
    EXPECT_EQ(run.output.find("base class does nothing"), std::string::npos);
    // Every stepper move of a stitch ends inside its window.
    EXPECT_EQ(run.output.find("finished out of Window"), std::string::npos) << lines(run.lines());
}

namespace {

// The entry values of the first entry of a history file, id to long value; empty when the file
// is not version 1 with at least one entry.
std::map<int, long> firstHistoryEntry(const std::string& bytes) {
    std::size_t at = 0;
    auto need = [&](std::size_t n) { return at + n <= bytes.size(); };
    auto u16 = [&] {
        const auto v =
            static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
        at += 2;
        return v;
    };
    auto s32 = [&] {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
        at += 4;
        return static_cast<int32_t>(v);
    };
    std::map<int, long> values;
    if (!need(12) || s32() != 1 || s32() < 1) return values;
    const int32_t records = s32();
    for (int32_t r = 0; r < records && need(4); ++r) {
        const int id = static_cast<int16_t>(u16());
        const uint16_t type = u16();
        if (type == 1 && need(2)) {
            values[id] = u16();
        } else if ((type == 2 || type == 3) && need(4)) {
            const int32_t v = s32();
            if (type == 2) values[id] = v;
        } else if ((type == 4 || type == 8) && need(2)) {
            at += u16();
        } else if (type != 0) {
            break;
        }
    }
    return values;
}

}  // namespace

// Sewing a pattern puts it into the pattern history, which the sewing screen keeps in
// "sewhistory.bin" in the working folder.
TEST(Startup, SewingAPatternWritesItIntoTheHistoryFile) {
    Sandbox box;
    std::string answer;
    const Outcome run = withHost(box, "SYM=4,SWC=4", [&](Host& client) {
        answer = client.run(message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + stitchLoaded(2) + pedalDownAtStart("0.8") +
                                wait(2000) + pedal("0") + untilStopped() + wait(1000),
                            30000);
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_NE(answer.find("onCmdExecuterSuccessful"), std::string::npos) << answer;
    const std::map<int, long> entry = firstHistoryEntry(box.read("p/AppData/sewhistory.bin"));
    ASSERT_EQ(entry.count(43), 1u) << lines(run.lines());
    EXPECT_EQ(entry.at(43), 2);  // SEW_COMBINATION_NUMBER
}

// A host's history file whose entry holds its pattern's object id as text, written with
// CCmdFSAWriteFile, is read as a history the sewing screen cannot use: an Error line names the
// entry and its value, and sewing a pattern writes a whole file with it, which the next start
// reads without a word. The machine ends in order both times.
TEST(Startup, AHostsHistoryFileWithAnObjectIdAsTextIsRefusedAndSewingWritesAWholeOne) {
    Sandbox box;
    // Version 1, one entry: its object id (45) as the text "x", no settings.
    const std::string file = std::string("\x01\0\0\0\x01\0\0\0\x01\0\0\0\x2D\0\x04\0\x01\0x\0\0\0\0", 23);
    std::string data;
    for (const char byte : file) data += (data.empty() ? "" : " ") + std::to_string(static_cast<uint8_t>(byte));
    std::string answer;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        answer = client.run(element("CCmdFSAWriteFile", "<Path>sewhistory.bin</Path><Data SIZE=\"" +
                                                            std::to_string(file.size()) + "\">" + data + "</Data>") +
                                message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + stitchLoaded(2) +
                                pedalDownAtStart("0.8") + wait(2000) + pedal("0") + untilStopped() + wait(1000),
                            30000);
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    EXPECT_TRUE(run.has(kBye)) << lines(run.lines());
    ASSERT_NE(answer.find("onCmdExecuterSuccessful"), std::string::npos) << answer;
    EXPECT_FALSE(run.linesWith("UICSew/Error/Default> sewhistory.bin: entry 1: parameter 45 holds a value of type 4, "
                               "not of its type 2. Stop!",
                               "")
                     .empty())
        << lines(run.complaints());
    const std::map<int, long> entry = firstHistoryEntry(box.read("p/AppData/sewhistory.bin"));
    ASSERT_EQ(entry.count(43), 1u) << lines(run.lines());
    EXPECT_EQ(entry.at(43), 2);

    std::string later;
    const Outcome again = withHost(box, "SYM=4", [&](Host& client) { later = client.run(wait(500), 30000); });
    ASSERT_TRUE(again.ended) << lines(again.lines());
    EXPECT_EQ(again.exitCode, 0) << lines(again.lines());
    EXPECT_TRUE(again.has(kBye)) << lines(again.lines());
    EXPECT_TRUE(again.linesWith("UICSew/Error/", "").empty()) << lines(again.complaints());
}

namespace {

// The half widths of the needle's swings in the copies of its state, in order: a swing goes
// from one edge to the mirrored other one.
std::vector<long> swingWidths(const std::vector<std::string>& copies) {
    std::vector<long> needle;
    for (const std::string& copy : copiesOf(copies, "CMsgNPXStateChanged"))
        if (auto steps = numberAfter(copy, "PositionSteps")) needle.push_back(*steps);
    std::vector<long> widths;
    for (std::size_t i = 1; i < needle.size(); ++i)
        if (needle[i] != 0 && needle[i] == -needle[i - 1] && (widths.empty() || widths.back() != std::labs(needle[i])))
            widths.push_back(std::labs(needle[i]));
    return widths;
}

}  // namespace

// The zigzag swings the needle once per turn, and a scale sent while sewing
// narrows the swing without a stop. The scale is the stitch's width as a
// fraction of the machine's 9 mm needle range: 4/9 gives 4.0 mm (+-2.0 mm,
// +-40 steps at 20 steps per mm), 3/9 gives 3.0 mm (+-1.5 mm, +-30 steps).
// The machine sews on at each width until the needle has swung at it, however
// long a loaded build takes to get there.
TEST(Startup, ThePedalSwingsTheNeedleForTheZigzagAndAScaleNarrowsIt) {
    HostRun host;
    Sandbox box;
    host.run = withHost(box, "SYM=4,SWC=4", [&](Host& client) {
        client.subscribe("CMsgUSCState");
        client.subscribe("CMsgNPXStateChanged");
        const auto sewUntilSwungAt = [&](const std::string& commands, long width) {
            host.answers.push_back(client.run(commands, 30000));
            for (int i = 0; i < 60; ++i) {
                const std::vector<long> widths = swingWidths(client.copies());
                if (!widths.empty() && widths.back() == width) return;
                client.run(wait(250), 30000);
            }
        };
        sewUntilSwungAt(wait(500) + message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + stitchLoaded(2) +
                            changeFloat("SEW_SCALE_X", 0.4444) + floatParameterIs("SEW_SCALE_X", 0.4444, 20000) +
                            pedalDown("0.4") + wait(2000),
                        40);
        sewUntilSwungAt(changeFloat("SEW_SCALE_X", 0.3333) + wait(2000), 30);
        host.answers.push_back(client.run(pedal("0") + untilStopped(), 30000));
        host.copies = client.copies();
    });
    const Outcome& run = host.run;
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(host.answers.size(), 3u);
    ASSERT_NE(host.answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[0];
    // Letting the pedal go stops the shaft before the end.
    EXPECT_NE(host.answers[2].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[2];
    EXPECT_EQ(run.output.find("Can't terminate"), std::string::npos) << lines(run.lines());

    EXPECT_EQ(swingWidths(host.copies), (std::vector<long>{40, 30})) << lines(host.copies);
    EXPECT_GE(countOf(run.output, "coords --- processAbsCoords() -------- Title: 02Zigzag"), 5u);
    for (const char* table : {"NPX  -2.000", "NPX   2.000", "NPX  -1.500", "NPX   1.500"})
        EXPECT_NE(run.output.find(table), std::string::npos) << table;
    EXPECT_EQ(run.output.find("finished out of Window"), std::string::npos) << lines(run.lines());

    // One start and one stop: the new scale did not stop the machine.
    std::vector<long> started;
    for (const std::string& copy : copiesOf(host.copies, "CMsgUSCState"))
        if (auto value = numberAfter(copy, "Started")) started.push_back(*value);
    EXPECT_EQ(std::count(started.begin(), started.end(), 1), 1) << lines(host.copies);
}

// Each turn of the hand wheel sews one stitch: six turns give six needle-side
// and six feed-side steps with a table each, and the needle stepper follows the
// stitch's X turn by turn. The shaft rests at the top, inside the stitch clock's
// window: the first turn's feed side has no stitch yet (the steps alternate
// strictly), and a last quarter turn takes the sixth stitch's feed side.
// With the machine not running, the changed element index also refreshes the
// current stitch after each step, which writes that stitch's tables once more.
TEST(Startup, SixTurnsOfTheHandWheelSewSixStitches) {
    std::string turns;
    for (int i = 0; i < 6; ++i)
        turns += item("HandwheelTurn", "0.25") + wait(250) + item("HandwheelTurn", "0.5") + wait(250) +
                 item("HandwheelTurn", "0.75") + wait(250) + item("HandwheelTurn", "0.0") + wait(250);
    turns += item("HandwheelTurn", "0.25") + wait(250);
    const HostRun host =
        runScripts("SYM=4,SWC=4", {"CMsgNPXStateChanged"},
                   {message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + stitchLoaded(2) + wait(1000), turns + wait(500)});
    const Outcome& run = host.run;
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    ASSERT_EQ(host.answers.size(), 2u);
    ASSERT_NE(host.answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[0];
    EXPECT_NE(host.answers[1].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[1];

    const std::string needleSide =
        "vvvvvvvv   CSwcClockGenerator::receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection()";
    const std::string feedSide =
        "^^^^^^^^   CSwcClockGenerator::receiveEvSwcEnterAbsoluteCoordsWindowInPositiveDirection()";
    EXPECT_EQ(countOf(run.output, needleSide), 6u) << lines(run.lines());
    EXPECT_EQ(countOf(run.output, feedSide), 7u) << lines(run.lines());
    // Each step writes its table right after it.
    const std::string needleTable = "coords --- processAbsCoords() -------- Title: 02Zigzag";
    const std::string feedTable = "coords --- processRelCoords() -------- Title: 02Zigzag";
    for (const auto& [step, table] : {std::pair{needleSide, needleTable}, std::pair{feedSide, feedTable}}) {
        std::size_t tabled = 0;
        for (std::size_t at = run.output.find(step); at != std::string::npos; at = run.output.find(step, at + 1)) {
            const std::size_t next = run.output.find(table, at);
            const std::size_t other = run.output.find(step == needleSide ? feedSide : needleSide, at);
            tabled += next != std::string::npos && next < other;
        }
        EXPECT_EQ(tabled, 6u) << step;
    }

    // The needle swings by turns between the edges of the full width.
    std::vector<long> needle;
    for (const std::string& copy : copiesOf(host.copies, "CMsgNPXStateChanged"))
        if (auto steps = numberAfter(copy, "PositionSteps")) needle.push_back(*steps);
    int swings = 0;
    for (std::size_t i = 1; i < needle.size(); ++i) swings += needle[i] == -needle[i - 1] && needle[i] != 0;
    EXPECT_GE(swings, 4) << lines(host.copies);
}

namespace {

// The offsets of the dynamic tension's "Set Tension: <reference> Offset: <offset> Speed: " records
// for the reference, in the order printed, from the output's part between the two marks.
std::vector<std::string> tensionOffsets(const std::string& output, const std::string& reference, std::size_t from,
                                        std::size_t to) {
    std::vector<std::string> offsets;
    const std::string record = "Set Tension: " + reference + " Offset: ";
    for (std::size_t at = output.find(record, from); at != std::string::npos && at < to;
         at = output.find(record, at + 1)) {
        const std::size_t begin = at + record.size();
        offsets.push_back(output.substr(begin, output.find(" Speed: ", begin) - begin));
    }
    return offsets;
}

}  // namespace

// The host's thread tension moves the tension stepper (0..1 over 1600 steps), further
// for the higher tension; a tension level the manager does not know moves nothing.
TEST(Startup, TheHostsTensionMovesTheTensionStepperAndAnUnknownLevelIsIgnored) {
    const HostRun host = runScripts(
        "SYM=4", {"CMsgTTAStepperStateChanged"},
        {changeFloat("TQX_THREAD_TENSION", 0.3) + wait(2000), changeFloat("TQX_THREAD_TENSION", 0.6) + wait(2000),
         message("CMsgTTASetTension", "<ThreadTension>7</ThreadTension>") + wait(2000)});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 3));
    std::vector<long> steps;
    for (const std::string& copy : copiesOf(host.copies, "CMsgTTAStepperStateChanged"))
        if (auto position = numberAfter(copy, "PositionSteps")) steps.push_back(*position);
    EXPECT_EQ(steps, std::vector<long>({480, 960})) << lines(host.copies);
    EXPECT_TRUE(run.has("CMsgTTASetTension: level 7 unknown, ignored")) << lines(run.lines());
}

// A host's change of the thread type to one without a stored set announces nothing: the
// thread stays "Standard"; a change to "Standard" announces it once, after its description.
TEST(Startup, AThreadTypeWithoutItsStoredSetIsNotAnnouncedAndAStoredOneOnce) {
    Sandbox box;
    std::vector<std::string> answers, unknown, known;
    const auto thread = [](const char* name) {
        return element("CCmdPARChangeParameter",
                       std::string("<ParamName>TQX_TTA_CURRENT_THREAD</ParamName><ParamValue v=\"VARIANT\">"
                                   "<VARIANT_TYPE>4</VARIANT_TYPE><VARIANT_VALUE>") +
                           name + "</VARIANT_VALUE></ParamValue>");
    };
    // The copies of announcements of the thread type (502) and its description (505).
    const auto threadCopies = [](const std::vector<std::string>& copies, std::size_t from) {
        std::vector<std::string> found;
        const std::vector<std::string> all = copiesOf(copies, "CMsgPARParameterChanged");
        for (std::size_t i = from; i < all.size(); ++i)
            for (const char* id : {"<PARAM_ID>502 </PARAM_ID>", "<PARAM_ID>505 </PARAM_ID>"})
                if (all[i].find(id) != std::string::npos) found.push_back(all[i]);
        return found;
    };
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        client.subscribe("CMsgPARParameterChanged");
        answers.push_back(client.run(wait(500) + thread("Silk") + wait(1000), 30000));
        const std::size_t before = copiesOf(client.copies(), "CMsgPARParameterChanged").size();
        unknown = threadCopies(client.copies(), 0);
        answers.push_back(client.run(thread("Standard") + wait(1000), 30000));
        known = threadCopies(client.copies(), before);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_EQ(unknown, std::vector<std::string>{}) << lines(unknown);
    ASSERT_EQ(known.size(), 2u) << lines(known);
    EXPECT_NE(known[0].find("<PARAM_ID>505 </PARAM_ID>"), std::string::npos) << known[0];
    EXPECT_NE(known[1].find("<PARAM_ID>502 </PARAM_ID>"), std::string::npos) << known[1];
    EXPECT_NE(known[1].find("Standard"), std::string::npos) << known[1];
}

// While sewing, every stitch gets the dynamic tension's offset on top of the
// requested tension: none for the straight stitch, whose needle stays put, and
// for the zigzag at SEW_SCALE_X 0.8 (a 7.2 mm swing) the table's value of the
// nearest width difference, 9 mm, once the needle swings its full width.
TEST(Startup, WhileSewingEveryStitchGetsTheOffsetOfItsSwing) {
    Sandbox box;
    std::vector<std::string> answers;
    // Sews the chosen stitch until the tension has been set for as many more stitches, however
    // slowly the machine sews, and lets the pedal go.
    const std::string record = "Set Tension: 0.45 Offset: ";
    const auto sew = [&](Host& client, const std::string& chosen, std::size_t stitches) {
        const std::size_t before = box.printedTimes(record);
        answers.push_back(client.run(chosen + pedalDown("0.4"), 30000));
        EXPECT_TRUE(box.awaitPrinted(record, 30000, before + stitches));
        answers.push_back(client.run(pedal("0") + untilStopped(), 30000));
    };
    const Outcome run = withHost(box, "SYM=4,SWC=4,TTANG1_DynamicThreadTension=4", [&](Host& client) {
        sew(client,
            changeFloat("TQX_THREAD_TENSION", 0.45) + floatParameterIs("TQX_THREAD_TENSION", 0.45, 20000) +
                message("CMsgSWCSelectPattern", "<Nr>1</Nr>") + stitchLoaded(1),
            8);
        sew(client,
            message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + stitchLoaded(2) + changeFloat("SEW_SCALE_X", 0.8) +
                floatParameterIs("SEW_SCALE_X", 0.8, 20000),
            16);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    const std::size_t zigzag = run.output.find("Title: 02Zigzag");
    ASSERT_NE(zigzag, std::string::npos) << lines(run.lines());

    const std::vector<std::string> straight = tensionOffsets(run.output, "0.45", 0, zigzag);
    EXPECT_GE(straight.size(), 5u) << lines(run.lines());
    for (const std::string& offset : straight) EXPECT_EQ(offset, "0");

    const std::vector<std::string> swings = tensionOffsets(run.output, "0.45", zigzag, std::string::npos);
    ASSERT_GE(swings.size(), 8u) << lines(run.lines());
    for (std::size_t i = swings.size() - 5; i < swings.size(); ++i) EXPECT_EQ(swings[i], "-0.08") << i;
}

// A host sets the skip-stitch count below its range: the count is taken as no
// skipping, and the program goes on answering and selecting stitches until it
// is told to end.
TEST(Startup, ANegativeSkipCountFromAHostLeavesTheProgramRunning) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 20000)); };
        // The count is the straight stitch's own, there once the stitch is loaded.
        ask(stitchLoaded(1) + changeLong("SEW_SKIP_STITCHES_COUNT", -1) + wait(500) +
            parameterTo("SEW_SKIP_STITCHES_COUNT", "skip"));
        ask(message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + wait(2000) +
            parameterTo("SEW_COMBINATION_NUMBER", "number"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_TRUE(run.has(kBye)) << lines(run.lines());
    EXPECT_GE(variableIn(answers[0], "skip"), 0.0) << answers[0];
    EXPECT_DOUBLE_EQ(variableIn(answers[1], "number"), 2.0) << answers[1];
}

namespace {

std::string statusRecord(bool result, uint32_t message) {
    return adxtest::record("Status", {{"Result", result ? "true" : "false"}, {"Message", adxtest::u32(message)}});
}

// The data exchange lists each folder: the notifications sent before the
// host came went nowhere, the service may be offline for a while after them,
// and a card's first listing loads its folder.
bool exchangeReady(Host& client, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        bool listed = false;
        for (int tries = 0; tries < 10 && !listed; ++tries) {
            const auto answers = client.exchange({adxtest::record("DirectoryRequest", {{"Path", folder}})}, 1, 12000);
            listed = answers.size() == 1 && adxtest::parse(answers[0]).name == "DirectoryInfo";
        }
        if (!listed) return false;
    }
    return true;
}

}  // namespace

// A host stores on names that are taken, each request with another right
// behind it: a file whose name 3000 entries follow, a folder whose name 1000
// follow, and an object whose folder holds a sub-folder before 1000 others.
// Each store is answered once, after its walk, the request behind it is
// served, and the program runs on until it is told to end.
TEST(Startup, StoresOnTakenNamesWithARequestRightBehindAreAnsweredOnce) {
    Sandbox box;
    box.write("p/AppData/PC_CARD/AAA.BIN", "kept");
    box.write("p/AppData/PC_CARD/OBJ/A/ITEM.TXT", "i");
    stdfs::create_directories(box.app("EBY_PC_CARD/FLOWERS"));
    for (int i = 0; i < 3000; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "%04d", i);
        box.write("p/AppData/PC_CARD/B" + std::string(n) + ".BIN", "");
        if (i >= 1000) continue;
        box.write("p/AppData/EBY_PC_CARD/G" + std::string(n) + ".EXP", "");
        stdfs::create_directories(box.app("PC_CARD/OBJ/Z" + std::string(n)));
    }
    const std::string behind = adxtest::record("FileExist", {{"Path", "PC_CARD/AAA.BIN"}});
    const std::string behindAnswer =
        adxtest::record("FileExistResult", {{"FileName", "PC_CARD/AAA.BIN"}, {"FileFound", "false"}});
    const struct {
        const char* what;
        std::string request;
        std::string answer;
    } stores[] = {
        {"StoreFile", adxtest::record("StoreFile", {{"Path", "PC_CARD/aaa.bin"}}) + "new", statusRecord(false, 14)},
        {"StoreFolder", adxtest::record("StoreFolder", {{"Path", "EBY_PC_CARD/flowers"}}), statusRecord(true, 0)},
        {"StoreObject", adxtest::record("StoreObject", {{"ClassName", "PC_CARD"}, {"ObjectName", "OBJ"}}),
         statusRecord(true, 0)},
    };
    bool ready = false;
    std::vector<std::vector<std::string>> answers;
    const Outcome run = withHost(box, "SYM=4,ADX=4", [&](Host& client) {
        ready = exchangeReady(client, {"PC_CARD", "EBY_PC_CARD", "PC_CARD/OBJ"});
        if (!ready) return;
        for (const auto& store : stores) answers.push_back(client.exchange({store.request, behind}, 2, 30000));
        answers.push_back(client.exchange({behind}, 1, 10000));
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.complaints());
    EXPECT_TRUE(run.has(kBye)) << lines(run.complaints());
    ASSERT_TRUE(ready) << lines(run.complaints());
    ASSERT_EQ(answers.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(answers[i], (std::vector<std::string>{stores[i].answer, behindAnswer})) << stores[i].what;
    EXPECT_EQ(answers[3], std::vector<std::string>{behindAnswer});
    EXPECT_EQ(box.read("p/AppData/PC_CARD/AAA.BIN"), "kept");
    // The object's answer follows the visit of its last folder.
    const std::string output = run.output;
    const std::size_t lastFolder = output.find("CCmdStoreObject::visitFolder <Z0999>");
    const std::size_t reply = output.find("Enter state <SendReply> StoreObject");
    ASSERT_NE(lastFolder, std::string::npos);
    ASSERT_NE(reply, std::string::npos);
    EXPECT_LT(lastFolder, reply);
}

namespace {

// The copies of one message class with a whole-number field, in the order they came.
std::vector<long> numbersOf(const std::vector<std::string>& copies, const std::string& messageClass,
                            const std::string& tag) {
    std::vector<long> out;
    for (const std::string& copy : copiesOf(copies, messageClass))
        if (auto value = numberAfter(copy, tag)) out.push_back(*value);
    return out;
}

std::string virtualFunction(int id) {
    return message("CMsgVFMVirtualFunction", "<FunctionId>" + std::to_string(id) + "</FunctionId>");
}

}  // namespace

// Sewing the straight stitch with the pedal: the reverse key feeds backwards
// while it is held and forwards again when it is let go; the securing key
// lights its LED and starts the securing chain, which ends the stitch where it
// stands: the machine stops by itself with the pedal still down, and the chain
// comes to rest and puts its LED out before the pedal is let go.
// A host script's click goes out as the pointing message, which a port-5
// subscriber sees, and reaches the kit as a press and a release.
TEST(Startup, AClickFromAHostScriptReachesTheKitAndThePortFiveSubscriber) {
    const HostRun host =
        runScripts("SYM=4,UUIWin32=4", {"CMsgPDCPointingStateChanged"},
                   {element("CCmdPDCClick", "<PositionX>400</PositionX><PositionY>240</PositionY>") + wait(500)});
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(host.run, host.answers, 1));
    EXPECT_EQ(numbersOf(host.copies, "CMsgPDCPointingStateChanged", "Action"), (std::vector<long>{1, 0}));
    EXPECT_EQ(numbersOf(host.copies, "CMsgPDCPointingStateChanged", "PositionX"), (std::vector<long>{400, 400}));
    EXPECT_EQ(numbersOf(host.copies, "CMsgPDCPointingStateChanged", "PositionY"), (std::vector<long>{240, 240}));
    EXPECT_EQ(host.run.linesWith("UUIWin32/Info", "Kit message"),
              (std::vector<std::string>{"UUIWin32/Info/Default> Kit message 10 at (400, 240)",
                                        "UUIWin32/Info/Default> Kit message 11 at (400, 240)"}))
        << lines(host.run.lines());
}

// The middle of the frame's control of that name (data/ui/frame-controls.csv).
std::pair<int32_t, int32_t> frameCentre(const char* name) {
    const FrameControls::Control* c = FrameControls::control(name);
    if (c == nullptr) {
        ADD_FAILURE() << "the frame has no control " << name;
        return {0, 0};
    }
    return {c->x + c->width / 2, c->y + c->height / 2};
}

// The simulation frame's controls, clicked by a host script: the foot control asks the emulator
// for its item, the knob turns encoder 1 by 5 of 96 ticks a turn, and the frame's key 5 is pressed
// and released at the key input control (the keyed messages read in their channels' traces: the
// port-5 copier sees no class delivered by key).
TEST(Startup, TheFramesFootControlKnobAndKeyReachTheEmulatorTheEncoderAndTheKeyInput) {
    const auto [pedalX, pedalY] = frameCentre("foot-control");
    const auto [knobX, knobY] = frameCentre("knob-1-plus");
    const auto [keyX, keyY] = frameCentre("key-5");
    auto click = [](int x, int y) {
        return element("CCmdPDCClick", "<PositionX>" + std::to_string(x) + "</PositionX><PositionY>" +
                                           std::to_string(y) + "</PositionY>") +
               wait(500);
    };
    const HostRun host =
        runScripts("SYM=4,CMsgPFEChangeItemValue=4,CMsgMIEEncoderValueChanged=4,CMsgKICKeyStateChanged=4",
                   {"CMsgPDCPointingStateChanged"}, {click(pedalX, pedalY) + click(knobX, knobY) + click(keyX, keyY)});
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(host.run, host.answers, 1));
    EXPECT_EQ(numbersOf(host.copies, "CMsgPDCPointingStateChanged", "PositionX"),
              (std::vector<long>{pedalX, pedalX, knobX, knobX, keyX, keyX}));
    const auto sent = [&](const std::string& cls, const std::string& content) {
        return host.run.linesWith(cls + "/Info/Out>", content).size();
    };
    EXPECT_EQ(sent("CMsgPFEChangeItemValue", "itemId=\"FootControlSensor\"  value=8.000000e-001"), 1u)
        << lines(host.run.lines());
    EXPECT_EQ(sent("CMsgMIEEncoderValueChanged", "EncoderCode=1   Delta=5   TicksPerRotation=96"), 1u)
        << lines(host.run.lines());
    const auto pressed = host.run.linesWith("CMsgKICKeyStateChanged/Info/Out>", "KeyCode=5 ");
    ASSERT_EQ(pressed.size(), 2u) << lines(host.run.lines());
    EXPECT_NE(pressed[0].find("KeyPressed=1"), std::string::npos) << pressed[0];
    EXPECT_NE(pressed[1].find("KeyPressed=0"), std::string::npos) << pressed[1];
    // The sewing run mode the program starts in detaches the emulated embroidery module.
    EXPECT_EQ(sent("CMsgPFEChangeItemValue", "itemId=\"EmbroideryModule\"  value=0.000000e+000"), 1u);
}

// What a picture compared with a reference shows where it is left out: a plain mid grey, as no
// control of the frame or the screen is drawn.
constexpr uint32_t kPaintedOver = 0xFF808080u;

// The window's picture as the program shows it, written at the end of a headless run.
TEST(Startup, AHeadlessRunWritesTheWindowsPicture) {
    Sandbox box;
    const std::string png = box.app("screen.png");
    const Outcome run = box.start({{"TQX_HEADLESS", "1"}, {"TQX_SCREEN_PNG", png}});
    ASSERT_TRUE(run.ended) << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    // The simulation frame around an empty machine screen.
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(testsupport::readPng(png, pixels, width, height));
    ASSERT_EQ(width, 1124);
    ASSERT_EQ(height, 735);
    // The LEDs show what the machine last asked when the run ended: their lit pictures, a lamp in
    // the middle square of each LED's place, are left out, the frame's background shown there as
    // with the LED dark; the rest of the place is clear, where the keys beside them show (the pattern
    // begin key's cap reaches under the securing lamp's place).
    std::size_t length = 0;
    const uint8_t* block = UICSimKelto2::CSimPictures::block(UICSimKelto2::CSimPictures::kBackground, length);
    constexpr std::size_t kTag = 3;  // "png"
    ASSERT_GT(length, kTag);
    std::vector<uint32_t> background;
    int32_t backgroundWidth = 0;
    int32_t backgroundHeight = 0;
    ASSERT_TRUE(testsupport::readPngBytes(std::string(reinterpret_cast<const char*>(block) + kTag, length - kTag),
                                          background, backgroundWidth, backgroundHeight));
    ASSERT_EQ(backgroundWidth, width);
    ASSERT_EQ(backgroundHeight, height);
    for (const FrameControls::Control& place : FrameControls::kControls) {
        if (place.kind != FrameControls::Kind::kLed) continue;
        const int32_t side = std::min(place.width, place.height);
        for (int32_t y = place.y; y < place.y + side; ++y)
            for (int32_t x = place.x + (place.width - side) / 2; x < place.x + (place.width + side) / 2; ++x)
                pixels[static_cast<size_t>(y) * width + x] = background[static_cast<size_t>(y) * width + x];
    }
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-headless-frame", pixels.data(),
                                              width, height, width, peg::PegRectangle::sized(0, 0, width, height)));
}

namespace {

// The straight stitch chosen after `lead` and sewn with the pedal at 0.4, the reverse key (function
// 2) held and let go again (function 3), each once the feed has moved three stitches the way it
// goes (traced with SWC=4), however slowly the machine sews; the pedal stays down. The three
// scripts' answers go to `answers`.
void sewWithTheReverseKey(Sandbox& box, Host& client, const std::string& lead, std::vector<std::string>& answers) {
    const std::string forwards = "FFY  CSwcAxisFabricFeedY::doMove( aValue = 2.500";
    const std::string backwards = "FFY  CSwcAxisFabricFeedY::doMove( aValue = -2.500";
    const auto step = [&](const std::string& commands, const std::string& fed) {
        const std::size_t before = box.printedTimes(fed);
        answers.push_back(client.run(commands, 30000));
        EXPECT_TRUE(box.awaitPrinted(fed, 30000, before + 3)) << fed;
    };
    step(lead + message("CMsgSWCSelectPattern", "<Nr>1</Nr>") + stitchLoaded(1) + pedalDown("0.4"), forwards);
    step(virtualFunction(2), backwards);
    step(virtualFunction(3), forwards);
}

}  // namespace

TEST(Startup, TheReverseKeyFeedsBackwardsWhileHeldAndTheSecuringKeyStartsItsChain) {
    HostRun host;
    Sandbox box;
    host.run = withHost(box, "SYM=4,SWC=4,MSSOM2=4", [&](Host& client) {
        for (const char* name : {"CMsgFFYWorkFeedStateChanged", "CMsgKICActivateLED", "CMsgUSCState"})
            client.subscribe(name);
        // A subscription is not answered: the first script waits until the copier has taken it.
        sewWithTheReverseKey(box, client, wait(500), host.answers);
        host.answers.push_back(client.run(virtualFunction(42) + untilStopped(), 30000));
        host.answers.push_back(client.run(pedal("0") + untilStopped(), 30000));
        host.copies = client.copies();
    });
    const Outcome& run = host.run;
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(host.answers.size(), 5u);
    // Sewing when the keys came.
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_NE(host.answers[i].find("onCmdExecuterSuccessful"), std::string::npos) << i << ": " << host.answers[i];

    // Forwards (2.5 mm), backwards while held, forwards again.
    std::vector<long> feed;
    for (long steps : numbersOf(host.copies, "CMsgFFYWorkFeedStateChanged", "WorkFeedSteps"))
        if (feed.empty() || feed.back() != steps) feed.push_back(steps);
    const auto forwards = std::find(feed.begin(), feed.end(), 50);
    const auto backwards = std::find(forwards, feed.end(), -50);
    EXPECT_NE(backwards, feed.end()) << lines(host.copies) << lines(host.run.lines());
    EXPECT_NE(std::find(backwards, feed.end(), 50), feed.end()) << lines(host.copies);

    // The drive came to rest while the pedal was still down.
    EXPECT_NE(host.answers[3].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[3];
    const std::vector<long> started = numbersOf(host.copies, "CMsgUSCState", "Started");
    const auto start = std::find(started.begin(), started.end(), 1);
    ASSERT_NE(start, started.end()) << lines(host.copies);
    EXPECT_NE(std::find(start, started.end(), 0), started.end()) << lines(host.copies);

    // The securing key's LED 2 goes on as the chain leaves its rest and off
    // again when it is back.
    std::vector<long> led;
    for (const std::string& copy : copiesOf(host.copies, "CMsgKICActivateLED"))
        if (numberAfter(copy, "LEDID") == 2) led.push_back(numberAfter(copy, "Activate").value_or(-1));
    const auto lit = std::find(led.begin(), led.end(), 1);
    ASSERT_NE(lit, led.end()) << lines(host.copies);
    EXPECT_NE(std::find(lit, led.end(), 0), led.end()) << lines(host.copies);

    // The chain ran through before the pedal was let go (the sensor's last
    // reading).
    const std::size_t working = run.output.find("CSwcFunctionChainSecuring: transition   idle --> working");
    const std::size_t idle = run.output.find("CSwcFunctionChainSecuring: transition   working --> idle");
    const std::size_t released = run.output.rfind("FCS value: ");
    ASSERT_NE(working, std::string::npos) << lines(run.lines());
    ASSERT_NE(idle, std::string::npos) << lines(run.lines());
    ASSERT_NE(released, std::string::npos) << lines(run.lines());
    EXPECT_LT(working, idle);
    EXPECT_LT(idle, released) << lines(run.lines());
}

// A speed limit sent once the pedal has brought the machine up to speed is
// obeyed: about two seconds on a quiet machine. Each speed is awaited, read
// again and again within a bound that leaves room for a loaded test machine,
// whose emulated shaft lags.
TEST(Startup, ASpeedLimitSentWhileSewingSlowsTheMachine) {
    Sandbox box;
    std::vector<std::string> answers;
    double before = 0;
    double after = 0;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        const auto speedOnceItHolds = [&](const std::function<bool(double)>& holds) {
            const auto deadline = std::chrono::steady_clock::now() + forWork(20000);
            double speed = 0;
            do {
                speed = variableIn(client.run(parameterTo("TQX_CURRENT_SPEED", "speed"), 30000), "speed");
            } while (!holds(speed) && std::chrono::steady_clock::now() < deadline &&
                     !client.run(wait(250), 30000).empty());
            return speed;
        };
        answers.push_back(client.run(
            message("CMsgSWCSelectPattern", "<Nr>1</Nr>") + stitchLoaded(1) + pedalDownAtStart("0.8"), 30000));
        before = speedOnceItHolds([](double speed) { return speed > 400.0; });
        answers.push_back(
            client.run(changeLong("SEW_MAX_SPEED", 400) + longParameterIs("SEW_MAX_SPEED", 400, 20000), 30000));
        after = speedOnceItHolds([](double speed) { return speed <= 412.0; });
        answers.push_back(client.run(pedal("0") + untilStopped(), 30000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 3));
    EXPECT_GT(before, 400.0);
    // The speed is measured from the shaft's turns on the emulator's millisecond
    // tick, so under a loaded test machine it scatters a few rpm around the limit.
    EXPECT_LE(after, 412.0);
}

namespace {

// The rows of the snapshot table of the stitch with the title (the first one
// in the output, or the last), up to its closing rule.
std::vector<std::string> snapshotRows(const std::string& output, const std::string& title, bool last = false) {
    std::vector<std::string> rows;
    std::size_t at = last ? output.rfind("ObjId: ") : output.find("ObjId: ");
    while (at != std::string::npos && output.compare(output.find("Title: ", at) + 7, title.size(), title) != 0)
        at = last ? (at == 0 ? std::string::npos : output.rfind("ObjId: ", at - 1)) : output.find("ObjId: ", at + 1);
    if (at == std::string::npos) return rows;
    std::istringstream in(output.substr(at));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.find("snapshot ") != std::string::npos &&
           (line.find('|') != std::string::npos || line.find("====") != std::string::npos)) {
        if (line.find("| inRangeX |") != std::string::npos || line.find("---|") != std::string::npos) continue;
        // The line that tells the snapshot sent ends its table, whether or not another line came between.
        if (line.find("====> sent snapshot") != std::string::npos) break;
        rows.push_back(line.substr(line.find("snapshot ") + 9));
    }
    return rows;
}

// Practical.zip with the test stitches beside the practical ones.
void withTestStitches(Sandbox& box) {
    stdfs::copy_file(TQX_FIXTURE_PRACTICAL, box.app("Practical.zip"), stdfs::copy_options::overwrite_existing);
}

}  // namespace

namespace {

// The needle positions in mm of the stitches sewn from the start of sewing
// before the first stitch clock after `from` in the output, as the needle axis
// is moved for each.
std::vector<double> sewnNeedlePositions(const std::string& output, std::size_t from = 0) {
    std::vector<double> out;
    const std::string current = "aCurrentValue = ";
    const std::size_t clock =
        output.find("vvvvvvvv   CSwcClockGenerator::receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection()", from);
    if (clock == std::string::npos) return out;
    std::size_t at = output.rfind("CStitchManager::sewingEnter()", clock);
    for (at = output.find("CSwcAxisNeedlePositionX::doMove(", at); at != std::string::npos;
         at = output.find("CSwcAxisNeedlePositionX::doMove(", at + 1)) {
        const std::size_t value = output.find(current, at);
        if (value == std::string::npos) break;
        out.push_back(std::strtod(output.c_str() + value + current.size(), nullptr));
    }
    return out;
}

// Sews with the pedal at 0.4 until the needle axis has been moved for `moves` more stitches (as
// sewnNeedlePositions reads them; traced with SWC=4), then lets the pedal go and waits until the
// shaft stands: the stitches looked at are sewn however long a loaded machine takes. The two
// scripts' answers go to `answers`.
void sewNeedleMoves(Sandbox& box, Host& client, std::size_t moves, std::vector<std::string>& answers) {
    const std::string move = "CSwcAxisNeedlePositionX::doMove(";
    const std::size_t before = box.printedTimes(move);
    answers.push_back(client.run(pedalDown("0.4"), 30000));
    box.awaitPrinted(move, 60000, before + moves);
    answers.push_back(client.run(pedal("0") + untilStopped() + wait(1000), 60000));
}

// The needle positions in mm the bartack (number 8) draws: the start point,
// then the eight passes of its three stitches.
std::vector<double> bartackNeedlePositions() {
    std::vector<double> passes = {-1.0};
    for (int pass = 0; pass < 8; ++pass) passes.insert(passes.end(), {1.0, -1.0, -1.0});
    return passes;
}

// The machine sewed the needle positions from its start and stopped at the break there: it takes
// up at most the stitch after it, the next start.
void expectSewnUpToTheBreak(const Outcome& run, const std::vector<double>& expected) {
    const std::vector<double> sewn = sewnNeedlePositions(run.output);
    ASSERT_GE(sewn.size(), expected.size()) << lines(run.lines());
    EXPECT_EQ(std::vector<double>(sewn.begin(), sewn.begin() + static_cast<long>(expected.size())), expected)
        << lines(run.lines());
    EXPECT_LE(sewn.size(), expected.size() + 1) << lines(run.lines());
}

// Waits until the main shaft enters the window.
std::string windowEntered(const std::string& window) {
    return element(
        "CCmdUMSPositionWindowReached",
        "<WindowName>" + window + "</WindowName><InWindow>1</InWindow><Direction>0</Direction>" + scriptTimeout(10000));
}

// The needle positions in mm a snapshot row list draws: where the start skip
// puts the needle, then the end of each action.
std::vector<double> drawnNeedlePositions(const std::vector<std::string>& rows) {
    std::vector<double> out;
    for (const std::string& row : rows) {
        if (row.find("StartSkip |") == std::string::npos && row.find("Action |") == std::string::npos) continue;
        std::vector<std::string> fields;
        std::istringstream in(row);
        for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
        if (fields.size() > 5) out.push_back(std::strtol(fields[5].c_str(), nullptr, 10) / 1000.0);
    }
    return out;
}

}  // namespace

// The bartack (number 8) ends with a break: with the pedal held down the
// whole time, the machine stops by itself once the bartack is sewn. From a
// fresh start it sews what its snapshot draws: the start point, then the eight
// passes of its three stitches, each at the needle position drawn.
TEST(Startup, TheBartackSewsWhatItsSnapshotDrawsAndStopsByItselfWithThePedalDown) {
    const HostRun host = runScripts("SYM=4,SWC=4", {"CMsgUSCState"},
                                    {message("CMsgSWCSelectPattern", "<Nr>8</Nr>") + stitchLoaded(8) +
                                     pedalDown("0.4") + untilStopped(25000) + wait(2000)});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 1));
    const std::vector<long> started = numbersOf(host.copies, "CMsgUSCState", "Started");
    const auto start = std::find(started.begin(), started.end(), 1);
    ASSERT_NE(start, started.end()) << lines(host.copies);
    EXPECT_NE(std::find(start, started.end(), 0), started.end()) << lines(host.copies);

    const std::vector<double> drawn = drawnNeedlePositions(snapshotRows(run.output, "08Bartack"));
    ASSERT_EQ(drawn, bartackNeedlePositions());
    expectSewnUpToTheBreak(run, drawn);
}

// The bartack sewn after a heel kick that came after other sewing: the
// straight stitch sewn with the reverse key held, then sewn again and ended
// by the kick with its securing stitches. The kick comes as the shaft enters
// the needle's window, so the securing stitches start from the stitch being
// sewn, as a seam that is taken up again would. The bartack sews what its
// snapshot draws, no stitch of the straight stitch among them; so does the
// zigzag.
TEST(Startup, AfterAHeelKickThatFollowsOtherSewingTheNextStitchSewsOnlyItsOwnStitches) {
    const struct {
        int number;
        const char* title;
        std::string sewing;
    } nextStitches[] = {
        {8, "08Bartack", pedalDown("0.4") + untilStopped(25000) + wait(2000)},
        {2, "02Zigzag", pedalDown("0.4") + wait(2000) + pedal("0") + untilStopped()},
    };
    for (const auto& next : nextStitches) {
        SCOPED_TRACE(next.title);
        Sandbox box;
        std::vector<std::string> answers;
        const Outcome run = withHost(box, "SYM=4,SWC=4", [&](Host& client) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
            sewWithTheReverseKey(box, client, "", answers);
            ask(pedal("0") + untilStopped());
            // Sewn again for three stitches, however slowly the machine sews, before the kick.
            const std::string forwards = "FFY  CSwcAxisFabricFeedY::doMove( aValue = 2.500";
            const std::size_t before = box.printedTimes(forwards);
            ask(changeLong("FOOT_CONTROLLER_BACKWARD_MODE", 2) +
                changeLong("SEW_SECURING_STITCH_MODE_ON_FOOT_CONTROLLER_BACKWARDS", 1) +
                longParameterIs("FOOT_CONTROLLER_BACKWARD_MODE", 2, 20000) +
                longParameterIs("SEW_SECURING_STITCH_MODE_ON_FOOT_CONTROLLER_BACKWARDS", 1, 20000) + pedalDown("0.4"));
            EXPECT_TRUE(box.awaitPrinted(forwards, 30000, before + 3));
            ask(windowEntered("FFY_Enable") + windowEntered("NPX_Enable") + virtualFunction(49) + untilStopped());
            ask(pedal("0") + untilStopped());
            ask(message("CMsgSWCSelectPattern", "<Nr>" + std::to_string(next.number) + "</Nr>") +
                stitchLoaded(next.number) + next.sewing);
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 8));
        const std::size_t kick =
            run.output.find("CSwcFunctionChainFootControllerBackKick: transition 1  idle --> working");
        const std::size_t kicked =
            run.output.find("CSwcFunctionChainFootControllerBackKick: transition 2  working --> idle");
        ASSERT_NE(kicked, std::string::npos) << lines(run.lines());
        // The kick came in the needle's part of the turn.
        const std::size_t relative = run.output.rfind("relativeCoordsActiveEnter()", kick);
        const std::size_t absolute = run.output.rfind("absoluteCoordsActiveEnter()", kick);
        ASSERT_NE(relative, std::string::npos) << lines(run.lines());
        ASSERT_TRUE(absolute == std::string::npos || absolute < relative) << lines(run.lines());

        const std::vector<double> drawn = drawnNeedlePositions(snapshotRows(run.output, next.title));
        if (next.number == 8) {
            ASSERT_EQ(drawn, bartackNeedlePositions());
        }
        ASSERT_FALSE(drawn.empty()) << lines(run.lines());
        const std::vector<double> sewn = sewnNeedlePositions(run.output, kicked);
        ASSERT_GE(sewn.size(), drawn.size()) << lines(run.lines());
        EXPECT_EQ(std::vector<double>(sewn.begin(), sewn.begin() + static_cast<long>(drawn.size())), drawn)
            << lines(run.lines());
    }
}

// Stored stitches drawn as they are sewn: a segment repeated three times is
// drawn three times, and a skipped action is drawn as a jump and sewn as a
// move. The stitches 92 and 93 are those of 90 and 91 stored by hand without
// the properties the stitch tool writes (no pattern properties at all), and
// are drawn alike.
TEST(Startup, ARepeatedSegmentIsDrawnForEveryPassAndASkippedActionAsAJump) {
    std::vector<std::string> scripts;
    for (int number : {90, 91, 92})
        scripts.push_back(message("CMsgSWCSelectPattern", "<Nr>" + std::to_string(number) + "</Nr>") +
                          stitchLoaded(number) + wait(500));
    scripts.push_back(message("CMsgSWCSelectPattern", "<Nr>93</Nr>") + stitchLoaded(93) + pedalDown("0.4") +
                      wait(2500) + pedal("0") + untilStopped());
    const HostRun host = runScripts("SYM=4,SWC=4", {}, scripts, withTestStitches);
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 4));
    // The segment's rows and its stitches, without the rows that name the stitch.
    auto stitches = [&](const std::string& title) {
        std::vector<std::string> rows = snapshotRows(run.output, title);
        const auto segment = std::find_if(
            rows.begin(), rows.end(), [](const std::string& row) { return row.find("| S: ") != std::string::npos; });
        return std::vector<std::string>(segment, rows.end());
    };
    auto count = [](const std::vector<std::string>& rows, const std::string& kind) {
        return std::count_if(rows.begin(), rows.end(),
                             [&](const std::string& row) { return row.find(kind + " |") != std::string::npos; });
    };
    const std::vector<std::string> threeTimes = stitches("90ThreeTimes");
    EXPECT_EQ(count(threeTimes, "Action"), 9) << lines(threeTimes);
    EXPECT_EQ(stitches("92BareThreeTimes"), threeTimes);
    const std::vector<std::string> skipLeft = stitches("91SkipLeft");
    EXPECT_EQ(count(skipLeft, "JumpSkip"), 1) << lines(skipLeft);
    EXPECT_EQ(count(skipLeft, "Action"), 2) << lines(skipLeft);
    EXPECT_EQ(stitches("93BareSkip"), skipLeft);
    // Sewn, the skipped action is a move.
    EXPECT_NE(run.output.find("USP-Command:  eMove"), std::string::npos) << lines(run.lines());
}

// The heel kick with the back-kick chain and securing stitches chosen: sewing
// the straight stitch with the pedal, the kick has the securing stitches
// inserted and the machine stops after them with the pedal still down; the
// chain comes back to rest before the pedal is let go.
// The pedal goes down once both settings are published and the stitch is
// loaded (under load the start takes longer than any fixed wait), and the kick
// comes while the drive runs (kicked at rest, the chain starts the machine
// itself). The wait before the pedal: the foot control takes a pedal only after
// it has seen it at rest for half a second once the start is done.
TEST(Startup, TheHeelKickSecuresTheSeamAndStopsWithThePedalDown) {
    const HostRun host =
        runScripts("SYM=4,SWC=4,MSSOM2=4", {"CMsgUSCState"},
                   {changeLong("FOOT_CONTROLLER_BACKWARD_MODE", 2) +
                        changeLong("SEW_SECURING_STITCH_MODE_ON_FOOT_CONTROLLER_BACKWARDS", 1) +
                        message("CMsgSWCSelectPattern", "<Nr>1</Nr>") +
                        longParameterIs("FOOT_CONTROLLER_BACKWARD_MODE", 2, 20000) +
                        longParameterIs("SEW_SECURING_STITCH_MODE_ON_FOOT_CONTROLLER_BACKWARDS", 1, 20000) +
                        stitchLoaded(1) + pedalDown("0.4") + wait(2000),
                    virtualFunction(49) + untilStopped(), pedal("0") + untilStopped()});
    const Outcome& run = host.run;
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(host.answers.size(), 3u);
    // Set up and sewing when the kick came.
    ASSERT_NE(host.answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[0];
    // The drive came to rest while the pedal was still down.
    EXPECT_NE(host.answers[1].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[1];
    const std::vector<long> started = numbersOf(host.copies, "CMsgUSCState", "Started");
    const auto start = std::find(started.begin(), started.end(), 1);
    ASSERT_NE(start, started.end()) << lines(host.copies);
    EXPECT_NE(std::find(start, started.end(), 0), started.end()) << lines(host.copies);

    const std::size_t working =
        run.output.find("CSwcFunctionChainFootControllerBackKick: transition 1  idle --> working");
    const std::size_t idle = run.output.find("CSwcFunctionChainFootControllerBackKick: transition 2  working --> idle");
    const std::size_t released = run.output.rfind("FCS value: ");
    ASSERT_NE(working, std::string::npos) << lines(run.lines());
    ASSERT_NE(idle, std::string::npos) << lines(run.lines());
    ASSERT_NE(released, std::string::npos) << lines(run.lines());
    EXPECT_LT(working, idle);
    EXPECT_LT(idle, released) << lines(run.lines());
    // In between, the securing stitches in place: needle-side steps and no feed.
    const std::string between = run.output.substr(working, idle - working);
    EXPECT_GE(
        countOf(between, "vvvvvvvv   CSwcClockGenerator::receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection()"),
        4u)
        << between;
    EXPECT_GE(countOf(between, "FFY  CSwcAxisFabricFeedY::doMove( aValue = 0.000"), 4u) << between;
    EXPECT_EQ(countOf(between, "FFY  CSwcAxisFabricFeedY::doMove( aValue = 2.500"), 0u) << between;
}

// An empty bobbin while the pedal sews the straight stitch is reported after
// a few stitches: the observer's trace of the run-out lists the stitches sewn
// without the bobbin turning, at most 15.
TEST(Startup, AnEmptyBobbinIsReportedWithinFifteenStitches) {
    Sandbox box;
    std::vector<std::string> answers;
    bool traced = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        answers.push_back(client.run(message("CMsgSWCSelectPattern", "<Nr>1</Nr>") + stitchLoaded(1) +
                                         pedalDownAtStart("0.4") + wait(1000) + item("LowerThreadRunOut", "1"),
                                     30000));
        // Sewn on until the run-out's trace is done, however many stitches that takes.
        traced = box.awaitPrinted("End LowerThread run out trace", 30000);
        answers.push_back(client.run(pedal("0") + untilStopped(), 30000));
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    ASSERT_EQ(answers.size(), 2u);
    // Sewing when the bobbin ran out.
    ASSERT_NE(answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << answers[0];
    EXPECT_TRUE(traced) << lines(run.lines());
    EXPECT_NE(answers[1].find("onCmdExecuterSuccessful"), std::string::npos) << answers[1];
    const std::size_t reported = run.output.find("Thread run  out!");
    ASSERT_NE(reported, std::string::npos) << lines(run.lines());
    const std::size_t begin = run.output.find("Begin LowerThread run out trace", reported);
    const std::size_t end = run.output.find("End LowerThread run out trace", begin);
    ASSERT_NE(end, std::string::npos) << lines(run.lines());
    const std::size_t empty = countOf(run.output.substr(begin, end - begin), "Inc: 0 ");
    EXPECT_GE(empty, 1u) << lines(run.lines());
    EXPECT_LE(empty, 15u) << lines(run.lines());
}

namespace {

// The length-measuring foot 3A fitted: the foot lifted, exchanged and lowered again.
std::string fitTheLengthMeasuringFoot() {
    return changeBool("TQX_PRESSER_FOOT_IS_UP", true) + wait(300) + item("AttachedPresserFootType", "3") + wait(1000) +
           changeBool("TQX_PRESSER_FOOT_IS_UP", false) + wait(500);
}

std::string conditionItem(const std::string& name) {
    return element("CCmdCCVConditionItemIsFulfilled", "<ConditionItemName>" + name + "</ConditionItemName>");
}

}  // namespace

// The straight stitch sewn with the length measurement switched on, its foot
// fitted and a length control mode announced (the sensor is read at every
// stitch only while there is one): from the first stitch that feeds on, the
// sensor reports the fabric's 2.5 mm at every stitch, 7 or 8 counts of a third
// of a millimetre (7.5 on average), none twice as many when the feed regulator
// first moves; the stitch clock never waits for a value in vain.
TEST(Startup, TheLengthMeasurementReportsEveryStitchWhileThePedalSews) {
    const HostRun host = runScripts(
        "SYM=4,SWC=4,LMS=4", {"CMsgLMSValueChanged", "CMsgUMSDriveState"},
        {fitTheLengthMeasuringFoot() + message("CMsgSWCSelectPattern", "<Nr>1</Nr>") + stitchLoaded(1) +
         message("CMsgPARParameterChanged", "<Parameter v=\"Parameter\"><ID>82 </ID><Def>5 </Def></Parameter>") +
         message("CMsgLMSActivate", "<LenghtMeasurementSystemIsActive>1</LenghtMeasurementSystemIsActive>") +
         boolParameterIs("TQX_LMS_REQUIRED", true, 20000) + pedalDown("0.4") + wait(3000) + pedal("0") +
         untilStopped()});
    const Outcome& run = host.run;
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(host.answers.size(), 1u);
    EXPECT_NE(host.answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[0];

    // The reports while the drive ran (between its start and its stop), from the first that fed on.
    std::vector<long> deltas;
    bool running = false;
    for (const std::string& copy : host.copies) {
        if (copy.find("\"CMsgUMSDriveState\"") != std::string::npos) running = numberAfter(copy, "State") == 1;
        const auto delta = numberAfter(copy, "Delta");
        if (running && delta && (!deltas.empty() || *delta != 0)) deltas.push_back(*delta);
    }
    ASSERT_GE(deltas.size(), 8u) << lines(host.copies);
    long sum = 0;
    for (const long delta : deltas) {
        EXPECT_TRUE(delta == 7 || delta == 8) << delta << lines(host.copies);
        sum += delta;
    }
    EXPECT_NEAR(static_cast<double>(sum) / static_cast<double>(deltas.size()), 7.5, 0.5) << lines(host.copies);
    EXPECT_FALSE(run.has("Waiting for LMS-Value failed")) << lines(run.lines());
    EXPECT_TRUE(run.has("registerWindow made because SEW_LENGTH_CONTROL_MODE is set.")) << lines(run.lines());
}

// The buttonhole calibration in its service sub-mode with the length-measuring
// foot fitted: started by the service host, it runs, searches the channels'
// sensitivities against the emulated sensor and passes.
TEST(Startup, TheButtonholeCalibrationPassesAgainstTheEmulatedSensor) {
    const HostRun host = runScripts(
        "SYM=4,LMS=4", {"CMsgSRCTestResponse"},
        {fitTheLengthMeasuringFoot() +
         element("CCmdMACChangeSystemMode", "<RunMode>Service</RunMode><SubMode>CalibrationButtonhole</SubMode>") +
         wait(1000) + message("CMsgSRCTestCommand", "<Command>0</Command>") +
         element("CCmdSRCCheckTestResponse", scriptTimeout(20000) + "<Response>3</Response>") +
         // The copy of that response reaches the host on its own port, possibly
         // after the script's answer; copies are read while a script runs.
         wait(1000)});
    const Outcome& run = host.run;
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(host.answers.size(), 1u);
    EXPECT_NE(host.answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << host.answers[0];
    // The calibration and the sub-mode's service script, which shows its
    // instruction, each report running (1), then passed (3); never failed (4).
    std::vector<long> responses;
    for (const std::string& copy : copiesOf(host.copies, "CMsgSRCTestResponse"))
        if (auto response = numberAfter(copy, "Response")) responses.push_back(*response);
    EXPECT_EQ(responses, std::vector<long>({1, 1, 3, 3})) << lines(host.copies);
    EXPECT_TRUE(run.has("calibration done: values (A, B)")) << lines(run.lines());
    EXPECT_FALSE(run.has("no LMS Signal detected")) << lines(run.lines());
}

// The lower thread watched while the pedal sews: a full bobbin keeps the
// thread inserted; once its thread runs out the bobbin stands still, and within
// the ignored stitches and the detectors' window the run-out is reported: the
// thread is no longer tied on and no longer inserted.
TEST(Startup, ARunOutBobbinIsReportedWhileThePedalSews) {
    Sandbox box;
    std::vector<std::string> answers;
    bool reportedInTime = false;
    const Outcome run = withHost(box, "SYM=4,SWC=4,LTONG1=4", [&](Host& client) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        ask(wait(500) + parameterTo("TQX_LOWER_THREAD_MONITOR_IS_ON", "monitor") +
            conditionItem("LowerThreadInserted"));
        ask(message("CMsgSWCSelectPattern", "<Nr>1</Nr>") + stitchLoaded(1) + pedalDown("0.4") + wait(2000) +
            item("LowerThreadRunOut", "1"));
        // Sewn on until the run-out is reported, however many stitches that takes.
        reportedInTime = box.awaitPrinted("Thread run  out!", 30000);
        ask(pedal("0") + untilStopped() + parameterTo("TQX_TIED_ON", "tied"));
        ask(conditionItem("LowerThreadInserted"));
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    EXPECT_TRUE(reportedInTime) << lines(run.lines());
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_NE(answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << answers[0];
    EXPECT_DOUBLE_EQ(variableIn(answers[0], "monitor"), 1.0) << answers[0];
    EXPECT_NE(answers[1].find("onCmdExecuterSuccessful"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("onCmdExecuterSuccessful"), std::string::npos) << answers[2];
    EXPECT_DOUBLE_EQ(variableIn(answers[2], "tied"), 0.0) << answers[2];
    EXPECT_NE(answers[3].find("onCmdExecuterFailed"), std::string::npos) << answers[3];

    // The stitches the observer counted with the bobbin standing, after it had
    // turned, until the run-out was reported.
    const std::string counted = "getIncrements() -> last:";
    bool turned = false;
    std::size_t standing = 0;
    bool reported = false;
    for (const std::string& line : run.lines()) {
        if (line.find("Thread run  out!") != std::string::npos) {
            reported = true;
            break;
        }
        const std::size_t at = line.find(counted);
        if (at == std::string::npos) continue;
        const long last = std::strtol(line.c_str() + at + counted.size(), nullptr, 10);
        const std::size_t now = line.find("new: ", at);
        const bool still = now != std::string::npos && std::strtol(line.c_str() + now + 5, nullptr, 10) == last;
        turned = turned || !still;
        standing += turned && still;
    }
    ASSERT_TRUE(reported) << lines(run.lines());
    EXPECT_GE(standing, 1u) << lines(run.lines());
    EXPECT_LE(standing, 15u) << lines(run.lines());
}

// Run-mode changes asked for by a host's scripts, the first one right after a
// fresh start: each is answered on the same connection, which stays open.
TEST(Startup, RunModeChangesFromAHostKeepItsConnection) {
    const auto change = [](const char* runMode) {
        return element("CCmdMACChangeSystemMode",
                       std::string("<RunMode>") + runMode + "</RunMode><SubMode>Default</SubMode>") +
               wait(200);
    };
    const HostRun host = runScripts("SYM=4", {}, {change("Service"), change("StitchRegulator"), change("Sewing")});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 3));
}

// The hoop set on the emulated module before the run mode changes to
// embroidery: the first detection of the run answers it, as the next does.
TEST(Startup, TheFirstHoopDetectionInEmbroideryAnswersTheAttachedHoop) {
    const std::string detect = element("CCmdEBYDetectHoop", "") + wait(500);
    const HostRun host = runScripts(
        "SYM=4", {"CMsgEBYHoopStatus"},
        {item("EmbroideryHoopType", "15") +
             element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>") + wait(500),
         detect, detect});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 3));
    std::vector<long> types;
    for (const std::string& copy : copiesOf(host.copies, "CMsgEBYHoopStatus"))
        if (auto type = numberAfter(copy, "HoopType")) types.push_back(*type);
    EXPECT_EQ(types, std::vector<long>({15, 15})) << lines(host.copies);
}

// Run mode "Embroidery" with the module attached and hoop 15 on it, at the
// default trace levels (the system manager's Info lines mark the start for the
// host): no error or warning beyond those of a normal start. The change waits
// as the other embroidery runs do: one asked while the start's own mode change
// is still going is refused with a warning.
TEST(Startup, EmbroideryWithTheModulesHoopStartsQuietly) {
    const HostRun host = runScripts(
        "SYM=4", {},
        {wait(500) + item("EmbroideryModule", "1") + item("EmbroideryHoopType", "15") +
         element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>") + wait(1500)});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 1));
    const std::vector<std::string> accepted = {
        "SYM/Warning/Master> " + std::string(78, '+'),
        "SYM/Warning/Master> +++++++ Starting Application +++++++",
        "ADX/Warning/Default> Timeout receiving ACK.",
        kRegulationWaits,
        kRegulationEnds,
    };
    std::vector<std::string> unexpected;
    for (const auto& line : run.complaints()) {
        const bool banner = line.rfind("SYM/Warning/Master> +++++++ EmulatorCorvane", 0) == 0;
        if (!banner && std::find(accepted.begin(), accepted.end(), line) == accepted.end()) unexpected.push_back(line);
    }
    EXPECT_TRUE(unexpected.empty()) << "error or warning lines:" << lines(unexpected);
}

// At the levels scripts/run sets (every source from Warning, the mode master from Info) the
// terminal shows the start's banner, the missing host's time-out and one line a run-mode change,
// whatever screens the modes show.
TEST(Startup, TheRunScriptsLevelsShowTheRunModeChangesAndNothingElse) {
    const auto mode = [](const char* runMode) {
        return element("CCmdMACChangeSystemMode",
                       std::string("<RunMode>") + runMode + "</RunMode><SubMode>Default</SubMode>") +
               wait(1500);
    };
    Sandbox box;
    std::string answer;
    // The host comes once the first run mode is asked for (the start's own line is an Info of SYM)
    // and waits until it is set.
    const Outcome run = withHostOf(
        box, {{"TQX_TRACE", kReadmeLevels}},
        [&](Host& client, int) {
            answer = client.run(wait(3000) + mode("Embroidery") + mode("Setup") + mode("Sewing"), 30000);
        },
        "Switching to mode 'Sewing'");
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, {answer}, 1));
    const std::vector<std::string> expected = {
        "MAC/Info/Default> Switching to mode 'Sewing'", "MAC/Info/Default> Switching to mode 'Embroidery'",
        "MAC/Info/Default> Switching to mode 'Setup'", "MAC/Info/Default> Switching to mode 'Setup::Idle'",
        "MAC/Info/Default> Switching to mode 'Sewing'"};
    std::vector<std::string> modes, others;
    for (const std::string& line : run.lines()) {
        if (line.rfind("MAC/Info/Default> Switching to mode", 0) == 0) {
            modes.push_back(line);
        } else if (line.rfind("SYM/Warning/Master> +", 0) != 0 &&
                   line != "ADX/Warning/Default> Timeout receiving ACK." && line != kRegulationWaits &&
                   line != kRegulationEnds) {
            others.push_back(line);
        }
    }
    EXPECT_EQ(modes, expected) << lines(run.lines());
    EXPECT_TRUE(others.empty()) << lines(others);
}

// A message of the stitch regulator sent by its class name on port 6 is sent
// and answered with its fields as read, its serial number and its name.
TEST(Startup, TheStitchRegulatorsRangeSentByNameIsAnsweredWithItsFields) {
    Sandbox box;
    std::vector<std::string> replies;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        client.sendMessage("CMsgASLRange",
                           "<StitchLengthMin>500</StitchLengthMin>"
                           "<StitchLengthMax>6000</StitchLengthMax>"
                           "<StitchLengthResolution>0.5</StitchLengthResolution>");
        client.run(wait(1000), 20000);
        replies = client.replies();
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(replies.size(), 1u) << lines(replies);
    const std::string& reply = replies[0];
    EXPECT_NE(reply.find("<Message TYPE=\"CMsgASLRange\">"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<StitchLengthMin>500 </StitchLengthMin>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<StitchLengthMax>6000 </StitchLengthMax>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<StitchLengthResolution>5.000000e-001 </StitchLengthResolution>"), std::string::npos)
        << reply;
    EXPECT_NE(reply.find("<MessageName>\"CMsgASLRange\"</MessageName>"), std::string::npos) << reply;
    const auto serial = numberAfter(reply, "MessageId");
    ASSERT_TRUE(serial.has_value()) << reply;
    EXPECT_GT(*serial, 0) << reply;
}

namespace {

// Succeeds when the text parameter holds the value, at once or within the time.
std::string textParameterIs(const std::string& name, const std::string& value, int timeoutMs) {
    return element("CCmdPARCheckParameter", scriptTimeout(timeoutMs) + "<ParamName>" + name +
                                                "</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>4" +
                                                "</VARIANT_TYPE><VARIANT_VALUE>\"" + value +
                                                "\"</VARIANT_VALUE></ParamValue>");
}

// The emulated foot attached: within three seconds installed, with its service information.
std::string stitchRegulatorFootFound() {
    return item("DqpFootConnected", "1") +
           element("CCmdPARCheckParameter", scriptTimeout(3000) +
                                                "<ParamName>DQP_PRESSER_FOOT_INSTALLED"
                                                "</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>1</VARIANT_TYPE>"
                                                "<VARIANT_VALUE>1</VARIANT_VALUE></ParamValue>") +
           textParameterIs("DQP_SERIALNUMBER", "3333335566", 1000) +
           textParameterIs("DQP_CHASSISNUMBER", "06333355", 1000) +
           textParameterIs("DQP_PRODUCTIONDATE", "06122006", 1000) +
           textParameterIs("DQP_APPLICATIONVERSION", "0033", 1000);
}

std::string serviceSubMode(const char* subMode) {
    return element("CCmdMACChangeSystemMode",
                   std::string("<RunMode>Service</RunMode><SubMode>") + subMode + "</SubMode>");
}

}  // namespace

// The thread type a host chooses is kept: the next start publishes it and loads its set (the
// description is that thread's).
TEST(Startup, TheChosenThreadTypeIsLoadedAgainAtTheNextStart) {
    Sandbox box;
    std::string silk = box.read("p/AppData/TTA_THREAD_Standard1.xml");
    ASSERT_FALSE(silk.empty());
    for (std::size_t at = silk.find("Standard"); at != std::string::npos; at = silk.find("Standard", at))
        silk.replace(at, 8, "Silk");
    box.write("p/AppData/TTA_THREAD_Silk1.xml", silk);
    // The class catalogue names the thread's set as it names the standard one.
    const std::string catalogueFile = "p/AppData/EmulatorCorvane612_V34.24.20_1.xml";
    std::string catalogue = box.read(catalogueFile);
    const std::string standard = "<Name>TTA_THREAD_Standard</Name>";
    const std::size_t from = catalogue.rfind("<Element v=\"CClassClass\">", catalogue.find(standard));
    const std::size_t to = catalogue.find("</Element>", catalogue.find(standard));
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    std::string entry = catalogue.substr(from, to + 10 - from);
    for (std::size_t at = entry.find("Standard"); at != std::string::npos; at = entry.find("Standard", at))
        entry.replace(at, 8, "Silk");
    entry.replace(entry.find("<ClsId>") + 7, 3, "999");
    catalogue.insert(to + 10, "\n" + entry);
    box.write(catalogueFile, catalogue);
    const std::string chosen = textParameterIs("TQX_TTA_CURRENT_THREAD", "Silk", 5000) +
                               textParameterIs("TQX_TTA_THREAD_DESCRIPTION", "Silk", 5000);
    std::vector<std::string> answers;
    const Outcome first = withHost(box, "SYM=4", [&](Host& client) {
        answers.push_back(
            client.run(wait(500) +
                           element("CCmdPARChangeParameter",
                                   "<ParamName>TQX_TTA_CURRENT_THREAD</ParamName><ParamValue v=\"VARIANT\">"
                                   "<VARIANT_TYPE>4</VARIANT_TYPE><VARIANT_VALUE>Silk</VARIANT_VALUE></ParamValue>") +
                           chosen,
                       30000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(first, answers, 1));
    answers.clear();
    const Outcome second = withHost(box, "SYM=4", [&](Host& client) { answers.push_back(client.run(chosen, 30000)); });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(second, answers, 1));
}

// Every foot a person fits, with the foot raised, is named as the foot on the machine: the four
// feet of the frame's foot switches, then the stitch-regulator foot on its line.
TEST(Startup, EveryFittedFootIsNamedAsTheFootOnTheMachine) {
    std::string script = changeBool("TQX_PRESSER_FOOT_IS_UP", true) + wait(300);
    for (const auto& [type, name] :
         {std::pair<const char*, const char*>{"1", "BlindHem"}, {"2", "Darning"}, {"3", "3A"}, {"0", "Zigzag"}})
        script += item("AttachedPresserFootType", type) + textParameterIs("TQX_PRESSER_FOOT_NAME", name, 3000);
    const HostRun host =
        runScripts("SYM=4", {},
                   {script, stitchRegulatorFootFound() + textParameterIs("TQX_PRESSER_FOOT_NAME", "Regulator", 3000)});
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(host.run, host.answers, 2));
}

// A new user attaches the emulated stitch-regulator foot to the running
// program: within three seconds it is announced installed with its service
// information. In the sensor test sub-mode a start command runs the sensor
// test, the fabric moved under the foot moves its position, and leaving the
// sub-mode switches the foot's LED off. The stitch
// regulator is a subsystem of the run, which stays quiet.
TEST(Startup, AnAttachedStitchRegulatorFootIsAnnouncedAndRunsTheSensorTest) {
    const HostRun host =
        runScripts("SYM=4,ASL=4", {"CMsgSRCTestResponse"},
                   {stitchRegulatorFootFound(),
                    serviceSubMode("SensorDQP") + wait(1000) + message("CMsgSRCTestCommand", "<Command>0</Command>") +
                        element("CCmdSRCCheckTestResponse", scriptTimeout(5000) + "<Response>1</Response>") +
                        wait(500) + parameterTo("DQP_X_POSITION", "before") + item("DqpFabricX", "5") + wait(1000) +
                        parameterTo("DQP_X_POSITION", "after"),
                    serviceSubMode("Default") + wait(1000)});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 3));
    // The fabric moved under the foot moves the sensor's position.
    const double before = variableIn(host.answers[1], "before");
    const double after = variableIn(host.answers[1], "after");
    ASSERT_FALSE(std::isnan(before) || std::isnan(after)) << host.answers[1];
    EXPECT_NE(before, after) << host.answers[1];
    EXPECT_TRUE(run.has("SYM/Info/Processing>   SubSystem: 'ASL'")) << lines(run.lines());
    EXPECT_TRUE(run.has("SYM/Info/Slave> ASL->doTerminate()"));
    for (const char* trace : {"CASL is waitStart(ing)", "CASL is working", "applicationIsNotStarted",
                              " DqpFootIsAvailable ", "testingDQPSensor", "switchingLedOn", "testRunning"})
        EXPECT_TRUE(run.has(std::string("ASL/Info/Default> ") + trace)) << trace;
    // The LED switched off and read back off after the sub-mode was left.
    const std::size_t off = run.output.find("ASL/Info/Default> checkingLedOff");
    ASSERT_NE(off, std::string::npos) << lines(run.lines());
    EXPECT_NE(run.output.find("ASL/Info/Default> sendCommandDone", off), std::string::npos);
    EXPECT_FALSE(run.has("cannot switch DQP-Foot-LED"));
    EXPECT_FALSE(run.has("Display Message")) << lines(run.lines());
}

// In the stitch regulator's sewing sub-mode the pedal starts a regulated run
// while the fabric moves under the foot; let go, the run stops with the needle
// down and the sewing request is answered. The run ends in that sub-mode.
TEST(Startup, ThePedalSewsWithTheStitchRegulatorWhileTheFabricMoves) {
    // The fabric moves in steps: between them it stands long enough for the regulation to stop the
    // shaft, and each step starts it again wherever it came to rest.
    std::string fabric;
    for (int mm = 1; mm <= 60; ++mm) fabric += item("DqpFabricY", std::to_string(mm)) + wait(100);
    const HostRun host =
        runScripts("SYM=4,ASL=4", {"CMsgASLSewResult"},
                   {stitchRegulatorFootFound() +
                    element("CCmdMACChangeSystemMode",
                            "<RunMode>StitchRegulator</RunMode><SubMode>StitchRegulatorDQPSewing"
                            "</SubMode>") +
                    systemModeIs("StitchRegulator", "StitchRegulatorDQPSewing") + wait(1000) + conditionsHold() +
                    pedal("0.4") + fabric + pedal("0") + untilStopped() + wait(1000)});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 1));
    const std::size_t start = run.output.find("ASL/Info/Default> ASL: StartSewing");
    const std::size_t stop = run.output.find("ASL/Info/Default> Speed-control-device released: StopSewingWithDQP");
    ASSERT_NE(start, std::string::npos) << lines(run.lines());
    ASSERT_NE(stop, std::string::npos) << lines(run.lines());
    // The shaft turned stitch by stitch as the fabric moved.
    EXPECT_GE(countOf(run.output.substr(start, stop - start), "ASL/Info/Default> ulRotation"), 5u);
    EXPECT_NE(run.output.find(">>> doStop: needleStopPositionIsDown", stop), std::string::npos);
    std::vector<long> results;
    for (const std::string& copy : copiesOf(host.copies, "CMsgASLSewResult"))
        if (auto result = numberAfter(copy, "Result")) results.push_back(*result);
    EXPECT_EQ(results, std::vector<long>({1})) << lines(host.copies);
    EXPECT_FALSE(run.has("Display Message")) << lines(run.lines());
    // The pattern's start point gave the regulator a length it holds before the first stitch.
    EXPECT_TRUE(run.linesWith("/Error/", "").empty()) << lines(run.complaints());
    // Ended in that sub-mode: every component prepares for the end, within its events' pool.
    EXPECT_FALSE(run.has("MemoryPool")) << lines(run.lines());
}

namespace {

const std::string kFirmwareFolder = std::string(TQX_SOURCE_DIR) + "/tests/machine/asl/firmware/";

// A working folder whose update table offers newer firmware than the emulated foot's.
void withUpdateTable(Sandbox& box) {
    stdfs::copy_file(kFirmwareFolder + "DqpUpdateTable1.xml", box.app("DqpUpdateTable1.xml"),
                     stdfs::copy_options::overwrite_existing);
}

// A working folder prepared for an update (README): the update table with the firmware it offers.
void withFirmwareUpdate(Sandbox& box) {
    withUpdateTable(box);
    stdfs::copy_file(kFirmwareFolder + "DQPApplication0034.hex", box.app("DQPApplication0034.hex"));
}

// Waits until the update of the attached foot has ended in the remove-foot box, within the 15 s a
// loaded machine may take, and a second more: a second erase or box would follow it at once.
void awaitRemoveFootBox(Sandbox& box, Host& client) {
    box.awaitPrinted("Display Message MsgRemoveFoot", 15000);
    client.run(wait(1000), 30000);
}

}  // namespace

// A working folder prepared for an update (README): the update table offers
// the firmware beside it. Attached in the sensor test sub-mode, the foot is
// updated once in the update sub-mode and the machine comes back; the emulated
// foot keeps its version, so the remove-foot box follows and no second erase.
TEST(Startup, AFootThatKeepsItsVersionAfterAnUpdateIsToBeRemoved) {
    Sandbox box;
    withFirmwareUpdate(box);
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4,ASL=4,PFE=4", [&](Host& client) {
        answers.push_back(client.run(serviceSubMode("SensorDQP") + wait(1000) + item("DqpFootConnected", "1"), 30000));
        awaitRemoveFootBox(box, client);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 1));
    EXPECT_EQ(countOf(run.output, ": chipErase"), 1u) << lines(run.lines());
    EXPECT_EQ(countOf(run.output, ": fillBuffer"), 3u);
    EXPECT_EQ(countOf(run.output, ": pageWrite"), 3u);
    const std::size_t update = run.output.find("ASL->doEnterRunMode(Service::DQPFirmwareAutoUpdate)");
    const std::size_t done = run.output.find("ASL/Info/Default> downloadDone");
    const std::size_t back = run.output.find("ASL->doEnterRunMode(Service::SensorDQP)", done);
    const std::size_t remove = run.output.find("ASL/Error/Default> Display Message MsgRemoveFoot");
    ASSERT_NE(update, std::string::npos) << lines(run.lines());
    ASSERT_NE(done, std::string::npos) << lines(run.lines());
    ASSERT_NE(back, std::string::npos) << lines(run.lines());
    ASSERT_NE(remove, std::string::npos) << lines(run.lines());
    EXPECT_LT(update, done);
    EXPECT_LT(back, remove);
    EXPECT_EQ(countOf(run.output, "Display Message MsgRemoveFoot"), 1u);
}

namespace {

std::string modeIs(const std::string& runMode, const std::string& subMode, const std::string& variable) {
    return element("CCmdMACCheckSystemModeToVariable", "<RunMode>" + runMode + "</RunMode><SubMode>" + subMode +
                                                           "</SubMode><Variable>" + variable +
                                                           "</Variable><Permanent>0</Permanent>");
}

}  // namespace

// The same working folder, the foot attached while sewing: its announcement
// changes the machine to regulated sewing, and the update sub-mode is asked
// for once that change has been made, also when the sewing controller's
// traces slow the change down: the foot is updated once and the remove-foot
// box follows the return.
TEST(Startup, AFootAttachedWhileSewingIsUpdatedOnceTheMachinesOwnChangeIsMade) {
    Sandbox box;
    withFirmwareUpdate(box);
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4,ASL=4,PFE=4,SWC=4", [&](Host& client) {
        answers.push_back(
            client.run(wait(1000) + modeIs("Sewing", "Default", "sewing") + item("DqpFootConnected", "1"), 30000));
        awaitRemoveFootBox(box, client);
        answers.push_back(client.run(modeIs("StitchRegulator", "StitchRegulatorDQPSewing", "back"), 30000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_EQ(variableIn(answers[0], "sewing"), 1) << answers[0];
    EXPECT_EQ(variableIn(answers[1], "back"), 1) << answers[1];
    EXPECT_FALSE(run.has("not possible while a mode-change is in progress")) << lines(run.lines());
    EXPECT_EQ(countOf(run.output, ": chipErase"), 1u) << lines(run.lines());
    const std::size_t own = run.output.find("ASL->doEnterRunMode(StitchRegulator::StitchRegulatorDQPSewing)");
    const std::size_t update = run.output.find("ASL->doEnterRunMode(StitchRegulator::DQPFirmwareAutoUpdate)");
    const std::size_t done = run.output.find("ASL/Info/Default> downloadDone");
    const std::size_t remove = run.output.find("ASL/Error/Default> Display Message MsgRemoveFoot");
    ASSERT_NE(own, std::string::npos) << lines(run.lines());
    ASSERT_NE(update, std::string::npos) << lines(run.lines());
    ASSERT_NE(done, std::string::npos) << lines(run.lines());
    ASSERT_NE(remove, std::string::npos) << lines(run.lines());
    EXPECT_LT(own, update);
    EXPECT_LT(update, done);
    EXPECT_LT(done, remove);
    EXPECT_EQ(countOf(run.output, "Display Message MsgRemoveFoot"), 1u);
}

namespace {

// The answer of the host data exchange as "<Result>/<Message>" for a status
// answer, else the record's name in angle brackets.
std::string statusOf(const std::string& body) {
    const adx_tests::adxtest::Parsed answer = adx_tests::adxtest::parse(body);
    if (!answer.ok || answer.name != "Status") return "<" + answer.name + ">";
    const std::string message = answer.get("Message");
    return answer.get("Result") + "/" +
           (message.size() == 4 ? std::to_string(adx_tests::adxtest::readU32(message, 0)) : message);
}

std::string request(const std::string& name, const adx_tests::adxtest::Fields& fields) {
    return adx_tests::adxtest::record(name, fields);
}

// The body of the answer to one request on port 4; empty when none came in time.
std::string exchangeOne(Host& client, const std::string& body) {
    const std::vector<std::string> answers = client.exchange({body}, 1, 10000);
    return answers.empty() ? std::string() : answers.front();
}

// Waits until the host data exchange serves requests and lists every storage device, asking
// every 100 ms.
bool devicesServed(Host& client) {
    for (int tries = 0; tries < 150; ++tries) {
        const auto list = adx_tests::adxtest::parse(exchangeOne(client, request("GetDeviceList", {})));
        if (list.name == "DeviceList" && list.fields.size() == 24) {
            // The machine's notices of its start, each awaiting its acknowledgement, are taken
            // before a request, which in a notice's place would take the exchange offline.
            for (std::size_t seen = ~std::size_t{0}; seen != client.acknowledged();) {
                seen = client.acknowledged();
                client.exchange({}, 1, 2000);
            }
            return true;
        }
        ::usleep(100000);
    }
    return false;
}

}  // namespace

// The files a damaged stored file is kept aside as and the factory folder are
// the user's evidence and the machine's fallback: neither the storage requests
// of port 4 nor the file commands of port-2 scripts write, create or rename
// them, also not through a link planted on a card. Each refusal is the
// request's failure and names the path in one trace line.
TEST(Startup, TheHostWritesNoKeptAsideFileAndNothingInTheFactoryFolder) {
    Sandbox box;
    box.write("p/AppData/Parameters.oba.damaged", "kept aside");
    stdfs::create_symlink("../Parameters.oba.damaged", box.app("PC_CARD/kept"));
    stdfs::create_directory_symlink("../Factory", box.app("PC_CARD/factory"));
    stdfs::create_symlink("../Factory/EBY1.xml", box.app("PC_CARD/factoryfile"));
    stdfs::create_symlink(box.path("outside/victim"), box.app("PC_CARD/out"));
    // Folders are made on the embroidery card.
    stdfs::create_symlink("../Parameters.oba.damaged", box.app("EBY_PC_CARD/kept"));
    stdfs::create_directory_symlink("../Factory", box.app("EBY_PC_CARD/factory"));
    ASSERT_TRUE(stdfs::is_regular_file(box.app("Factory/EBY1.xml")));
    const auto factory = snapshot(box.app("Factory"), {});
    const auto outside = box.outside();

    using adx_tests::adxtest::Fields;
    const std::string bytes = "stored bytes";
    // Each request with its answer and the start of its trace line (none
    // where the path is simply not found: links are not listed).
    const struct {
        std::string request;
        std::string answer;
        std::string line;
    } storage[] = {
        // The kept-aside file, new names of that form, and a link to it.
        {request("StoreFile", {{"Path", "MyDesign/PARAMETERS.OBA.DAMAGED"}}) + bytes, "false/17",
         "PLA/Error/Default> \"PARAMETERS.OBA.DAMAGED\" belongs to the program"},
        {request("StoreFile", {{"Path", "MyDesign/EEPROM.DAMAGED-2"}}) + bytes, "false/17",
         "PLA/Error/Default> \"EEPROM.DAMAGED-2\" belongs to the program"},
        {request("RenameFile", {{"SourcePath", "MyDesign/A.EXP"}, {"DestinationName", "a.exp.damaged"}}), "false/15",
         "PLA/Error/Default> \"A.EXP.DAMAGED\" belongs to the program"},
        {request("StoreFile", {{"Path", "PC_CARD/KEPT"}}) + bytes, "false/17",
         "SDDWin32/Error/Default> \"PC_CARD/KEPT\" is a link"},
        {request("StoreFolder", {{"Path", "EBY_PC_CARD/KEPT"}}), "false/17",
         "SDDWin32/Error/Default> \"EBY_PC_CARD/KEPT\" is a link"},
        {request("DeleteFile", {{"Path", "PC_CARD/KEPT"}}), "false/16", ""},
        // The factory folder, by its name and through links on the cards.
        {request("StoreFile", {{"Path", "MyDesign/FACTORY"}}) + bytes, "false/17",
         "PLA/Error/Default> \"FACTORY\" belongs to the program"},
        {request("RenameFile", {{"SourcePath", "MyDesign/A.EXP"}, {"DestinationName", "Factory"}}), "false/15",
         "PLA/Error/Default> \"FACTORY\" belongs to the program"},
        {request("StoreFile", {{"Path", "PC_CARD/FACTORYFILE"}}) + bytes, "false/17",
         "SDDWin32/Error/Default> \"PC_CARD/FACTORYFILE\" is a link"},
        {request("StoreFolder", {{"Path", "EBY_PC_CARD/FACTORY"}}), "false/17",
         "SDDWin32/Error/Default> \"EBY_PC_CARD/FACTORY\" is a link"},
        {request("StoreFile", {{"Path", "PC_CARD/FACTORY/NEW.BIN"}}) + bytes, "false/17", ""},
        {request("StoreFolder", {{"Path", "EBY_PC_CARD/FACTORY/NEW"}}), "false/17", ""},
        {request("DeleteFile", {{"Path", "PC_CARD/FACTORYFILE"}}), "false/16", ""},
        {request("DeleteFolder", {{"Path", "EBY_PC_CARD/FACTORY"}}), "false/23", ""},
        // A link out of the working folder is refused as a path, not as a file too large.
        {request("StoreFile", {{"Path", "PC_CARD/OUT"}}) + bytes, "false/17",
         "SDDWin32/Error/Default> \"PC_CARD/OUT\" leads out of the working folder"},
    };

    // Each file command of a script against each protected path: the kept-aside
    // file, a new kept-aside name, the factory folder, and both through links.
    const std::vector<std::string> paths = {"Parameters.oba.damaged", "eeprom.DAMAGED-2", "Factory/new.bin",
                                            "PC_CARD/kept", "PC_CARD/factory/new.bin"};
    const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> commands = {
        {"CCmdFSAWriteFile",
         [](const std::string& path) {
             return "<Path>" + path + "</Path><Flash>1</Flash><Data SIZE=\"2\">65 66</Data>";
         }},
        {"CCmdFSAEEpromBackupSave",
         [](const std::string& path) { return "<Path>" + path + "</Path><Flash>1</Flash>"; }},
        {"CCmdFSADirectoryMake", [](const std::string& path) { return "<Path>" + path + "</Path>"; }},
        {"CCmdCopyFile",
         [](const std::string& path) {
             return "<SourcePath>ThreadOwnerData.xml</SourcePath><DestinationPath>" + path + "</DestinationPath>";
         }},
    };

    std::vector<std::string> answers;
    std::vector<std::string> scriptAnswers;
    std::string stored, deleted;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        if (!devicesServed(client)) return;
        stored = statusOf(exchangeOne(client, request("StoreFile", {{"Path", "MyDesign/A.EXP"}}) + bytes));
        for (const auto& c : storage) answers.push_back(statusOf(exchangeOne(client, c.request)));
        deleted = statusOf(exchangeOne(client, request("DeleteFile", {{"Path", "MyDesign/A.EXP"}})));
        for (const auto& [command, fields] : commands)
            for (const std::string& path : paths)
                scriptAnswers.push_back(client.run(element(command, fields(path)), 30000));
    });
    ASSERT_TRUE(run.ended) << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(answers.size(), std::size(storage)) << lines(run.lines());
    EXPECT_EQ(stored, "true/0");
    EXPECT_EQ(deleted, "true/0");
    std::map<std::string, std::size_t> traced;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // The request's record, without the bytes to store behind it.
        const std::string& sent = storage[i].request;
        const uint32_t name = adx_tests::adxtest::readU32(sent, 0);
        const auto record =
            adx_tests::adxtest::parse(sent.substr(0, 8 + name + adx_tests::adxtest::readU32(sent, 4 + name)));
        EXPECT_EQ(answers[i], storage[i].answer)
            << record.name << " " << record.get(record.name == "RenameFile" ? "DestinationName" : "Path");
        if (!storage[i].line.empty()) ++traced[storage[i].line];
    }
    // One line for each refusal (two requests meet the factory folder's name).
    for (const auto& [line, count] : traced) {
        std::size_t seen = 0;
        for (const std::string& printed : run.complaints()) seen += printed.rfind(line, 0) == 0 ? 1 : 0;
        EXPECT_EQ(seen, count) << line << lines(run.complaints());
    }
    ASSERT_EQ(scriptAnswers.size(), commands.size() * paths.size());
    for (std::size_t c = 0; c < commands.size(); ++c) {
        for (std::size_t p = 0; p < paths.size(); ++p) {
            SCOPED_TRACE(commands[c].first + " " + paths[p]);
            EXPECT_NE(scriptAnswers[c * paths.size() + p].find("onCmdExecuterFailed"), std::string::npos)
                << scriptAnswers[c * paths.size() + p];
            EXPECT_EQ(run.linesWith(commands[c].first + ": ", paths[p]).size(), 1u) << lines(run.complaints());
        }
    }

    EXPECT_EQ(box.read("p/AppData/Parameters.oba.damaged"), "kept aside");
    EXPECT_EQ(snapshot(box.app("Factory"), {}), factory);
    EXPECT_EQ(box.outside(), outside);
    for (const char* link : {"PC_CARD/kept", "PC_CARD/factory", "PC_CARD/factoryfile", "PC_CARD/out",
                             "EBY_PC_CARD/kept", "EBY_PC_CARD/factory"})
        EXPECT_TRUE(stdfs::is_symlink(box.app(link))) << link;
    for (const auto& entry : stdfs::directory_iterator(box.app(""))) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(name.find("damaged") == std::string::npos || name == "parameters.oba.damaged") << name;
    }
}

namespace {

// The end of a run that met outside input: it ended by SIGTERM with 0 and never
// came near its fatal state.
void expectEndedWell(const Outcome& run) {
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.complaints());
    EXPECT_EQ(run.exitCode, 0) << lines(run.complaints());
    EXPECT_TRUE(run.has(kBye)) << lines(run.complaints());
    for (const char* fatal : {"Fatal Error", "TQX_LowMemory", "TQX_OutOfMemory"})
        EXPECT_FALSE(run.has(fatal)) << fatal << lines(run.complaints());
}

// The lines printed that begin with the text.
std::size_t linesStartingWith(const Outcome& run, const std::string& text) {
    std::size_t n = 0;
    for (const std::string& line : run.lines()) n += line.rfind(text, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace

// Sizes a host chooses beyond what the heap can hold are refused before the
// work, each by the request's own refusal and one Error line: scripts of
// 20,000 and 100,000 commands and a file write of 200,000 byte values on port
// 2 are answered as failed scripts, stores of 12 MB and 50 MB on port 4 as too
// large. Nothing of them is stored, the machine stays away from its low-memory
// and fatal states, a store and a ping after them are served, and SIGTERM ends
// it with 0.
TEST(Startup, HostRequestsAboveTheLimitsAreRefusedAndTheMachineRunsOn) {
    Sandbox box;
    const auto variables = [](int count) {
        std::string commands;
        for (int i = 0; i < count; ++i)
            commands += element("CCmdSetVariable",
                                "<Name>v" + std::to_string(i) + "</Name><Value>" + std::to_string(i) + "</Value>");
        return commands;
    };
    std::string values;
    for (int i = 0; i < 200000; ++i) values += "65 ";
    const struct {
        const char* what;
        std::string commands;
    } scripts[] = {
        {"20,000 commands", variables(20000)},
        {"100,000 commands", variables(100000)},
        {"a write of 200,000 bytes",
         element("CCmdFSAWriteFile", "<Path>PC_CARD/written.bin</Path><Data SIZE=\"200000\">" + values + "</Data>")},
    };
    const std::size_t stores[] = {12u << 20, 50u << 20};
    std::vector<std::string> scriptAnswers, storeAnswers;
    std::string afterwards;
    bool served = false, pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        if (!(served = devicesServed(client))) return;
        for (const auto& s : scripts) scriptAnswers.push_back(client.run(s.commands, 60000));
        for (const std::size_t size : stores) {
            const std::string path = "PC_CARD/BIG" + std::to_string(size >> 20) + ".BIN";
            storeAnswers.push_back(
                statusOf(exchangeOne(client, request("StoreFile", {{"Path", path}}) + std::string(size, 'b'))));
        }
        afterwards = statusOf(exchangeOne(client, request("StoreFile", {{"Path", "PC_CARD/AFTER.BIN"}}) + "after"));
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    ASSERT_TRUE(served) << lines(run.complaints());
    ASSERT_EQ(scriptAnswers.size(), std::size(scripts));
    for (std::size_t i = 0; i < scriptAnswers.size(); ++i)
        EXPECT_NE(scriptAnswers[i].find("<Successful>\"onCmdExecuterFailed\"</Successful>"), std::string::npos)
            << scripts[i].what << ": " << scriptAnswers[i].substr(0, 200);
    EXPECT_EQ(storeAnswers, (std::vector<std::string>{"false/8", "false/8"}));
    EXPECT_EQ(afterwards, "true/0");
    EXPECT_TRUE(pinged);
    EXPECT_EQ(linesStartingWith(run, "CSI/Error/Default> Request refused: a script of "), std::size(scripts))
        << lines(run.complaints());
    EXPECT_EQ(linesStartingWith(run, "ADX/Error/Default> StoreFile: a request of "), std::size(stores))
        << lines(run.complaints());
    for (const char* file : {"PC_CARD/written.bin", "PC_CARD/BIG12.BIN", "PC_CARD/BIG50.BIN"})
        EXPECT_FALSE(stdfs::exists(box.app(file))) << file;
    EXPECT_EQ(box.read("p/AppData/PC_CARD/AFTER.BIN"), "after");
}

// Six stores of 1.5 MB sent back to back: while one is carried out, the port's
// waiting room holds what fits of the others. Each is answered, in its order:
// true/0 with its file stored whole, or false/8 for want of room with one Error
// line; a store after them is served, and the machine runs on.
TEST(Startup, PipelinedStoresBeyondThePortsWaitingRoomAreEachAnswered) {
    Sandbox box;
    constexpr std::size_t kSize = 1500000;
    std::vector<std::string> requests;
    for (int i = 0; i < 6; ++i)
        requests.push_back(request("StoreFile", {{"Path", "PC_CARD/PIPE" + std::to_string(i) + ".BIN"}}) +
                           std::string(kSize, static_cast<char>('a' + i)));
    std::vector<std::string> answers;
    std::string afterwards;
    bool served = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        if (!(served = devicesServed(client))) return;
        for (const std::string& body : client.exchange(requests, requests.size(), 60000))
            answers.push_back(statusOf(body));
        afterwards = statusOf(exchangeOne(client, request("StoreFile", {{"Path", "PC_CARD/AFTER.BIN"}}) + "after"));
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    ASSERT_TRUE(served) << lines(run.complaints());
    ASSERT_EQ(answers.size(), requests.size()) << lines(run.complaints());
    std::size_t refused = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string file = "p/AppData/PC_CARD/PIPE" + std::to_string(i) + ".BIN";
        if (answers[i] == "true/0") {
            EXPECT_TRUE(box.read(file) == std::string(kSize, static_cast<char>('a' + i))) << file;
            continue;
        }
        EXPECT_EQ(answers[i], "false/8") << i;
        EXPECT_FALSE(stdfs::exists(box.app("PC_CARD/PIPE" + std::to_string(i) + ".BIN"))) << i;
        ++refused;
    }
    EXPECT_EQ(answers.front(), "true/0");
    EXPECT_EQ(linesStartingWith(run,
                                "ADX/Error/Default> StoreFile: the requests received before it leave no room "
                                "for it; refused"),
              refused)
        << lines(run.complaints());
    EXPECT_EQ(afterwards, "true/0");
}

// A port-2 request of more than 64 KB whose record runs on beyond the limit
// after its end tag runs as the same request without those bytes, and is answered.
TEST(Startup, AHostScriptFollowedByMoreBytesThanTheLimitRunsAndIsAnswered) {
    Sandbox box;
    std::string commands;
    for (int i = 0; commands.size() < 80000; ++i)
        commands += element("CCmdSetVariable", "<Name>v" + std::to_string(i) + "</Name><Value>1</Value>");
    commands += element("CCmdSetVariable", "<Name>x</Name><Value>7</Value>");
    std::string answer;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        if (client.send(commands, std::string(200000, 'z'))) answer = client.answer(30000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_NE(answer.find("onCmdExecuterSuccessful"), std::string::npos) << lines(run.complaints());
    EXPECT_EQ(variableIn(answer, "x"), 7.0) << answer;
}

// A script's repeat sends its one message at every pass: two box requests under
// one box id, the second shown inside the first. The close of every box ends
// both, the script is answered, and the program runs on and ends with 0.
TEST(Startup, ARepeatedBoxRequestAndTheCloseOfEveryBoxLeaveTheProgramRunning) {
    Sandbox box;
    std::string answer;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        answer = client.run(
            element(
                "CCmdRepeat",
                "<RepeatCount>2</RepeatCount><AbortOnFailure>0</AbortOnFailure><CommandRepeat v=\"CCmdMsg\"><Message "
                "v=\"CMsgUICMessageBoxShow\"><BoxType>0</BoxType><Text>twice</Text>"
                "</Message></CommandRepeat>") +
                element("CCmdMsg", "<Message v=\"CMsgUICMessageBoxClose\"><BoxId>0</BoxId></Message>"),
            30000);
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_NE(answer.find("onCmdExecuterSuccessful"), std::string::npos) << lines(run.complaints());
    EXPECT_TRUE(pinged);
}

// Script files on the user's card are bounded as a host's script is, before
// they are read: the card's autorun script of 2 MB fails to load with one Error
// line while the start goes on into the autorun's run mode; a 1.5 MB file that
// a host's script includes (19,846 commands) fails that script, as does the
// same file named as the autorun script of the next start. The machine stays
// away from its low-memory and fatal states and serves the host on.
TEST(Startup, ScriptFilesOnTheCardAboveTheLimitAreRefusedAndTheMachineStartsAndRunsOn) {
    const auto scriptOf = [](std::size_t bytes) {
        std::string commands;
        for (int i = 0; commands.size() + 200 < bytes; ++i)
            commands += element("CCmdSetVariable",
                                "<Name>v" + std::to_string(i) + "</Name><Value>" + std::to_string(i) + "</Value>");
        std::string text = "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
        return text + std::string(bytes - text.size(), ' ');
    };
    const auto autorun = [](const std::string& script) {
        return "<root><autorunner><MainMode>Setup</MainMode><SubMode>Default</SubMode><Script>" + script +
               "</Script></autorunner></root>";
    };
    Sandbox box;
    box.write("p/AppData/PC_CARD/S.XML", scriptOf(1500000));
    box.write("p/AppData/PC_CARD/BIG.XML", scriptOf(2000000));
    const std::string limit = " bytes is above the limit of 131072 bytes";
    for (const auto& [script, size] : {std::pair<std::string, std::string>{"PC_CARD\\BIG.XML", "2000000"},
                                       std::pair<std::string, std::string>{"PC_CARD\\S.XML", "1500000"}}) {
        SCOPED_TRACE(script);
        box.write("p/AppData/PC_CARD/AppData/autorun.xml", autorun(script));
        std::string inSetup, included, afterwards;
        const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
            inSetup = client.run(systemModeIs("Setup", "Default"), 30000);
            included = client.run(element("CCmdFromFile", "<FileName>PC_CARD/S.XML</FileName>"), 30000);
            afterwards = client.run(element("CCmdSetVariable", "<Name>after</Name><Value>1</Value>"), 30000);
        });
        ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
        EXPECT_NE(inSetup.find("onCmdExecuterSuccessful"), std::string::npos) << inSetup << lines(run.lines());
        EXPECT_NE(included.find("onCmdExecuterFailed"), std::string::npos) << included.substr(0, 200);
        EXPECT_NE(afterwards.find("onCmdExecuterSuccessful"), std::string::npos) << afterwards;
        EXPECT_EQ(run.linesWith("Failed to load: " + script, "a script of " + size + limit).size(), 1u)
            << lines(run.complaints());
        EXPECT_EQ(run.linesWith("Failed to load: PC_CARD/S.XML", "a script of 1500000" + limit).size(), 1u)
            << lines(run.complaints());
        EXPECT_EQ(run.linesWith("/Error/", "").size(), 2u) << lines(run.complaints());
    }
}

// A script's file commands on a full card fail, whether the write or only the
// close meets the lack of room, and leave no file behind; the machine runs on.
TEST(Startup, FileCommandsOnAFullCardFailAndLeaveNoFile) {
    Sandbox box;
    const testsupport::SmallVolume card(box.app("PC_CARD/full"), 64 * 1024);
    if (!card.ok()) GTEST_SKIP() << "mounting a small volume needs root";
    card.fill();
    const struct {
        const char* command;
        std::string fields;
        const char* file;
    } commands[] = {
        {"CCmdFSAWriteFile", "<Path>PC_CARD/full/written.bin</Path><Data SIZE=\"2\">65 66</Data>", "written.bin"},
        {"CCmdCopyFile",
         "<SourcePath>ThreadOwnerData.xml</SourcePath><DestinationPath>PC_CARD/full/copy.xml"
         "</DestinationPath>",
         "copy.xml"},
        {"CCmdFSAEEpromBackupSave", "<Path>PC_CARD/full/eeprom.bin</Path>", "eeprom.bin"},
    };
    std::vector<std::string> answers;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        for (const auto& c : commands) answers.push_back(client.run(element(c.command, c.fields), 30000));
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    ASSERT_EQ(answers.size(), std::size(commands));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_NE(answers[i].find("onCmdExecuterFailed"), std::string::npos) << commands[i].command << answers[i];
        EXPECT_FALSE(stdfs::exists(box.app(std::string("PC_CARD/full/") + commands[i].file))) << commands[i].file;
    }
    EXPECT_TRUE(pinged);
}

namespace {

// Pictures of the running program's window: each is asked for with SIGUSR1,
// which writes the window to TQX_SCREEN_PNG.
class Screen {
public:
    using Picture = std::vector<uint32_t>;  // the window's pixels, rows from the top
    static constexpr int32_t kWidth = 1124;
    static constexpr int32_t kHeight = 735;

    Screen(int pidfd, std::string png) : pidfd_(pidfd), png_(std::move(png)) {}

    // A new picture; empty when none came within 20 s.
    Picture take() const {
        Picture window;
        std::string bytes;
        take(window, bytes);
        return window;
    }

    // Takes pictures until one shows what `shows` asks for: that one, or empty
    // when none did in time or the program has ended.
    Picture until(const std::function<bool(const Picture&)>& shows, int timeoutMs = 40000) const {
        const auto deadline = std::chrono::steady_clock::now() + forWork(timeoutMs);
        // The pictures that do not show it are read into the same pixels, which a new picture's
        // pages would cost more than reading it.
        Picture picture;
        std::string bytes;
        do {
            // A program too busy to draw within a picture's time is asked again.
            if (!take(picture, bytes) && !signalProcess(pidfd_, 0)) break;
            if (!picture.empty() && shows(picture)) return picture;
            // A picture costs the program more than the drawing it waits for, and the harness
            // as much again: a pause between two keeps two or three within the quarter second a
            // screen must stand still, and the pictures of a wait for a screen that never comes
            // from taking most of the machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
        } while (std::chrono::steady_clock::now() < deadline);
        return {};
    }

private:
    // A new picture into `window`, whose pixels it reuses, and the file's bytes into `bytes`, which
    // are those of the picture `window` holds; false and empty when none came within 20 s. The file
    // is looked for every 5 ms: a picture takes a fraction of a second, and each look is one stat of
    // the file. A file of the same bytes as the one before is the same picture, which `window`
    // holds already: a wait takes many pictures of a screen at rest (a third of them in the
    // i-dialog's cases), and those are not decoded again.
    bool take(Picture& window, std::string& bytes) const {
        std::error_code ec;
        stdfs::remove(png_, ec);
        if (signalProcess(pidfd_, SIGUSR1)) {
            for (int tries = 0; tries < 4000; ++tries) {
                // The program renames the finished file into place.
                if (stdfs::exists(png_) && read(window, bytes)) return true;
                ::usleep(5000);
            }
        }
        window.clear();
        bytes.clear();
        return false;
    }

    // The picture of the file into `window` as take() reads it.
    bool read(Picture& window, std::string& bytes) const {
        // Read whole: the debug build's stream iterators would cost a call for each byte.
        std::ifstream in(png_, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        if (size <= 0) return false;
        std::string now(static_cast<std::size_t>(size), '\0');
        if (!in.seekg(0).read(now.data(), size)) return false;
        if (!window.empty() && now == bytes) return true;
        int32_t width = 0;
        int32_t height = 0;
        if (!testsupport::readPngBytes(now, window, width, height) || width != kWidth || height != kHeight) {
            bytes.clear();
            return false;
        }
        bytes = std::move(now);
        return true;
    }

    int pidfd_;
    std::string png_;
};

// The machine's screen in the window, and the windows and boxes the user
// interface opens as dialogs: those lie over the machine's screen.
constexpr int32_t kScreenLeft = 136;
constexpr int32_t kScreenTop = 6;
constexpr int32_t kDialogLeft = kScreenLeft;
constexpr int32_t kDialogTop = kScreenTop;
const peg::PegRectangle kMachineScreen = peg::PegRectangle::sized(kScreenLeft, kScreenTop, 800, 480);
const peg::PegRectangle kDialog = peg::PegRectangle::sized(kDialogLeft, kDialogTop, 800, 480);
// The right-hand menu of the sewing screen, where the i-dialog opens too.
const peg::PegRectangle kRightMenu = peg::PegRectangle::sized(kScreenLeft + 450, kScreenTop, 350, 480);

peg::PegRectangle inDialog(int32_t x, int32_t y, int32_t width, int32_t height) {
    return peg::PegRectangle::sized(kDialogLeft + x, kDialogTop + y, width, height);
}

// The pixels of an area of a picture into `out`, whose memory it reuses; empty for no picture.
void areaInto(const Screen::Picture& picture, const peg::PegRectangle& area, std::vector<uint32_t>& out) {
    out.clear();
    if (picture.empty()) return;
    out.reserve(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()));
    for (int32_t y = area.top; y <= area.bottom; ++y) {
        const uint32_t* from = picture.data() + static_cast<std::size_t>(y) * Screen::kWidth + area.left;
        out.insert(out.end(), from, from + area.width());
    }
    for (uint32_t *pixel = out.data(), *end = pixel + out.size(); pixel != end; ++pixel) *pixel &= 0xFFFFFF;
}

// The pixels of an area of a picture.
std::vector<uint32_t> areaOf(const Screen::Picture& picture, const peg::PegRectangle& area) {
    std::vector<uint32_t> out;
    areaInto(picture, area, out);
    return out;
}

// The icons of the sewing card that blink, the bobbin's on the edge bar and the segment change's
// on the left panel, in the window.
const std::array<peg::PegRectangle, 2> kBlinking = {
    peg::PegRectangle::sized(kScreenLeft + 3, kScreenTop + 404, 70, 66),
    peg::PegRectangle::sized(kScreenLeft + 75, kScreenTop + 330, 70, 70)};

// The blinking icons painted over.
void paintOverBlinking(Screen::Picture& picture) {
    if (picture.empty()) return;
    for (const peg::PegRectangle& icon : kBlinking)
        for (int32_t y = icon.top; y <= icon.bottom; ++y)
            for (int32_t x = icon.left; x <= icon.right; ++x)
                picture[static_cast<std::size_t>(y) * Screen::kWidth + x] = kPaintedOver;
}

// The area of a picture without the blinking icons (the area of the picture painted over) into
// `out`, whose memory it reuses: on a loaded machine a picture may take as long as a blink, so
// that no two pictures in a row agree there.
void steadyAreaInto(const Screen::Picture& picture, const peg::PegRectangle& area, std::vector<uint32_t>& out) {
    areaInto(picture, area, out);
    if (out.empty()) return;
    for (const peg::PegRectangle& icon : kBlinking) {
        if (!icon.overlaps(area)) continue;
        const peg::PegRectangle painted = icon.intersect(area);
        for (int32_t y = painted.top; y <= painted.bottom; ++y)
            for (int32_t x = painted.left; x <= painted.right; ++x)
                out[static_cast<std::size_t>(y - area.top) * static_cast<std::size_t>(area.width()) +
                    static_cast<std::size_t>(x - area.left)] = kPaintedOver & 0xFFFFFF;
    }
}

// The area of a picture without the blinking icons.
std::vector<uint32_t> steadyAreaOf(const Screen::Picture& picture, const peg::PegRectangle& area) {
    std::vector<uint32_t> out;
    steadyAreaInto(picture, area, out);
    return out;
}

// Row y of the area (window coordinates) as its stretches from left to right, each [from, to) of
// the area's columns and whether a blinking icon lies there (painted: with `blinking` only): false
// as soon as `same` is false for one.
bool sameStretches(const peg::PegRectangle& area, int32_t y, bool blinking,
                   const std::function<bool(int32_t, int32_t, bool)>& same) {
    int32_t from = 0;
    for (const peg::PegRectangle& icon : kBlinking) {
        if (!blinking || y < icon.top || y > icon.bottom || !icon.overlaps(area)) continue;
        const peg::PegRectangle painted = icon.intersect(area);
        const int32_t left = painted.left - area.left;
        if (!same(from, left, false) || !same(left, left + painted.width(), true)) return false;
        from = left + painted.width();
    }
    return same(from, area.width(), false);
}

// Whether the area of a picture without the blinking icons is `steady` (as steadyAreaOf gives it),
// without a copy: a wait asks it of every picture it takes, and a stretch of a row that equals the
// steady one's is one comparison.
bool steadyAreaIs(const Screen::Picture& picture, const peg::PegRectangle& area, const std::vector<uint32_t>& steady) {
    if (picture.empty()) return steady.empty();
    const auto width = static_cast<std::size_t>(area.width());
    if (steady.size() != width * static_cast<std::size_t>(area.height())) return false;
    for (int32_t y = area.top; y <= area.bottom; ++y) {
        const uint32_t* shown = picture.data() + static_cast<std::size_t>(y) * Screen::kWidth + area.left;
        const uint32_t* kept = steady.data() + static_cast<std::size_t>(y - area.top) * width;
        const bool same = sameStretches(area, y, true, [&](int32_t from, int32_t to, bool painted) {
            for (int32_t x = from; painted && x < to; ++x)
                if (kept[x] != (kPaintedOver & 0xFFFFFF)) return false;
            if (painted || std::memcmp(shown + from, kept + from, static_cast<std::size_t>(to - from) * 4) == 0)
                return true;
            for (int32_t x = from; x < to; ++x)
                if ((shown[x] & 0xFFFFFF) != kept[x]) return false;
            return true;
        });
        if (!same) return false;
    }
    return true;
}

// Shows something else than `before` in the area, and the same there for a
// quarter of a second: what was asked for has been drawn. A screenshot costs
// the UI thread little, so two pictures in a row can fall between two steps of
// a slide on the kit's 50 ms timer; the quarter second spans several. The
// blinking icons do not count.
std::function<bool(const Screen::Picture&)> settledAfter(const Screen::Picture& before, const peg::PegRectangle& area) {
    struct Seen {
        std::vector<uint32_t> area;
        std::chrono::steady_clock::time_point since;
    };
    auto last = std::make_shared<Seen>();
    const std::vector<uint32_t> old = steadyAreaOf(before, area);
    return [last, old, area](const Screen::Picture& picture) {
        const auto now = std::chrono::steady_clock::now();
        if (!steadyAreaIs(picture, area, last->area)) {
            steadyAreaInto(picture, area, last->area);
            last->since = now;
            return false;
        }
        return last->area != old && now - last->since >= std::chrono::milliseconds(250);
    };
}

// Shows the same as `shown` in the area, the blinking icons apart.
std::function<bool(const Screen::Picture&)> showsAgain(const Screen::Picture& shown, const peg::PegRectangle& area) {
    const std::vector<uint32_t> old = steadyAreaOf(shown, area);
    return [old, area](const Screen::Picture& picture) { return !old.empty() && steadyAreaIs(picture, area, old); };
}

// The reviewed picture of the name in tests/app/ref, without its alpha; empty when there is none
// or TQX_UPDATE_REFERENCES asks for new ones.
std::vector<uint32_t> reviewedPicture(const std::string& name) {
    std::vector<uint32_t> reference;
    int32_t width = 0;
    int32_t height = 0;
    if (std::getenv("TQX_UPDATE_REFERENCES") != nullptr ||
        !testsupport::readPng(TQX_SOURCE_DIR "/tests/app/ref/" + name + ".png", reference, width, height))
        return {};
    for (uint32_t& p : reference) p &= 0xFFFFFF;
    return reference;
}

// Whether a picture's machine screen is the reviewed picture of the name, pixel for pixel; nothing
// to look for without a reviewed picture.
std::function<bool(const Screen::Picture&)> showsReviewed(const std::string& name) {
    const std::vector<uint32_t> reference = reviewedPicture(name);
    if (reference.empty()) return {};
    return [reference](const Screen::Picture& picture) { return areaOf(picture, kMachineScreen) == reference; };
}

// The screen a step leads to, awaited until it shows its reviewed picture (`shows`), for the
// step's settle time and 30 s more: a loaded machine draws a step's screen seconds late. With no reviewed picture to
// look for, or when it never shows, the settle time is waited out and the screen taken once it has settled after
// `before`.
Screen::Picture stepShown(Host& client, const Screen& screen, const std::function<bool(const Screen::Picture&)>& shows,
                          const Screen::Picture& before, int settleMs) {
    if (shows) {
        Screen::Picture shown = screen.until(shows, settleMs + 30000);
        if (!shown.empty()) return shown;
    } else if (settleMs > 0) {
        client.run(wait(settleMs), 30000);
    }
    return screen.until(settledAfter(before, kMachineScreen));
}

}  // namespace

std::function<bool(const Screen::Picture&)> showsScreen(const std::string& name);
::testing::AssertionResult matchesScreen(const std::string& name, const Screen::Picture& picture);

namespace {

// The sewing screen of a fresh start, awaited as its reviewed picture: on a loaded machine the
// start screen stands still for a quarter second before its stitch has loaded (its values 0.0, no
// stitch drawn), and a screen merely settled would be that one. Without a reviewed picture, or
// when it never shows, the screen once it has settled.
Screen::Picture sewingAtStart(const Screen& screen) {
    if (const auto shows = showsScreen("app-sew-start")) {
        Screen::Picture shown = screen.until(shows, 30000);
        if (!shown.empty()) return shown;
    }
    return screen.until(settledAfter({}, kMachineScreen));
}

// A click of a host script at (x, y) of the window.
std::string clickAt(int32_t x, int32_t y) {
    return element("CCmdPDCClick",
                   "<PositionX>" + std::to_string(x) + "</PositionX><PositionY>" + std::to_string(y) + "</PositionY>");
}
// A click in the middle of the frame's control of that name.
std::string clickOnFrame(const char* name) {
    const auto [x, y] = frameCentre(name);
    return clickAt(x, y);
}
std::string touchDialog(int32_t x, int32_t y) { return clickAt(kDialogLeft + x, kDialogTop + y); }
// A click at (x, y) of the machine's screen.
std::string clickScreen(int32_t x, int32_t y) { return clickAt(kScreenLeft + x, kScreenTop + y); }

// The program with a host and pictures of its window (a headless run would end by itself).
Outcome withHostAndScreen(Sandbox& box, const std::string& traces,
                          const std::function<void(Host&, const Screen&)>& session) {
    const std::string png = box.path("tmp/screen.png");
    return withHostOf(box, {{"TQX_SCREEN_PNG", png}, {"TQX_TRACE", traces}},
                      [&](Host& client, int pidfd) { session(client, Screen(pidfd, png)); });
}

}  // namespace

// An update table that offers firmware whose file is not in the working folder: the download
// reads no file and the box "The update ... failed" asks whether to try again; the machine stays
// in the update sub-mode until it is answered. Answered at the screen, the machine goes back to
// the sub-mode it came from and takes the next change of mode: the cancel or the close gives the
// update up, the confirm tries once more, which finds no update necessary (the failed read
// emptied the table's versions) and goes back likewise, without a second box. The box is touched once the
// screen shows it at rest: it slides in after the message, which on a loaded machine takes its time.
TEST(Startup, AFailedFootUpdateEndsWhenItsBoxIsAnsweredAtTheScreen) {
    const struct {
        const char* answer;
        int32_t x, y;  // of the box's button on the screen
        bool retried;
    } cases[] = {{"cancel", 496, 420, false}, {"close", 692, 34, false}, {"confirm", 630, 420, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Sandbox box;
        withUpdateTable(box);
        std::vector<std::string> answers;
        Screen::Picture shownBox;
        const Outcome run = withHostAndScreen(box, "SYM=4,ASL=4", [&](Host& client, const Screen& screen) {
            answers.push_back(
                client.run(serviceSubMode("SensorDQP") + wait(1000) + item("DqpFootConnected", "1"), 30000));
            box.awaitPrinted("Display Message DQP Update failed", 15000);
            shownBox = stepShown(client, screen, showsScreen("app-service-dqp-update-failed"), {}, 3000);
            answers.push_back(client.run(systemModeIs("Service", "DQPFirmwareAutoUpdate") + touchDialog(c.x, c.y) +
                                             systemModeIs("Service", "SensorDQP") + wait(1500) +
                                             serviceSubMode("Default") + systemModeIs("Service", "Default"),
                                         30000));
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
        EXPECT_TRUE(matchesScreen("app-service-dqp-update-failed", shownBox));
        const std::size_t unread = run.output.find(
            "ASL/Error/Default> DQP-foot update software file could not be read. "
            "Filename:DQPApplication0034.hex");
        const std::size_t failed = run.output.find("ASL/Error/Default> Display Message DQP Update failed");
        ASSERT_NE(unread, std::string::npos) << lines(run.lines());
        ASSERT_NE(failed, std::string::npos) << lines(run.lines());
        EXPECT_LT(unread, failed);
        const std::size_t back = run.output.find("ASL->doEnterRunMode(Service::SensorDQP)", failed);
        ASSERT_NE(back, std::string::npos) << lines(run.lines());
        EXPECT_EQ(run.output.find("CASL UpdatMode init", failed) < back, c.retried) << lines(run.lines());
        EXPECT_EQ(countOf(run.output, "Display Message DQP Update failed"), 1u) << lines(run.lines());
        EXPECT_EQ(countOf(run.output, ": chipErase"), 0u);
        EXPECT_FALSE(run.has("is not allowed - pending")) << lines(run.lines());
    }
}

// The user interface on a running program: after the run mode the sewing
// screen; a host script's run-mode change to service shows the service
// screen; a host script's question box is answered by the script's own click
// on its confirm button; an error from the bus opens the exceptions window,
// which OK closes; a violated condition from the bus opens its window, which
// cancel closes; the sewing mode brings the sewing screen back.
TEST(Startup, TheUserInterfaceFollowsTheRunModeAndOpensBoxesAndWindowsFromTheHostAndTheBus) {
    Sandbox box;
    Screen::Picture sewing, service, question, answered, exceptions, closed, violated, cancelled, sewingAgain;
    std::vector<std::string> answers;
    std::string boxAnswer, thrown;
    const Outcome run =
        withHostAndScreen(box, "SYM=4,CMsgCCVConditionItemUserCancelled=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
            sewing = sewingAtStart(screen);

            ask(element("CCmdMACChangeSystemMode", "<RunMode>Service</RunMode><SubMode>Default</SubMode>"));
            service = screen.until(settledAfter(sewing, kMachineScreen));

            // The click waits in the script until the host has seen the box.
            client.send(element("CCmdSetVariable", "<Name>boxShown</Name><Value>600000</Value>") +
                        element("CCmdParallel",
                                "<Command1 v=\"CCmdUICMessageBox\"><BoxType>3</BoxType><Text>Go on?</Text>"
                                "<RequestedResult>1</RequestedResult></Command1>"
                                "<Command2 v=\"CCmdComposite\"><Commands>" +
                                    element("CCmdWaitVariable", "<Variable>boxShown</Variable>") +
                                    touchDialog(630, 420) + "</Commands></Command2>"));
            question = screen.until(settledAfter(service, kDialog));
            client.setVariable("boxShown", 0);
            boxAnswer = client.answer(30000);
            answered = screen.until(showsAgain(service, kDialog));

            // Raised on the way in; the script fails, as no receiver takes the message itself.
            thrown = client.run(
                message("CMsgEXMThrowException", "<ID>2</ID><Severity>1</Severity><Info>Needle broken</Info>"), 30000);
            exceptions = screen.until(settledAfter(service, kDialog));
            ask(touchDialog(733, 438));
            closed = screen.until(showsAgain(service, kDialog));

            // A violated condition from the bus opens its window; the user's cancel closes it. The
            // item is one no condition server of the machine serves (a server answers a violation
            // of its item by asking for the item's parameter, which fulfils it at once).
            ask(message("CMsgCCVConditionItemStateChanged",
                        "<ConditionItemName>ThreaderLowered</ConditionItemName><FulFilled>0</FulFilled>"
                        "<NeedsUserConfirmation>0</NeedsUserConfirmation>"));
            ask(message("CMsgCCVConditionItemViolated", "<ConditionItemName>ThreaderLowered</ConditionItemName>"));
            violated = screen.until(settledAfter(closed, kDialog));
            ask(touchDialog(692, 34));  // the close button, the window's one cancel
            cancelled = screen.until(showsAgain(service, kDialog));

            ask(element("CCmdMACChangeSystemMode", "<RunMode>Sewing</RunMode><SubMode>Default</SubMode>"));
            sewingAgain = screen.until(showsAgain(sewing, kMachineScreen));
        });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    EXPECT_FALSE(sewing.empty()) << "the sewing screen never settled";
    EXPECT_FALSE(service.empty()) << "the service screen did not follow the run mode";
    EXPECT_FALSE(question.empty()) << "no question box";
    EXPECT_NE(boxAnswer.find("onCmdExecuterSuccessful"), std::string::npos) << boxAnswer;
    EXPECT_FALSE(answered.empty()) << "the question box stayed";
    EXPECT_FALSE(exceptions.empty()) << "no exceptions window";
    EXPECT_FALSE(closed.empty()) << "the exceptions window stayed";
    EXPECT_FALSE(violated.empty()) << "no violated-conditions window";
    EXPECT_FALSE(cancelled.empty()) << "the violated-conditions window stayed";
    EXPECT_EQ(run.linesWith("CMsgCCVConditionItemUserCancelled", "ThreaderLowered").size(), 1u) << lines(run.lines());
    EXPECT_EQ(run.linesWith("EXM/Error/Default>", "Needle broken").size(), 1u) << thrown;
    EXPECT_FALSE(sewingAgain.empty()) << "the sewing screen did not come back with the sewing mode";
}

// A violated condition whose card is an animation: the window names it above the picture, whose
// pause badge in the lower right corner reads on the light picture as the animation's control.
TEST(Startup, TheViolatedConditionsWindowShowsAnAnimatedCardWithItsPauseBadge) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture window;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(message("CMsgCCVConditionItemStateChanged",
                    "<ConditionItemName>ThreaderRaised</ConditionItemName><FulFilled>0</FulFilled>"
                    "<NeedsUserConfirmation>0</NeedsUserConfirmation>"));
        ask(message("CMsgCCVConditionItemViolated", "<ConditionItemName>ThreaderRaised</ConditionItemName>"));
        window = stepShown(client, screen, showsReviewed("app-violated-animation"), sewing, 1500);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    ASSERT_FALSE(window.empty()) << "no violated-conditions window";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-violated-animation", window.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
}

// The machine-state view and the bobbin winder window on a running program:
// key 600 opens the view and its next-page button shows the parameters; a
// click on a parameter's row edits it in the keyboard box, whose digits and
// confirm change it and ask for the settings to be saved; the "SEW" button
// asks for the sewing mode (0, 0); the winder switched on opens the winder
// window, whose plus key raises the speed by 5 and moves the slider.
TEST(Startup, KeySixHundredOpensTheMachineStateViewAndTheBobbinWinderWindowRaisesTheSpeed) {
    Sandbox box;
    const peg::PegRectangle dialogBar = inDialog(0, 406, 800, 74);
    const peg::PegRectangle slider = inDialog(335, 139, 290, 140);
    // The sewing card's right-hand menu: the left panel's stitch view and the edge bar's icons
    // may be drawn anew with other shades when the card comes back.
    const peg::PegRectangle menu = inDialog(450, 0, 350, 480);
    Screen::Picture sewing, view, parameters, keyboard, edited, back, winder, raised, closedWinder;
    std::vector<std::string> answers;
    std::vector<std::string> copies;
    size_t before = 0;
    size_t after = 0;
    const Outcome run = withHostAndScreen(
        box, "SYM=4,CMsgMACChangeSystemMode=4,CMsgPARSaveParameterSettings=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
            client.subscribe("CMsgMACChangeSystemMode");
            sewing = sewingAtStart(screen);
            ask(message("CMsgKICKeyStateChanged", "<KeyCode>600</KeyCode><KeyPressed>1</KeyPressed>"));
            view = screen.until(settledAfter(sewing, dialogBar));
            ask(touchDialog(418, 444));  // the next page
            parameters = screen.until(settledAfter(view, dialogBar));
            // The ninth row, DQP_IDLE_SPEED, in the keyboard box: its field
            // cleared, the digits' tab, 4, 2 and confirm.
            ask(touchDialog(400, 276));
            keyboard = screen.until(settledAfter(parameters, kDialog));
            for (const auto& [x, y] : {std::pair{340, 56}, {347, 405}, {330, 120}, {190, 120}, {662, 405}})
                ask(touchDialog(x, y));
            edited = screen.until(settledAfter(keyboard, kDialog));
            ask(parameterTo("DQP_IDLE_SPEED", "idle"));
            ask(touchDialog(40, 444));  // SEW
            // The mode change closes the view. Only a view still open after it is escaped: an escape
            // clicked after the view has gone would touch the menu's category button below it.
            back = screen.until(showsAgain(sewing, menu), 10000);
            if (back.empty()) {
                ask(touchDialog(742, 444));
                back = screen.until(showsAgain(sewing, menu));
            }

            before = answers.size();
            ask(parameterTo("TQX_BOBBIN_WINDER_SPEED", "before") + changeBool("TQX_BOBBIN_WINDER_IS_ACTIVATED", true));
            winder = screen.until(settledAfter(back, kDialog));
            ask(touchDialog(295, 245));  // plus
            raised = screen.until(settledAfter(winder, slider));
            after = answers.size();
            ask(parameterTo("TQX_BOBBIN_WINDER_SPEED", "after") + changeBool("TQX_BOBBIN_WINDER_IS_ACTIVATED", false));
            closedWinder = screen.until(showsAgain(back, menu));
            copies = client.copies();
        });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, after + 1));
    ASSERT_GE(before, 10u);  // the SEW button's script and at most one escape before the winder
    EXPECT_FALSE(sewing.empty()) << "the sewing screen never settled";
    EXPECT_FALSE(view.empty()) << "key 600 opened no machine-state view";
    EXPECT_FALSE(parameters.empty()) << "the next-page button turned no page";
    EXPECT_FALSE(keyboard.empty()) << "the parameter row opened no keyboard box";
    EXPECT_FALSE(edited.empty()) << "the keyboard box stayed";
    EXPECT_DOUBLE_EQ(variableIn(answers[8], "idle"), 42) << answers[8];
    // The edit asks for the settings to be saved before the SEW button is clicked.
    const std::size_t saved = run.output.find("CMsgPARSaveParameterSettings/Info/Out> ");
    const std::size_t changed = run.output.find("CMsgMACChangeSystemMode/Info/Default> ");
    ASSERT_NE(saved, std::string::npos) << lines(run.lines());
    EXPECT_LT(saved, changed);
    EXPECT_EQ(numbersOf(copies, "CMsgMACChangeSystemMode", "RunMode"), std::vector<long>{0});
    EXPECT_EQ(numbersOf(copies, "CMsgMACChangeSystemMode", "SubMode"), std::vector<long>{0});
    EXPECT_FALSE(back.empty()) << "the sewing screen did not come back";
    EXPECT_FALSE(winder.empty()) << "no bobbin winder window";
    EXPECT_FALSE(raised.empty()) << "the slider stayed";
    EXPECT_DOUBLE_EQ(variableIn(answers[after], "after"), variableIn(answers[before], "before") + 5)
        << answers[before] << answers[after];
    EXPECT_FALSE(closedWinder.empty()) << "the bobbin winder window stayed";
}

// The bobbin winder window asks once for the settings to be saved, when it
// closes: the winder switched on opens it without a save, switched off
// closes it with one; twice over.
TEST(Startup, TheBobbinWinderWindowSavesTheSettingsOnceWhenItCloses) {
    Sandbox box;
    std::vector<std::string> answers;
    std::vector<std::size_t> saves;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        client.subscribe("CMsgPARSaveParameterSettings");
        answers.push_back(client.run(wait(500), 30000));
        for (int round = 0; round < 2; ++round) {
            for (const bool on : {true, false}) {
                answers.push_back(client.run(changeBool("TQX_BOBBIN_WINDER_IS_ACTIVATED", on) + wait(1500), 30000));
                saves.push_back(copiesOf(client.copies(), "CMsgPARSaveParameterSettings").size());
            }
        }
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    EXPECT_EQ(saves, (std::vector<std::size_t>{0, 1, 1, 2})) << lines(run.lines());
}

// Key 600 closes the machine-state view while the keyboard box that one of its rows opened is
// up: the view goes from under the box, the box stays until confirmed, and the view's row that
// waits for the box is used only then. The termination that follows ends the program cleanly.
TEST(Startup, KeySixHundredClosesTheMachineStateViewUnderItsKeyboardBox) {
    Sandbox box;
    const peg::PegRectangle dialogBar = inDialog(0, 406, 800, 74);
    const peg::PegRectangle menu = inDialog(450, 0, 350, 480);
    Screen::Picture sewing, view, parameters, keyboard, back;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        const auto key600 = [&] {
            ask(message("CMsgKICKeyStateChanged", "<KeyCode>600</KeyCode><KeyPressed>1</KeyPressed>") +
                message("CMsgKICKeyStateChanged", "<KeyCode>600</KeyCode><KeyPressed>0</KeyPressed>"));
        };
        sewing = sewingAtStart(screen);
        key600();
        view = screen.until(settledAfter(sewing, dialogBar));
        ask(touchDialog(418, 444));  // the next page
        parameters = screen.until(settledAfter(view, dialogBar));
        ask(touchDialog(400, 276));  // a parameter's row: the keyboard box
        keyboard = screen.until(settledAfter(parameters, kDialog));
        key600();
        ask(touchDialog(662, 405));  // confirm
        back = screen.until(showsAgain(sewing, menu));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    EXPECT_FALSE(run.has("AddressSanitizer")) << run.output;
    EXPECT_FALSE(keyboard.empty()) << "the parameter row opened no keyboard box";
    EXPECT_FALSE(back.empty()) << "the sewing screen did not come back";
}

// A keyboard box of a machine-state row is up when the run mode changes or the program is told
// to end: the box ends declined, and the view, its row and the sewing screen go only once the
// box's run has returned; the service screen follows, and the termination ends cleanly.
TEST(Startup, ARunModeChangeOrATerminationEndsAnOpenKeyboardBoxFirst) {
    for (const bool modeChange : {true, false}) {
        SCOPED_TRACE(modeChange ? "run-mode change" : "termination");
        Sandbox box;
        const peg::PegRectangle dialogBar = inDialog(0, 406, 800, 74);
        Screen::Picture sewing, view, parameters, keyboard, service;
        std::vector<std::string> answers;
        const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
            sewing = sewingAtStart(screen);
            ask(message("CMsgKICKeyStateChanged", "<KeyCode>600</KeyCode><KeyPressed>1</KeyPressed>"));
            view = screen.until(settledAfter(sewing, dialogBar));
            ask(touchDialog(418, 444));  // the next page
            parameters = screen.until(settledAfter(view, dialogBar));
            ask(touchDialog(400, 276));  // the keyboard box
            keyboard = screen.until(settledAfter(parameters, kDialog));
            if (!modeChange) return;
            ask(element("CCmdMACChangeSystemMode", "<RunMode>Service</RunMode><SubMode>Default</SubMode>"));
            service = screen.until(settledAfter(keyboard, kMachineScreen));
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, modeChange ? 4 : 3));
        EXPECT_FALSE(run.has("Sanitizer")) << run.output;
        EXPECT_FALSE(keyboard.empty()) << "the parameter row opened no keyboard box";
        if (modeChange) {
            EXPECT_FALSE(service.empty()) << "the service screen did not follow";
        }
    }
}

namespace {

std::string systemMode(const std::string& runMode, const std::string& subMode) {
    return element("CCmdMACChangeSystemMode", "<RunMode>" + runMode + "</RunMode><SubMode>" + subMode + "</SubMode>");
}

std::string testResponse(int response, int timeoutMs) {
    return element("CCmdSRCCheckTestResponse",
                   scriptTimeout(timeoutMs) + "<Response>" + std::to_string(response) + "</Response>");
}

// Sends the service start command until the sub-mode's script answers that it runs: the service
// screen takes start commands once it is shown, which a host cannot see. The last answer.
std::string startServiceScript(Host& client) {
    std::string answer;
    for (int starts = 0; starts < 15 && answer.find("onCmdExecuterSuccessful") == std::string::npos; ++starts)
        answer = client.run(message("CMsgSRCTestCommand", "<Command>0</Command>") + testResponse(1, 2000), 30000);
    return answer;
}

// A design of 2 x 2 mm in two colours, as the host stores it: the first a line of 2 mm to the right,
// the second a colour change that moves 1 mm up and one stitch 1 mm further up, so that only the
// first draws a line.
const std::string kHostExp = std::string("\x0A\x00\x0A\x00\x80\x01\x00\x0A\x00\x0A\x80\x81", 12);

std::string hostStitchOut() {
    return adxtest::record("StoreFile", {{"Path", "Host.exp"}, {"Action", "stitchout"}}) + kHostExp;
}

}  // namespace

// A service sensor test from the host, as the service screen runs it: in the service and the
// production-test run mode the start command runs the sub-mode's script, which answers
// "running" and shows the shaft's position in SRC_VALUE as the hand wheel turns; the user's
// confirmation ends it and the machine returns to service idle. A sub-mode without a script
// starts nothing.
TEST(Startup, AServiceStartCommandRunsTheSubModesScriptUntilTheUserConfirms) {
    Sandbox box;
    std::vector<std::string> answers;
    std::string missing;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        for (const std::string runMode : {"Service", "ProductionTest"}) {
            ask(systemMode("Service", "Idle") + wait(500) + systemMode(runMode, "SensorMainCrankPosition") +
                systemModeIs(runMode, "SensorMainCrankPosition"));
            answers.push_back(startServiceScript(client));
            ask(item("HandwheelTurn", "0.25") + wait(500) + parameterTo("SRC_VALUE", "quarter") +
                item("HandwheelTurn", "0.5") + wait(500) + parameterTo("SRC_VALUE", "half") +
                message("CMsgSRCTestUserConfirmed", "<Confirmation>0</Confirmation>") + testResponse(3, 20000) +
                wait(1000) + modeIs("Service", "Idle", "idle"));
        }
        // The archive has no script for the PC card interface: no response comes.
        ask(systemMode("Service", "InterfacePCMCIA") + wait(1000) +
            message("CMsgSRCTestCommand", "<Command>0</Command>"));
        missing = client.run(testResponse(1, 1000), 30000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 7));
    // Each run mode's change, start and turns.
    for (size_t i = 2; i < 6; i += 3) {
        EXPECT_NE(variableIn(answers[i], "quarter"), variableIn(answers[i], "half")) << answers[i];
        EXPECT_EQ(variableIn(answers[i], "idle"), 1) << answers[i];
    }
    EXPECT_NE(missing.find("onCmdExecuterFailed"), std::string::npos) << missing;
    EXPECT_EQ(run.linesWith("Failed to load", "InterfacePCMCIA").size(), 1u) << lines(run.lines());
}

// A service sub-mode entered straight from sewing, with one change of the
// system mode, runs its script on a start command as it does when entered
// from the service program's idle sub-mode. The service screen takes start
// commands once it is shown, which a host cannot see: the start command is
// sent again until the script answers that it runs.
TEST(Startup, AServiceSubModeEnteredStraightFromSewingRunsItsScript) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        answers.push_back(client.run(systemModeIs("Sewing", "Default") + modeIs("Sewing", "Default", "sewing") +
                                         systemMode("Service", "SensorMainCrankPosition") +
                                         systemModeIs("Service", "SensorMainCrankPosition"),
                                     30000));
        answers.push_back(startServiceScript(client));
        // After the confirmation the script polls on to its end: on a busy machine that takes seconds.
        answers.push_back(client.run(
            message("CMsgSRCTestUserConfirmed", "<Confirmation>0</Confirmation>") + testResponse(3, 20000), 60000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 3));
    EXPECT_EQ(variableIn(answers[0], "sewing"), 1) << answers[0];
}

namespace {

// How a service test's script ends on the emulated machine once started.
enum class ScriptEnd { kPasses, kFails, kWhenConfirmed };

struct ServiceScriptCase {
    const char* subMode;
    ScriptEnd end;
    bool startedByTheScreen;  // the screen starts the test as it shows; else its button does
};

// Every service sub-mode whose screen starts, steps or stops its test, but SensorDQP: that test is
// the stitch regulator's own, for its foot, which the emulated machine does not answer for.
constexpr ServiceScriptCase kServiceScripts[] = {
    {"SaveUserSettings", ScriptEnd::kPasses, false},
    {"RestoreUserSettings", ScriptEnd::kPasses, false},
    {"SensorStartStopUnit", ScriptEnd::kWhenConfirmed, true},
    {"SensorFootControl", ScriptEnd::kWhenConfirmed, true},
    {"SensorThreader", ScriptEnd::kFails, true},
    {"SensorBobbinWinderSwitch", ScriptEnd::kFails, true},
    {"SensorLowerBobbin", ScriptEnd::kWhenConfirmed, true},
    {"SensorUpperThread", ScriptEnd::kWhenConfirmed, true},
    {"InterfaceUSBHost", ScriptEnd::kWhenConfirmed, false},
    {"InterfaceEmbroidery", ScriptEnd::kWhenConfirmed, false},
    {"InterfacePS2", ScriptEnd::kFails, false},
    {"SensorTTAPosition", ScriptEnd::kFails, true},
    {"SensorCNSPosition", ScriptEnd::kFails, false},
    {"SensorKneeLever", ScriptEnd::kFails, true},
    {"SensorPFPOverlift", ScriptEnd::kWhenConfirmed, true},
    {"SensorLowerSwivelPosition", ScriptEnd::kFails, true},
    {"SensorBobbinCaseCoverPosition", ScriptEnd::kFails, true},
    {"SensorHookSwingPosition", ScriptEnd::kFails, true},
    {"TestSteppingMotorFFY", ScriptEnd::kPasses, false},
    {"TestSteppingMotorNPX", ScriptEnd::kPasses, false},
    {"TestSteppingMotorFFX", ScriptEnd::kPasses, false},
    {"TestSteppingMotorUFY", ScriptEnd::kFails, false},
    {"TestSteppingMotorTTA", ScriptEnd::kPasses, false},
    {"TestSteppingMotorCNS", ScriptEnd::kFails, false},
    {"TestSteppingMotorPFP", ScriptEnd::kPasses, false},
    {"TestSteppingMotorAllPinningPosition", ScriptEnd::kPasses, false},
    {"CalibrateStartStopUnit", ScriptEnd::kWhenConfirmed, true},
    {"TestStartStopUnit", ScriptEnd::kWhenConfirmed, true},
    {"TestBobbinWinderMotor", ScriptEnd::kFails, false},
    {"TestBastingSolenoid", ScriptEnd::kPasses, false},
    {"TestThreadClampMagnet", ScriptEnd::kFails, false},
    {"TestThreadCutting", ScriptEnd::kFails, true},
    {"CalibrateHookUnlockPosition", ScriptEnd::kFails, false},
    {"CalibrationPresserFootPressure", ScriptEnd::kFails, false},
    {"CalibrationPresserFootHeight", ScriptEnd::kPasses, false},
    {"DQPFirmwareUpdate", ScriptEnd::kFails, false},
    {"AdjustThreadTension", ScriptEnd::kPasses, false},
    {"CalibrateTTA", ScriptEnd::kPasses, false},
    {"SensorEbyXAxis", ScriptEnd::kWhenConfirmed, false},
    {"SensorEbyYAxis", ScriptEnd::kWhenConfirmed, false},
    {"TestEbyStepperMotors", ScriptEnd::kFails, false},
    {"TestEbyStepperMotorX", ScriptEnd::kFails, false},
    {"TestEbyStepperMotorY", ScriptEnd::kFails, false},
    {"EbyAdjustBeltXTension", ScriptEnd::kWhenConfirmed, false},
    {"EbyAdjustBeltYTension", ScriptEnd::kWhenConfirmed, false},
    {"EbyPositionTestX", ScriptEnd::kFails, false},
    {"EbyPositionTestY", ScriptEnd::kFails, false},
};

// The test of the sub-mode, entered from the service program's idle sub-mode, run to its end: the
// passed or the failed response, or, for a test that waits for the technician, the running one and
// the passed one after the confirmation. In the idle sub-mode the host answers "not yet started"
// itself, so that the previous test's end is no answer to this one. A test the screen's button
// starts is started by the host, again until the screen takes the start (see
// startServiceScript), and so is one the screen starts as it shows when no answer came in time. The
// answers of each step.
std::vector<std::string> runServiceScript(Host& client, const ServiceScriptCase& test) {
    std::vector<std::string> answers;
    answers.push_back(client.run(systemMode("Service", "Idle") + systemModeIs("Service", "Idle") +
                                     message("CMsgSRCTestResponse", "<Response>0</Response>") +
                                     systemMode("Service", test.subMode) + systemModeIs("Service", test.subMode),
                                 30000));
    const bool waits = test.end == ScriptEnd::kWhenConfirmed;
    const int response = waits ? 1 : test.end == ScriptEnd::kPasses ? 3 : 4;
    // The screen's own start is awaited first; a host start follows where none was taken.
    std::string answer;
    for (int tries = 0; tries < 5 && answer.find("onCmdExecuterSuccessful") == std::string::npos; ++tries) {
        const bool own = test.startedByTheScreen && tries == 0;
        answer = client.run((own ? std::string() : wait(300) + message("CMsgSRCTestCommand", "<Command>0</Command>")) +
                                testResponse(response, own ? 5000 : 3000),
                            30000);
    }
    answers.push_back(answer);
    // After the confirmation the script runs on to its end: on a busy machine that takes seconds.
    if (waits)
        answers.push_back(client.run(
            message("CMsgSRCTestUserConfirmed", "<Confirmation>0</Confirmation>") + testResponse(3, 20000), 60000));
    return answers;
}

}  // namespace

// Each service test that its screen starts, steps or stops finds its script in the archive, and
// the script runs to the test's response on the emulated machine: passed, failed (a sensor or an
// actuator the machine does not have, the embroidery unit not attached), or passed once the
// technician confirms. No script fails to load and no run prints an error.
TEST(Startup, EveryServiceTestsScriptRunsToItsResponse) {
    Sandbox box;
    box.boundMs = 300000;
    std::vector<std::vector<std::string>> answers;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        for (const ServiceScriptCase& test : kServiceScripts) answers.push_back(runServiceScript(client, test));
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    ASSERT_EQ(answers.size(), std::size(kServiceScripts));
    for (size_t i = 0; i < answers.size(); ++i)
        for (size_t step = 0; step < answers[i].size(); ++step)
            EXPECT_NE(answers[i][step].find("onCmdExecuterSuccessful"), std::string::npos)
                << kServiceScripts[i].subMode << ", step " << step << ": " << answers[i][step];
    EXPECT_TRUE(run.linesWith("Failed to load", "servicescriptsstandard.zip").empty()) << lines(run.lines());
    std::vector<std::string> errors;
    for (const std::string& line : run.complaints())
        if (line.find("/Error/") != std::string::npos) errors.push_back(line);
    EXPECT_TRUE(errors.empty()) << lines(errors);
}

// "Reset Service Stitches" on a fresh machine, where no service has been recorded: the text box
// opens for the first record slot, and the text typed there ("A") becomes SRC_MAINTENANCE1 and
// zeroes the stitches since the last service.
TEST(Startup, RecordingTheFirstServiceOnAFreshMachineFillsTheFirstSlot) {
    Sandbox box;
    Screen::Picture check, textBox, closed;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        // The check screen shows from the service program's idle sub-mode; the count is set there, as on
        // the sewing side a count above 0 calls for the maintenance reminder.
        // Each screen is awaited once it has changed from the one before: a screen merely settled
        // may be the one before on a loaded machine.
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(systemMode("Service", "Idle") + systemModeIs("Service", "Idle"));
        const Screen::Picture menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(systemMode("Service", "InfoServiceCheck") + systemModeIs("Service", "InfoServiceCheck") +
            changeLong("TQX_STITCHES_OVER_MAINTENANCE", 1234));
        check = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickAt(kScreenLeft + 399, kScreenTop + 337));
        textBox = screen.until(settledAfter(check, kDialog), 15000);
        ask(touchDialog(120, 120) + wait(300) + touchDialog(662, 405));
        closed = screen.until(showsAgain(check, kDialog), 15000);
        ask(element("CCmdPARCheckParameter",
                    scriptTimeout(5000) +
                        "<ParamName>SRC_MAINTENANCE1</ParamName><ParamValue v=\"VARIANT\">"
                        "<VARIANT_TYPE>4</VARIANT_TYPE><VARIANT_VALUE>\"A\"</VARIANT_VALUE></ParamValue>") +
            longParameterIs("TQX_STITCHES_OVER_MAINTENANCE", 0, 5000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    EXPECT_FALSE(check.empty()) << "the service check screen never settled";
    EXPECT_FALSE(textBox.empty()) << "no text box for the record";
    EXPECT_FALSE(closed.empty()) << "the text box stayed";
}

// The host's stitch-out in run mode "Embroidery" with hoop 15 on the module: the design is read
// (code 0), function 32 starts the stitch-out, the hoop detection is answered, the snapshot is
// saved and running allowed from stitch 0, and a design sent while stitching is dropped unread
// (code 25). The end of the first of its two layers moves on to the second; the end of the last
// one forbids running and moves the hoop to the defined position.
TEST(Startup, AHostsStitchOutRunsThroughTheEmbroideryControl) {
    Sandbox box;
    std::vector<std::vector<std::string>> stores;
    std::vector<std::string> copies;
    bool snapshot = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        for (const char* name : {"CMsgEBYDetectHoop", "CMsgEBYRunningIsAllowed",
                                 "CMsgEBYMoveHoopToPositionAndSetStitchIndex", "CMsgEBYMoveToDefinedPosition"}) {
            client.subscribe(name);
        }
        client.run(wait(500) + item("EmbroideryModule", "1") + item("EmbroideryHoopType", "15") +
                       element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>") +
                       wait(1500),
                   30000);
        stores.push_back(client.exchange({hostStitchOut()}, 1, 20000));
        client.sendMessage("CMsgVFMVirtualFunction", "<FunctionId>32</FunctionId>");
        client.run(wait(3000), 20000);
        snapshot = stdfs::exists(box.app("ebysnapshot.dat")) && stdfs::exists(box.app("ebysnapshot.xml"));
        stores.push_back(client.exchange({hostStitchOut()}, 1, 20000));
        for (int layer = 0; layer < 2; ++layer) {
            client.sendMessage("CMsgEBYStitchingStarted", "");
            client.run(wait(500), 20000);
            client.sendMessage("CMsgEBYStitchingStopped", "<StopReason>1</StopReason>");
            client.run(wait(1000), 20000);
        }
        copies = client.copies();
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.complaints());
    ASSERT_EQ(stores.size(), 2u);
    EXPECT_EQ(stores[0], std::vector<std::string>{statusRecord(true, 0)});
    EXPECT_EQ(stores[1], std::vector<std::string>{statusRecord(false, 25)});
    EXPECT_FALSE(copiesOf(copies, "CMsgEBYDetectHoop").empty()) << lines(copies);
    const std::vector<long> allowed = numbersOf(copies, "CMsgEBYRunningIsAllowed", "IsAllowed");
    EXPECT_EQ(allowed, (std::vector<long>{1, 0})) << lines(copies);
    EXPECT_EQ(numbersOf(copies, "CMsgEBYMoveToDefinedPosition", "PositionId"), std::vector<long>{4}) << lines(copies);
    const std::vector<long> moves = numbersOf(copies, "CMsgEBYMoveHoopToPositionAndSetStitchIndex", "StitchIndex");
    ASSERT_FALSE(moves.empty()) << lines(copies);
    EXPECT_EQ(moves.front(), 0);
    EXPECT_TRUE(snapshot);
}

namespace {

// A host's request on port 6 and, for one that is refused, what its Error line names (null: sent).
struct PortSixRequest {
    const char* cls;
    std::string fields;
    const char* refused;
};

// One request at a time, as a host tool sends them: each reply is taken while the pings are answered.
void sendOneAtATime(Host& client, const std::vector<PortSixRequest>& requests) {
    for (std::size_t sent = 1; const PortSixRequest& r : requests) {
        client.sendMessage(r.cls, r.fields);
        for (int i = 0; i < 20 && client.replies().size() < sent; ++i) client.ping(1000);
        ++sent;
    }
}

// Each reply is the message sent or, for a refused request, the reply of a refusal.
void expectSentOrRefused(const std::vector<std::string>& replies, const std::vector<PortSixRequest>& requests) {
    const std::string refused =
        "<Message TYPE=\"NULL\"/><MessageId>-1 </MessageId>\r\n<MessageName>\"\"</MessageName>\r\n";
    ASSERT_EQ(replies.size(), requests.size()) << lines(replies);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const PortSixRequest& r = requests[i];
        SCOPED_TRACE(std::string(r.cls) + " " + r.fields);
        if (r.refused != nullptr) {
            EXPECT_EQ(replies[i], refused);
        } else {
            EXPECT_NE(replies[i].find(std::string("<MessageName>\"") + r.cls + "\"</MessageName>"), std::string::npos)
                << replies[i];
        }
    }
}

}  // namespace

// In Embroidery with the module on and hoop 15 fitted, a host's move of the hoop to a position
// whose module position lies beyond the module's travel (the smallest and the largest 32-bit X or
// Y) is refused: on port 6 with the reply of a refusal and one Error line, in a port-2 script by
// its command's failure with the same line; the module's own move command fails on the invalid
// coordinates. A move inside the travel is sent. The machine answers a ping and ends in order.
TEST(Startup, AHoopMoveBeyondTheModulesTravelIsRefusedOnEveryPort) {
    Sandbox box;
    const auto position = [](const char* x, const char* y) {
        return std::string("<PositionX>") + x + "</PositionX><PositionY>" + y + "</PositionY>";
    };
    // A refusal names the field and its value.
    const std::vector<PortSixRequest> requests = {
        {"CMsgEBYMoveHoopToPosition", position("-2147483648", "0"), "PositionX -2147483648 "},
        {"CMsgEBYMoveHoopToPosition", position("0", "-2147483648"), "PositionY -2147483648 "},
        {"CMsgEBYMoveHoopToPosition", position("2147483647", "2147483647"), "PositionX 2147483647 "},
        {"CMsgEBYMoveHoopToPositionAndSetStitchIndex", position("0", "2147483647") + "<StitchIndex>0</StitchIndex>",
         "PositionY 2147483647 "},
        {"CMsgEBYMoveHoopToPosition", position("0", "0"), nullptr},
    };
    std::vector<std::string> replies, answers;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        answers.push_back(client.run(
            wait(500) + item("EmbroideryModule", "1") + item("EmbroideryHoopType", "15") +
                element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>") +
                wait(1500),
            30000));
        sendOneAtATime(client, requests);
        for (const PortSixRequest& r : requests)
            if (r.refused != nullptr) answers.push_back(client.run(message(r.cls, r.fields), 30000));
        answers.push_back(client.run(
            element("CCmdEMMMoveModuleToHoopPosition", position("-2147483648", "0") + scriptTimeout(1000)), 30000));
        replies = client.replies();
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_TRUE(pinged);
    ASSERT_NO_FATAL_FAILURE(expectSentOrRefused(replies, requests));
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_NE(answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << answers[0].substr(0, 300);
    std::size_t refusals = 0;
    for (const PortSixRequest& r : requests) {
        if (r.refused == nullptr) continue;
        SCOPED_TRACE(std::string(r.cls) + " " + r.fields);
        ++refusals;
        EXPECT_NE(answers[refusals].find("onCmdExecuterFailed"), std::string::npos) << answers[refusals];
        // Once on port 6, once in the script.
        EXPECT_EQ(
            run.linesWith(std::string("Request refused, ") + r.refused, std::string("nothing sent: ") + r.cls).size(),
            2u)
            << lines(run.complaints());
    }
    EXPECT_NE(answers[5].find("onCmdExecuterFailed"), std::string::npos) << answers[5];
    EXPECT_EQ(run.linesWith("Move module failed: coordinates are invalid!", "").size(), 1u) << lines(run.complaints());
    EXPECT_EQ(run.linesWith("/Error/", "").size(), 2 * refusals + 1) << lines(run.complaints());
}

// Port-2 commands at the ends of their numbers in Sewing, the shaft at rest: each script is
// answered in bounded time, with success or with its failure and the Error line that names the
// reason (a shaft speed whose product with the encoder's size wraps 32 bits is set; a speed, a feed
// position or a defined position beyond its range, NaN and infinity are refused; a feed the axis
// does not report fails after its bound). On port 6 requests that are not finite or whose integer
// is written as a real of another value get the reply of a refusal. The machine answers a ping and
// ends in order.
TEST(Startup, CommandsAtTheEndsOfTheirNumbersEndWithTheirReason) {
    Sandbox box;
    const auto setVariable = [](const char* name, const char* value) {
        return element("CCmdSetVariable", std::string("<Name>") + name + "</Name><Value>" + value + "</Value>");
    };
    const auto maxSpeed = [](const char* speed) {
        return element("CCmdUMSPositionSetMaxSpeed",
                       std::string("<WindowName>UMS_ObserveHammer</WindowName><MaxSpeed>") + speed + "</MaxSpeed>");
    };
    const auto feed = [](const char* mm) {
        return element("CCmdFFXSetWorkFeedMm", std::string("<Mm>") + mm + "</Mm>");
    };
    const std::string beyond =
        " lies beyond the axis's travel of -48 to 48 steps, nothing sent: CMsgFFXMoveToPositionSteps";
    const std::string speeds = " lies beyond the speeds of 0 to 2147483647 rpm";
    struct Script {
        std::string commands;
        std::string line;  // empty: the script succeeds
    };
    const std::vector<Script> scripts = {
        {setVariable("x", "268435456") + maxSpeed("x"), ""},
        {maxSpeed("nan"), "CCmdUMSPositionSetMaxSpeed: MaxSpeed nan" + speeds},
        {maxSpeed("inf"), "CCmdUMSPositionSetMaxSpeed: MaxSpeed inf" + speeds},
        {maxSpeed("1e30"), "CCmdUMSPositionSetMaxSpeed: MaxSpeed 1000000015047466219876688855040.000000" + speeds},
        {feed("1.1"), "CCmdFFXSetWorkFeedMm: Request refused, Mm 1.100000" + beyond},
        {feed("1.5"), "CCmdFFXSetWorkFeedMm: Request refused, Mm 1.500000" + beyond},
        {feed("2.16"), "CCmdFFXSetWorkFeedMm: Request refused, Mm 2.160000" + beyond},
        {feed("-1.1"), "CCmdFFXSetWorkFeedMm: Request refused, Mm -1.100000" + beyond},
        {feed("-2.16"), "CCmdFFXSetWorkFeedMm: Request refused, Mm -2.160000" + beyond},
        {feed("1e9"),
         "CCmdFFXSetWorkFeedMm: Request refused, Mm 1000000000.000000 lies beyond the axis's travel, "
         "nothing sent: CMsgFFXMoveToPositionSteps"},
        {feed("nan"),
         "CCmdFFXSetWorkFeedMm: Request refused, Mm nan is not a finite number, nothing sent: "
         "CMsgFFXMoveToPositionSteps"},
        {feed("-inf"),
         "CCmdFFXSetWorkFeedMm: Request refused, Mm -inf is not a finite number, nothing sent: "
         "CMsgFFXMoveToPositionSteps"},
        // At rest the axis's move waits for the main shaft's window.
        {feed("0"), "CCmdFFXSetWorkFeedMm: the axis did not report position 0 steps within 5000 ms"},
        {element("CCmdEBYMoveHoopToDefinedPosition", "<PositionId>-1</PositionId>"),
         "CCmdEBYMoveHoopToDefinedPosition: Request refused, PositionId -1 names no defined position of the hoop, "
         "nothing sent: CMsgEBYMoveToDefinedPosition"},
        {message("CMsgFFXSetWorkFeedMm", "<FeedMm>nan</FeedMm>"),
         "CCmdMsg: Request refused, FeedMm nan is not a finite number, nothing sent: CMsgFFXSetWorkFeedMm"},
        {setVariable("p", "inf") + element("CCmdFFYMoveToVariableMm", "<PositionMm>p</PositionMm>"),
         "CCmdFFYMoveToVariableMm: Request refused, FeedMm inf is not a finite number, nothing sent: "
         "CMsgFFYSetWorkFeedMm"},
        {message("CMsgNPXMoveToPositionMm", "<Mm>-inf</Mm><Behavior>1</Behavior>"),
         "CCmdMsg: Request refused, Mm -inf is not a finite number, nothing sent: CMsgNPXMoveToPositionMm"},
    };
    const std::vector<PortSixRequest> requests = {
        {"CMsgFFYSetWorkFeedMm", "<FeedMm>inf</FeedMm>", "FeedMm inf is not a finite number"},
        {"CMsgNPXMoveToPositionMm", "<Mm>nan</Mm><Behavior>0</Behavior>", "Mm nan is not a finite number"},
        {"CMsgSWCSelectPattern", "<Nr>1e30</Nr>", ""},
        {"CMsgPARChangeParameter",
         "<Parameter TYPE=\"Parameter\"><PARAM_ID>15 </PARAM_ID><MIN_VALUE TYPE=\"VARIANT\"><VARIANT_TYPE>0 "
         "</VARIANT_TYPE></MIN_VALUE><VALUE TYPE=\"VARIANT\"><VARIANT_TYPE>3 </VARIANT_TYPE><VARIANT_VALUE>nan"
         "</VARIANT_VALUE></VALUE><MAX_VALUE TYPE=\"VARIANT\"><VARIANT_TYPE>0 </VARIANT_TYPE></MAX_VALUE></Parameter>",
         "Parameter SEW_THREAD_TENSION_OFFSET Def nan is not a finite number"},
    };
    std::vector<std::string> answers, replies;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        answers.push_back(client.run(wait(2000), 30000));
        for (const Script& script : scripts) answers.push_back(client.run(script.commands, 30000));
        sendOneAtATime(client, requests);
        replies = client.replies();
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_FALSE(run.has("runtime error:") || run.has("Sanitizer")) << lines(run.complaints());
    EXPECT_TRUE(pinged);
    ASSERT_NO_FATAL_FAILURE(expectSentOrRefused(replies, requests));
    ASSERT_EQ(answers.size(), scripts.size() + 1);
    EXPECT_NE(answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << answers[0].substr(0, 300);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE(scripts[i].commands);
        const bool succeeds = scripts[i].line.empty();
        EXPECT_NE(answers[i + 1].find(succeeds ? "onCmdExecuterSuccessful" : "onCmdExecuterFailed"), std::string::npos)
            << answers[i + 1].substr(0, 300);
        if (!succeeds) {
            EXPECT_EQ(run.linesWith("CMDI/Error/Default> " + scripts[i].line, "").size(), 1u)
                << lines(run.complaints());
        }
    }
    for (const PortSixRequest& r : requests) {
        const std::string said = *r.refused ? std::string("Request refused, ") + r.refused : "Request not read";
        EXPECT_EQ(run.linesWith("MGC/Error/Default> " + said, std::string("nothing sent: ") + r.cls).size(), 1u)
            << r.cls << lines(run.complaints());
    }
}

// A host's stitch-out stopped with its beginning secured (reason 2) shows the pop-up that offers
// the move to a defined position; a tap on its button asks the module for position 0. Stopped by
// the user (reason 3), the stitch-out screen's move button opens the move card, whose back button
// has the stitch position checked again.
TEST(Startup, TheStitchOutsMovePopUpAsksForPosition0AndLeavingTheMoveCardForTheCheck) {
    Sandbox box;
    std::vector<long> before;
    std::vector<long> after;
    std::vector<std::string> violated;
    size_t violatedBefore = 0;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen&) {
        client.subscribe("CMsgEBYMoveToDefinedPosition");
        client.subscribe("CMsgCCVConditionItemViolated");
        client.run(wait(500) + item("EmbroideryModule", "1") + item("EmbroideryHoopType", "15") +
                       systemMode("Embroidery", "Default") + wait(1500),
                   30000);
        client.exchange({hostStitchOut()}, 1, 20000);
        client.sendMessage("CMsgVFMVirtualFunction", "<FunctionId>32</FunctionId>");
        client.run(wait(3000), 20000);
        client.sendMessage("CMsgEBYStitchingStarted", "");
        client.run(wait(500), 20000);
        client.sendMessage("CMsgEBYStitchingStopped", "<StopReason>2</StopReason>");
        client.run(wait(2000), 20000);
        before = numbersOf(client.copies(), "CMsgEBYMoveToDefinedPosition", "PositionId");
        client.run(clickScreen(137, 373) + wait(2000), 20000);
        after = numbersOf(client.copies(), "CMsgEBYMoveToDefinedPosition", "PositionId");
        client.sendMessage("CMsgEBYStitchingStarted", "");
        client.run(wait(500), 20000);
        client.sendMessage("CMsgEBYStitchingStopped", "<StopReason>3</StopReason>");
        client.run(wait(2000) + clickScreen(675, 167) + wait(2000), 20000);
        violatedBefore = copiesOf(client.copies(), "CMsgCCVConditionItemViolated").size();
        client.run(clickScreen(758, 413) + wait(2000), 20000);
        violated = copiesOf(client.copies(), "CMsgCCVConditionItemViolated");
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.complaints());
    ASSERT_EQ(after.size(), before.size() + 1) << lines(run.lines());
    EXPECT_EQ(after.back(), 0);
    ASSERT_EQ(violated.size(), violatedBefore + 1) << lines(run.lines());
    EXPECT_NE(violated.back().find("ValidEbyStitchPos"), std::string::npos) << violated.back();
}

// The stitch-out road on a running program, led by the module's messages from the host. The
// design loaded, its stitch-out waits for the hoop (view 10), which a silent module never
// reports (the window that asks for the module closed); the host's hoop status brings the
// stopped stitch-out (7). Started, it shows its progress (8), which a status fills; stopped by
// the user it is the stitch-out screen again, by a thread breakage the sequence control (23),
// with the next stitch outside the hoop the alert with OK only (16); finished, the two views
// (15). Each view is compared with its reviewed picture, awaited while a view animates.
TEST(Startup, TheStitchOutRoadShowsTheViewOfEachOfTheModulesMessages) {
    Sandbox box;
    const std::string refs = TQX_SOURCE_DIR "/tests/app/ref";
    std::vector<std::pair<std::string, Screen::Picture>> views;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        // The view that follows a message, once it shows its reviewed picture.
        const auto view = [&](const std::string& name, int settleMs) {
            const Screen::Picture before = views.empty() ? Screen::Picture{} : views.back().second;
            views.emplace_back(name, stepShown(client, screen, showsReviewed(name), before, settleMs));
        };
        // A stitch-out started and stopped; a view of the stop follows, or the settle time is waited out.
        const auto stopped = [&](int32_t reason, const char* viewName = nullptr) {
            client.sendMessage("CMsgEBYStitchingStarted", "");
            client.run(wait(500), 20000);
            client.sendMessage("CMsgEBYStitchingStopped", "<StopReason>" + std::to_string(reason) + "</StopReason>");
            if (viewName != nullptr) {
                view(viewName, 1500);
            } else {
                client.run(wait(1500), 20000);
            }
        };
        // A full bobbin: nothing blinks in the status bar.
        client.run(wait(500) + changeLong("TQX_LOWER_BOBBIN_FILL_LEVEL", 100) + systemMode("Embroidery", "Default") +
                       wait(1500),
                   30000);
        client.exchange({hostStitchOut()}, 1, 20000);
        // The module leaves the line: the hoop's detection gets no answer, and the window that asks
        // for the module once is closed. Back at once after the host's hoop status, the module
        // answers that no hoop is fitted, and it answers the move to the first stitch with the
        // stitching status from it: back later, the move's answer would race its time-out.
        client.run(item("EmbroideryModule", "0") + wait(500), 20000);
        client.sendMessage("CMsgVFMVirtualFunction", "<FunctionId>32</FunctionId>");
        client.run(wait(2500) + clickScreen(693, 37) + wait(500), 20000);
        view("app-eby-road-view-10", 1500);
        client.sendMessage("CMsgEBYHoopStatus",
                           "<HoopType>15</HoopType><MovingStatus>1</MovingStatus><PosInHoopX>0</PosInHoopX>"
                           "<PosInHoopY>0</PosInHoopY><XSensorIsOk>1</XSensorIsOk><YSensorIsOk>1</YSensorIsOk>");
        client.run(item("EmbroideryModule", "1"), 20000);
        view("app-eby-road-view-7", 3000);
        client.sendMessage("CMsgEBYStitchingStarted", "");
        client.run(wait(500), 20000);
        client.sendMessage("CMsgEBYStitchingStatus",
                           "<StitchIndex>2</StitchIndex><LayerIndex>0</LayerIndex><LayerTime>0</LayerTime>"
                           "<TotalTime>0</TotalTime>");
        view("app-eby-road-view-8", 1000);
        client.sendMessage("CMsgEBYStitchingStopped", "<StopReason>3</StopReason>");
        view("app-eby-road-view-7-stopped", 1500);
        stopped(4, "app-eby-road-view-23");
        stopped(5, "app-eby-road-view-16");
        // The end of the first of the design's two layers goes on to the second, its end finishes it.
        stopped(1);
        stopped(1, "app-eby-road-view-15");
    });
    ASSERT_TRUE(run.ended) << "no end within the bound:" << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.complaints());
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
    for (const auto& [name, picture] : views) {
        ASSERT_FALSE(picture.empty()) << name << " never settled";
        EXPECT_TRUE(testsupport::matchesReference(refs, name, picture.data(), Screen::kWidth, Screen::kHeight,
                                                  Screen::kWidth, kMachineScreen));
    }
}

// Entering "Embroidery" with the embroidery UI's trace at Info: the control and its components
// write no error or warning.
TEST(Startup, EmbroideryWithTheUisTraceOpenWritesNoComplaintOfIt) {
    const HostRun host = runScripts(
        "SYM=4,UICEby=4", {},
        {wait(500) + item("EmbroideryModule", "1") + item("EmbroideryHoopType", "15") +
         element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>") + wait(1500)});
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 1));
    std::vector<std::string> complaints;
    for (const auto& line : run.complaints())
        if (line.rfind("UICEby/", 0) == 0) complaints.push_back(line);
    EXPECT_TRUE(complaints.empty()) << lines(complaints);
}

// A tap on the machine's screen at (x, y) of the screen, and the time its slides take. In a script
// that runTapping runs, the screen is waited for in place of the time.
std::string tapScreen(int32_t x, int32_t y) { return clickScreen(x, y) + wait(900); }

// Taps on a value's step button, each followed by the value it steps to: a step is taken from the
// value the machine last published, so, as a person reads the value before tapping again, each tap
// waits until the one before has taken effect.
std::string steppedTo(int32_t x, int32_t y, const std::string& name, double from, double step, int taps) {
    std::string script;
    for (int i = 1; i <= taps; ++i) script += tapScreen(x, y) + floatParameterIs(name, from + i * step, 20000);
    return script;
}

// A host script whose taps (tapScreen) each wait for the screen the tap brings, not for a time: the
// commands before a tap are run, then the tap alone, and the screen is taken until it has changed
// and settled, however long that takes on a busy machine; a tap that changes nothing is given a
// few seconds. The parts' answers are joined; a part that fails ends the script with its answer.
std::string runTapping(Host& client, const Screen& screen, const std::string& commands, int timeoutMs) {
    const std::string click = "<Element v=\"CCmdPDCClick\">";
    const std::string pause = wait(900);
    std::string answers;
    const auto part = [&](const std::string& script) {
        if (script.empty()) return true;
        const std::string answer = client.run(script, timeoutMs);
        if (answer.find("onCmdExecuterSuccessful") == std::string::npos) {
            answers = answer;
            return false;
        }
        answers += answer;
        return true;
    };
    std::size_t from = 0;
    for (std::size_t at = commands.find(click); at != std::string::npos; at = commands.find(click, at)) {
        const std::size_t end = commands.find("</Element>", at) + std::string("</Element>").size();
        if (commands.compare(end, pause.size(), pause) != 0) {
            at = end;
            continue;
        }
        if (!part(commands.substr(from, at - from))) return answers;
        const Screen::Picture before = screen.take();
        if (!part(commands.substr(at, end - at))) return answers;
        screen.until(settledAfter(before, kMachineScreen), 5000);
        from = at = end + pause.size();
    }
    part(commands.substr(from));
    return answers;
}

// A tap on the machine's screen at (x, y) of the screen that changes it: its answer is kept and
// the screen is waited for until it shows something else than `shown` and has settled, however
// long that takes. `shown` becomes the new picture; false when the screen did not change.
bool tapAndSettle(Host& client, const Screen& screen, Screen::Picture& shown, int32_t x, int32_t y,
                  std::vector<std::string>& answers) {
    answers.push_back(client.run(clickAt(kScreenLeft + x, kScreenTop + y), 30000));
    shown = screen.until(settledAfter(shown, kMachineScreen));
    return !shown.empty();
}

// Whether two pixels differ by more than `steps` of a colour channel.
bool differ(uint32_t a, uint32_t b, int steps) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > steps)
            return true;
    return false;
}

// The pixels of two pictures' areas that differ by more than 32 steps of a colour channel:
// the stitch view's soft edge blends again where a partial redraw meets it.
size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += differ(a[i], b[i], 32) ? 1 : 0;
    return n;
}

// The same for two pictures of the machine's screen, where the stitch views' pixels may differ by
// 96 steps, a margin from when partly redrawn views shaded their stitches once more.
size_t differingScreenPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    const peg::PegRectangle views = peg::PegRectangle::sized(136, 66, 214, 394);
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int32_t x = static_cast<int32_t>(i % 800);
        const int32_t y = static_cast<int32_t>(i / 800);
        const bool inView = x >= views.left && x <= views.right && y >= views.top && y <= views.bottom;
        n += differ(a[i], b[i], inView ? 96 : 32) ? 1 : 0;
    }
    return n;
}

// Whether the icons of the sewing card that blink show on the named screen: the sewing card's
// screens ("app-sew-..."), the context help that lies over the card ("app-context-help...") and the
// edge bar's cards beside the card's edge bar ("app-edgebar-...").
bool showsBlinkingIcons(const std::string& name) {
    return name.compare(0, 8, "app-sew-") == 0 || name.compare(0, 16, "app-context-help") == 0 ||
           name.compare(0, 12, "app-edgebar-") == 0;
}

// Whether the machine's screen of a picture is its reviewed one; where the sewing card's icons that
// blink show (the bobbin's on the edge bar, the segment change's on the left panel), their places
// may show either card of their blink, so they are not compared: the reviewed picture keeps the
// icon as the program drew it. The setup screens lie over the paused card and are compared whole.
// As differingScreenPixels finds no pixel, without a copy of the picture: a wait asks this of
// every picture it takes, and a stretch of a row that equals the reference's is one comparison.
bool showsScreen(const std::string& name, const Screen::Picture& picture, const std::vector<uint32_t>& reference) {
    const int32_t width = kMachineScreen.width();
    if (picture.size() != static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight ||
        reference.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(kMachineScreen.height()))
        return false;
    const bool blinking = showsBlinkingIcons(name);
    const peg::PegRectangle views = peg::PegRectangle::sized(136, 66, 214, 394);
    for (int32_t y = 0; y < kMachineScreen.height(); ++y) {
        const uint32_t* shown = picture.data() + static_cast<std::size_t>(kMachineScreen.top + y) * Screen::kWidth +
                                static_cast<std::size_t>(kMachineScreen.left);
        const uint32_t* wanted = reference.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const bool same = sameStretches(
            kMachineScreen, kMachineScreen.top + y, blinking, [&](int32_t from, int32_t to, bool painted) {
                if (painted || std::memcmp(shown + from, wanted + from, static_cast<std::size_t>(to - from) * 4) == 0)
                    return true;
                for (int32_t x = from; x < to; ++x) {
                    const bool inView = x >= views.left && x <= views.right && y >= views.top && y <= views.bottom;
                    if (differ(shown[x] & 0xFFFFFF, wanted[x], inView ? 96 : 32)) return false;
                }
                return true;
            });
        if (!same) return false;
    }
    return true;
}

// The machine's screen of a picture against its reference, as showsScreen compares them; a
// difference writes the picture beside the reference. A renewal keeps a reference the picture
// still shows, so that a blinking icon's other card does not renew it.
::testing::AssertionResult matchesScreen(const std::string& name, const Screen::Picture& picture) {
    if (picture.empty()) return ::testing::AssertionFailure() << name << ": no picture";
    std::vector<uint32_t> reference = reviewedPicture(name);
    int32_t width = 0;
    int32_t height = 0;
    if (reference.empty() &&
        testsupport::readPng(TQX_SOURCE_DIR "/tests/app/ref/" + name + ".png", reference, width, height))
        for (uint32_t& p : reference) p &= 0xFFFFFF;
    if (!reference.empty() && showsScreen(name, picture, reference)) return ::testing::AssertionSuccess();
    return testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", name, picture.data(), Screen::kWidth,
                                         Screen::kHeight, Screen::kWidth, kMachineScreen);
}

// Whether a picture shows the reviewed screen of the name as matchesScreen compares them; nothing
// to look for without a reviewed picture.
std::function<bool(const Screen::Picture&)> showsScreen(const std::string& name) {
    const std::vector<uint32_t> reference = reviewedPicture(name);
    if (reference.empty()) return {};
    return [name, reference](const Screen::Picture& picture) { return showsScreen(name, picture, reference); };
}

// The sewing run mode on a running program shows the sewing card built from its tables: the
// edge bar, the left panel with the straight stitch in "SingleView" and the right-hand menu on
// the practical stitches, over the skin's wallpaper, which the background model puts in place of
// "SWGBACKGROUND"; no picture is missing. A host
// script's change to setup lays the setup screen over the paused frame: its hourglass, then its
// main menu. One to service releases
// the frame; each change back to sewing shows the same frame again.
TEST(Startup, TheSewingModeShowsTheSewingFrameAgainAfterSetupAndService) {
    Sandbox box;
    Screen::Picture sewing, setup, afterSetup, service, afterService;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,UIF=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(systemMode("Setup", "Default"));
        setup = screen.until(settledAfter(sewing, kMachineScreen));
        ask(systemMode("Sewing", "Default"));
        afterSetup = screen.until(showsAgain(sewing, kMachineScreen));
        ask(systemMode("Service", "Default"));
        service = screen.until(settledAfter(sewing, kMachineScreen));
        ask(systemMode("Sewing", "Default"));
        afterService = screen.until(showsAgain(sewing, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    ASSERT_FALSE(sewing.empty()) << "the sewing screen never settled";
    EXPECT_TRUE(matchesScreen("app-sew-frame", sewing));
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
    EXPECT_FALSE(setup.empty()) << "the setup screen did not follow the run mode";
    EXPECT_TRUE(run.has("Load Image: HOURGLASS_SMALL")) << lines(run.linesWith("Load Image", ""));
    EXPECT_FALSE(afterSetup.empty()) << "the sewing frame did not come back after setup";
    EXPECT_FALSE(service.empty()) << "the service screen did not follow the run mode";
    EXPECT_FALSE(afterService.empty()) << "the sewing frame was not built again after service";
}

// The README's picture of the window (docs/frame.png, drawn by scripts/frame-picture) is the
// window as it is at the start: the running program's picture, once the sewing screen has
// settled, equals the picture's upper part everywhere but under the marks of
// data/ui/frame-marks.csv and the blinking icons.
TEST(Startup, TheReadmesFramePictureIsTheWindowAsItIs) {
    Screen::Picture documented;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(testsupport::readPng(TQX_SOURCE_DIR "/docs/frame.png", documented, width, height));
    ASSERT_EQ(width, Screen::kWidth);
    ASSERT_GT(height, Screen::kHeight);
    documented.resize(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight);
    // The marks: each numbered disc, and the red frame along the inside of its rectangle.
    std::vector<bool> marked(documented.size());
    const auto mark = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        for (int32_t y = std::max(0, top); y <= std::min(Screen::kHeight - 1, bottom); ++y)
            for (int32_t x = std::max(0, left); x <= std::min(Screen::kWidth - 1, right); ++x)
                marked[static_cast<std::size_t>(y) * Screen::kWidth + x] = true;
    };
    int32_t count = 0;
    for (const FrameControls::Mark& m : FrameControls::kMarks) {
        mark(m.x - 12, m.y - 12, m.x + 12, m.y + 12);
        mark(m.left - 1, m.top - 1, m.right + 1, m.top + 2);
        mark(m.left - 1, m.bottom - 2, m.right + 1, m.bottom + 1);
        mark(m.left - 1, m.top - 1, m.left + 2, m.bottom + 1);
        mark(m.right - 2, m.top - 1, m.right + 1, m.bottom + 1);
        ++count;
    }
    ASSERT_GT(count, 0);
    Sandbox box;
    Screen::Picture window;
    const Outcome run =
        withHostAndScreen(box, "SYM=4", [&](Host&, const Screen& screen) { window = sewingAtStart(screen); });
    ASSERT_TRUE(run.ended) << lines(run.lines());
    ASSERT_FALSE(window.empty()) << "the sewing screen never settled";
    paintOverBlinking(window);
    paintOverBlinking(documented);
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < window.size(); ++i)
        if (!marked[i] && (window[i] & 0xFFFFFF) != (documented[i] & 0xFFFFFF) && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << "docs/frame.png differs from the window first at (" << first % Screen::kWidth << ", "
                             << first / Screen::kWidth << "): scripts/frame-picture draws it anew";
}

// The sewing card on a running program, touched as a sewer does: each step's screen is compared
// with its reviewed picture, and a host script reads what the step changed.
TEST(Startup, TouchingTheSewingCardChoosesPatternsSizesThemAndSwitchesToTheCombination) {
    Sandbox box;
    const char* const names[] = {"app-sew-start",         "app-sew-decorative",  "app-sew-second-pattern",
                                 "app-sew-number-search", "app-sew-width-minus", "app-sew-combination"};
    std::vector<Screen::Picture> pictures;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto step = [&](const std::string& commands) {
            if (!commands.empty()) answers.push_back(runTapping(client, screen, commands, 30000));
            const Screen::Picture before = pictures.empty() ? Screen::Picture{} : pictures.back();
            pictures.push_back(
                stepShown(client, screen, showsScreen(names[pictures.size()]), before, commands.empty() ? 0 : 1500));
        };
        step("");                   // the practical stitches
        step(tapScreen(760, 110));  // decorative
        step(tapScreen(760, 40) + tapScreen(590, 120) + longParameterIs("SEW_COMBINATION_NUMBER", 2, 20000) +
             parameterTo("SEW_COMBINATION_NUMBER", "second"));
        step(tapScreen(679, 36) + tapScreen(591, 230) + tapScreen(661, 350) +
             longParameterIs("SEW_COMBINATION_NUMBER", 5, 20000) +
             parameterTo("SEW_COMBINATION_NUMBER", "typed"));  // number 5
        step(tapScreen(242, 40) + parameterTo("SEW_SCALE_X", "before") + tapScreen(518, 115) + tapScreen(518, 115) +
             parameterTo("SEW_SCALE_X", "after"));  // width, minus twice
        answers.push_back(
            runTapping(client, screen, tapScreen(570, 115) + parameterTo("SEW_SCALE_X", "reset"), 30000));  // the dial
        step(tapScreen(242, 440) + parameterTo("SEW_MODE_IS_COMBINATION", "combination"));
        answers.push_back(
            runTapping(client, screen, tapScreen(242, 440) + parameterTo("SEW_MODE_IS_COMBINATION", "single"), 30000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 7));
    ASSERT_EQ(pictures.size(), std::size(names));
    for (size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_FALSE(pictures[i].empty()) << names[i] << " never settled";
        EXPECT_TRUE(matchesScreen(names[i], pictures[i]));
    }
    // answers[0] is the decorative category's tap.
    EXPECT_EQ(variableIn(answers[1], "second"), 2) << answers[1];
    EXPECT_EQ(variableIn(answers[2], "typed"), 5) << answers[2];
    const double before = variableIn(answers[3], "before");
    EXPECT_NEAR(variableIn(answers[3], "after"), before - 0.02, 1e-4) << answers[3];
    EXPECT_NEAR(variableIn(answers[4], "reset"), before, 1e-4) << answers[4];
    EXPECT_EQ(variableIn(answers[5], "combination"), 1) << answers[5];
    EXPECT_EQ(variableIn(answers[6], "single"), 0) << answers[6];
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// Every category of the right-hand menu, the personal memory's lists and the thread-tension
// icon of the edge bar are touched in turn on a running program: the icon opens its card (still an
// empty panel), the program goes on and ends cleanly, and no picture is missing.
TEST(Startup, EveryCategoryAndTheEdgeBarOfTheSewingCardCanBeTouched) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture menu, tension;
    const Outcome run = withHostAndScreen(box, "SYM=4,UIF=4", [&](Host& client, const Screen& screen) {
        sewingAtStart(screen);
        std::string taps;
        for (int32_t y : {110, 176, 242, 308, 436, 372}) taps += tapScreen(760, y);  // personal memory last
        taps += tapScreen(580, 120) + tapScreen(35, 40);  // its open button, then home over the first crumb
        answers.push_back(runTapping(client, screen, taps + tapScreen(760, 40), 60000));
        menu = screen.until(settledAfter({}, kMachineScreen));
        answers.push_back(runTapping(client, screen, tapScreen(38, 40), 30000));
        tension = screen.until(settledAfter(menu, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_FALSE(menu.empty());
    EXPECT_FALSE(tension.empty()) << "the thread-tension icon did not change the card";
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// The buttonhole and quilting categories show each stitch's picture inside its tile, as the
// practical and decorative ones do.
TEST(Startup, TheButtonholeAndQuiltTilesHoldTheirPictures) {
    Sandbox box;
    const char* const names[] = {"app-sew-buttonholes", "app-sew-quilt"};
    std::vector<Screen::Picture> pictures;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        Screen::Picture before = sewingAtStart(screen);
        for (int32_t y : {242, 308}) {
            answers.push_back(runTapping(client, screen, tapScreen(760, y), 30000));
            pictures.push_back(stepShown(client, screen, showsScreen(names[pictures.size()]), before, 1500));
            before = pictures.back();
        }
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(matchesScreen(names[i], pictures[i]));
}

// While the machine sews, the single view follows the needle: its picture changes from one
// moment to another; stopped, it stands still.
TEST(Startup, TheSingleViewFollowsTheNeedleWhileSewingAndStandsStillWhenStopped) {
    Sandbox box;
    const peg::PegRectangle view = peg::PegRectangle::sized(kScreenLeft + 142, kScreenTop + 72, 200, 384);
    std::vector<std::vector<uint32_t>> sewing, stopped;
    std::vector<std::string> answers;
    size_t moved = 0;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        sewingAtStart(screen);
        // The zigzag in place before the pedal: a straight stitch keeps the needle in one place.
        // The pictures start once the drive turns the shaft.
        answers.push_back(client.run(message("CMsgSWCSelectPattern", "<Nr>2</Nr>") +
                                         longParameterIs("SEW_PATTERN_NUMBER", 2, 20000) + pedalDown("0.8") + wait(500),
                                     30000));
        // The zigzag's needle goes to and fro between two stitches: a picture may catch the same one
        // as the first, so pictures are taken until one shows the view moved, a little apart (a
        // slower build starts the drive later).
        sewing.push_back(steadyAreaOf(screen.take(), view));
        for (int i = 0; i < 10 * platform::kSlowdown && moved <= 50 && !sewing.back().empty(); ++i) {
            if (i > 0) client.run(wait(100), 30000);
            sewing.push_back(steadyAreaOf(screen.take(), view));
            moved = differingPixels(sewing.front(), sewing.back());
        }
        answers.push_back(client.run(pedal("0") + untilStopped() + wait(3000), 30000));
        for (int i = 0; i < 3; ++i) stopped.push_back(steadyAreaOf(screen.take(), view));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    for (const auto& picture : sewing) ASSERT_FALSE(picture.empty());
    EXPECT_GT(moved, 50u) << "the view stood still while sewing" << lines(run.lines());
    EXPECT_EQ(differingPixels(stopped[0], stopped[1]), 0u);
    EXPECT_EQ(differingPixels(stopped[1], stopped[2]), 0u);
}

// In combination mode the modify touch area of the combination settings opens the modify screen
// on a running program: the mirror of its functions card toggles the mirror of the combination's
// pattern (the blind hem, chosen in combination mode), and the left half of its mode switch goes
// back to a single pattern and the sewing card, whose right-hand menu shows as at the start.
TEST(Startup, TheModifyAreaOfTheCombinationOpensTheModifyScreenAndItsModeSwitchLeavesIt) {
    Sandbox box;
    const peg::PegRectangle& menu = kRightMenu;
    std::vector<std::string> answers, taps;
    std::vector<std::string> unchanged;
    std::vector<uint32_t> atStart, afterModify;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        Screen::Picture shown = sewingAtStart(screen);
        atStart = areaOf(shown, menu);
        // Each tap once the one before has changed the screen: a tap that comes while a card
        // still slides in meets what lies there before it.
        const auto tap = [&](const char* what, int32_t x, int32_t y) {
            if (!tapAndSettle(client, screen, shown, x, y, taps)) unchanged.push_back(what);
        };
        tap("mode switch", 242, 440);
        // The blind hem, which carries its own mirrors, as the combination's pattern.
        answers.push_back(client.run(message("CMsgSWCSelectPattern", "<Nr>4</Nr>") +
                                         longParameterIs("SEW_PATTERN_NUMBER", 4, 20000) + wait(1000),
                                     30000));
        shown = screen.until(settledAfter(shown, kMachineScreen));
        tap("modify area", 305, 440);
        tap("functions button", 678, 148);
        answers.push_back(client.run(parameterTo("SEW_PATTERN_MIRROR_HORIZONTAL", "before"), 30000));
        tap("mirror", 660, 185);
        // The key shows its press before the control has changed the parameter: wait for the change.
        const bool flipped = variableIn(answers[1], "before") == 0;
        answers.push_back(client.run(boolParameterIs("SEW_PATTERN_MIRROR_HORIZONTAL", flipped, 20000) +
                                         parameterTo("SEW_PATTERN_MIRROR_HORIZONTAL", "mirrored"),
                                     30000));
        tap("mode switch's single half", 240, 440);
        answers.push_back(client.run(parameterTo("SEW_MODE_IS_COMBINATION", "mode"), 30000));
        afterModify = areaOf(shown, menu);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, taps, 5));
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    EXPECT_TRUE(unchanged.empty()) << "no change of the screen after the taps on: " << lines(unchanged);
    EXPECT_EQ(variableIn(answers[2], "mirrored"), 1 - variableIn(answers[1], "before")) << answers[1] << answers[2];
    EXPECT_EQ(variableIn(answers[3], "mode"), 0) << answers[3];
    ASSERT_FALSE(atStart.empty());
    EXPECT_EQ(differingPixels(afterModify, atStart), 0u) << "the sewing card's menu did not come back";
}

// A combination made and emptied again: the zigzag chosen in combination mode, deleted in the
// full-screen selection, and the modify screen opened on the empty combination shows its pattern
// strip as an empty column between its arrows.
TEST(Startup, TheModifyScreenOfAnEmptiedCombinationShowsAnEmptyStrip) {
    Sandbox box;
    std::vector<std::string> taps;
    std::vector<std::string> unchanged;
    Screen::Picture modify;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        Screen::Picture shown = sewingAtStart(screen);
        const auto tap = [&](const char* what, int32_t x, int32_t y) {
            if (!tapAndSettle(client, screen, shown, x, y, taps)) unchanged.push_back(what);
        };
        tap("mode switch", 242, 440);
        tap("zigzag", 590, 120);
        tap("enlarge handle", 465, 240);
        tap("delete", 656, 97);
        tap("shrink handle", 42, 240);
        tap("modify area", 305, 440);
        modify = shown;
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, taps, 6));
    EXPECT_TRUE(unchanged.empty()) << "no change of the screen after the taps on: " << lines(unchanged);
    EXPECT_TRUE(matchesScreen("app-modify-emptied", modify));
}

// The i-button of the left panel opens the i-dialog on a running program: two taps on plus X of
// the balance page raise the balance across by 0.02 (the page as reviewed), the direction
// page's "right" turns the pattern to 270 degrees, and the close button returns the right-hand
// panel to the menu it showed at the start. (On this machine, which has the length control, the slit button lies over
// the mirror of the main page, as the page is laid out for such machines.)
TEST(Startup, TheIButtonOpensTheIDialogWhoseCellsAndPagesSetTheirParameters) {
    Sandbox box;
    const peg::PegRectangle& menu = kRightMenu;
    std::vector<std::string> answers;
    std::vector<uint32_t> atStart, dialog, afterClose;
    Screen::Picture balance;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        const Screen::Picture sewing = sewingAtStart(screen);
        atStart = areaOf(sewing, menu);
        ask(tapScreen(414, 148));
        dialog = areaOf(screen.until(settledAfter(sewing, menu)), menu);
        ask(tapScreen(589, 254) + parameterTo("SEW_BALANCE_X", "before") + tapScreen(730, 335) + tapScreen(730, 335) +
            parameterTo("SEW_BALANCE_X", "after"));
        balance = stepShown(client, screen, showsScreen("app-sew-idialog-balance"), sewing, 1500);
        // Back to the main page over its crumb, the direction cell, "right".
        ask(tapScreen(557, 32) + tapScreen(659, 254) + tapScreen(752, 222) +
            parameterTo("SEW_PATTERN_ORIENTATION_ANGLE", "angle"));
        ask(tapScreen(762, 34));
        afterClose = areaOf(screen.until(showsAgain(sewing, menu)), menu);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    ASSERT_FALSE(atStart.empty());
    EXPECT_GT(differingPixels(dialog, atStart), 1000u) << "the i-button did not open the i-dialog";
    EXPECT_NEAR(variableIn(answers[1], "after"), variableIn(answers[1], "before") + 0.02, 1e-4) << answers[1];
    EXPECT_EQ(variableIn(answers[2], "angle"), 270) << answers[2];
    EXPECT_TRUE(matchesScreen("app-sew-idialog-balance", balance));
    EXPECT_FALSE(afterClose.empty()) << "the close button did not bring the menu back";
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// The zigzag is no darning stitch: its i-dialog shows the cutting-space length in the length
// bar's second cell, not the darning length, and no picture of the dialog is cut off.
TEST(Startup, TheIDialogOfTheZigzagShowsNoDarningLength) {
    Sandbox box;
    const peg::PegRectangle& menu = kRightMenu;
    std::vector<std::string> answers;
    Screen::Picture dialog;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        const Screen::Picture straight = sewingAtStart(screen);
        ask(message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + longParameterIs("SEW_PATTERN_NUMBER", 2, 20000));
        const Screen::Picture zigzag = screen.until(settledAfter(straight, kMachineScreen));
        ask(tapScreen(414, 148));
        dialog = screen.until(settledAfter(zigzag, menu));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_TRUE(matchesScreen("app-sew-idialog-zigzag", dialog));
}

// The straight stitch's i-dialog is the same at start as after the satin column and the straight
// stitch again: the sewing group holds none of the parameters that only some patterns have
// (length control and its switches, cutting space, repeat counts, tapering, elongation, density,
// sibling index, mirrors and skip count), so no cell shows a value or an enabled face that the
// pattern does not have.
TEST(Startup, TheStraightStitchShowsTheSameIDialogAtStartAsWhenChosenAgain) {
    const peg::PegRectangle& menu = kRightMenu;
    // The pattern history and the rewind key at the left follow the choices; the i-dialog does not.
    const auto iDialogOf = [&](bool chooseAgain) {
        Sandbox box;
        std::vector<std::string> answers;
        Screen::Picture dialog;
        const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) {
                answers.push_back(runTapping(client, screen, commands, 30000));
            };
            Screen::Picture shown = sewingAtStart(screen);
            if (chooseAgain) {
                for (int number : {105, 1}) {
                    ask(message("CMsgSWCSelectPattern", "<Nr>" + std::to_string(number) + "</Nr>") +
                        longParameterIs("SEW_PATTERN_NUMBER", number, 20000));
                    shown = screen.until(settledAfter(shown, kMachineScreen));
                }
            }
            ask(tapScreen(414, 148));
            dialog = screen.until(settledAfter(shown, menu));
        });
        EXPECT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, chooseAgain ? 3 : 1));
        return dialog;
    };
    const Screen::Picture atStart = iDialogOf(false);
    const Screen::Picture again = iDialogOf(true);
    EXPECT_TRUE(!atStart.empty() && areaOf(atStart, menu) == areaOf(again, menu));
    EXPECT_TRUE(matchesScreen("app-sew-idialog-straight", atStart));
}

namespace {

// The category column's practical, decorative and buttonhole buttons.
constexpr int32_t kPracticalY = 42;
constexpr int32_t kDecorativeY = 110;
constexpr int32_t kButtonholeY = 242;

// The decorative stitches that taper.
bool tapers(int number) { return number == 106 || number == 108; }

// The stitches whose stitch view highlights the segment at the needle: the tapering ones and the
// manual buttonhole in its manual mode.
bool highlightsSegment(int number) { return tapers(number) || number == 54; }

// The stitch view of the sewing screen, in the window.
const peg::PegRectangle kStitchView = peg::PegRectangle::sized(kScreenLeft + 180, kScreenTop + 130, 191, 271);

// Whether the stitch view draws a segment in its highlight colour (nothing else there is as blue).
bool showsHighlightedSegment(const Screen::Picture& picture) {
    for (uint32_t pixel : areaOf(picture, kStitchView)) {
        const uint32_t red = (pixel >> 16) & 0xFF;
        const uint32_t green = (pixel >> 8) & 0xFF;
        const uint32_t blue = pixel & 0xFF;
        if (red < 64 && green < 64 && blue >= 240) return true;
    }
    return false;
}

// Chooses the stitch at the tile of the category and opens its i-dialog once the screen has
// settled; the i-button stands further left beside the segment strip of a pattern of several
// segments. The start shows the practical category: its tap changes nothing there, so the screen
// is not waited for after it. A tapering stitch counts as loaded once its tapering is on too, and a
// stitch whose view highlights the segment at the needle once it shows that: the highlight follows
// the stitch's parameters, which under load can come after the stitch itself has been drawn (a
// stitch that does not taper has no tapering parameter to wait for).
Screen::Picture openIDialogOf(Host& client, const Screen& screen, int32_t categoryY, int32_t x, int32_t y, int number,
                              int32_t iButtonX, std::vector<std::string>& answers) {
    Screen::Picture shown = sewingAtStart(screen);
    const std::string category = categoryY == kPracticalY ? clickScreen(760, categoryY) : tapScreen(760, categoryY);
    answers.push_back(runTapping(client, screen,
                                 category + tapScreen(x, y) + stitchLoaded(number) +
                                     (tapers(number) ? boolParameterIs("SEW_TAPERING_IS_ACTIVE", true, 20000) : ""),
                                 30000));
    const auto settled = settledAfter(shown, kMachineScreen);
    const bool highlighted = highlightsSegment(number);
    shown = screen.until([&](const Screen::Picture& picture) {
        return settled(picture) && (!highlighted || showsHighlightedSegment(picture));
    });
    answers.push_back(runTapping(client, screen, tapScreen(iButtonX, 148), 30000));
    return screen.until(settledAfter(shown, kRightMenu));
}

}  // namespace

namespace {

// Waits until what the program has printed so far is enough, looked at after each line it prints
// that holds the text, however slowly the machine works; false when no such line comes within the
// time.
bool awaitPrintedUntil(Sandbox& box, const std::string& text, const std::function<bool(const std::string&)>& enough,
                       int lineMs = 30000) {
    for (std::size_t times = box.printedTimes(text);; ++times) {
        if (times > 0 && !box.awaitPrinted(text, lineMs, times)) return false;
        if (enough(box.printedSoFar())) return true;
    }
}
// The line the program prints for each stitch the needle's swing starts.
constexpr const char* kNeedleMoved = "CSwcAxisNeedlePositionX::doMove(";

// Sews with the pedal at 0.4 until the needle axis has been moved for `beyond` stitches more than
// the first snapshot of the stitch with the title draws (as sewnNeedlePositions and
// drawnNeedlePositions read them; traced with SWC=4), then lets the pedal go and waits until the
// shaft stands, however long a loaded machine takes. The two scripts' answers go to `answers`.
void sewPastTheSnapshot(Sandbox& box, Host& client, const std::string& title, std::size_t beyond,
                        std::vector<std::string>& answers) {
    answers.push_back(client.run(pedalDown("0.4"), 60000));
    // Drawn at the choice, before the pedal.
    const std::size_t drawn = drawnNeedlePositions(snapshotRows(box.printedSoFar(), title)).size();
    EXPECT_GT(drawn, 0u) << title << " drew nothing before the pedal";
    EXPECT_TRUE(drawn > 0 && awaitPrintedUntil(box, kNeedleMoved, [&](const std::string& printed) {
                    return sewnNeedlePositions(printed).size() >= drawn + beyond;
                }));
    answers.push_back(client.run(pedal("0") + untilStopped() + wait(1000), 60000));
}

}  // namespace

// The repeat count on a running program: the Greek key, chosen from the decorative category, is
// sewn until stopped (count 0); three taps on the i-dialog's repeat cell set its count to 3, and
// with the pedal held down the machine sews the key three times, each stitch where its snapshot
// draws it, and stops by itself at the end of the third.
TEST(Startup, TheIDialogsRepeatCountSewsTheDecorativeStitchThatManyTimesAndStops) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
        openIDialogOf(client, screen, kDecorativeY, 520, 200, 104, 414, answers);
        answers.push_back(runTapping(client, screen,
                                     parameterTo("SEW_PATTERN_REPEAT_COUNT", "before") + tapScreen(590, 115) +
                                         tapScreen(590, 115) + tapScreen(590, 115) +
                                         longParameterIs("SEW_PATTERN_REPEAT_COUNT", 3, 20000) + wait(1000),
                                     30000));
        answers.push_back(runTapping(client, screen, pedalDown("0.4") + untilStopped(30000) + wait(1000), 60000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    EXPECT_EQ(variableIn(answers[2], "before"), 0) << answers[2];
    // The snapshot drawn at the choice: the start point and one pass of the key.
    const std::vector<double> once = drawnNeedlePositions(snapshotRows(run.output, "04GreekKey"));
    ASSERT_GE(once.size(), 2u) << lines(run.lines());
    std::vector<double> thrice = {once.front()};
    for (int pass = 0; pass < 3; ++pass) thrice.insert(thrice.end(), once.begin() + 1, once.end());
    expectSewnUpToTheBreak(run, thrice);
}

// The mirror on a running program: the Greek key, chosen from the decorative category, carries
// its own vertical mirror; a tap on the i-dialog's mirror cell turns it on, and with the pedal
// held down the machine sews the key's pass in reverse, as its snapshot drew it the other way.
TEST(Startup, TheIDialogsVerticalMirrorSewsTheDecorativeStitchInReverse) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
        openIDialogOf(client, screen, kDecorativeY, 520, 200, 104, 414, answers);
        answers.push_back(runTapping(client, screen,
                                     parameterTo("SEW_PATTERN_MIRROR_VERTICAL", "before") + tapScreen(660, 185) +
                                         boolParameterIs("SEW_PATTERN_MIRROR_VERTICAL", true, 20000) + wait(1000),
                                     30000));
        sewPastTheSnapshot(box, client, "04GreekKey", 0, answers);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    EXPECT_EQ(variableIn(answers[2], "before"), 0) << answers[2];
    const std::vector<double> drawn = drawnNeedlePositions(snapshotRows(run.output, "04GreekKey"));
    ASSERT_GE(drawn.size(), 2u) << lines(run.lines());
    const std::vector<double> reversed(drawn.rbegin(), drawn.rend());
    const std::vector<double> sewn = sewnNeedlePositions(run.output);
    ASSERT_GE(sewn.size(), reversed.size()) << lines(run.lines());
    EXPECT_EQ(std::vector<double>(sewn.begin(), sewn.begin() + static_cast<long>(reversed.size())), reversed)
        << lines(run.lines());
}

// Variants on a running program: the scallop of two variants, chosen from the decorative
// category, sews its first variant (the straight edge on the left); a tap on the i-dialog's
// variant cell chooses the second, and with the pedal held down the machine sews only that one,
// the mirror image of the first.
TEST(Startup, TheIDialogsVariantCellChoosesTheSegmentTheMachineSews) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture dialog, chosen;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
        dialog = openIDialogOf(client, screen, kDecorativeY, 520, 280, 107, 414, answers);
        answers.push_back(runTapping(client, screen,
                                     parameterTo("SEW_PATTERN_SIBLING_INDEX", "before") + tapScreen(730, 115) +
                                         longParameterIs("SEW_PATTERN_SIBLING_INDEX", 1, 20000) + wait(1000),
                                     30000));
        chosen = screen.until(settledAfter(dialog, kRightMenu));
        sewNeedleMoves(box, client, 20, answers);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    EXPECT_EQ(variableIn(answers[2], "before"), 0) << answers[2];
    EXPECT_TRUE(matchesScreen("app-sew-idialog-variants", dialog));
    EXPECT_TRUE(matchesScreen("app-sew-idialog-variant-2", chosen));
    // The second variant: the straight edge on the right at +3.5 mm, the scallop swinging left.
    const std::vector<double> sewn = sewnNeedlePositions(run.output);
    ASSERT_GE(sewn.size(), 17u) << lines(run.lines());
    const std::vector<double> second = {3.5,    1.329, 3.5,    -0.833, 3.5,    -2.489, 3.5,   -3.385, 3.5,
                                        -3.385, 3.5,   -2.489, 3.5,    -0.833, 3.5,    1.329, 3.5};
    EXPECT_EQ(std::vector<double>(sewn.begin(), sewn.begin() + 17), second) << lines(run.lines());
}

// Tapering on a running program: the tapered satin column, chosen from the decorative category,
// shows its i-dialog with the tapering cell live; the cell opens the style page on its first
// style (the centre line in the middle, 45 degrees), and the fourth style (the centre line on the
// left edge, 60 degrees) makes the column, sewn with the pedal, start on the left edge and widen
// from it to its full 4 mm.
TEST(Startup, TheIDialogsTaperingStyleMovesTheTapersOfTheSatinColumn) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture styles;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
        const Screen::Picture dialog = openIDialogOf(client, screen, kDecorativeY, 660, 200, 106, 340, answers);
        EXPECT_TRUE(matchesScreen("app-sew-idialog-tapered", dialog));
        answers.push_back(runTapping(client, screen, tapScreen(590, 325), 30000));
        styles = screen.until(settledAfter(dialog, kRightMenu));
        EXPECT_TRUE(matchesScreen("app-sew-idialog-tapering-styles", styles));
        answers.push_back(runTapping(client, screen,
                                     tapScreen(519, 333) + floatParameterIs("SEW_PATTERN_TAPERING_ANGLE", 60.0, 20000) +
                                         parameterTo("SEW_PATTERN_TAPERING_CENTER_LINE_POSITION", "centre"),
                                     30000));
        // Sewn for as many needle moves as the start taper and more take, however busy the machine.
        sewNeedleMoves(box, client, 40, answers);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    EXPECT_EQ(variableIn(answers[3], "centre"), -1) << answers[3];
    // The start taper on the left edge: every stitch to the left ends on the centre line at -2 mm,
    // and the stitches to the right widen from it, one step each, out to the right edge.
    const std::vector<double> sewn = sewnNeedlePositions(run.output);
    ASSERT_GE(sewn.size(), 10u) << lines(run.lines());
    EXPECT_DOUBLE_EQ(sewn[0], -2.0) << lines(run.lines());
    std::size_t right = 1;
    for (; right < sewn.size() && sewn[right] < 2.0; right += 2) {
        EXPECT_DOUBLE_EQ(sewn[right - 1], -2.0) << right << lines(run.lines());
        EXPECT_GT(sewn[right], right > 1 ? sewn[right - 2] : -2.0) << right << lines(run.lines());
    }
    ASSERT_LT(right, sewn.size()) << "the start taper never reached the right edge" << lines(run.lines());
    EXPECT_GE(right, 5u) << "the start taper has fewer than three steps" << lines(run.lines());
}

namespace {

// The needle positions the tapered satin column's snapshot draws: the start point, the start
// taper widening from the centre line, the column at its full 4 mm and the end taper narrowing
// back to it.
std::vector<double> taperedSatinDrawn(const Outcome& run) {
    return drawnNeedlePositions(snapshotRows(run.output, "06TaperedSatin"));
}

// The picture of the column: it widens from the centre line to both edges and keeps the full
// width for the column's passes (more than the tapers' three passes each).
void expectTaperedColumn(const std::vector<double>& drawn) {
    ASSERT_GE(drawn.size(), 20u);
    EXPECT_EQ(drawn.front(), 0.0);
    const auto full = std::count_if(drawn.begin(), drawn.end(), [](double x) { return std::fabs(x) == 2.0; });
    EXPECT_GE(full, 16) << "the column is not sewn at its full width";
    EXPECT_NEAR(drawn.back(), 0.4, 1e-9) << "the end taper does not narrow to the centre line";
}

}  // namespace

// The tapered satin column with the i-dialog's default style, sewn with the pedal from its choice:
// its first start taper widens from the centre line step by step as its picture draws it, as the
// later passes do, and the whole first pass (tapers and the full-width column between them) is
// sewn as drawn.
TEST(Startup, TheTaperedSatinsFirstStartTaperIsSewnAsItsPictureDrawsIt) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
        openIDialogOf(client, screen, kDecorativeY, 660, 200, 106, 340, answers);
        sewPastTheSnapshot(box, client, "06TaperedSatin", 1, answers);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    const std::vector<double> drawn = taperedSatinDrawn(run);
    ASSERT_NO_FATAL_FAILURE(expectTaperedColumn(drawn));
    const std::vector<double> sewn = sewnNeedlePositions(run.output);
    ASSERT_GT(sewn.size(), drawn.size()) << lines(run.lines());
    EXPECT_EQ(std::vector<double>(sewn.begin(), sewn.begin() + static_cast<long>(drawn.size())), drawn)
        << lines(run.lines());
}

// The accumulated length that ends the tapered satin's first taper, chosen and then sewn with the
// pedal: the stitch taken up again at the start (the one the choice put the needle on) is counted
// once, so at every stitch of the taper the length read for it is the sum of the lengths of the
// stitches handed out since the start.
TEST(Startup, TheTaperedSatinsFirstTaperCountsTheStitchTakenUpAtTheStartOnce) {
    const std::string handed = "CSwcCommandGetterMixedSystem::processTrigger()     length = ";
    const std::string rewound = "CProcessor::rewind( 0, 0, ";
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4,SWC=4", [&](Host& client) {
        answers.push_back(client.run(
            message("CMsgSWCSelectPattern", "<Nr>106</Nr>") + stitchLoaded(106) + wait(1000) + pedalDown("0.4"),
            30000));
        // The pedal is let go once a stitch past the first taper (segment 0) is handed out.
        EXPECT_TRUE(awaitPrintedUntil(box, handed, [&](const std::string& printed) {
            const std::size_t from = printed.find(rewound);
            for (std::size_t at = printed.find(handed, from); from != std::string::npos && at != std::string::npos;
                 at = printed.find(handed, at + 1)) {
                const std::size_t begin = printed.rfind('\n', at) + 1;
                if (printed.substr(begin, at - begin).find(" s 0 ") == std::string::npos) return true;
            }
            return false;
        }));
        answers.push_back(client.run(pedal("0") + untilStopped() + wait(1000), 30000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    const std::string& out = run.output;
    const std::string read = "AccumulatedY ";
    std::size_t at = out.find(rewound);
    ASSERT_NE(at, std::string::npos) << lines(run.lines());
    double sum = 0.0;
    int stitches = 0;
    for (at = out.find('\n', at); at != std::string::npos; at = out.find('\n', at + 1)) {
        const std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
        if (const std::size_t length = line.find(handed); length != std::string::npos) {
            if (line.find(" s 0 ") == std::string::npos) break;
            sum += std::strtod(line.c_str() + length + handed.size(), nullptr);
        } else if (const std::size_t value = line.find(read);
                   value != std::string::npos && line.find("coords ") != std::string::npos) {
            EXPECT_NEAR(std::strtod(line.c_str() + value + read.size(), nullptr), sum, 1e-3)
                << "at stitch " << stitches + 1 << lines(run.lines());
            ++stitches;
        }
    }
    EXPECT_GE(stitches, 4) << lines(run.lines());
}

// The repeat count on the tapered satin column: one and two taps on the i-dialog's repeat cell,
// and with the pedal held down the machine sews the column (start taper, column, end taper) that
// many times, each pass as its snapshot draws it, closes it with the stitch back to the centre
// line and stops by itself. The picture beside the i-dialog draws the column that many times.
TEST(Startup, TheIDialogsRepeatCountSewsTheTaperedSatinThatManyTimesAndStops) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        Sandbox box;
        std::vector<std::string> answers;
        Screen::Picture counted;
        const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
            const Screen::Picture dialog = openIDialogOf(client, screen, kDecorativeY, 660, 200, 106, 340, answers);
            std::string taps;
            for (int i = 1; i <= count; ++i)
                taps += tapScreen(590, 115) + longParameterIs("SEW_PATTERN_REPEAT_COUNT", i, 20000);
            answers.push_back(runTapping(client, screen, taps + wait(1000), 30000));
            counted = screen.until(settledAfter(dialog, kMachineScreen));
            answers.push_back(runTapping(client, screen, pedalDown("0.4") + untilStopped(40000) + wait(1000), 60000));
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
        // The picture beside the i-dialog draws the column as often as it is sewn.
        EXPECT_TRUE(matchesScreen("app-sew-idialog-tapered-repeated-" + std::to_string(count), counted));
        const std::vector<double> once = taperedSatinDrawn(run);
        ASSERT_NO_FATAL_FAILURE(expectTaperedColumn(once));
        // Each pass starts on the centre line, where the last one ended; the last ends there.
        std::vector<double> passes;
        for (int pass = 0; pass < count; ++pass) passes.insert(passes.end(), once.begin(), once.end());
        passes.push_back(0.0);
        expectSewnUpToTheBreak(run, passes);
    }
}

// The tapering styles on a running program: the tapered satin column with a repeat count of 1 and
// a style chosen on the i-dialog's style page (the fourth, the left edge at 60 degrees, whose start
// taper the picture draws in nine passes; the second, the left edge at 45 degrees; the custom one,
// its angle stepped down six times to 15 degrees around the middle), sewn with the pedal until it
// stops by itself: each taper is sewn in the passes the picture draws it in, so the machine sews
// the picture's stitches, closes on the centre line and stops.
TEST(Startup, TheTaperedSatinsTapersAreSewnInThePassesItsPictureDrawsAtEveryStyle) {
    struct Style {
        int y;         // of its button on the style page
        int steps;     // taps on the custom style's angle minus
        double angle;  // of the left edge, degrees
        int centre;    // the centre line's position
    };
    for (const Style& style : {Style{333, 0, 60.0, -1}, Style{193, 0, 45.0, -1}, Style{403, 6, 15.0, 0}}) {
        const int y = style.y;
        const double angle = style.angle;
        const std::string steps = steppedTo(603, 335, "SEW_PATTERN_TAPERING_ANGLE", 45.0, -5.0, style.steps);
        SCOPED_TRACE(y);
        Sandbox box;
        std::vector<std::string> answers;
        const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
            const Screen::Picture dialog = openIDialogOf(client, screen, kDecorativeY, 660, 200, 106, 340, answers);
            answers.push_back(runTapping(
                client, screen,
                tapScreen(590, 115) + longParameterIs("SEW_PATTERN_REPEAT_COUNT", 1, 20000) + tapScreen(590, 325),
                30000));
            screen.until(settledAfter(dialog, kRightMenu));
            answers.push_back(
                runTapping(client, screen,
                           tapScreen(519, y) + steps + floatParameterIs("SEW_PATTERN_TAPERING_ANGLE", angle, 20000) +
                               parameterTo("SEW_PATTERN_TAPERING_CENTER_LINE_POSITION", "centre") + wait(1000),
                           30000));
            answers.push_back(runTapping(client, screen, pedalDown("0.4") + untilStopped(40000) + wait(1000), 60000));
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
        EXPECT_EQ(variableIn(answers[3], "centre"), style.centre) << answers[3];
        // The picture drawn last, for the style chosen.
        const std::size_t sewing = run.output.find(
            "vvvvvvvv   CSwcClockGenerator::receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection()");
        const std::vector<double> drawn =
            drawnNeedlePositions(snapshotRows(run.output.substr(0, sewing), "06TaperedSatin", true));
        ASSERT_GE(drawn.size(), 20u) << lines(run.lines());
        std::vector<double> passes = drawn;
        passes.push_back(drawn.front());
        expectSewnUpToTheBreak(run, passes);
    }
}

// Darning on a running program: the darning stitch, chosen from the practical category, shows its
// i-dialog with the length bar live and the darning length (10.0 mm) in the bar's second cell;
// that cell opens the darning page, and four taps on its plus raise the pattern's darning length
// by 0.5 mm each.
TEST(Startup, TheIDialogsDarningLengthOpensTheDarningPageWhosePlusSetsTheLength) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const Screen::Picture dialog = openIDialogOf(client, screen, kPracticalY, 660, 280, 9, 414, answers);
        EXPECT_TRUE(matchesScreen("app-sew-idialog-darning", dialog));
        answers.push_back(runTapping(client, screen,
                                     parameterTo("SEW_PATTERN_DARNING_LENGTH", "before") + tapScreen(520, 185), 30000));
        const Screen::Picture page = screen.until(settledAfter(dialog, kRightMenu));
        EXPECT_TRUE(matchesScreen("app-sew-idialog-darning-page", page));
        const std::string plus = tapScreen(734, 115);
        answers.push_back(
            runTapping(client, screen,
                       plus + plus + plus + plus + floatParameterIs("SEW_PATTERN_DARNING_LENGTH", 12.0, 20000), 30000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    EXPECT_EQ(variableIn(answers[2], "before"), 10.0) << answers[2];
}

namespace {

// The stitches sewn from the start of sewing, each as its needle position and its feed in mm, as
// the needle and feed axes are moved for it.
std::vector<std::pair<double, double>> sewnStitches(const std::string& output) {
    std::vector<std::pair<double, double>> out;
    const std::string needle = kNeedleMoved;
    const std::string current = "aCurrentValue = ";
    const std::string feed = "CSwcAxisFabricFeedY::doMove( aValue = ";
    const std::size_t clock =
        output.find("vvvvvvvv   CSwcClockGenerator::receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection()");
    if (clock == std::string::npos) return out;
    for (std::size_t at = output.find(needle, output.rfind("CStitchManager::sewingEnter()", clock));
         at != std::string::npos;) {
        const std::size_t value = output.find(current, at);
        if (value == std::string::npos) break;
        const std::size_t next = output.find(needle, at + 1);
        const std::size_t fed = output.find(feed, value);
        const double y = fed < next ? std::strtod(output.c_str() + fed + feed.size(), nullptr) : 0.0;
        out.emplace_back(std::strtod(output.c_str() + value + current.size(), nullptr), y);
        at = next;
    }
    return out;
}

// Waits until the stitches the program has sewn so far are enough, looked at after each stitch.
bool awaitSewn(Sandbox& box, const std::function<bool(const std::vector<std::pair<double, double>>&)>& enough) {
    return awaitPrintedUntil(box, kNeedleMoved,
                             [&](const std::string& printed) { return enough(sewnStitches(printed)); });
}

// A run of stitches that feed the same way: its needle position, its stitches and its length in mm
// (negative backwards).
struct Row {
    double x = 0.0;
    int stitches = 0;
    double length = 0.0;
};

std::vector<Row> rowsOf(const std::vector<std::pair<double, double>>& stitches) {
    std::vector<Row> rows;
    for (const auto& [x, y] : stitches) {
        if (y == 0.0) continue;
        if (rows.empty() || rows.back().x != x || (rows.back().length > 0) != (y > 0)) rows.push_back({x, 0, 0.0});
        ++rows.back().stitches;
        rows.back().length += y;
    }
    return rows;
}

// Where the processor ended the rows of a darning: for each comparison of a measured length with
// its target that it found reached, the target and the measured length in mm.
std::vector<std::pair<double, double>> rowEnds(const std::string& output) {
    std::vector<std::pair<double, double>> out;
    // A comparison fulfilled on what was handed out, or with the feed built and not handed out yet
    // (its negative amount), which the measured length then includes.
    const std::string compared = "CRepeatConditionCompared::isFulfilled";
    for (std::size_t at = output.find(compared); at != std::string::npos; at = output.find(compared, at + 1)) {
        const std::size_t line = output.find('\n', at);
        const std::string record = output.substr(at, line == std::string::npos ? std::string::npos : line - at);
        const std::size_t target = record.find("TargetValue = ");
        if (record.find("result = 1") == std::string::npos || target == std::string::npos) continue;
        const double goal = std::strtod(record.c_str() + target + 14, nullptr);
        const std::size_t source = record.find("SourceValue = ");
        double measured = std::strtod(record.c_str() + source + 14, nullptr);
        if (const std::size_t amount = record.find("Amount = "); amount != std::string::npos)
            measured -= std::strtod(record.c_str() + amount + 9, nullptr);
        if (out.empty() || out.back().first != goal) out.emplace_back(goal, measured);
    }
    return out;
}

// The line the program prints for each stroke the length-measuring sensor counted.
constexpr const char* kSensorCounted = "CSwcLMSSensorCB::calcLMSValue( aValue = ";

// The fabric's travel under the length-measuring foot, forwards and backwards in mm, as the sensor
// reported it. The feed commands are not the travel: a command that reaches the feed while its dog
// is still in its stroke moves the fabric by part of the next stitch too, as often as the machine's
// threads are busy.
std::pair<double, double> sensorTravel(const std::string& output) {
    std::pair<double, double> travel{0.0, 0.0};
    const std::string delta = kSensorCounted;
    const std::string value = "NewLmsValue = ";
    for (std::size_t at = output.find(delta); at != std::string::npos; at = output.find(delta, at + 1)) {
        const std::size_t line = output.find('\n', at);
        const std::size_t found = output.find(value, at);
        if (found == std::string::npos || found > line) continue;
        const double mm = std::strtod(output.c_str() + found + value.size(), nullptr);
        (mm > 0 ? travel.first : travel.second) += mm;
    }
    return travel;
}

// The feed strokes commanded (true) and the strokes the sensor counted (false), in the order the
// program printed them, each with its mm; strokes of no travel are left out.
std::vector<std::pair<bool, double>> strokesInOrder(const std::string& output) {
    std::vector<std::pair<bool, double>> out;
    const std::string feed = "CSwcAxisFabricFeedY::doMove( aValue = ";
    const std::string delta = kSensorCounted;
    const std::string value = "NewLmsValue = ";
    for (std::size_t at = 0;;) {
        const std::size_t fed = output.find(feed, at);
        const std::size_t counted = output.find(delta, at);
        if (fed == std::string::npos && counted == std::string::npos) break;
        if (fed < counted) {
            const double mm = std::strtod(output.c_str() + fed + feed.size(), nullptr);
            if (mm != 0.0) out.emplace_back(true, mm);
            at = fed + 1;
            continue;
        }
        const std::size_t line = output.find('\n', counted);
        const std::size_t found = output.find(value, counted);
        if (found != std::string::npos && found < line) {
            const double mm = std::strtod(output.c_str() + found + value.size(), nullptr);
            if (mm != 0.0) out.emplace_back(false, mm);
        }
        at = counted + 1;
    }
    return out;
}

// Whether the sensor counted each stroke before the next one was commanded, each as long as
// commanded within its 0.333 mm counts: the emulated feed moves on its own thread, and when it is
// late the sensor counts a stroke after the next, or two at once, so that the row's end, decided on
// the count, falls a stroke later or sooner in the strokes commanded.
bool strokesCountedInTurn(const std::string& output) {
    const std::vector<std::pair<bool, double>> strokes = strokesInOrder(output);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (strokes[i].first != (i % 2 == 0)) return false;
        if (i % 2 == 1 && std::fabs(strokes[i].second - strokes[i - 1].second) > 0.01) return false;
    }
    return true;
}

// The feed commanded the given way (the sign of the target) after the first comparison of that
// target that was found reached, in mm: the row ends with the pass on which the comparison is made.
double fedAfterRowEnd(const std::string& output, double target) {
    const std::string compared = "CRepeatConditionCompared::isFulfilled()   TargetValue = ";
    std::size_t end = std::string::npos;
    for (std::size_t at = output.find(compared); at != std::string::npos; at = output.find(compared, at + 1)) {
        const std::size_t line = output.find('\n', at);
        const std::string record = output.substr(at, line == std::string::npos ? std::string::npos : line - at);
        if (std::strtod(record.c_str() + compared.size(), nullptr) == target &&
            record.find("result = 1") != std::string::npos) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos) return 0.0;
    double fed = 0.0;
    const std::string feed = "CSwcAxisFabricFeedY::doMove( aValue = ";
    for (std::size_t at = output.find(feed, end); at != std::string::npos; at = output.find(feed, at + 1)) {
        const double mm = std::strtod(output.c_str() + at + feed.size(), nullptr);
        if ((mm > 0.0) == (target > 0.0)) fed += mm;
    }
    return fed;
}

// Whether the machine kept pace with the length measurement: the stitch execution waits for each
// measured value up to 30 ms before the feed-side step and goes on without it otherwise, so that the
// walk decides on older counts; and the emulated feed moves in its window, or it feeds a stroke with
// the stitch before, which the sensor counts as the fabric's travel (within its 0.333 mm counts, the
// sensor counted each way what the rows fed, and each stroke before the next was commanded).
bool measurementKeptPace(const Outcome& run, const std::vector<Row>& rows) {
    const auto [forwards, backwards] = sensorTravel(run.output);
    double fed = 0.0;
    double fedBack = 0.0;
    for (const Row& row : rows) (row.length > 0 ? fed : fedBack) += row.length;
    return countOf(run.output, "Waiting for LMS-Value failed") == 0 && std::fabs(forwards - fed) < 0.1 &&
           std::fabs(backwards - fedBack) < 0.1 && strokesCountedInTurn(run.output);
}

}  // namespace

// Darning sewn on a running program: the darning stitch, chosen from the practical category, asks
// for the length-measuring foot 3A; with the foot fitted and the pedal held down, the machine sews
// the forward row until the sensor has measured the darning length (20 mm, set on the i-dialog's
// darning page), the back row until it has measured as much backwards, then the bartack, and
// stops by itself. A row ends on the sensor's count: the sensor counts a stroke only after the next
// stitch was taken, and its 0.333 mm counts read the tenth 2 mm stroke as 19.98 mm, short of the
// comparison's 0.01 mm, so each row is at least the darning length as the sensor counted it and,
// while the machine keeps the measurement's pace, the stitches fed are that long and at most two
// stitches longer. The row's end follows the count, not the feed: on a busy machine the emulated feed
// may be counted a stroke late or carry out part of a stroke, and the row feeds as many more strokes
// as it takes, but never one after the pass on which the count reached the length.
TEST(Startup, TheDarningStitchSewsItsRowsToTheDarningLengthUnderTheLengthMeasuringFootAndStops) {
    const double length = 20.0;
    const double stitch = 2.0;
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4,USP=4", [&](Host& client, const Screen& screen) {
        const Screen::Picture dialog = openIDialogOf(client, screen, kPracticalY, 660, 280, 9, 414, answers);
        answers.push_back(
            runTapping(client, screen,
                       textParameterIs("TQX_PRESSER_FOOT_RECOMMENDATION", "3A", 20000) + tapScreen(520, 185), 30000));
        screen.until(settledAfter(dialog, kRightMenu));
        const std::string plus = steppedTo(734, 115, "SEW_PATTERN_DARNING_LENGTH", 10.0, 0.5, 20);
        answers.push_back(runTapping(client, screen, plus, 60000));
        answers.push_back(runTapping(
            client, screen, fitTheLengthMeasuringFoot() + pedalDown("0.4") + untilStopped(60000) + wait(1000), 90000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    const std::vector<std::pair<double, double>> stitches = sewnStitches(run.output);
    const std::vector<Row> rows = rowsOf(stitches);
    ASSERT_EQ(rows.size(), 2u) << lines(run.lines());
    // Stitches of 2 mm each way; the fabric's travel as the sensor counted it, at least the darning
    // length each way.
    const bool paced = measurementKeptPace(run, rows);
    EXPECT_EQ(rows[0].x, -1.0);
    EXPECT_EQ(rows[1].x, 1.0);
    const auto [forwards, backwards] = sensorTravel(run.output);
    EXPECT_GE(forwards, length - 0.01) << lines(run.lines());
    EXPECT_LE(backwards, -(length - 0.01)) << lines(run.lines());
    if (paced) {
        EXPECT_GE(rows[0].length, length) << lines(run.lines());
        EXPECT_LE(rows[0].length, length + 2 * stitch) << lines(run.lines());
        EXPECT_LE(rows[1].length, -length) << lines(run.lines());
        EXPECT_GE(rows[1].length, -(length + 2 * stitch)) << lines(run.lines());
    }
    // Each row ended on the darning length as the sensor measured it, forwards and then backwards:
    // at least that long, and the fabric fed ahead of the count by the stitch taken after the last
    // stroke counted.
    const std::vector<std::pair<double, double>> ends = rowEnds(run.output);
    ASSERT_EQ(ends.size(), 2u) << lines(run.lines());
    EXPECT_EQ(ends[0].first, length);
    EXPECT_GE(ends[0].second, length - 0.01) << lines(run.lines());
    EXPECT_EQ(ends[1].first, -length);
    EXPECT_LE(ends[1].second, -(length - 0.01)) << lines(run.lines());
    // However late the sensor counts, the row takes no stroke after the pass on which its count
    // reached the darning length.
    EXPECT_EQ(fedAfterRowEnd(run.output, length), 0.0) << lines(run.lines());
    EXPECT_EQ(fedAfterRowEnd(run.output, -length), 0.0) << lines(run.lines());
    if (paced) {
        EXPECT_LE(ends[0].second, rows[0].length) << lines(run.lines());
        EXPECT_GE(ends[1].second, rows[1].length) << lines(run.lines());
        EXPECT_LE(rows[0].length - ends[0].second, stitch + 0.05) << lines(run.lines());
        EXPECT_GE(rows[1].length - ends[1].second, -(stitch + 0.05)) << lines(run.lines());
    }
    // After the back row nothing feeds: the bartack swings four times from the forward row over
    // to the back row.
    const auto fed = std::find_if(stitches.rbegin(), stitches.rend(), [](const auto& s) { return s.second != 0.0; });
    int swings = 0;
    for (auto at = fed.base(); at != stitches.end() && at + 1 != stitches.end(); ++at)
        swings += at->first == -1.0 && (at + 1)->first == 1.0 ? 1 : 0;
    EXPECT_EQ(swings, 4) << lines(run.lines());
}

// Darning with the length measurement switched on: the forward row is sewn until the
// segment-change key ends it, and what the sensor measured of it becomes the darning length; the
// machine turns to replaying it, sews the back row until the sensor has measured as much, then the
// bartack, and stops.
TEST(Startup, TheDarningStitchsFirstRowMeasuredUntilTheSegmentChangeBecomesItsDarningLength) {
    Sandbox box;
    HostRun host;
    host.run = withHost(box, "SYM=4,SWC=4", [&](Host& client) {
        host.answers.push_back(client.run(fitTheLengthMeasuringFoot() + message("CMsgSWCSelectPattern", "<Nr>9</Nr>") +
                                              stitchLoaded(9) + changeBool("SEW_LMS_IS_ACTIVE", true) +
                                              longParameterIs("SEW_LENGTH_CONTROL_MODE", 5, 20000) + pedalDown("0.4"),
                                          60000));
        // The forward row is ended once the sensor has measured some 5 mm of it, however slowly the
        // machine sews.
        EXPECT_TRUE(awaitPrintedUntil(box, kSensorCounted,
                                      [](const std::string& printed) { return sensorTravel(printed).first >= 5.0; }));
        host.answers.push_back(client.run(virtualFunction(1) + untilStopped(40000) + wait(1000) +
                                              longParameterIs("SEW_LENGTH_CONTROL_MODE", 1, 0) +
                                              parameterTo("SEW_PATTERN_DARNING_LENGTH", "darning"),
                                          60000));
    });
    const Outcome& run = host.run;
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, host.answers, 2));
    const std::vector<Row> rows = rowsOf(sewnStitches(run.output));
    ASSERT_EQ(rows.size(), 2u) << lines(run.lines());
    const double darning = variableIn(host.answers[1], "darning");
    EXPECT_GT(darning, 4.0) << host.answers[1];
    const auto [forwards, backwards] = sensorTravel(run.output);
    EXPECT_LE(darning, forwards + 0.01) << host.answers[1];
    // The back row replays it in stitches of 2 mm on the sensor's count: the sensor counted at least
    // as much backwards and, while the machine keeps the measurement's pace, the stitches fed are
    // that long and at most two stitches longer.
    EXPECT_GE(-backwards, darning - 0.01) << lines(run.lines());
    if (measurementKeptPace(run, rows)) {
        EXPECT_GE(-rows[1].length, darning - 0.01) << lines(run.lines());
        EXPECT_LE(-rows[1].length, darning + 2 * 2.0) << lines(run.lines());
    }
}

namespace {

// The length bar's stitch-counter button on the i-dialog's main page.
constexpr int32_t kStitchCounterButtonY = 255;

// The beads of buttonholes sewn, in order, each as its number of passes, negative for a bead sewn
// backwards: each pass of a bead has one stitch at the cutting space (0.25 mm beside the centre)
// fed 0.35 mm, which neither a fan nor a bartack has, and a buttonhole's beads feed opposite ways.
std::vector<int> beadsOf(const std::vector<std::pair<double, double>>& stitches) {
    std::vector<int> beads;
    for (const auto& [x, y] : stitches) {
        if (std::fabs(std::fabs(x) - 0.25) > 0.001 || std::fabs(std::fabs(y) - 0.35) > 0.001) continue;
        if (beads.empty() || (beads.back() > 0) != (y > 0)) beads.push_back(0);
        beads.back() += y > 0 ? 1 : -1;
    }
    return beads;
}

// The passes of a bartack over the whole width: the needle's swings from the left edge to the right.
int bartackSwings(const std::vector<std::pair<double, double>>& stitches, std::size_t from, std::size_t to) {
    int swings = 0;
    for (std::size_t at = from; at + 1 < to && at + 1 < stitches.size(); ++at)
        swings += stitches[at].first == -2.25 && stitches[at + 1].first == 2.25 ? 1 : 0;
    return swings;
}

}  // namespace

// The stitch counter on a running program: the rounded buttonhole, chosen from the buttonhole
// category, replays its count; the length bar's stitch counter starts a recording (mode 2). With
// the pedal held down the left bead is sewn and counted until the segment-change key, then the
// fan, the right bead as many times as the left one and the closing bartack, and the machine stops
// by itself, replaying the count (mode 3): the next buttonhole's beads are as long.
TEST(Startup, TheStitchCounterCountsTheLeftBeadUntilTheKeyAndSewsTheRightBeadAsManyTimes) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4,USP=4", [&](Host& client, const Screen& screen) {
        const Screen::Picture dialog = openIDialogOf(client, screen, kButtonholeY, 590, 120, 52, 414, answers);
        EXPECT_TRUE(matchesScreen("app-sew-idialog-counted-buttonhole", dialog));
        // The counter's tap changes its mode, not the screen: the mode is waited for.
        answers.push_back(runTapping(client, screen,
                                     longParameterIs("SEW_LENGTH_CONTROL_MODE", 3, 20000) +
                                         clickScreen(520, kStitchCounterButtonY) +
                                         longParameterIs("SEW_LENGTH_CONTROL_MODE", 2, 20000),
                                     30000));
        answers.push_back(client.run(pedalDown("0.4"), 60000));
        // The key once the left bead is counted well past the buttonhole's first count.
        EXPECT_TRUE(awaitSewn(box, [](const auto& stitches) {
            const std::vector<int> beads = beadsOf(stitches);
            return !beads.empty() && beads[0] >= 9;
        }));
        answers.push_back(client.run(
            virtualFunction(1) + untilStopped(40000) + wait(1000) + longParameterIs("SEW_LENGTH_CONTROL_MODE", 3, 0),
            60000));
        answers.push_back(
            runTapping(client, screen, pedal("0") + pedalDown("0.4") + untilStopped(40000) + wait(1000), 60000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    const std::vector<int> beads = beadsOf(sewnStitches(run.output));
    ASSERT_EQ(beads.size(), 4u) << lines(run.lines());
    // Counted until the key: longer than the buttonhole's first count of 5 makes it (a count of n
    // repeats the first pass n times).
    EXPECT_GT(beads[0], 5 + 1) << lines(run.lines());
    EXPECT_EQ(beads, std::vector<int>({beads[0], -beads[0], beads[0], -beads[0]})) << lines(run.lines());
}

// The manual mode on a running program: the manual buttonhole, chosen from the buttonhole category,
// starts in the manual mode (4), which its length bar shows; with the pedal held down it is sewn step
// by step: each of its four segments, the bartacks too, until the segment-change key moves to the
// next; after the closing bartack the machine stops by itself.
TEST(Startup, TheManualButtonholeSewsEachSegmentUntilTheKeyMovesToTheNext) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
        const Screen::Picture dialog = openIDialogOf(client, screen, kButtonholeY, 520, 190, 54, 340, answers);
        EXPECT_TRUE(matchesScreen("app-sew-idialog-manual-buttonhole", dialog));
        answers.push_back(client.run(longParameterIs("SEW_LENGTH_CONTROL_MODE", 4, 20000) +
                                         boolParameterIs("SEW_MANUAL_IS_ACTIVE", true, 20000) + pedalDown("0.4"),
                                     60000));
        // The key once the segment has some ten bartack swings' stitches, however slowly the machine sews.
        for (int segment = 0; segment < 4; ++segment) {
            const std::size_t from = sewnStitches(box.printedSoFar()).size();
            EXPECT_TRUE(awaitSewn(box, [from](const auto& stitches) { return stitches.size() >= from + 20; }));
            answers.push_back(client.run(virtualFunction(1), 30000));
        }
        answers.push_back(client.run(untilStopped(40000) + wait(1000), 60000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 8));
    const std::vector<std::pair<double, double>> stitches = sewnStitches(run.output);
    ASSERT_EQ(beadsOf(stitches).size(), 2u) << lines(run.lines());
    // The left bead feeds forwards, the right one backwards, the bartacks in between and after.
    std::size_t leftEnd = 0, rightStart = stitches.size(), rightEnd = 0;
    for (std::size_t at = 0; at < stitches.size(); ++at) {
        if (stitches[at].second > 0) leftEnd = at + 1;
        if (stitches[at].second < 0) rightStart = std::min(rightStart, at), rightEnd = at + 1;
    }
    // Each bartack goes on until the key: more than the five passes it is counted to otherwise.
    EXPECT_GT(bartackSwings(stitches, leftEnd, rightStart), 5) << lines(run.lines());
    EXPECT_GT(bartackSwings(stitches, rightEnd, stitches.size()), 5) << lines(run.lines());
}

// The slit on a running program: the standard buttonhole, chosen from the buttonhole category,
// shows its i-dialog with the slit button over the mirror; the button opens the slit page, where
// a turn of the upper knob widens the cutting space from its 0.37 mm to 1.2 mm. Sewn with the
// pedal held down to its end, the left bead (fed forwards, as often as its count says), the
// bartack, the right bead (fed backwards) and the closing bartack lie left and right of the cutting space:
// each bead 2.0 mm wide, the two apart by the width; the stitch that closes the buttonhole goes
// back onto the left bead's outer edge, where the next one begins, and the machine stops. The
// default width is an odd number of the needle's steps (0.05 mm), which the machine moves half a
// step to the left, as the pattern's cutting space is not right-symmetric; 1.2 mm is an even
// number of them and stays where it is. Choosing and sewing it writes no warning.
TEST(Startup, TheIDialogsSlitMovesTheButtonholesBeadsApartByTheCuttingSpaceWidth) {
    struct Case {
        int ticks;     // of the upper knob, 96 a turn
        double width;  // mm
        double shift;  // mm
    };
    for (const Case& c : {Case{0, 0.37, -0.025}, Case{24, 1.2, 0.0}}) {
        SCOPED_TRACE(c.width);
        Sandbox box;
        std::vector<std::string> answers;
        Screen::Picture dialog, slit;
        const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4", [&](Host& client, const Screen& screen) {
            dialog = openIDialogOf(client, screen, kButtonholeY, 520, 120, 51, 414, answers);
            answers.push_back(runTapping(client, screen, tapScreen(590, 185), 30000));
            slit = screen.until(settledAfter(dialog, kRightMenu));
            const std::string turn = c.ticks == 0
                                         ? std::string()
                                         : message("CMsgMIEEncoderValueChanged", "<EncoderCode>1</EncoderCode><Delta>" +
                                                                                     std::to_string(c.ticks) +
                                                                                     "</Delta><TicksPerRotation>96"
                                                                                     "</TicksPerRotation>");
            answers.push_back(runTapping(
                client, screen, turn + floatParameterIs("SEW_PATTERN_CUTTING_SPACE_WIDTH", c.width, 20000) + wait(1000),
                30000));
            if (c.ticks != 0) slit = screen.until(settledAfter(slit, kRightMenu));
            answers.push_back(
                runTapping(client, screen,
                           pedalDown("0.4") + untilRunning() + untilStopped(40000) + wait(1000) + pedal("0"), 60000));
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
        if (c.ticks == 0) {
            EXPECT_TRUE(matchesScreen("app-sew-idialog-buttonhole", dialog));
        } else {
            EXPECT_TRUE(matchesScreen("app-sew-idialog-slit", slit));
        }
        // The needle positions in micrometres: of the stitches fed forwards, backwards and not fed.
        const auto um = [](double mm) { return std::lround(mm * 1000.0); };
        const std::vector<std::pair<double, double>> stitches = sewnStitches(run.output);
        std::set<long> left, right, bartack;
        for (const auto& [x, y] : stitches) (y > 0 ? left : y < 0 ? right : bartack).insert(um(x));
        const double half = c.width / 2;
        // From the closing bartack's first stitch on only its two edges, the closing stitch the last.
        const long outerLeft = um(-half - 2.0 + c.shift);
        auto at = std::find_if(stitches.rbegin(), stitches.rend(), [](const auto& s) { return s.second < 0; }).base();
        at = std::find_if(at, stitches.end(), [&](const auto& s) { return um(s.first) == outerLeft; });
        ASSERT_NE(at, stitches.end()) << lines(run.lines());
        std::set<long> closing;
        for (; at != stitches.end(); ++at) closing.insert(um(at->first));
        EXPECT_EQ(closing, (std::set<long>{outerLeft, um(half + 2.0 + c.shift)})) << lines(run.lines());
        EXPECT_EQ(um(stitches.back().first), outerLeft) << lines(run.lines());
        EXPECT_EQ(left, (std::set<long>{um(-half - 2.0 + c.shift), um(-half + c.shift)})) << lines(run.lines());
        EXPECT_EQ(right, (std::set<long>{um(half + c.shift), um(half + 2.0 + c.shift)})) << lines(run.lines());
        ASSERT_FALSE(bartack.empty());
        EXPECT_EQ(*bartack.begin(), um(-half - 2.0 + c.shift));
        EXPECT_EQ(*bartack.rbegin(), um(half + 2.0 + c.shift));
        // Nothing but the start's own warnings: the buttonhole is chosen, set up and sewn without a
        // complaint.
        std::vector<std::string> complaints;
        for (const auto& line : run.complaints()) {
            const bool start = line.rfind("SYM/Warning/Master> +", 0) == 0 ||
                               line == "ADX/Warning/Default> Timeout receiving ACK." || line == kRegulationWaits ||
                               line == kRegulationEnds;
            if (!start) complaints.push_back(line);
        }
        EXPECT_TRUE(complaints.empty()) << lines(complaints);
    }
}

// The millimetre counter on a running program: the measured satin column, chosen from the
// decorative category, replays its column's length; the length bar's millimetre counter starts a
// recording (mode 6). With the pedal held down the column is sewn at full width until the
// segment-change key, and the machine turns to replaying (mode 7): the next column is as long. The
// pedal is let go 40 s after the turn, which leaves a busy machine time for the replayed column.
TEST(Startup, TheMillimetreCounterMeasuresTheColumnUntilTheKeyAndSewsTheNextAsLong) {
    Sandbox box;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,SWC=4,USP=4", [&](Host& client, const Screen& screen) {
        const Screen::Picture dialog = openIDialogOf(client, screen, kDecorativeY, 590, 280, 108, 340, answers);
        EXPECT_TRUE(matchesScreen("app-sew-idialog-measured-satin", dialog));
        answers.push_back(client.run(longParameterIs("SEW_LENGTH_CONTROL_MODE", 7, 20000) + tapScreen(520, 115) +
                                         longParameterIs("SEW_LENGTH_CONTROL_MODE", 6, 20000),
                                     30000));
        answers.push_back(client.run(
            pedalDown("0.4") + wait(8000) + virtualFunction(1) + longParameterIs("SEW_LENGTH_CONTROL_MODE", 7, 40000) +
                wait(40000) + pedal("0") + untilStopped() + wait(1000) + parameterTo("SEW_MM_COUNTER_AMOUNT", "amount"),
            120000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    // Measured until the key: longer than the column's first 8 mm.
    const double amount = variableIn(answers[3], "amount");
    EXPECT_GT(amount, 8.0 + 1.0) << answers[3];
    // The recorded column ended on what it measured at the key, or one stitch (0.4 mm) later when
    // that stitch was built before the key came; the replayed one on the amount, within the 0.01 mm
    // its comparison allows. The tapers end on their own 2 mm.
    std::vector<double> columns;
    for (const auto& [target, measured] : rowEnds(run.output)) {
        if (target == 2.0) continue;
        EXPECT_NEAR(target, amount, 0.001) << lines(run.lines());
        if (columns.empty()) {
            EXPECT_GE(measured, amount - 0.01) << lines(run.lines());
            EXPECT_LE(measured, amount + 0.4 + 0.01) << lines(run.lines());
        } else {
            EXPECT_NEAR(measured, amount, 0.01) << lines(run.lines());
        }
        columns.push_back(measured);
    }
    EXPECT_GE(columns.size(), 2u) << lines(run.lines());
}

// The edge bar's cards on a running program: plus on the thread tension card raises the tension
// by 0.025; for the blind hem the presser foot card's recommended foot becomes the fitted foot;
// the needle card lists the machine's needles and plates, whose touched ones are fitted with
// their parameter sets, and its reminder page the needle types; on a machine set to debug the
// thread tension card shows its calibration page.
TEST(Startup, TheEdgeBarsTensionPlusAndRecommendedFootSetTheirParameters) {
    Sandbox box;
    std::vector<std::string> answers;
    std::vector<std::string> unchanged;
    std::string before, after;
    Screen::Picture calibration;
    // Taps that open, change or close a card wait for the screen; taps that set a parameter wait
    // for the parameter.
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(client.run(commands, 30000));
            return answers.back();
        };
        Screen::Picture shown = sewingAtStart(screen);
        const auto tap = [&](const char* what, int32_t x, int32_t y) {
            if (!tapAndSettle(client, screen, shown, x, y, answers)) unchanged.push_back(what);
        };
        tap("thread tension", 38, 40);
        before = ask(parameterTo("SEW_THREAD_TENSION", "before"));
        tap("tension plus", 542, 115);
        after = ask(parameterTo("SEW_THREAD_TENSION", "after"));
        tap("thread tension closed", 40, 37);
        // The blind hem, whose recommended foot is not the fitted zigzag foot; its card's
        // recommended foot, and the foot is fitted.
        ask(message("CMsgSWCSelectPattern", "<Nr>4</Nr>") +
            textParameterIs("TQX_PRESSER_FOOT_RECOMMENDATION", "BlindHem", 20000) +
            textParameterIs("TQX_PRESSER_FOOT_NAME", "Zigzag", 0));
        shown = screen.until(settledAfter({}, kMachineScreen));
        tap("presser foot", 41, 173);
        ask(clickAt(kScreenLeft + 226, kScreenTop + 133) + textParameterIs("TQX_PRESSER_FOOT_NAME", "BlindHem", 20000));
        // The second needle and plate, the reminder, its second type.
        shown = screen.until(settledAfter({}, kMachineScreen));
        tap("presser foot closed", 40, 37);
        tap("needle", 38, 107);
        ask(clickAt(kScreenLeft + 223, kScreenTop + 127) + textParameterIs("TQX_NEEDLE_NAME", "Wing", 20000));
        ask(clickAt(kScreenLeft + 255, kScreenTop + 394) + textParameterIs("TQX_STITCH_PLATE_NAME", "ZZ50", 20000));
        shown = screen.until(settledAfter({}, kMachineScreen));
        tap("reminder", 738, 127);
        ask(textParameterIs("TQX_NEEDLE_TYPE_CURRENT", "Universal", 0) + clickAt(kScreenLeft + 178, kScreenTop + 173) +
            textParameterIs("TQX_NEEDLE_TYPE_CURRENT", "Jeans", 20000));
        // The welcome text DEBUG, typed on the setup's customization page, sets the machine to
        // debug: back in sewing, the thread tension card shows its calibration page.
        shown = screen.until(settledAfter({}, kMachineScreen));
        answers.push_back(
            runTapping(client, screen, systemMode("Setup", "Default") + systemModeIs("Setup", "Default"), 30000));
        shown = screen.until(settledAfter(shown, kMachineScreen));
        answers.push_back(runTapping(client, screen, tapScreen(640, 170) + tapScreen(400, 110), 30000));
        std::string typed;
        for (int i = 0; i < 7; ++i) typed += tapScreen(650, 55);  // backspace over "Welcome"
        // D, E, B, U, G, the confirm.
        typed += tapScreen(330, 120) + tapScreen(400, 120) + tapScreen(190, 120) + tapScreen(260, 260) +
                 tapScreen(540, 120) + tapScreen(664, 406) + textParameterIs("TQX_WELCOME_TEXT", "DEBUG", 5000);
        answers.push_back(runTapping(client, screen, typed, 30000));
        answers.push_back(
            runTapping(client, screen, systemMode("Sewing", "Default") + systemModeIs("Sewing", "Default"), 30000));
        shown = screen.until(settledAfter({}, kMachineScreen));
        tap("thread tension calibration", 38, 40);
        calibration = shown;
        // The Lower step offset's - at 0 takes it below 0.
        tap("lower step offset minus", 128, 112);
        ask(longParameterIs("SRC_TTA_LOWER_TENSION_STEPS_OFFSET", -1, 5000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, answers.size()));
    EXPECT_TRUE(unchanged.empty()) << "taps that changed nothing on the screen:" << lines(unchanged);
    // The factory tension is the middle of its 0 to 1; the dial steps it by a fortieth.
    EXPECT_NEAR(variableIn(before, "before"), 0.5, 1e-4) << before;
    EXPECT_NEAR(variableIn(after, "after"), variableIn(before, "before") + 0.025, 1e-4) << before << after;
    EXPECT_TRUE(matchesScreen("app-edgebar-calibration", calibration));
    EXPECT_FALSE(run.has("Failed to load")) << lines(run.linesWith("Failed to load", ""));
}

// The straight stitch recommends no foot of its own: on its presser foot card the recommended foot
// asks for no foot, so the fitted foot stays with its name and no foot's set is looked for.
TEST(Startup, TheRecommendedFootOfAStitchWithoutOneAsksForNoFoot) {
    Sandbox box;
    std::vector<std::string> answers;
    bool cardOpened = false;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        Screen::Picture shown = sewingAtStart(screen);
        cardOpened = tapAndSettle(client, screen, shown, 41, 173, answers);
        answers.push_back(client.run(clickAt(kScreenLeft + 226, kScreenTop + 133) + wait(2000) +
                                         textParameterIs("TQX_PRESSER_FOOT_NAME", "Zigzag", 0),
                                     30000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, answers.size()));
    EXPECT_TRUE(cardOpened) << "the presser foot card did not open";
    EXPECT_FALSE(run.has("not in class catalog")) << lines(run.linesWith("not in class catalog", ""));
    EXPECT_FALSE(run.has("not found!")) << lines(run.linesWith("not found!", ""));
}

// The personal memory on a running program: the personal program's save button opens the store
// page, whose confirm button stores the current pattern in "Personal" (a new record of
// "Stitches.oba"), and the page goes back to the sewing card by itself. Started again, the delete
// page lists the entry; touching it asks with the box for an entry with a picture, and once the box
// is confirmed the entry is deleted.
TEST(Startup, ThePersonalMemoryStoresThePatternKeepsItOverARestartAndDeletesItAfterTheBox) {
    Sandbox box;
    const auto archive = [&] { return contentHash(box.app("Stitches.oba")); };
    const peg::PegRectangle grid = peg::PegRectangle::sized(kScreenLeft + 65, kScreenTop + 80, 630, 240);
    const uint64_t atStart = archive();
    uint64_t afterStore = 0;
    std::vector<std::string> answers;
    Screen::Picture sewing, page, back, list, question, afterDelete;
    const Outcome stored = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        sewing = sewingAtStart(screen);
        // The personal memory's category, the enlarge handle, the save button.
        ask(tapScreen(760, 372) + tapScreen(464, 239) + tapScreen(390, 190));
        page = screen.until(settledAfter(sewing, kMachineScreen));
        ask(tapScreen(630, 425) + wait(1500));  // confirm; the done card; 600 ms later the sewing card
        // Settled nearer the sewing card than the page: the done card may still be up.
        const auto settled = settledAfter(page, kMachineScreen);
        back = screen.until([&](const Screen::Picture& picture) {
            const std::vector<uint32_t> shown = areaOf(picture, kMachineScreen);
            return settled(picture) && differingPixels(shown, areaOf(sewing, kMachineScreen)) <
                                           differingPixels(shown, areaOf(page, kMachineScreen));
        });
        afterStore = archive();
    });
    const Outcome deleted = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        const Screen::Picture start = sewingAtStart(screen);
        ask(tapScreen(760, 372) + tapScreen(464, 239) + tapScreen(390, 260));  // the delete button
        list = screen.until(settledAfter(start, kMachineScreen));
        ask(clickAt(kScreenLeft + 117, kScreenTop + 120) + wait(1000));  // the stored pattern
        question = screen.until(settledAfter(list, kDialog));
        ask(touchDialog(636, 372) + wait(1000));  // OK
        afterDelete = screen.until(settledAfter(question, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(stored, {answers[0], answers[1]}, 2));
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(deleted, {answers[2], answers[3], answers[4]}, 3));
    EXPECT_NE(afterStore, atStart) << "nothing was stored";
    ASSERT_FALSE(page.empty() || back.empty());
    EXPECT_LT(differingPixels(areaOf(back, kMachineScreen), areaOf(sewing, kMachineScreen)),
              differingPixels(areaOf(back, kMachineScreen), areaOf(page, kMachineScreen)))
        << "the store page did not go back to the sewing card";
    EXPECT_FALSE(question.empty()) << "no box asked before the stored pattern was deleted";
    // The box asks in words, above the pattern's picture, what its confirm does.
    if (!question.empty()) {
        EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-sew-delete-question",
                                                  question.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth,
                                                  kDialog));
    }
    EXPECT_GT(differingPixels(areaOf(afterDelete, grid), areaOf(list, grid)), 100u) << "the entry is still listed";
    EXPECT_NE(archive(), afterStore) << "nothing was deleted";
    EXPECT_FALSE(stored.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(stored.linesWith("not found", ""));
}

// The zigzag stored in the personal memory: its tile on the category's list shows the stored
// picture whole. Chosen from the enlarged list and sewn, the pattern goes into the history, whose
// narrower tile shows the same picture whole inside it, fitted as the catalogue's pictures are.
TEST(Startup, AStoredPatternsPictureStandsWholeInItsPersonalAndItsHistoryTile) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture personal, history;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        Screen::Picture shown = sewingAtStart(screen);
        ask(message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + longParameterIs("SEW_PATTERN_NUMBER", 2, 20000));
        shown = screen.until(settledAfter(shown, kMachineScreen));
        // The personal memory's category, the enlarge handle, the save button, its confirm.
        ask(tapScreen(760, 372) + tapScreen(464, 239) + tapScreen(390, 190));
        shown = screen.until(settledAfter(shown, kMachineScreen));
        ask(tapScreen(630, 425) + wait(1500));
        shown = screen.until(settledAfter(shown, kMachineScreen));
        // The stitches of the personal memory beside the sewing view.
        ask(tapScreen(580, 120));
        personal = screen.until(settledAfter(shown, kMachineScreen));
        // Enlarged, the stored zigzag chosen; sewn with the pedal; the history's category.
        ask(tapScreen(464, 239) + tapScreen(117, 112) + pedalDown("0.8") + wait(1500) + pedal("0") + untilStopped() +
            wait(500));
        shown = screen.until(settledAfter(personal, kMachineScreen));
        ask(tapScreen(760, 436));
        history = screen.until(settledAfter(shown, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    // The right-hand menu only: the sewing view shows where the pedal stopped.
    const peg::PegRectangle menu = peg::PegRectangle::sized(kScreenLeft + 450, kScreenTop, 350, 480);
    for (const auto& [name, picture] :
         {std::pair{"app-sew-personal-tile", &personal}, std::pair{"app-sew-personal-history-tile", &history}}) {
        ASSERT_FALSE(picture->empty()) << name;
        EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", name, picture->data(),
                                                  Screen::kWidth, Screen::kHeight, Screen::kWidth, menu));
    }
}

// A combination in the personal memory on a running program: in combination mode the zigzag and
// the blind hem, touched in the right-hand menu, are stored over the personal program's store
// button into "MyCombination". Started again, a straight stitch is combined, and the load button's
// page loads the stored entry: the combination strip shows the zigzag and the blind hem again,
// and no third pattern.
TEST(Startup, AStoredCombinationIsLoadedBackFromThePersonalCombinationPages) {
    Sandbox box;
    std::vector<std::string> answers;
    std::vector<std::string> unchanged;
    // Each tap waits for the screen to change and settle before the next one.
    const auto tap = [&](Host& client, const Screen& screen, Screen::Picture& shown, const char* what, int32_t x,
                         int32_t y) {
        if (!tapAndSettle(client, screen, shown, x, y, answers)) unchanged.push_back(what);
    };
    // A pattern picked into the combination: until the combination has taken it, the sewing control
    // waits for the changed combination (or its 800 ms timeout) and takes no further pick.
    const auto pick = [&](Host& client, const Screen& screen, Screen::Picture& shown, const char* what, int32_t x,
                          int32_t y, int32_t pattern) {
        tap(client, screen, shown, what, x, y);
        answers.push_back(client.run(longParameterIs("SEW_PATTERN_NUMBER", pattern, 20000) + wait(900), 30000));
        shown = screen.until(settledAfter({}, kMachineScreen));
    };
    // The combination strip's first and second items, each waited for until it is the pattern,
    // then its down button, which has no third item to go to: the screen is waited for to be
    // still before the pattern is read.
    std::vector<std::string> readings;  // "first", "second" and "further" of each start
    const auto read = [&](Host& client, const char* variable) {
        answers.push_back(client.run(parameterTo("SEW_PATTERN_NUMBER", variable), 30000));
        readings.push_back(answers.back());
    };
    const auto selectItem = [&](Host& client, const Screen& screen, int32_t y, int32_t pattern, const char* variable) {
        answers.push_back(client.run(
            clickAt(kScreenLeft + 415, kScreenTop + y) + longParameterIs("SEW_PATTERN_NUMBER", pattern, 20000), 30000));
        read(client, variable);
        screen.until(settledAfter({}, kMachineScreen));
    };
    const auto patterns = [&](Host& client, const Screen& screen) {
        selectItem(client, screen, 98, 2, "first");
        selectItem(client, screen, 160, 4, "second");
        answers.push_back(client.run(clickAt(kScreenLeft + 415, kScreenTop + 240), 30000));
        Screen::Picture still = screen.until(settledAfter({}, kMachineScreen));
        read(client, "further");
        return still;
    };
    size_t storedAnswers = 0;
    const Outcome stored = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        Screen::Picture shown = screen.until(settledAfter({}, kMachineScreen));
        tap(client, screen, shown, "mode switch", 242, 440);
        pick(client, screen, shown, "zigzag", 590, 120, 2);
        pick(client, screen, shown, "blind hem", 520, 200, 4);
        shown = patterns(client, screen);
        // The personal memory's category, the enlarge handle, the store button, confirm: the done
        // card, then the sewing card again.
        tap(client, screen, shown, "personal memory", 760, 372);
        tap(client, screen, shown, "enlarge handle", 464, 239);
        tap(client, screen, shown, "store button", 390, 325);
        tap(client, screen, shown, "confirm", 630, 425);
        answers.push_back(client.run(wait(600), 30000));
        screen.until(settledAfter({}, kMachineScreen));
        storedAnswers = answers.size();
    });
    const Outcome loaded = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        Screen::Picture shown = screen.until(settledAfter({}, kMachineScreen));
        // The mode switch, the straight stitch; the load button, the stored entry.
        tap(client, screen, shown, "mode switch again", 242, 440);
        pick(client, screen, shown, "straight stitch", 520, 120, 1);
        tap(client, screen, shown, "personal memory again", 760, 372);
        tap(client, screen, shown, "enlarge handle again", 464, 239);
        tap(client, screen, shown, "load button", 390, 255);
        tap(client, screen, shown, "stored entry", 222, 120);
        // The page closes and the strip takes the loaded patterns.
        answers.push_back(client.run(wait(1500), 30000));
        screen.until(settledAfter({}, kMachineScreen));
        patterns(client, screen);
    });
    const std::vector<std::string> first(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(storedAnswers));
    const std::vector<std::string> second(answers.begin() + static_cast<std::ptrdiff_t>(storedAnswers), answers.end());
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(stored, first, first.size()));
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(loaded, second, second.size()));
    EXPECT_TRUE(unchanged.empty()) << "taps that changed nothing on the screen:" << lines(unchanged);
    ASSERT_EQ(readings.size(), 6u);
    for (size_t start = 0; start < readings.size(); start += 3) {
        EXPECT_EQ(variableIn(readings[start], "first"), 2) << readings[start];
        EXPECT_EQ(variableIn(readings[start + 1], "second"), 4) << readings[start + 1];
        EXPECT_EQ(variableIn(readings[start + 2], "further"), 4) << readings[start + 2];
    }
}

// The history grid on a running program: two patterns sewn with the pedal, the zigzag narrowed
// first; the history's full-screen grid lists them, newest first, and touching the older one
// selects it again with its remembered width.
TEST(Startup, TheHistoryGridListsThePatternsLastSewnAndTheOlderOneComesBackWithItsWidth) {
    Sandbox box;
    std::vector<std::string> answers;
    std::vector<std::string> unchanged;
    const auto sewn = [] { return pedalDown("0.8") + wait(1500) + pedal("0") + untilStopped() + wait(500); };
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewingAtStart(screen);
        ask(message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + longParameterIs("SEW_PATTERN_NUMBER", 2, 20000) +
            stitchLoaded(2) + changeFloat("SEW_SCALE_X", 0.6) + floatParameterIs("SEW_SCALE_X", 0.6, 20000) + sewn() +
            message("CMsgSWCSelectPattern", "<Nr>5</Nr>") + longParameterIs("SEW_PATTERN_NUMBER", 5, 20000) +
            stitchLoaded(5) + sewn() + parameterTo("SEW_SCALE_X", "fifth"));
        // The history's category, the enlarge handle, each waited for on the screen; the second
        // pattern of the grid's first row, waited for until it is selected.
        Screen::Picture shown = screen.until(settledAfter({}, kMachineScreen));
        if (!tapAndSettle(client, screen, shown, 760, 436, answers)) unchanged.push_back("history");
        if (!tapAndSettle(client, screen, shown, 464, 239, answers)) unchanged.push_back("enlarge handle");
        ask(clickAt(kScreenLeft + 170, kScreenTop + 120) + longParameterIs("SEW_COMBINATION_NUMBER", 2, 20000) +
            wait(500));
        ask(parameterTo("SEW_COMBINATION_NUMBER", "number") + parameterTo("SEW_SCALE_X", "width"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, answers.size()));
    EXPECT_TRUE(unchanged.empty()) << "taps that changed nothing on the screen:" << lines(unchanged);
    EXPECT_NE(variableIn(answers[0], "fifth"), 0.6) << answers[0];
    EXPECT_EQ(variableIn(answers.back(), "number"), 2) << answers.back();
    EXPECT_NEAR(variableIn(answers.back(), "width"), 0.6, 1e-4) << answers.back();
}

// A history file put into the working folder while the program runs, after the sewing screen has
// shown the history without one, is read when the history is looked at again: the history's
// full-screen grid lists its patterns, and touching the older one selects it. The file is one
// the machine wrote in an earlier session (the zigzag sewn, then pattern 5).
TEST(Startup, AHistoryFilePutInWhileTheProgramRunsIsReadWhenTheHistoryIsLookedAtAgain) {
    Sandbox box;
    const auto sewn = [](const std::string& pressed) {
        return pressed + wait(1500) + pedal("0") + untilStopped() + wait(500);
    };
    std::string earlier;
    const Outcome first = withHost(box, "SYM=4", [&](Host& client) {
        earlier =
            client.run(message("CMsgSWCSelectPattern", "<Nr>2</Nr>") + stitchLoaded(2) + sewn(pedalDownAtStart("0.8")) +
                           message("CMsgSWCSelectPattern", "<Nr>5</Nr>") + stitchLoaded(5) + sewn(pedalDown("0.8")),
                       60000);
    });
    ASSERT_TRUE(first.ended) << lines(first.lines());
    const std::string file = box.read("p/AppData/sewhistory.bin");
    ASSERT_EQ(firstHistoryEntry(file).count(43), 1u) << earlier;
    stdfs::remove(box.app("sewhistory.bin"));

    std::vector<std::string> answers;
    std::vector<std::string> unchanged;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        Screen::Picture shown = sewingAtStart(screen);
        // The history's category, shown while there is no file; then the file is put in.
        if (!tapAndSettle(client, screen, shown, 760, 436, answers)) unchanged.push_back("history");
        box.write("p/AppData/sewhistory.bin", file);
        if (!tapAndSettle(client, screen, shown, 464, 239, answers)) unchanged.push_back("enlarge handle");
        answers.push_back(client.run(clickAt(kScreenLeft + 170, kScreenTop + 120) +
                                         longParameterIs("SEW_COMBINATION_NUMBER", 2, 20000) + wait(500) +
                                         parameterTo("SEW_COMBINATION_NUMBER", "number"),
                                     30000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, answers.size()));
    EXPECT_TRUE(unchanged.empty()) << "taps that changed nothing on the screen:" << lines(unchanged);
    EXPECT_EQ(variableIn(answers.back(), "number"), 2) << answers.back();
}

// In combination mode two zigzags touched in the right-hand menu make the combination; on the
// modify screen the first item of the pattern strip selects the first zigzag, its width readout
// opens the width card, and plus widens that pattern by 0.01.
TEST(Startup, OnTheModifyScreenTheWidthCardsPlusWidensThePatternChosenInTheStrip) {
    Sandbox box;
    std::vector<std::string> answers, taps;
    std::vector<std::string> unchanged;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        Screen::Picture shown = sewingAtStart(screen);
        // Each tap once the one before has changed the screen: a tap that comes while a card
        // still slides in meets what lies there before it.
        const auto tap = [&](const char* what, int32_t x, int32_t y) {
            if (!tapAndSettle(client, screen, shown, x, y, taps)) unchanged.push_back(what);
        };
        // A pattern picked into the combination: the sewing control takes no further pick until the
        // combination has taken it, which the strip (the middle column) shows; the button's highlight
        // before it may stand longer than a settle on a busy machine.
        const auto pick = [&](const char* what, int32_t x, int32_t y) {
            const peg::PegRectangle strip = peg::PegRectangle::sized(kScreenLeft + 380, kScreenTop, 70, 480);
            taps.push_back(client.run(clickAt(kScreenLeft + x, kScreenTop + y), 30000));
            if (screen.until(settledAfter(shown, strip)).empty()) unchanged.push_back(what);
            shown = screen.until(settledAfter({}, kMachineScreen));
        };
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        tap("mode switch", 242, 440);
        pick("zigzag", 590, 120);
        pick("zigzag again", 590, 120);
        // The screen may show a tap's result before the parameter has it, on a busy machine.
        ask(longParameterIs("SEW_ELEMENT_PATTERN_INDEX", 1, 10000) + parameterTo("SEW_ELEMENT_PATTERN_INDEX", "added"));
        tap("modify area", 305, 440);
        tap("strip's first item", 755, 98);
        ask(longParameterIs("SEW_ELEMENT_PATTERN_INDEX", 0, 10000) +
            parameterTo("SEW_ELEMENT_PATTERN_INDEX", "chosen"));
        tap("width readout", 302, 36);
        ask(parameterTo("SEW_SCALE_X", "before"));
        tap("plus", 734, 115);
        ask(parameterTo("SEW_SCALE_X", "after"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, taps, 7));
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    EXPECT_TRUE(unchanged.empty()) << "no change of the screen after the taps on: " << lines(unchanged);
    EXPECT_EQ(variableIn(answers[0], "added"), 1) << answers[0];
    EXPECT_EQ(variableIn(answers[1], "chosen"), 0) << answers[1];
    EXPECT_NEAR(variableIn(answers[3], "after"), variableIn(answers[2], "before") + 0.01, 1e-4)
        << answers[2] << answers[3];
}

// A stitch-out stopped at a stitch above 0 (reason 3) and the program ended: started again in
// the same working folder, entering "Embroidery" detects the hoop without any input, and once
// the hoop is answered the hoop moves to the stored stitch.
TEST(Startup, AStoppedStitchOutResumesAtItsStitchAfterARestart) {
    Sandbox box;
    const std::string embroidery =
        wait(500) + item("EmbroideryModule", "1") + item("EmbroideryHoopType", "15") +
        element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>");
    const auto subscribe = [](Host& client) {
        for (const char* name : {"CMsgEBYDetectHoop", "CMsgEBYMoveHoopToPositionAndSetStitchIndex"})
            client.subscribe(name);
    };
    std::vector<std::string> before;
    std::vector<std::string> after;
    const Outcome first = withHost(box, "SYM=4", [&](Host& client) {
        subscribe(client);
        client.run(embroidery + wait(1500), 30000);
        client.exchange({hostStitchOut()}, 1, 20000);
        client.sendMessage("CMsgVFMVirtualFunction", "<FunctionId>32</FunctionId>");
        client.run(wait(3000), 20000);
        client.sendMessage("CMsgEBYStitchingStarted", "");
        client.run(changeLong("EBY_STITCH_INDEX", 2) + wait(300), 20000);
        client.sendMessage("CMsgEBYStitchingStatus",
                           "<StitchIndex>2</StitchIndex><LayerIndex>0</LayerIndex><LayerTime>0</LayerTime>"
                           "<TotalTime>0</TotalTime>");
        client.run(wait(500), 20000);
        client.sendMessage("CMsgEBYStitchingStopped", "<StopReason>3</StopReason>");
        client.run(wait(1000), 20000);
        before = client.copies();
    });
    ASSERT_TRUE(first.ended) << "no end within the bound:" << lines(first.lines());
    EXPECT_EQ(first.exitCode, 0) << lines(first.complaints());
    ASSERT_FALSE(copiesOf(before, "CMsgEBYDetectHoop").empty()) << lines(before);

    const Outcome second = withHost(box, "SYM=4", [&](Host& client) {
        subscribe(client);
        client.run(embroidery + wait(4000), 30000);
        after = client.copies();
    });
    ASSERT_TRUE(second.ended) << "no end within the bound:" << lines(second.lines());
    EXPECT_EQ(second.exitCode, 0) << lines(second.complaints());
    EXPECT_FALSE(copiesOf(after, "CMsgEBYDetectHoop").empty()) << lines(after) << lines(second.lines());
    const std::vector<long> moves = numbersOf(after, "CMsgEBYMoveHoopToPositionAndSetStitchIndex", "StitchIndex");
    ASSERT_FALSE(moves.empty()) << lines(after) << lines(second.lines());
    EXPECT_EQ(moves, std::vector<long>(moves.size(), 2)) << lines(after);
}

// The sewing advice on a running program: function 38 opens its window over the sewing screen; a
// fabric, then a technique and apply, and the technique's pattern and settings are the machine's.
TEST(Startup, TheAdviceKeyOpensTheAdviceWhoseApplySelectsTheTechniquesPatternAndSettings) {
    Sandbox box;
    Screen::Picture sewing, advice;
    std::vector<std::string> answers;
    std::string applied;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(message("CMsgVFMVirtualFunction", "<FunctionId>38</FunctionId>") + wait(1000));
        advice = screen.until(settledAfter(sewing, kDialog));
        // Light woven, its second technique (overcast, stitch 5, tension 0.45), apply.
        ask(touchDialog(140, 150) + wait(1000) + touchDialog(200, 145) + wait(1000) + touchDialog(685, 400) +
            wait(2500));
        applied = client.run(
            parameterTo("SEW_COMBINATION_NUMBER", "number") + parameterTo("SEW_THREAD_TENSION", "tension"), 30000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_FALSE(advice.empty()) << "the advice window did not open";
    EXPECT_DOUBLE_EQ(variableIn(applied, "number"), 5.0) << applied;
    EXPECT_NEAR(variableIn(applied, "tension"), 0.45, 1e-4) << applied;
    EXPECT_FALSE(run.has("Failed to load: ")) << lines(run.lines());
}

// The context help on a running program, reached through the simulation frame's side keys: the
// fourth key opens the help over the sewing screen and a second press closes it; opened again, the
// sixth key closes it.
TEST(Startup, TheHelpKeyOpensTheContextHelpAndItOrTheCloseKeyClosesIt) {
    Sandbox box;
    Screen::Picture sewing, help, toggled, again, closed;
    std::vector<std::string> answers;
    const std::string helpKey = clickOnFrame("side-key-520") + wait(1000);
    const std::string closeKey = clickOnFrame("side-key-523") + wait(1000);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(helpKey);
        help = screen.until(settledAfter(sewing, kDialog));
        ask(helpKey);
        toggled = screen.until(showsAgain(sewing, kDialog));
        ask(helpKey);
        again = screen.until(showsAgain(help, kDialog));
        ask(closeKey);
        closed = screen.until(showsAgain(sewing, kDialog));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    ASSERT_FALSE(help.empty()) << "the help key opened nothing";
    // The sewing screen shows through, its blinking icons too.
    EXPECT_TRUE(matchesScreen("app-context-help", help));
    EXPECT_FALSE(toggled.empty()) << "a second press of the help key left the help open";
    EXPECT_FALSE(again.empty()) << "the help key did not open the help again";
    EXPECT_FALSE(closed.empty()) << "the close key left the help open";
}

// How many pixels of the machine screen two pictures differ in outside the rectangles (machine
// coordinates), the blinking icons apart.
int32_t differencesOutside(Screen::Picture a, Screen::Picture b, const std::vector<peg::PegRectangle>& kept) {
    if (a.empty() || b.empty()) return -1;
    paintOverBlinking(a);
    paintOverBlinking(b);
    int32_t count = 0;
    for (int16_t y = 0; y < 480; ++y)
        for (int16_t x = 0; x < 800; ++x) {
            if (std::any_of(kept.begin(), kept.end(), [&](const peg::PegRectangle& r) {
                    return r.contains(peg::PegPoint{x, y});
                }))
                continue;
            const std::size_t at = static_cast<std::size_t>(kScreenTop + y) * Screen::kWidth + kScreenLeft + x;
            if ((a[at] & 0xFFFFFF) != (b[at] & 0xFFFFFF)) ++count;
        }
    return count;
}

// The context help over the sewing screen: opened, the screen stays in sight but for the help's
// frame along the edges and the hint's tab, which stands where it covers no key and crosses no
// face's edge; each touch while it is open shows the page of the
// element under it on a sheet over the half of the screen away from it, and the rest of the
// screen stays as it was, so that three touches in a row land on elements the person sees. A
// pattern tile shows the page of its category.
TEST(Startup, TheHelpPageFollowsEachTouchOverTheSewingScreenThatStaysInSight) {
    Sandbox box;
    Screen::Picture sewing, help, alphabets, decorative, history, practical, tile;
    std::vector<std::string> answers;
    // As tall as the short page asks, down to the bottom of the edge bar's key it would cut
    // otherwise, short of the i-key across the middle, and below the keys along the top, clear of
    // the hint's tab on the fabric between them; the keys at the foot stay in sight.
    const peg::PegRectangle sheet = peg::PegRectangle::of(4, 73, 379, 402);
    const peg::PegRectangle onScreen = inDialog(sheet.left, sheet.top, sheet.width(), sheet.height());
    const auto touch = [](int32_t x, int32_t y) { return touchDialog(x, y) + wait(1500); };
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(clickOnFrame("side-key-520") + wait(1000));  // the fourth side key
        help = screen.until(settledAfter(sewing, kDialog));
        // The right-hand menu's alphabets, decorative stitches and history buttons.
        ask(touch(760, 176));
        alphabets = screen.until(settledAfter(help, onScreen));
        ask(touch(760, 111));
        decorative = screen.until(settledAfter(alphabets, onScreen));
        ask(touch(760, 441));
        history = screen.until(settledAfter(decorative, onScreen));
        // A pattern tile of the practical stitches the menu shows: its category's page.
        ask(touch(760, 40));
        practical = screen.until(settledAfter(history, onScreen));
        ask(touch(520, 120));
        tile = screen.until(showsAgain(practical, onScreen), 10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    ASSERT_FALSE(help.empty()) << "the help key opened nothing";
    const peg::PegRectangle edges = peg::PegRectangle::of(3, 3, 796, 476), tab = peg::PegRectangle::of(337, 3, 449, 60);
    // Outside the edges' frame: a rectangle list of what lies inside it stands for the rest.
    const auto frameAnd = [&](std::vector<peg::PegRectangle> own) {
        for (const peg::PegRectangle& band :
             {peg::PegRectangle::of(0, 0, 799, 2), peg::PegRectangle::of(0, 477, 799, 479),
              peg::PegRectangle::of(0, 0, 2, 479), peg::PegRectangle::of(797, 0, 799, 479)})
            own.push_back(band);
        return own;
    };
    EXPECT_EQ(differencesOutside(sewing, help, frameAnd({tab})), 0);
    EXPECT_GT(differencesOutside(sewing, help, {edges}), 0) << "no frame along the help's edges";
    EXPECT_FALSE(alphabets.empty()) << "the first touch showed no page";
    EXPECT_FALSE(decorative.empty()) << "a second touch left the first page";
    EXPECT_FALSE(history.empty()) << "a third touch left the second page";
    EXPECT_FALSE(practical.empty()) << "the practical stitches' category showed no page";
    EXPECT_FALSE(tile.empty()) << "a pattern tile did not show its category's page";
    for (const Screen::Picture* page : {&alphabets, &decorative, &history})
        EXPECT_EQ(differencesOutside(sewing, *page, frameAnd({tab, sheet})), 0)
            << "the screen beside the sheet changed";
    EXPECT_TRUE(matchesScreen("app-context-help-page", alphabets));
}

// The frame's help card shows the page of the widget the pointer rests on, the first one up from
// the thing under it that has a help page: a pattern tile gives its category's page, which its
// entry carries; the edge bar's thread-tension icon opens its card, whose close overlay over the
// icon gives the icon's page; once a card's close button has closed the card, the pointer rests
// on the category button that lay under it.
TEST(Startup, TheFramesHelpCardShowsThePageOfTheWidgetThePointerRestsOn) {
    Sandbox box;
    const peg::PegRectangle card = peg::PegRectangle::sized(519, 535, 462, 180);
    Screen::Picture start, practical, forward, tile, alphabets, tension, closed;
    std::vector<std::string> answers;
    const auto touch = [](int32_t x, int32_t y) { return touchDialog(x, y) + wait(1500); };
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        start = sewingAtStart(screen);
        ask(touch(760, 40));  // the practical stitches' category
        practical = screen.until(settledAfter(start, card));
        ask(touch(660, 426));  // the menu's forward button (nine practical stitches: one page)
        forward = screen.until(settledAfter(practical, card));
        ask(touch(520, 120));  // the first pattern tile
        tile = screen.until(showsAgain(practical, card), 10000);
        ask(touch(760, 176));  // the alphabets' category
        alphabets = screen.until(settledAfter(practical, card));
        ask(touch(40, 50));  // the edge bar's thread-tension icon: its card opens under the pointer
        tension = screen.until(settledAfter(alphabets, card), 10000);
        ask(touch(762, 35));  // the tension card's close button, over the practical stitches' category
        closed = screen.until(showsAgain(practical, card), 10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    ASSERT_FALSE(practical.empty()) << "the category's page did not show";
    EXPECT_FALSE(forward.empty()) << "the forward button's page did not show";
    EXPECT_FALSE(tile.empty()) << "the pattern tile did not show its category's page";
    ASSERT_FALSE(alphabets.empty()) << "the alphabets' page did not show";
    EXPECT_FALSE(tension.empty()) << "the tension card's close overlay did not show the icon's page";
    EXPECT_FALSE(closed.empty()) << "the category under the closed card's button did not show its page";
}

// The frame's help card over the foot card: the card's close overlay, where the edge bar's foot
// icon stands, gives the icon's page, and a foot of the list gives its own (the foot's picture),
// never the page that names none.
TEST(Startup, TheFramesHelpCardFollowsThePointerOverTheFootCard) {
    Sandbox box;
    const peg::PegRectangle card = peg::PegRectangle::sized(519, 535, 462, 180);
    Screen::Picture start, practical, overlay, foot;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        start = sewingAtStart(screen);
        ask(touchDialog(760, 40) + wait(1500));  // the practical stitches' category
        practical = screen.until(settledAfter(start, card));
        ask(clickScreen(41, 173) + wait(1500));  // the edge bar's foot: the foot card opens under the pointer
        overlay = screen.until(settledAfter(practical, card), 10000);
        ask(clickScreen(380, 140) + wait(1500));  // the blind-hem foot of the list
        foot = screen.until(settledAfter(overlay, card), 10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 3));
    ASSERT_FALSE(practical.empty()) << "the category's page did not show";
    EXPECT_FALSE(overlay.empty()) << "the foot card's close overlay left the card on the category's page";
    ASSERT_FALSE(foot.empty()) << "the foot of the list left the card as it was";
    // The page that names no page is red text.
    int32_t red = 0;
    for (uint32_t pixel : areaOf(foot, card)) red += ((pixel >> 16) & 0xFF) > 180 && ((pixel >> 8) & 0xFF) < 80;
    EXPECT_EQ(red, 0) << "the foot's help page was not found";
}

// The sewing advice's window (a dialog run over the sewing screen) is open with a technique chosen
// when the run mode changes, and again when the program is told to end: the window ends first,
// and its techniques, which know the sewing control, go before the control does.
TEST(Startup, TheAdviceWindowEndsBeforeARunModeChangeOrATerminationTakesTheSewingScreen) {
    for (const bool modeChange : {true, false}) {
        SCOPED_TRACE(modeChange ? "run-mode change" : "termination");
        Sandbox box;
        Screen::Picture sewing, advice, embroidery;
        std::vector<std::string> answers;
        const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
            sewing = sewingAtStart(screen);
            ask(message("CMsgVFMVirtualFunction", "<FunctionId>38</FunctionId>") + wait(1000));
            advice = screen.until(settledAfter(sewing, kDialog));
            ask(touchDialog(140, 150) + wait(1000) + touchDialog(200, 145) + wait(1000));
            if (!modeChange) return;
            ask(element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>"));
            embroidery = screen.until(settledAfter(advice, kMachineScreen));
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, modeChange ? 3 : 2));
        EXPECT_FALSE(run.has("Sanitizer")) << run.output;
        EXPECT_FALSE(advice.empty()) << "the advice window did not open";
        if (modeChange) {
            EXPECT_FALSE(embroidery.empty()) << "the embroidery screen did not follow";
        }
    }
}

// The service run mode on a running program: the main service menu; its "6" opens
// "6 Adjustments", whose ESC leads back; a sub-mode entered by a host script shows its test card
// ("6s CalibrateThread Tension"), and the debug welcome text shows the "Service Scripts" button.
// Clicks are machine-screen points placed as the simulation frame places the screen.
TEST(Startup, TheServiceRunModeShowsTheServiceMenusAndTheSubModesTestCard) {
    Sandbox box;
    Screen::Picture sewing, menu, adjustments, back, calibration, debug;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(systemMode("Service", "Idle"));
        menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickAt(kScreenLeft + 650, kScreenTop + 219));
        adjustments = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickAt(kScreenLeft + 733, kScreenTop + 438));
        back = screen.until(showsAgain(menu, kMachineScreen));
        ask(systemMode("Service", "CalibrateThreadTension"));
        calibration = screen.until(settledAfter(menu, kMachineScreen));
        ask(systemMode("Service", "Idle"));
        ask(element("CCmdPARChangeParameter",
                    "<ParamName>TQX_WELCOME_TEXT</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>4</VARIANT_TYPE>"
                    "<VARIANT_VALUE>DEBUG</VARIANT_VALUE></ParamValue>"));
        debug = screen.until(settledAfter(menu, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    ASSERT_FALSE(menu.empty()) << "the service menu never settled";
    EXPECT_TRUE(matchesScreen("app-service-menu", menu));
    ASSERT_FALSE(adjustments.empty()) << "\"6\" opened nothing";
    EXPECT_TRUE(matchesScreen("app-service-adjustments", adjustments));
    EXPECT_FALSE(back.empty()) << "ESC did not lead back to the main menu";
    ASSERT_FALSE(calibration.empty()) << "the sub-mode's test card did not show";
    EXPECT_TRUE(matchesScreen("app-service-calibrate-thread-tension", calibration));
    // The calibration's regulation waits from the start to the program's end; entering the
    // calibration starts no run.
    EXPECT_EQ(countOf(run.output, kRegulationWaits), 1u) << lines(run.lines());
    EXPECT_EQ(countOf(run.output, kRegulationEnds), 1u) << lines(run.lines());
    ASSERT_FALSE(debug.empty()) << "the debug welcome text changed nothing";
    EXPECT_TRUE(matchesScreen("app-service-menu-debug", debug));
}

// The service program's information and signal screens on a running program: "1 Service Info",
// its "1e) DQP (Attach DQP Foot)" with the foot attached showing the foot's data, "4 Signals" and,
// with the debug welcome text, the service scripts list; "4 Signals" "h" asks for the main crank's
// sub-mode, whose screen shows while the host runs its test, and its ESC returns to the menus
// within a second. Clicks are machine-screen points placed as the simulation frame places them.
TEST(Startup, TheServiceInfoSignalsAndScriptScreensOfTheServiceProgram) {
    Sandbox box;
    Screen::Picture sewing, menu, info, foot, signals, scripts, crank, turned, back;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(stitchRegulatorFootFound() + systemMode("Service", "Idle"));
        menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickScreen(150, 121));  // "1"
        info = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickScreen(699, 117));  // "e"
        foot = screen.until(settledAfter(info, kMachineScreen));
        ask(clickScreen(733, 438) + wait(300) + clickScreen(733, 438));  // ESC twice: the main menu
        screen.until(showsAgain(menu, kMachineScreen));
        ask(clickScreen(150, 219));  // "4"
        signals = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickScreen(733, 438) +
            element("CCmdPARChangeParameter",
                    "<ParamName>TQX_WELCOME_TEXT</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>4"
                    "</VARIANT_TYPE><VARIANT_VALUE>DEBUG</VARIANT_VALUE></ParamValue>") +
            wait(500) + clickScreen(650, 416));  // "Service Scripts"
        scripts = screen.until(settledAfter(signals, kMachineScreen));
        ask(clickScreen(733, 438) + wait(300) + clickScreen(150, 219) + wait(300) + clickScreen(399, 226) + wait(1000) +
            modeIs("Service", "SensorMainCrankPosition", "crank"));
        crank = screen.until(settledAfter(scripts, kMachineScreen));
        ask(message("CMsgSRCTestCommand", "<Command>0</Command>") + testResponse(1, 2000) +
            item("HandwheelTurn", "0.25") + wait(500) + item("HandwheelTurn", "0.5") + wait(500));
        turned = screen.until(settledAfter(crank, kMachineScreen));
        ask(clickScreen(733, 438) + wait(1000) + modeIs("Service", "Idle", "idle"));
        back = screen.until(settledAfter(turned, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 9));
    ASSERT_FALSE(info.empty()) << "\"1\" opened nothing";
    EXPECT_TRUE(matchesScreen("app-service-info", info));
    ASSERT_FALSE(foot.empty()) << "\"e\" opened nothing";
    EXPECT_TRUE(matchesScreen("app-service-dqp-foot", foot));
    ASSERT_FALSE(signals.empty()) << "\"4\" opened nothing";
    EXPECT_TRUE(matchesScreen("app-service-signals", signals));
    ASSERT_FALSE(scripts.empty()) << "\"Service Scripts\" opened nothing";
    EXPECT_TRUE(matchesScreen("app-service-scripts", scripts));
    EXPECT_EQ(variableIn(answers[6], "crank"), 1) << answers[6];
    ASSERT_FALSE(crank.empty()) << "the main crank's screen did not show";
    EXPECT_TRUE(matchesScreen("app-service-main-crank", crank));
    EXPECT_FALSE(turned.empty()) << "the main crank's values did not follow the hand wheel";
    EXPECT_EQ(variableIn(answers[8], "idle"), 1) << answers[8];
    ASSERT_FALSE(back.empty()) << "ESC did not return to the menus";
    EXPECT_TRUE(matchesScreen("app-service-signals", back));  // the menus on the card last shown
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// The operating elements' cards on a running program, worked from the frame: "4 Signals" "a"
// shows the knobs' bars at 0 degrees, and three steps of the upper knob and two of the lower one
// (5 of 96 ticks a turn each) show 56 and 38 degrees; ESC and "b" show the key lamps, and the
// frame's reverse key held down turns its lamp green with "ON" until it is let go.
TEST(Startup, TheKnobAndKeyCardsOfTheServiceProgramFollowTheFramesKnobsAndKeys) {
    Sandbox box;
    Screen::Picture sewing, menu, signals, knobs, turned, keys, held, released;
    std::vector<std::string> answers;
    const auto reverseKey = [](int action) {
        return message("CMsgPDCPointingStateChanged", "<Action>" + std::to_string(action) +
                                                          "</Action><Button>0</Button><PositionX>59</PositionX>"
                                                          "<PositionY>579</PositionY>");
    };
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(systemMode("Service", "Idle"));
        menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickScreen(150, 219));  // "4"
        signals = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickScreen(99, 117) + wait(1000) + modeIs("Service", "SensorKnobs", "knobs"));  // "a"
        knobs = screen.until(settledAfter(signals, kMachineScreen));
        const std::string upper = clickOnFrame("knob-1-plus") + wait(200);
        const std::string lower = clickOnFrame("knob-2-plus") + wait(200);
        ask(upper + upper + upper + lower + lower);
        turned = screen.until(settledAfter(knobs, kMachineScreen));
        ask(clickScreen(733, 438) + wait(1000) + clickScreen(249, 117) + wait(1000) +
            modeIs("Service", "SensorKeyboard", "keys"));  // ESC, "b"
        keys = screen.until(settledAfter(turned, kMachineScreen));
        ask(reverseKey(1) + wait(300));
        held = screen.until(settledAfter(keys, kMachineScreen));
        ask(reverseKey(0) + wait(300));
        released = screen.until(showsAgain(keys, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 7));
    EXPECT_EQ(variableIn(answers[2], "knobs"), 1) << answers[2];
    ASSERT_FALSE(knobs.empty()) << "\"a\" opened nothing";
    EXPECT_TRUE(matchesScreen("app-service-knobs", knobs));
    ASSERT_FALSE(turned.empty()) << "the knobs' bars did not follow the frame's knobs";
    EXPECT_TRUE(matchesScreen("app-service-knobs-turned", turned));
    EXPECT_EQ(variableIn(answers[4], "keys"), 1) << answers[4];
    ASSERT_FALSE(keys.empty()) << "\"b\" opened nothing";
    EXPECT_TRUE(matchesScreen("app-service-keys", keys));
    ASSERT_FALSE(held.empty()) << "the reverse key's lamp did not light while the key was held";
    EXPECT_TRUE(matchesScreen("app-service-keys-reverse", held));
    EXPECT_FALSE(released.empty()) << "the reverse key's lamp stayed lit after the key was let go";
}

// The stitch regulator's sensor test on a running program, the foot attached: "4 Signals" "g" asks
// for its sub-mode; the start/step button starts the test, whose status strip asks to move the
// fabric; the fabric moved under the foot changes the "X-Pos" panel; ESC returns to the menus.
TEST(Startup, TheDqpSensorScreenOfTheServiceProgramStartsTheSensorTest) {
    Sandbox box;
    Screen::Picture sewing, menu, sensor, running, moved, back;
    std::vector<std::string> answers;
    const peg::PegRectangle xPos = peg::PegRectangle::sized(kScreenLeft + 130, kScreenTop + 197, 150, 94);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(stitchRegulatorFootFound() + systemMode("Service", "Idle"));
        menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickScreen(150, 219) + wait(500) + clickScreen(249, 226) + wait(1000) +
            modeIs("Service", "SensorDQP", "dqp"));
        sensor = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickScreen(399, 135) + testResponse(1, 3000) + wait(500));
        running = screen.until(settledAfter(sensor, kMachineScreen));
        ask(item("DqpFabricX", "5") + wait(1000) + parameterTo("DQP_X_POSITION", "x"));
        moved = screen.until(settledAfter(running, xPos));
        ask(clickScreen(733, 438) + wait(1000) + modeIs("Service", "Idle", "idle"));
        back = screen.until(settledAfter(moved.empty() ? running : moved, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    EXPECT_EQ(variableIn(answers[1], "dqp"), 1) << answers[1];
    ASSERT_FALSE(running.empty()) << "the start/step button started nothing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-service-dqp-sensor", running.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
    EXPECT_NE(variableIn(answers[3], "x"), 0) << answers[3];
    ASSERT_FALSE(moved.empty()) << "the fabric moved under the foot left the \"X-Pos\" panel as it was";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-service-dqp-sensor-moved",
                                              moved.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth,
                                              kMachineScreen));
    EXPECT_EQ(variableIn(answers[4], "idle"), 1) << answers[4];
    ASSERT_FALSE(back.empty()) << "ESC did not return to the menus";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-service-signals", back.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
}

// Saving and loading the customer settings on a running program: "1 Service Info" "g" and its save
// button ask for the save sub-mode; the confirm button starts the save, whose success shows with its
// OK; the settings file is then on the data card. The OK returns to the menus, whose load button asks
// for the load sub-mode, where the confirm button loads the file saved and shows its success.
TEST(Startup, TheCustomerSettingsScreensOfTheServiceProgramSaveToTheCardAndLoadBack) {
    Sandbox box;
    Screen::Picture sewing, menu, save, saved, settings, load, loaded;
    std::vector<std::string> answers;
    bool savedFile = false;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(systemMode("Service", "Idle"));
        menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickScreen(150, 121) + wait(500) + clickScreen(249, 225) + wait(500) + clickScreen(397, 166) + wait(1000) +
            modeIs("Service", "SaveUserSettings", "save"));
        save = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickScreen(400, 250) + testResponse(3, 5000) + wait(500));
        saved = screen.until(settledAfter(save, kMachineScreen));
        savedFile = stdfs::exists(box.app("PC_CARD/usersettings.bin"));
        ask(clickScreen(733, 438) + wait(1000) + modeIs("Service", "Idle", "idle"));
        settings = screen.until(settledAfter(saved, kMachineScreen));
        ask(clickScreen(397, 271) + wait(1000) + modeIs("Service", "RestoreUserSettings", "load"));
        load = screen.until(settledAfter(settings, kMachineScreen));
        ask(clickScreen(400, 250) + testResponse(3, 5000) + wait(500));
        loaded = screen.until(settledAfter(load, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    EXPECT_EQ(variableIn(answers[1], "save"), 1) << answers[1];
    ASSERT_FALSE(saved.empty()) << "the confirm button saved nothing";
    EXPECT_TRUE(matchesScreen("app-service-saved-settings", saved));
    EXPECT_TRUE(savedFile);
    EXPECT_EQ(variableIn(answers[3], "idle"), 1) << answers[3];
    EXPECT_EQ(variableIn(answers[4], "load"), 1) << answers[4];
    ASSERT_FALSE(loaded.empty()) << "the confirm button loaded nothing";
    EXPECT_TRUE(matchesScreen("app-service-loaded-settings", loaded));
}

// The reset of all settings on a running program: "6 Adjustments" "g" asks for its sub-mode; OK
// turns to the question, whose OK resets the sewing settings: the speed limit changed before is
// back at the value it had.
TEST(Startup, TheResetAllSettingsScreenOfTheServiceProgramResetsAChangedSewingSetting) {
    Sandbox box;
    Screen::Picture sewing, menu, reset;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(parameterTo("SEW_SPEED_LIMIT", "before") + changeLong("SEW_SPEED_LIMIT", 321) + wait(300) +
            parameterTo("SEW_SPEED_LIMIT", "changed") + systemMode("Service", "Idle"));
        menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickScreen(650, 219) + wait(500) + clickScreen(249, 226) + wait(1000) +
            modeIs("Service", "ResetToFactoryTQX", "reset"));
        reset = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickScreen(603, 438) + wait(500) + clickScreen(603, 438) + wait(1500) +
            parameterTo("SEW_SPEED_LIMIT", "after"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 3));
    EXPECT_EQ(variableIn(answers[0], "changed"), 321) << answers[0];
    EXPECT_NE(variableIn(answers[0], "before"), 321) << answers[0];
    EXPECT_EQ(variableIn(answers[1], "reset"), 1) << answers[1];
    ASSERT_FALSE(reset.empty()) << "\"g\" opened nothing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-service-reset-all", reset.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
    EXPECT_EQ(variableIn(answers[2], "after"), variableIn(answers[0], "before")) << answers[2];
}

namespace {

// A service page on a running program: the service menu, the clicks `open` that reach the page and
// check its sub-mode into the variable "page", the page's picture as `reference`, then its ESC
// back to the menus.
void expectServicePageLeftWithItsEscape(const std::string& open, const char* reference) {
    Sandbox box;
    Screen::Picture sewing, menu, page, back;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(systemMode("Service", "Idle"));
        menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(open);
        page = screen.until(settledAfter(menu, kMachineScreen));
        ask(clickScreen(733, 438) + wait(1000) + modeIs("Service", "Idle", "idle"));
        back = screen.until(settledAfter(page, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 3));
    EXPECT_EQ(variableIn(answers[1], "page"), 1) << answers[1];
    ASSERT_FALSE(page.empty()) << reference << ": the clicks opened nothing";
    EXPECT_TRUE(matchesScreen(reference, page));
    EXPECT_EQ(variableIn(answers[2], "idle"), 1) << answers[2];
    EXPECT_FALSE(back.empty()) << reference << ": ESC did not leave the page";
}

}  // namespace

// The thread cutter test on a running program: "6 Adjustments" "e" asks for its sub-mode; the
// screen starts the test, which the emulated machine, having no thread cutter, fails at once, so
// the screen shows "Test failed!" with its ESC (not the running prompt without a button), and ESC
// leaves to the menus.
TEST(Startup, TheThreadCutterScreenOfTheServiceProgramEndsFailedWithItsEscape) {
    expectServicePageLeftWithItsEscape(clickScreen(650, 219) + wait(500) + clickScreen(699, 117) + wait(1000) +
                                           modeIs("Service", "TestThreadCutting", "page") + testResponse(4, 5000),
                                       "app-service-thread-cutter");
}

// "6 Adjustments", its second page, "r": the difference weight page on a running program. This
// machine has no weight measurement and the page says so beside its result card; its ESC, shown
// since no test runs, leads back to the service menu.
TEST(Startup, TheDifferenceWeightPageOfTheServiceProgramOpensFromTheAdjustmentsSecondPage) {
    expectServicePageLeftWithItsEscape(clickScreen(650, 219) + wait(500) + clickScreen(470, 439) + wait(500) +
                                           clickScreen(249, 117) + wait(1000) +
                                           modeIs("Service", "DifferenceWeightMeasurement", "page"),
                                       "app-service-difference-weight");
}

// The stitch regulator asked for without its foot: the machine refuses the mode and goes back to
// sewing at once, and the stitch regulator's box asking to check the foot stays over the sewing
// screen that follows until its OK; then the sewing screen is as it was, its foot with its name.
// Each picture is awaited as its reviewed one: on a loaded machine the start screen stands still
// for a quarter second before its stitch has loaded (its values 0.0, no stitch drawn).
TEST(Startup, TheStitchRegulatorWithoutItsFootShowsTheCheckFootBoxOverTheSewingScreen) {
    Sandbox box;
    Screen::Picture sewing, checkFoot, answered;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        ask(systemMode("StitchRegulator", "StitchRegulatorFreeHand") + wait(1000) + systemModeIs("Sewing", "Default") +
            wait(1000));
        checkFoot = stepShown(client, screen, showsScreen("app-check-foot-box"), sewing, 0);
        ask(touchDialog(632, 422) + wait(1000));
        answered = screen.until(showsAgain(sewing, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_TRUE(run.has("ASL/Error/Default> Display Message CheckFoot")) << lines(run.lines());
    ASSERT_FALSE(checkFoot.empty()) << "no box over the sewing screen";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-check-foot-box", checkFoot.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
    EXPECT_FALSE(answered.empty()) << "the box's OK did not bring the sewing screen back as it was";
    EXPECT_FALSE(run.has("not found!")) << lines(run.linesWith("not found!", ""));
}

// Run mode 6 on a running program shows the stitch-regulator screen built from its tables. Free
// hand, its mode switch (machine-screen point (241, 440)) asks for regulated sewing, which the
// machine enters and the switch follows; the thread-tension button of the status bar opens its
// overlay (pressed on its tension-level deck, which passes the press on to the button), whose close
// button returns to the sewing view; the upper shot-mode toggle has the stitch regulator announce
// shot mode on and a second press off again. Left and entered again, the screen is the first one
// again, on the sewing view.
TEST(Startup, TheStitchRegulatorScreenSwitchesToRegulatedSewingAndOpensTheTensionOverlay) {
    Sandbox box;
    Screen::Picture sewing, freeHand, regulated, tension, again;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4,UIF=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        sewing = sewingAtStart(screen);
        // A full bobbin and no segment change: nothing blinks on the pictures.
        ask(stitchRegulatorFootFound() + changeLong("TQX_LOWER_BOBBIN_FILL_LEVEL", 100) +
            changeBool("SEW_SEGMENT_CHANGE", true) + systemMode("StitchRegulator", "StitchRegulatorFreeHand") +
            wait(1000));
        freeHand = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickScreen(241, 440) + wait(1000) + modeIs("StitchRegulator", "StitchRegulatorDQPSewing", "regulated"));
        regulated = screen.until(settledAfter(freeHand, kMachineScreen));
        ask(clickScreen(38, 40) + wait(1500));
        tension = screen.until(settledAfter(regulated, kMachineScreen));
        ask(clickScreen(762, 34) + wait(1500) + clickScreen(414, 389) + wait(1000) +
            parameterTo("DQP_SHOTMODE_IS_ENABLED", "shot"));
        ask(clickScreen(414, 389) + wait(1000) + parameterTo("DQP_SHOTMODE_IS_ENABLED", "off") +
            systemMode("Sewing", "Default") + wait(1000) + systemMode("StitchRegulator", "StitchRegulatorFreeHand"));
        again = screen.until(showsAgain(freeHand, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    ASSERT_FALSE(freeHand.empty()) << "the stitch-regulator screen never settled";
    const std::string refs = TQX_SOURCE_DIR "/tests/app/ref";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-dqp-freehand", freeHand.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kMachineScreen));
    EXPECT_NE(answers[1].find("regulated"), std::string::npos) << answers[1];
    ASSERT_FALSE(regulated.empty()) << "the mode switch did not follow the sub-mode";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-dqp-regulated", regulated.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kMachineScreen));
    ASSERT_FALSE(tension.empty()) << "the thread-tension overlay did not open";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-dqp-tension", tension.data(), Screen::kWidth, Screen::kHeight,
                                              Screen::kWidth, kMachineScreen));
    EXPECT_DOUBLE_EQ(variableIn(answers[3], "shot"), 1.0) << answers[3];
    EXPECT_DOUBLE_EQ(variableIn(answers[4], "off"), 0.0) << answers[4];
    EXPECT_FALSE(again.empty()) << "the screen entered again is not the first one";
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

namespace {

// Run mode "Embroidery" with its module, a hoop and a full bobbin, so that nothing blinks on the
// pictures.
std::string enterEmbroidery() {
    return changeLong("TQX_LOWER_BOBBIN_FILL_LEVEL", 100) + item("EmbroideryModule", "1") +
           item("EmbroideryHoopType", "15") + systemMode("Embroidery", "Default");
}

// The pictures of the road from the sewing screen to the edit screen: embroidery entered, the
// design browser, its second tile (the folder "Motifs") and that folder's first tile, a design.
// Each is empty when the screen did not settle.
struct FirstMotif {
    Screen::Picture sewing, browser, motifs, edit;
};

// Goes the road as far as the open folder, each step a host script given to `ask`.
FirstMotif openMotifs(Host& client, const Screen& screen, const std::function<void(const std::string&)>& ask) {
    FirstMotif road;
    road.sewing = sewingAtStart(screen);
    ask(enterEmbroidery());
    road.browser = stepShown(client, screen, showsReviewed("app-eby-browser"), road.sewing, 1500);
    ask(clickScreen(235, 150) + wait(1500));
    road.motifs = screen.until(settledAfter(road.browser, kMachineScreen));
    return road;
}

// Goes the whole road; `beforeTap` runs once the folder shows.
FirstMotif openFirstMotif(Host& client, const Screen& screen, const std::function<void(const std::string&)>& ask,
                          const std::function<void()>& beforeTap = {}) {
    FirstMotif road = openMotifs(client, screen, ask);
    if (beforeTap) beforeTap();
    ask(clickScreen(105, 150));
    road.edit = stepShown(client, screen, showsReviewed("app-eby-edit"), road.motifs, 2000);
    return road;
}

}  // namespace

// Run mode "Embroidery" on the running program: the design browser shows the folders of
// "EmbroideryUserDesigns" as tiles; a tap opens "Motifs", and a tap on its first tile, sent over
// the host's port, loads its design, whose picture "EBYDesign.svg" is written, and shows the edit screen with the
// design in the hoop, the status bar and the design stack; the zoom-in button enlarges the edit view.
TEST(Startup, TheEmbroideryScreensTappedTileLoadsItsDesignIntoTheEditScreen) {
    Sandbox box;
    Screen::Picture browser, motifs, edit, enlarged;
    std::vector<std::string> answers;
    const std::string picture = box.app("EBYDesign.svg");
    bool pictureBeforeTap = true;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        const FirstMotif road = openFirstMotif(client, screen, ask, [&] { pictureBeforeTap = stdfs::exists(picture); });
        browser = road.browser;
        motifs = road.motifs;
        edit = road.edit;
        ask(clickScreen(192, 355) + wait(1500));
        enlarged = screen.until(settledAfter(edit, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    const std::string refs = TQX_SOURCE_DIR "/tests/app/ref";
    ASSERT_FALSE(browser.empty()) << "the design browser never settled";
    ASSERT_FALSE(motifs.empty()) << "the folder did not open";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-eby-browser", browser.data(), Screen::kWidth, Screen::kHeight,
                                              Screen::kWidth, kMachineScreen));
    ASSERT_FALSE(edit.empty()) << "the tap loaded no design";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-eby-edit", edit.data(), Screen::kWidth, Screen::kHeight,
                                              Screen::kWidth, kMachineScreen));
    EXPECT_FALSE(pictureBeforeTap);
    EXPECT_TRUE(stdfs::exists(picture)) << "the design was not loaded through the screen";
    ASSERT_FALSE(enlarged.empty()) << "the zoom-in button did not enlarge the edit view";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-eby-edit-enlarged", enlarged.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kMachineScreen));
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// On the running program, the edit screen's tool button opens the edit tools beside the loaded
// design, each tool key named under its icon.
TEST(Startup, TheEmbroideryEditScreensToolButtonOpensTheNamedTools) {
    Sandbox box;
    Screen::Picture edit, tools;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        edit = openFirstMotif(client, screen, ask).edit;
        ask(clickScreen(560, 60) + wait(1500));
        tools = screen.until(settledAfter(edit, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    ASSERT_FALSE(edit.empty()) << "the tap loaded no design";
    ASSERT_FALSE(tools.empty()) << "the tool button opened nothing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-tools", tools.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
}

// On the running program, the design browser's search button over the folder "Motifs" opens
// the number search, and a typed "2" selects that folder's second design as it is typed.
TEST(Startup, TheEmbroideryNumberSearchSelectsTheDesignOfTheTypedNumber) {
    Sandbox box;
    Screen::Picture motifs, search, typed;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        motifs = openMotifs(client, screen, ask).motifs;
        ask(clickScreen(674, 36) + wait(1000));
        search = screen.until(settledAfter(motifs, kMachineScreen));
        ask(clickScreen(572, 171) + wait(1000));
        typed = screen.until(settledAfter(search, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    ASSERT_FALSE(search.empty()) << "the number search did not open";
    ASSERT_FALSE(typed.empty()) << "the typed digit changed nothing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-number-search", typed.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// On the running program, the edit screen's status bar opens the thread-tension card: its title
// and the scale's ends in the program's own type; its dark tab at the left edge closes
// it again.
TEST(Startup, TheEmbroideryStatusBarsTensionOpensTheThreadTensionCard) {
    Sandbox box;
    Screen::Picture edit, tension, closed;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        edit = openFirstMotif(client, screen, ask).edit;
        ask(clickScreen(38, 48) + wait(1500));
        tension = screen.until(settledAfter(edit, kMachineScreen));
        // The dark tab closes the card.
        ask(clickScreen(76, 40) + wait(1500));
        const auto shows = showsReviewed("app-eby-edit");
        closed = shows ? screen.until(shows, 30000) : screen.until(settledAfter(tension, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    ASSERT_FALSE(edit.empty()) << "the tap loaded no design";
    ASSERT_FALSE(tension.empty()) << "the status bar's tension opened nothing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-tension", tension.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
    EXPECT_FALSE(closed.empty()) << "the dark tab did not close the card";
}

// From the edit screen of a running program, the status bar's hoop button opens the hoop card:
// its position buttons ask the module for positions 0, 1 and 3, its grid button steps
// "EBY_GRID_MODE" from 0 to 1, and the BACK overlay over the hoop button goes back to the edit
// screen once the card has slid out.
TEST(Startup, TheHoopCardOfTheEditScreenMovesTheHoopStepsTheGridAndGoesBack) {
    Sandbox box;
    Screen::Picture edit, hoop, back;
    std::vector<std::string> answers;
    std::vector<long> positions;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        client.subscribe("CMsgEBYMoveToDefinedPosition");
        edit = openFirstMotif(client, screen, ask).edit;
        // The position buttons are tapped once the hoop card has slid in.
        ask(clickScreen(38, 239) + wait(600));
        hoop = screen.until(settledAfter(edit, kMachineScreen));
        ask(clickScreen(575, 102) + wait(300) + clickScreen(575, 167) + wait(300) + clickScreen(575, 232) + wait(300) +
            parameterTo("EBY_GRID_MODE", "before") + clickScreen(575, 297) + wait(500) +
            parameterTo("EBY_GRID_MODE", "after"));
        positions = numbersOf(client.copies(), "CMsgEBYMoveToDefinedPosition", "PositionId");
        ask(clickScreen(40, 239) + wait(1500));
        back = screen.until(settledAfter(hoop, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    EXPECT_EQ(positions, (std::vector<long>{0, 1, 3})) << lines(run.lines());
    EXPECT_EQ(variableIn(answers[4], "before"), 0) << answers[4];
    EXPECT_EQ(variableIn(answers[4], "after"), 1) << answers[4];
    ASSERT_FALSE(edit.empty()) << "the tap loaded no design";
    ASSERT_FALSE(hoop.empty()) << "the hoop button opened nothing";
    ASSERT_FALSE(back.empty()) << "the BACK overlay did not leave the hoop card";
    // Back on the edit screen: nearer its picture than the hoop card's.
    const auto machine = [](const Screen::Picture& p) { return areaOf(p, kMachineScreen); };
    EXPECT_LT(differingScreenPixels(machine(back), machine(edit)), differingScreenPixels(machine(back), machine(hoop)));
    EXPECT_GT(differingScreenPixels(machine(hoop), machine(edit)), 10000u);
}

// The embroidery screen's file road on the running program: with a design loaded, the edit
// screen's file button opens the file screen, "save design" the save browser (as a person sees
// it: the design in its tile, the machine's free space), and its save tile writes the design as a
// new "MyDesign<n>.exp" of the personal designs; the screen returns to the edit screen.
TEST(Startup, TheEmbroideryScreensSaveTileWritesANewPersonalDesign) {
    Sandbox box;
    Screen::Picture edit, files, save, saved;
    std::vector<std::string> answers;
    const auto personal = [&] {
        std::vector<std::string> names;
        for (const auto& entry : stdfs::recursive_directory_iterator(box.app(""))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("MyDesign", 0) == 0 && name.size() > 12 && name.substr(name.size() - 4) == ".exp")
                names.push_back(name);
        }
        return names;
    };
    std::vector<std::string> before;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        edit = openFirstMotif(client, screen, ask).edit;
        before = personal();
        ask(clickScreen(760, 66) + wait(1500));
        files = screen.until(settledAfter(edit, kMachineScreen));
        ask(clickScreen(590, 210) + wait(2000));
        save = screen.until(settledAfter(files, kMachineScreen));
        ask(clickScreen(105, 150) + wait(4000));
        saved = screen.until(settledAfter(save, kMachineScreen));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    ASSERT_FALSE(edit.empty()) << "the tap loaded no design";
    ASSERT_FALSE(files.empty()) << "the file button did not open the file screen";
    ASSERT_FALSE(save.empty()) << "save design did not open the save browser";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-save", save.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
    const std::vector<std::string> after = personal();
    EXPECT_EQ(after.size(), before.size() + 1) << "the save tile wrote no new design";
    ASSERT_FALSE(saved.empty()) << "the screen stayed on the save browser";
    // Back on the edit screen: nearer its picture than the save browser's.
    const peg::PegRectangle all = peg::PegRectangle::sized(kScreenLeft, kScreenTop, 800, 480);
    EXPECT_LT(differingPixels(areaOf(saved, all), areaOf(edit, all)),
              differingPixels(areaOf(saved, all), areaOf(save, all)));
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// The enlarge handle of the right-hand menu opens the full-screen selection on a running program;
// touching the third pattern of its grid selects it and goes back to the sewing card.
TEST(Startup, TheEnlargeHandleOpensTheFullScreenSelectionWhosePatternIsChosenByATouch) {
    Sandbox box;
    const peg::PegRectangle grid = peg::PegRectangle::sized(kScreenLeft + 65, kScreenTop + 80, 630, 320);
    std::vector<std::string> answers;
    std::vector<uint32_t> atStart, selection, afterChoice;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const Screen::Picture sewing = sewingAtStart(screen);
        atStart = areaOf(sewing, grid);
        answers.push_back(runTapping(
            client, screen, tapScreen(465, 240) + wait(1000) + parameterTo("SEW_COMBINATION_NUMBER", "before"), 30000));
        const Screen::Picture enlarged = screen.until(settledAfter(sewing, kMachineScreen));
        selection = areaOf(enlarged, grid);
        answers.push_back(runTapping(
            client, screen, tapScreen(240, 120) + wait(1500) + parameterTo("SEW_COMBINATION_NUMBER", "chosen"), 30000));
        afterChoice = areaOf(screen.until(settledAfter(enlarged, kMachineScreen)), grid);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    ASSERT_FALSE(atStart.empty());
    EXPECT_GT(differingPixels(selection, atStart), 1000u) << "the handle did not open the selection";
    EXPECT_EQ(variableIn(answers[0], "before"), 1) << answers[0];
    EXPECT_EQ(variableIn(answers[1], "chosen"), 3) << answers[1];
    // Back on the sewing card, with the chosen pattern: nearer the start than the selection.
    EXPECT_LT(differingPixels(afterChoice, atStart), differingPixels(afterChoice, selection))
        << "the sewing card did not come back";
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// The setup run mode on a running program: the main menu after the hourglass; its sewing button
// opens the sewing settings and puts the machine in sub-mode 140; plus on the speed page raises
// the speed limit by two steps; the crumb back to the menu stores it, so a new start has it.
TEST(Startup, TheSetupSpeedPageRaisesTheSpeedLimitWhichANewStartKeeps) {
    Sandbox box;
    Screen::Picture sewing, menu, settings, speed;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        sewing = sewingAtStart(screen);
        ask(changeLong("SEW_SPEED_LIMIT", 800) + systemMode("Setup", "Default"));
        menu = stepShown(client, screen, showsScreen("app-setup-menu"), sewing, 1500);
        ask(tapScreen(160, 170) +
            element("CCmdMACCheckSystemMode",
                    scriptTimeout(5000) + "<RunMode>Setup</RunMode><SubMode>SettingsSewing</SubMode>"));
        settings = screen.until(settledAfter(menu, kMachineScreen));
        ask(tapScreen(580, 170) + tapScreen(405, 295) + tapScreen(405, 295) + parameterTo("SEW_SPEED_LIMIT", "raised"));
        speed = screen.until(settledAfter(settings, kMachineScreen));
        ask(tapScreen(50, 35) + wait(1500));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    const char* const names[] = {"app-setup-menu", "app-setup-sewing", "app-setup-speed"};
    const Screen::Picture* const pictures[] = {&menu, &settings, &speed};
    for (size_t i = 0; i < std::size(names); ++i) {
        ASSERT_FALSE(pictures[i]->empty()) << names[i] << " never settled";
        EXPECT_TRUE(matchesScreen(names[i], *pictures[i]));
    }
    EXPECT_EQ(variableIn(answers[2], "raised"), 820) << answers[2];

    std::string restarted;
    const Outcome second = withHost(
        box, "SYM=4", [&](Host& client) { restarted = client.run(parameterTo("SEW_SPEED_LIMIT", "kept"), 30000); });
    ASSERT_TRUE(second.ended) << "no end within the bound:" << lines(second.lines());
    EXPECT_EQ(variableIn(restarted, "kept"), 820) << restarted;
}

// The machine settings on a running program. The language card lists the two language archives
// of the working folder, German first; touching it asks for it in "TQX_CURRENT_LANGUAGE".
TEST(Startup, TheSetupLanguageCardListsTheArchivesAndSwitchesTheLanguage) {
    Sandbox box;
    Screen::Picture languages, switched;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(textParameterIs("TQX_CURRENT_LANGUAGE", "English", 3000) + systemMode("Setup", "Default") + wait(1500));
        const Screen::Picture menu = screen.until(settledAfter(sewing, kMachineScreen));
        ask(tapScreen(640, 350) + tapScreen(160, 170));
        languages = stepShown(client, screen, showsScreen("app-setup-language"), menu, 600);
        ask(tapScreen(160, 142) + textParameterIs("TQX_CURRENT_LANGUAGE", "German", 3000));
        switched = stepShown(client, screen, showsScreen("app-setup-language-german"), languages, 1500);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 3));
    EXPECT_TRUE(matchesScreen("app-setup-language", languages));
    EXPECT_TRUE(matchesScreen("app-setup-language-german", switched));
    EXPECT_FALSE(run.has("CUIBitmapStreamFactory bitmap not found: ")) << lines(run.linesWith("not found", ""));
}

// The reset card on a running program, with one pattern stored in the personal memory: its
// delete button, confirmed after the embroidery reset's card was shown and cancelled, empties the
// personal memory; the complete reset, confirmed, puts a changed sewing and a changed embroidery
// setting back to their defaults.
TEST(Startup, TheSetupResetCardDeletesThePersonalProgramsAndTheCompleteResetRestoresTheDefaults) {
    Sandbox box;
    const auto archive = [&] { return contentHash(box.app("Stitches.oba")); };
    uint64_t stored = 0;
    uint64_t deleted = 0;
    Screen::Picture menu, afterDelete;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(tapScreen(760, 372) + tapScreen(464, 239) + tapScreen(390, 190));
        const Screen::Picture page = screen.until(settledAfter(sewing, kMachineScreen));
        ask(tapScreen(630, 425) + wait(1500));
        screen.until(settledAfter(page, kMachineScreen));
        stored = archive();
        ask(changeLong("SEW_SPEED_LIMIT", 800) + changeLong("EBY_SPEED_LIMIT", 500) + wait(500) +
            parameterTo("SEW_SPEED_LIMIT", "sewing") + parameterTo("EBY_SPEED_LIMIT", "embroidery") +
            systemMode("Setup", "Default") + wait(1500));
        ask(tapScreen(640, 350) + tapScreen(160, 350));
        menu = stepShown(client, screen, showsScreen("app-setup-reset"), {}, 600);
        ask(tapScreen(580, 260) + tapScreen(505, 370) + tapScreen(220, 140) + tapScreen(635, 370) + wait(1000));
        afterDelete = screen.until(settledAfter(menu, kMachineScreen));
        deleted = archive();
        ask(tapScreen(580, 380) + tapScreen(635, 370) + wait(1500) + parameterTo("SEW_SPEED_LIMIT", "sewing") +
            parameterTo("EBY_SPEED_LIMIT", "embroidery"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    EXPECT_EQ(variableIn(answers[2], "sewing"), 800) << answers[2];
    EXPECT_EQ(variableIn(answers[2], "embroidery"), 500) << answers[2];
    EXPECT_TRUE(matchesScreen("app-setup-reset", menu));
    EXPECT_NE(deleted, stored) << "the personal memory was not emptied";
    EXPECT_TRUE(matchesScreen("app-setup-reset-deleted", afterDelete));
    EXPECT_EQ(variableIn(answers[5], "sewing"), 1200) << answers[5];
    EXPECT_EQ(variableIn(answers[5], "embroidery"), 1000) << answers[5];
}

// Sub-mode 160 of the setup run mode shows the home card; its sewing choice brings run mode 0.
TEST(Startup, TheSetupHomeCardsSewingChoiceBringsTheSewingRunMode) {
    Sandbox box;
    Screen::Picture home;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(systemMode("Setup", "Home"));
        home = stepShown(client, screen, showsScreen("app-setup-home"), sewing, 1500);
        ask(tapScreen(219, 239) + element("CCmdMACCheckSystemMode",
                                          scriptTimeout(5000) + "<RunMode>Sewing</RunMode><SubMode>Default</SubMode>"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_TRUE(matchesScreen("app-setup-home", home));
}

// A setup entered from the service, which stays below it: the dealer keyboard's confirm stores the
// line and comes back to the dealer page in setup, as from sewing.
TEST(Startup, TheDealerKeyboardsConfirmComesBackToTheDealerPageInASetupEnteredFromService) {
    Sandbox box;
    Screen::Picture dealer, keyboard, confirmed;
    std::vector<std::string> answers;
    const peg::PegRectangle crumbs = inDialog(0, 0, 800, 85);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) {
            answers.push_back(runTapping(client, screen, commands, 30000));
        };
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(systemMode("Service", "Default") + systemModeIs("Service", "Default"));
        const Screen::Picture service = screen.until(settledAfter(sewing, kMachineScreen));
        ask(systemMode("Setup", "Default") + systemModeIs("Setup", "Default"));
        const Screen::Picture menu = screen.until(settledAfter(service, kMachineScreen));
        // Machine settings, information, dealer data.
        ask(tapScreen(640, 350) + tapScreen(640, 350) + tapScreen(400, 260));
        dealer = screen.until(settledAfter(menu, kMachineScreen));
        ask(tapScreen(90, 126));
        keyboard = screen.until(settledAfter(dealer, kDialog));
        // "A", then the confirm.
        ask(tapScreen(122, 121) + tapScreen(664, 406) + textParameterIs("TQX_DEALER_DATA_1", "A", 5000));
        confirmed = screen.until(settledAfter(keyboard, kDialog));
        ask(wait(1500) + systemModeIs("Setup", "Idle"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    ASSERT_FALSE(dealer.empty()) << "the dealer page never settled";
    ASSERT_FALSE(keyboard.empty()) << "no keyboard";
    ASSERT_FALSE(confirmed.empty()) << "the keyboard stayed";
    EXPECT_EQ(areaOf(confirmed, crumbs), areaOf(dealer, crumbs)) << "not the dealer page";
}

// From the sewing screen into embroidery with the module attached (and the emulator's items given),
// through the browser's first category to the edit screen of its first motif: its picture. Each
// script's answer goes to ask.
Screen::Picture editTheFirstMotif(const Screen& screen, const std::function<void(const std::string&)>& ask,
                                  const std::string& items) {
    const auto at = [](int32_t x, int32_t y) { return clickAt(kMachineScreen.left + x, kMachineScreen.top + y); };
    const Screen::Picture sewing = sewingAtStart(screen);
    ask(wait(500) + item("EmbroideryModule", "1") + items + systemMode("Embroidery", "Default") +
        systemModeIs("Embroidery", "Default"));
    const Screen::Picture browser = screen.until(settledAfter(sewing, kMachineScreen));
    ask(at(235, 150) + wait(1500));
    const Screen::Picture motifs = screen.until(settledAfter(browser, kMachineScreen));
    ask(at(105, 150) + wait(2000));
    return screen.until(settledAfter(motifs, kMachineScreen));
}

// The play tab with the module attached and no hoop on it: the module's answer names no hoop, so
// the stitch-out goes back to editing, and the refusal is told: the violated-conditions window
// asks, in words, for the hoop of the embroidery start's conditions; its one cancel, the close
// button, brings the edit screen back as it was.
TEST(Startup, AStitchOutWithoutAHoopIsRefusedWithTheWindowThatAsksForTheHoop) {
    Sandbox box;
    Screen::Picture edit, refused, after;
    std::vector<std::string> answers;
    std::vector<std::string> copies;
    const auto at = [](int32_t x, int32_t y) { return clickAt(kMachineScreen.left + x, kMachineScreen.top + y); };
    // The words above the card and the one close button; the card's animation below them moves.
    const peg::PegRectangle words = inDialog(100, 0, 640, 84);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        client.subscribe("CMsgEBYDetectHoop");
        client.subscribe("CMsgCCVConditionItemViolated");
        edit = editTheFirstMotif(screen, ask, "");
        ask(at(760, 418) + wait(3000) + systemModeIs("Embroidery", "Default"));
        refused = screen.until(settledAfter(edit, words), 5000);
        copies = client.copies();
        ask(at(692, 34) + wait(1500));
        after = screen.until(showsAgain(edit, kMachineScreen), 5000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    ASSERT_FALSE(edit.empty()) << "no edit screen";
    ASSERT_FALSE(refused.empty()) << "the refused stitch-out said nothing";
    EXPECT_EQ(copiesOf(copies, "CMsgEBYDetectHoop").size(), 1u) << lines(copies);
    const std::vector<std::string> violated = copiesOf(copies, "CMsgCCVConditionItemViolated");
    ASSERT_EQ(violated.size(), 1u) << lines(copies);
    EXPECT_NE(violated[0].find("AttachEmbroideryHoop"), std::string::npos) << violated[0];
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-stitchout-no-hoop", refused.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, words));
    EXPECT_FALSE(after.empty()) << "the close button left the window open";
}

// The play tab while the module lets the hoop not move: the hoop's detection waits for the module's
// line (the module lock, held meanwhile as another exchange holds it), and a move the user
// cancelled comes back as the module's status. The stitch-out goes back to editing, and the
// refusal is told: the violated-conditions window names the module that takes no command.
TEST(Startup, AStitchOutWhoseHoopMayNotMoveIsRefusedWithTheWindowThatNamesTheModule) {
    Sandbox box;
    // The window's words above its card.
    const peg::PegRectangle words = inDialog(100, 0, 640, 84);
    Screen::Picture refused;
    std::vector<std::string> answers, violated;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        client.subscribe("CMsgCCVConditionItemViolated");
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        const Screen::Picture edit = editTheFirstMotif(screen, ask, item("EmbroideryHoopType", "15"));
        // The window is looked at while the line is still held: the detection afterwards finds the
        // module ready again.
        client.send(element("CCmdParallel",
                            "<Command1 v=\"CCmdLock\"><Id alias=\"Lock.EmbroideryModule\">0</Id>"
                            "<NestedCommands v=\"CCmdWait\">" +
                                scriptTimeout(10000) +
                                "</NestedCommands></Command1><Command2 v=\"CCmdComposite\"><Commands>" + wait(300) +
                                clickScreen(760, 418) + wait(1500) + element("CCmdEMMCmdUserCancelled", "") +
                                "</Commands></Command2>"));
        const std::vector<uint32_t> held = reviewedPicture("app-stitchout-hoop-held");
        refused = screen.until([&](const Screen::Picture& picture) { return areaOf(picture, words) == held; }, 8000);
        if (refused.empty()) refused = screen.take();
        answers.push_back(client.answer(30000));
        ask(systemModeIs("Embroidery", "Default"));
        violated = copiesOf(client.copies(), "CMsgCCVConditionItemViolated");
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    ASSERT_FALSE(refused.empty()) << "the refused stitch-out said nothing";
    ASSERT_EQ(violated.size(), 1u) << lines(violated);
    EXPECT_NE(violated[0].find("EmbroideryModuleReadyForCommand"), std::string::npos) << violated[0];
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-stitchout-hoop-held",
                                              refused.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth, words));
}

// The colour screen of a loaded motif, reached by its menu key, and the thread chart that a
// colour's swap key opens: the program packs its charts, so the chart lists threads to choose.
TEST(Startup, TheColourScreenAndItsThreadChartShowTheMotifsColoursAndThePackedChart) {
    Sandbox box;
    Screen::Picture edit, colours, chart;
    std::vector<std::string> answers;
    const auto at = [](int32_t x, int32_t y) { return clickAt(kMachineScreen.left + x, kMachineScreen.top + y); };
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        edit = editTheFirstMotif(screen, ask, "");
        ask(at(757, 295) + wait(1500));
        colours = screen.until(settledAfter(edit, kMachineScreen), 5000);
        ask(at(675, 103) + wait(1500));
        chart = screen.until(settledAfter(colours, kMachineScreen), 5000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    ASSERT_FALSE(edit.empty()) << "no edit screen";
    ASSERT_FALSE(colours.empty()) << "the colour menu key showed nothing";
    ASSERT_FALSE(chart.empty()) << "the swap key showed no thread chart";
    const std::string refs = TQX_SOURCE_DIR "/tests/app/ref";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-eby-colours", colours.data(), Screen::kWidth, Screen::kHeight,
                                              Screen::kWidth, kMachineScreen));
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-eby-thread-chart", chart.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kMachineScreen));
}

namespace {

// Random input on the running program, as a user tries it: taps and drags anywhere on the
// machine's screen and the simulation frame, the machine's keys, knob turns, run-mode changes,
// the keyboard box of a machine-state row and the bus's boxes opened on purpose (all but the
// frame's terminate button, which ends the emulator at once by design). Each input is a
// piece of a host script and a line of the list printed when a run fails.
class RandomInputs {
public:
    RandomInputs(uint32_t seed, std::string mode) : random_(seed), mode_(std::move(mode)) {}

    struct Input {
        std::string commands;
        std::string text;
    };

    Input next() {
        const int kind = pick(0, 99);
        if (kind < 42) return tap(pick(0, 799), pick(0, 479));
        if (kind < 55) {
            const auto [x, y] = inWindow();
            return tapWindow(x, y);
        }
        if (kind < 65) return drag();
        if (kind < 79) return key();
        if (kind < 88) return knob();
        if (kind < 90) return runMode();
        if (kind < 93) return keyboardBox();
        if (kind < 95) return busBox();
        return pause(pick(20, 200));
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // A point of the window off the frame's terminate button, which ends the process at once.
    std::pair<int, int> inWindow() {
        for (;;) {
            const int x = pick(0, Screen::kWidth - 1), y = pick(0, Screen::kHeight - 1);
            if (x < 1070 || y >= 54) return {x, y};
        }
    }
    // Each input is followed by a pause of its own, so that some come before the screen has
    // followed the one before and some after.
    std::string after() { return wait(pick(0, 20)); }

    static std::string pointer(int action, int x, int y) {
        return message("CMsgPDCPointingStateChanged",
                       "<Action>" + std::to_string(action) + "</Action><Button>0</Button><PositionX>" +
                           std::to_string(x) + "</PositionX><PositionY>" + std::to_string(y) + "</PositionY>");
    }
    Input tap(int x, int y) {
        return {clickAt(kScreenLeft + x, kScreenTop + y) + after(),
                "tap screen " + std::to_string(x) + "," + std::to_string(y)};
    }
    Input tapWindow(int x, int y) {
        return {clickAt(x, y) + after(), "tap window " + std::to_string(x) + "," + std::to_string(y)};
    }
    Input drag() {
        const auto [x0, y0] = inWindow();
        const auto [x1, y1] = inWindow();
        const int steps = pick(2, 6);
        std::string commands = pointer(1, x0, y0);
        for (int i = 1; i <= steps; ++i)
            commands += wait(10) + pointer(2, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        commands += pointer(0, x1, y1) + after();
        return {commands, "drag " + std::to_string(x0) + "," + std::to_string(y0) + " to " + std::to_string(x1) + "," +
                              std::to_string(y1)};
    }
    Input key() {
        static constexpr int kKeys[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 507, 508, 509, 520, 521, 523, 600, 800};
        const int code = kKeys[pick(0, static_cast<int>(std::size(kKeys)) - 1)];
        const int held = pick(0, 100);
        const auto state = [code](int pressed) {
            return message("CMsgKICKeyStateChanged", "<KeyCode>" + std::to_string(code) + "</KeyCode><KeyPressed>" +
                                                         std::to_string(pressed) + "</KeyPressed>");
        };
        return {state(1) + wait(held) + state(0) + after(),
                "key " + std::to_string(code) + " held " + std::to_string(held) + " ms"};
    }
    Input knob() {
        const int encoder = pick(1, 2);
        int delta = pick(-12, 11);
        if (delta >= 0) ++delta;
        return {message("CMsgMIEEncoderValueChanged", "<EncoderCode>" + std::to_string(encoder) +
                                                          "</EncoderCode><Delta>" + std::to_string(delta) +
                                                          "</Delta><TicksPerRotation>96</TicksPerRotation>") +
                    after(),
                "knob " + std::to_string(encoder) + " by " + std::to_string(delta)};
    }
    Input runMode() {
        static const char* const kModes[] = {"Sewing", "Embroidery", "Service", "Setup"};
        // Back to the run's own mode as often as to the others together.
        const std::string mode = pick(0, 1) == 0 ? mode_ : kModes[pick(0, 3)];
        return {systemModeOf(mode) + after(), "run mode " + mode};
    }
    // Key 600's machine-state view, its next page and a parameter's row: the keyboard box.
    Input keyboardBox() {
        const int row = pick(60, 400);
        const auto key600 = [](int pressed) {
            return message("CMsgKICKeyStateChanged",
                           "<KeyCode>600</KeyCode><KeyPressed>" + std::to_string(pressed) + "</KeyPressed>");
        };
        return {key600(1) + key600(0) + wait(150) + clickAt(kScreenLeft + 418, kScreenTop + 444) + wait(150) +
                    clickAt(kScreenLeft + 400, kScreenTop + row) + after(),
                "keyboard box of row " + std::to_string(row)};
    }
    Input busBox() {
        const int type = pick(0, 4);
        return {message("CMsgUICMessageBoxShow", "<BoxType>" + std::to_string(type) + "</BoxType><Text>Random</Text>") +
                    after(),
                "box " + std::to_string(type)};
    }
    Input pause(int ms) { return {wait(ms), "pause " + std::to_string(ms) + " ms"}; }

    static std::string systemModeOf(const std::string& mode) {
        return element("CCmdMACChangeSystemMode", "<RunMode>" + mode + "</RunMode><SubMode>Default</SubMode>");
    }

    std::mt19937 random_;
    std::string mode_;
};

long settingOr(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

struct RandomRun {
    const char* mode;
    uint32_t seed;  // the fixed seed of the suite's run
};

void PrintTo(const RandomRun& run, std::ostream* os) { *os << run.mode; }

class RandomInput : public testing::TestWithParam<RandomRun> {};

}  // namespace

// A seeded run of random input in one run mode, then a ping on the host channel, a picture of
// the window and an orderly end. TQX_RANDOM_SEED, TQX_RANDOM_INPUTS and TQX_RANDOM_MINUTES
// (inputs until then, for the long run by hand: scripts/random-input) change the run.
TEST_P(RandomInput, TheProgramTakesEveryInputAndEndsInOrder) {
    const RandomRun& param = GetParam();
    const uint32_t seed = static_cast<uint32_t>(settingOr("TQX_RANDOM_SEED", param.seed));
    const long minutes = settingOr("TQX_RANDOM_MINUTES", 0);
    const long count = settingOr("TQX_RANDOM_INPUTS", minutes > 0 ? 0 : 1500);
    constexpr int kPerScript = 8;
    Sandbox box;
    box.boundMs = static_cast<int>(std::max(0L, minutes) * 60000) + 10 * 60000;
    RandomInputs inputs(seed, param.mode);
    std::vector<std::string> given;
    std::string failure;
    bool pinged = false;
    Screen::Picture last;
    const auto start = std::chrono::steady_clock::now();
    const auto more = [&] {
        if (count > 0) return static_cast<long>(given.size()) < count;
        return std::chrono::steady_clock::now() - start < std::chrono::minutes(minutes);
    };
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        if (sewingAtStart(screen).empty()) {
            failure = "the machine's screen never settled";
            return;
        }
        if (std::string(param.mode) != "Sewing") {
            const std::string answer =
                client.run(element("CCmdMACChangeSystemMode",
                                   "<RunMode>" + std::string(param.mode) + "</RunMode><SubMode>Default</SubMode>") +
                               wait(1000),
                           30000);
            if (answer.empty()) failure = "no answer to the change into the run mode";
        }
        while (failure.empty() && more()) {
            std::string commands;
            for (int i = 0; i < kPerScript && more(); ++i) {
                RandomInputs::Input input = inputs.next();
                commands += input.commands;
                given.push_back(std::move(input.text));
            }
            if (client.run(commands, 120000).empty())
                failure = "no answer to the script of inputs " + std::to_string(given.size() - kPerScript + 1) +
                          " to " + std::to_string(given.size());
        }
        if (!failure.empty()) return;
        pinged = client.ping(30000);
        last = screen.take();
    });
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    std::string list;
    for (std::size_t i = 0; i < given.size(); ++i) list += "\n    " + std::to_string(i + 1) + " " + given[i];
    const std::string replay = "seed " + std::to_string(seed) + ", " + std::to_string(given.size()) + " inputs in " +
                               std::to_string(seconds.count()) + " s, run mode " + param.mode;
    std::printf("random input: %s\n", replay.c_str());
    const bool sanitizer = run.has("Sanitizer") || run.has("runtime error:");
    const bool clean = failure.empty() && pinged && !last.empty() && run.ended && run.exitCode == 0 && !sanitizer;
    EXPECT_TRUE(clean) << replay << (failure.empty() ? "" : "\n" + failure) << "\nping answered: " << pinged
                       << "\nlast picture: " << !last.empty() << "\nended: " << run.ended
                       << " exit code: " << run.exitCode << "\ninputs:" << list << "\noutput:" << lines(run.lines());
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomInput,
                         testing::Values(RandomRun{"Sewing", 11}, RandomRun{"Embroidery", 22}, RandomRun{"Service", 33},
                                         RandomRun{"Setup", 44}),
                         [](const testing::TestParamInfo<RandomRun>& info) { return std::string(info.param.mode); });

namespace {

// The free heap in KB, as the script's answer gives its variable.
std::string freeHeapKb() { return element("CCmdGetFreeMemSize", "<BlockSize>1024</BlockSize><Result>free</Result>"); }

std::optional<long> freeHeapIn(const std::string& answer) {
    const std::size_t at = answer.find("<VariableValue>");
    if (at == std::string::npos) return std::nullopt;
    return static_cast<long>(std::strtod(answer.c_str() + at + 15, nullptr));
}

}  // namespace

// Boxes that no tap ends stay open in Embroidery; the machine-state view opened and closed over
// them again and again uses no more of the heap for each time. The heap is read until the screen
// has caught up with the keys: a loaded build may still show the last view at the first reading.
TEST(Startup, TheMachineStateViewShownAndClosedOverOpenBoxesKeepsTheHeap) {
    std::string boxes;
    for (int i = 0; i < 16; ++i)  // as many as may be open one inside another
        boxes += message("CMsgUICMessageBoxShow", "<BoxType>0</BoxType><Text>Open</Text>") + wait(20);
    const auto toggles = [](int times) {
        std::string keys;
        for (int i = 0; i < times; ++i)
            keys += message("CMsgKICKeyStateChanged", "<KeyCode>600</KeyCode><KeyPressed>1</KeyPressed>") +
                    message("CMsgKICKeyStateChanged", "<KeyCode>600</KeyCode><KeyPressed>0</KeyPressed>") + wait(20);
        return keys;
    };
    const std::vector<int> readings{500, 1000, 2000, 4000};  // ms before each reading
    std::vector<std::string> scripts{
        wait(500) + element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>") +
        wait(1500) + boxes + wait(3000)};  // each box is built inside the run of the one before
    for (int times : {20, 40}) {
        scripts.push_back(toggles(times));
        for (int ms : readings) scripts.push_back(wait(ms) + freeHeapKb());
    }
    const HostRun host = runScripts("SYM=4", {}, scripts);
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(host.run, host.answers, scripts.size()));
    // The most free of a round's readings: the one after its views have gone.
    const auto settled = [&](std::size_t first) {
        std::optional<long> most;
        for (std::size_t i = first; i < first + readings.size(); ++i)
            if (const std::optional<long> kb = freeHeapIn(host.answers[i]); kb && (!most || *kb > *most)) most = kb;
        return most;
    };
    const std::optional<long> before = settled(2);
    const std::optional<long> after = settled(3 + readings.size());
    ASSERT_TRUE(before && after) << lines(host.answers);
    EXPECT_LT(*before - *after, 200) << "KB free after 20 views: " << *before << ", after 40 more: " << *after
                                     << "\nanswers:" << lines(host.answers);
}

namespace {

// Whether a run that a host drove ended as it should: within its bound, with exit code 0 and
// without a sanitizer's report.
void expectAnOrderlyEnd(const Outcome& run) {
    EXPECT_TRUE(run.ended) << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0) << lines(run.lines());
    EXPECT_FALSE(run.has("runtime error:") || run.has("Sanitizer")) << lines(run.lines());
    EXPECT_TRUE(run.has(kBye)) << lines(run.lines());
}

// An EXP design of 4 stitches, a jump of 370 records of 127 units (4.7 m: its square beyond 32
// bits) and 4 stitches.
std::string longJumpDesign() {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += std::string("\x0A\x00", 2);
    for (int i = 0; i < 370; ++i) bytes += std::string("\x80\x04\x7F\x00", 4);
    for (int i = 0; i < 4; ++i) bytes += std::string("\x0A\x00", 2);
    return bytes;
}

// The message classes of the program's registry, registered once in the process (a second
// registration is fatal).
std::vector<std::string> registeredMessageClasses() {
    static const bool registered = (APP::registerPackageCreators(), true);
    (void)registered;
    return MSGI::IMsgFactory::instance().getClassNames();
}

// The forms a host writes of the classes that cannot go without their content, whose empty form is
// refused: a request and an announcement of each parameter of the catalogue with a numeric value
// (its default layer holding 0, a list one element), and a combination of one pattern of two
// stitches.
std::vector<std::string> formsWithContent() {
    std::vector<std::string> forms;
    const auto variant = [](const char* name, uint32_t type, const std::string& value) {
        return "<" + std::string(name) + " TYPE=\"VARIANT\"><VARIANT_TYPE>" + std::to_string(type) +
               " </VARIANT_TYPE>" + value + "</" + name + ">";
    };
    for (uint16_t id = 0; id < PARI::CParamInfo::PARAM_ID_LIMIT; ++id) {
        if (!PARI::CParamInfo::exists(id)) continue;
        const uint32_t type = PARI::CParamInfo::getType(id);
        std::string value;
        if (type == PARI::CVariant::TYPE_BOOL || type == PARI::CVariant::TYPE_LONG ||
            type == PARI::CVariant::TYPE_FLOAT)
            value = "<VARIANT_VALUE>0 </VARIANT_VALUE>";
        else if (type == PARI::CVariant::TYPE_LONG_VECTOR || type == PARI::CVariant::TYPE_DOUBLE_VECTOR)
            value = "<VARIANT_VALUE SIZE=\"1 \">0 </VARIANT_VALUE>";
        else
            continue;
        for (const char* cls : {"CMsgPARChangeParameter", "CMsgPARParameterChanged"})
            forms.push_back("<Message TYPE=\"" + std::string(cls) + "\"><Parameter TYPE=\"Parameter\"><PARAM_ID>" +
                            std::to_string(id) + " </PARAM_ID>" + variant("MIN_VALUE", 0, "") +
                            variant("VALUE", type, value) + variant("MAX_VALUE", 0, "") + "</Parameter></Message>");
    }
    // As the program writes a combination of one pattern of one segment of two stitches.
    forms.push_back(
        "<Message TYPE=\"CMsgUSPCombination\"><ElementTreePacker TYPE=\"ElementTreePacker\">"
        "<Combination TYPE=\"Combination\"><Title>\"(combination)\"</Title><Property TYPE=\"NULL\"/></Combination>"
        "<Patterns SIZE=\"1 \"><Element TYPE=\"Pattern\"><Title>\"(pattern)\"</Title><Property TYPE=\"NULL\"/>"
        "<Child SIZE=\"1 \"><Element TYPE=\"Segment\"><Title>\"(segment)\"</Title><RefOffX TYPE=\"NULL\"/>"
        "<RefExtX TYPE=\"NULL\"/><RefExtY TYPE=\"NULL\"/><RefProperty TYPE=\"NULL\"/><Property TYPE=\"NULL\"/>"
        "<Child SIZE=\"2 \"><Element TYPE=\"Action\"><X>2.000000e+000 </X><Y>5.000000e-001 </Y>"
        "<Property TYPE=\"NULL\"/></Element><Element TYPE=\"Action\"><X>-2.000000e+000 </X><Y>5.000000e-001 </Y>"
        "<Property TYPE=\"NULL\"/></Element></Child></Element></Child></Element></Patterns>"
        "<UserProperties SIZE=\"3 \"><dummy SIZE=\"0 \"></dummy><dummy SIZE=\"0 \"></dummy><dummy SIZE=\"0 \">"
        "</dummy></UserProperties></ElementTreePacker></Message>");
    return forms;
}

// The form with each null nullable value given a value and each empty collection one element, so
// that their numbers are swept too; the form itself when it has neither.
std::string withValuesAndElements(const std::string& form) {
    static const std::regex null(R"(<IsNull>1 </IsNull>)");
    static const std::regex empty(R"(<([A-Za-z_]\w*) SIZE="0 ">\s*</\1>)");
    const std::string valued = std::regex_replace(form, null, "<IsNull>0 </IsNull><Value>0 </Value>");
    return std::regex_replace(valued, empty, "<$1 SIZE=\"1 \">0 </$1>");
}

}  // namespace

// Pointing messages from a host at the ends of the 32-bit range, moves merged into one another
// and a press and release among them: the program answers the script after them, stays alive,
// answers a ping and ends in order.
TEST(Startup, PointingMessagesAtExtremePositionsLeaveTheProgramRunning) {
    Sandbox box;
    std::string answer;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        const auto pointing = [&](int action, const char* x, const char* y) {
            client.sendMessage("CMsgPDCPointingStateChanged", "<Action>" + std::to_string(action) +
                                                                  "</Action><Button>1</Button><PositionX>" + x +
                                                                  "</PositionX><PositionY>" + y + "</PositionY>");
        };
        pointing(2, "-2147483648", "2147483647");
        pointing(2, "2147483647", "-2147483648");
        pointing(1, "-2147483648", "-2147483648");
        pointing(2, "0", "0");
        pointing(2, "2147483647", "2147483647");
        pointing(0, "2147483647", "2147483647");
        answer = client.run(wait(1000) + parameterTo("SEW_SPEED_LIMIT", "speed"), 30000);
        pinged = client.ping(30000);
    });
    EXPECT_NE(answer.find("speed"), std::string::npos) << answer << lines(run.lines());
    EXPECT_TRUE(pinged);
    expectAnOrderlyEnd(run);
}

// A design on the user's card whose jump spans 4.7 m, shown in the design browser: its
// thumbnail is drawn (the design loaded with its automatic trims), the program stays alive,
// answers a ping and ends in order.
TEST(Startup, ADesignWithAVeryLongJumpOnTheCardIsShownInTheDesignBrowser) {
    Sandbox box;
    stdfs::create_directories(box.app("EBY_PC_CARD"));
    box.write("p/AppData/EBY_PC_CARD/LONGJUMP.EXP", longJumpDesign());
    Screen::Picture browser, card;
    std::vector<std::string> answers;
    bool pinged = false;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(enterEmbroidery());
        browser = stepShown(client, screen, showsReviewed("app-eby-browser"), sewing, 1500);
        // The browser's card button.
        ask(clickScreen(462, 35) + wait(2000));
        card = screen.until(settledAfter(browser, kMachineScreen));
        pinged = client.ping(30000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    ASSERT_FALSE(browser.empty()) << "the design browser never settled";
    EXPECT_FALSE(card.empty()) << "the card's folder was not shown";
    EXPECT_TRUE(pinged);
    expectAnOrderlyEnd(run);
}

// A host's message without what its class cannot do without, the datagram of 40 bytes of a
// parameter change without its parameter on port 6 (and of the announcement of a changed one),
// is refused with the reply of no message and one Error line; the same messages in scripts on
// port 2, to be sent and to be waited for, are scripts not loaded, which get no answer. The
// machine answers a ping afterwards and ends in order.
TEST(Startup, AHostsMessageWithoutItsParameterIsRefusedAndTheMachineRunsOn) {
    Sandbox box;
    const char* const classes[] = {"CMsgPARChangeParameter", "CMsgPARParameterChanged"};
    std::vector<std::string> replies, answers;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        for (const char* cls : classes) {
            const std::string datagram = "<Message TYPE=\"" + std::string(cls) + "\"/>";
            ASSERT_EQ(datagram.size(), std::string(cls) == "CMsgPARChangeParameter" ? 40u : 41u);
            client.sendRequest(datagram);
        }
        // A script that cannot be read gets no answer.
        answers.push_back(client.run(element("CCmdMsg", "<Message v=\"CMsgPARChangeParameter\"/>"), 3000));
        answers.push_back(client.run(
            element("CCmdReceiveMsg", scriptTimeout(100) + "<Message v=\"CMsgPARParameterChanged\"/>"), 3000));
        answers.push_back(client.run(wait(500), 20000));
        replies = client.replies();
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    const std::string refused =
        "<Message TYPE=\"NULL\"/><MessageId>-1 </MessageId>\r\n<MessageName>\"\"</MessageName>\r\n";
    EXPECT_EQ(replies, (std::vector<std::string>{refused, refused}));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], "");
    EXPECT_EQ(answers[1], "");
    EXPECT_NE(answers[2].find("onCmdExecuterSuccessful"), std::string::npos) << answers[2].substr(0, 300);
    EXPECT_TRUE(pinged);
    for (const char* cls : classes)
        EXPECT_EQ(run.linesWith("MGC/Error/Default> Request without \"Parameter\", nothing sent: ", cls).size(), 1u)
            << cls << lines(run.complaints());
    EXPECT_EQ(linesStartingWith(run, "CMDI/Error/Default> Failed to load in ScriptString"), 2u)
        << lines(run.complaints());
}

// Every message class of the program's registry named by a host in its empty form, subscribed to
// on port 5 and sent by name on port 6, reaches the running program's own receivers: each request
// on port 6 is answered, with the message sent or with the reply of a refusal and its one Error
// line, a script after them runs, and the machine answers a ping and ends in order. The classes
// come from the registry: a new class is swept as it is registered.
TEST(Startup, EveryMessageClassAHostNamesInItsEmptyFormLeavesTheMachineRunning) {
    const std::vector<std::string> names = registeredMessageClasses();
    ASSERT_GT(names.size(), 100u);
    Sandbox box;
    std::vector<std::string> replies, answers;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        for (const std::string& name : names) {
            client.subscribe(name);
            client.sendRequest("<Message TYPE=\"" + name + "\"/>");
        }
        answers.push_back(client.run(wait(1000), 60000));
        replies = client.replies();
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    expectAnOrderlyEnd(run);
    EXPECT_TRUE(pinged);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].find("onCmdExecuterSuccessful"), std::string::npos) << answers[0].substr(0, 300);
    ASSERT_EQ(replies.size(), names.size()) << lines(replies);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool sent = replies[i].find("<MessageName>\"" + names[i] + "\"</MessageName>") != std::string::npos;
        const bool refused = replies[i].rfind("<Message TYPE=\"NULL\"/><MessageId>-1 </MessageId>", 0) == 0;
        EXPECT_TRUE(sent || refused) << names[i] << ": " << replies[i];
        if (!refused) continue;
        const std::string end = "nothing sent: " + names[i];
        std::size_t said = 0;
        for (const std::string& line : run.linesWith("MGC/Error/Default> ", end))
            said += line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
        EXPECT_EQ(said, 1u) << names[i] << lines(run.complaints());
    }
}

// Every numeric field of every message class of the program's registry sent by a host on port 6 in
// Sewing, and in Embroidery with the module on and hoop 15 fitted, with each of the numbers a host
// may write at the ends of what a field holds (the 32-bit and the 64-bit ends, 0 and -0, NaN, both
// infinities and 1e30), one field at a time. The fields are those of the reply to the class's empty
// form, with its null nullable values given a value and its empty collections an element; a class
// whose empty form is refused is swept in a form with content (a request and an announcement of
// each parameter of the catalogue, a combination). Each request is answered, with the message sent
// or with the reply of a refusal, no sum or conversion of the receivers leaves its range (the
// sanitizer builds end at the first), and the machine answers a ping and ends in order.
TEST(Startup, EveryNumericFieldOfEveryMessageClassAtTheEndsOfItsNumbersLeavesTheMachineRunning) {
    const std::vector<std::string> names = registeredMessageClasses();
    ASSERT_GT(names.size(), 100u);
    const std::vector<std::string> withContent = formsWithContent();
    const char* const extremes[] = {
        "-2147483648", "2147483647", "-9223372036854775808", "9223372036854775807", "0", "-0", "nan", "inf",
        "-inf",        "1e30"};
    static const std::regex number(R"(<([A-Za-z_]\w*)( SIZE="1 ")?>-?[0-9][0-9.eE+-]* ?</\1>)");
    static const std::regex className(R"re(^<Message TYPE="(\w+)")re");
    const std::string modes[] = {
        element("CCmdMACChangeSystemMode", "<RunMode>Sewing</RunMode><SubMode>Default</SubMode>"),
        item("EmbroideryModule", "1") + item("EmbroideryHoopType", "15") +
            element("CCmdMACChangeSystemMode", "<RunMode>Embroidery</RunMode><SubMode>Default</SubMode>")};
    for (const std::string& mode : modes) {
        SCOPED_TRACE(mode);
        Sandbox box;
        std::vector<std::string> forms, requests, replies, contentReplies;
        bool pinged = false;
        const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
            ASSERT_NE(client.run(wait(500) + mode + wait(1500), 30000).find("onCmdExecuterSuccessful"),
                      std::string::npos);
            // The replies to the texts, 100 waiting at a time (far below what the port keeps).
            const auto answers = [&](const std::vector<std::string>& texts) {
                const std::size_t before = client.replies().size();
                for (std::size_t at = 0; at < texts.size(); at += 100) {
                    const auto from = texts.begin() + static_cast<std::ptrdiff_t>(at);
                    const std::vector<std::string> batch(
                        from, from + static_cast<std::ptrdiff_t>(std::min<std::size_t>(100, texts.size() - at)));
                    if (!client.sendTexts(6, batch)) {
                        ADD_FAILURE() << "the program took no more requests after " << before + at;
                        break;
                    }
                    // A ping is answered at once, while a request may take its receiver a while.
                    const auto until = std::chrono::steady_clock::now() + forWork(60000);
                    while (client.replies().size() < before + at + batch.size() &&
                           std::chrono::steady_clock::now() < until)
                        client.ping(1000);
                }
                const std::vector<std::string> all = client.replies();
                return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())),
                                                all.end());
            };
            std::vector<std::string> empty;
            for (const std::string& name : names) empty.push_back("<Message TYPE=\"" + name + "\"/>");
            for (const std::string& reply : answers(empty)) {
                if (reply.rfind("<Message TYPE=\"NULL\"/>", 0) == 0) continue;
                const std::string form = reply.substr(0, reply.find("<MessageId>"));
                forms.push_back(form);
                if (const std::string filled = withValuesAndElements(form); filled != form) forms.push_back(filled);
            }
            // The forms with content are sent as they are first: each is taken.
            contentReplies = answers(withContent);
            forms.insert(forms.end(), withContent.begin(), withContent.end());
            // Each leaf whose text is a number, at each extreme; of the parameter forms only the
            // value is swept, except in the first of each class.
            std::set<std::string> parameterClassesSeen;
            for (const std::string& form : forms) {
                const bool parameter = form.find("<PARAM_ID>") != std::string::npos;
                const bool first =
                    parameter && parameterClassesSeen.insert(form.substr(0, form.find("<Parameter"))).second;
                for (auto it = std::sregex_iterator(form.begin(), form.end(), number); it != std::sregex_iterator();
                     ++it) {
                    if (parameter && !first && it->str(1) != "VARIANT_VALUE") continue;
                    const auto at = static_cast<std::size_t>(it->position(0));
                    const auto after = at + static_cast<std::size_t>(it->length(0));
                    for (const char* value : extremes)
                        requests.push_back(form.substr(0, at) + "<" + it->str(1) + it->str(2) + ">" + value + "</" +
                                           it->str(1) + ">" + form.substr(after));
                }
            }
            replies = answers(requests);
            pinged = client.ping(10000);
        });
        ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
        expectAnOrderlyEnd(run);
        EXPECT_TRUE(pinged);
        ASSERT_GT(forms.size(), 100u);
        // Every class is swept: in its empty form's fields or in a form with content.
        std::set<std::string> swept;
        for (const std::string& form : forms) {
            std::smatch name;
            if (std::regex_search(form, name, className)) swept.insert(name.str(1));
        }
        for (const std::string& name : names) EXPECT_EQ(swept.count(name), 1u) << name << " is not swept";
        ASSERT_EQ(contentReplies.size(), withContent.size());
        for (std::size_t i = 0; i < withContent.size(); ++i)
            EXPECT_EQ(contentReplies[i].find("<MessageId>-1 "), std::string::npos)
                << withContent[i] << contentReplies[i];
        ASSERT_EQ(replies.size(), requests.size());
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const bool refused = replies[i].rfind("<Message TYPE=\"NULL\"/><MessageId>-1 </MessageId>", 0) == 0;
            EXPECT_TRUE(refused || replies[i].find("<MessageId>-1 ") == std::string::npos) << requests[i] << replies[i];
        }
    }
}

// Folders of 9,999, 10,000 (each design with its colour companion) and 10,001 designs on the
// user's card: the first design by name of each is listed and loads, and each listing says in
// one Error line how many design files the folder holds and that the first 500 by name are
// listed. The machine answers a ping and ends in order.
TEST(Startup, TheFirstDesignByNameOfAFolderOfManyDesignsOnTheCardIsListedAndLoads) {
    Sandbox box;
    const std::size_t sizes[] = {9999, 10000, 10001};
    const std::string design = longJumpDesign();
    for (const std::size_t size : sizes) {
        const std::string folder = box.app("EBY_PC_CARD/F" + std::to_string(size));
        stdfs::create_directories(folder);
        char name[32];
        // Made from the last name to the first: neither the order of making nor the file
        // system's is the order by name.
        for (std::size_t i = size; i-- > 0;) {
            std::snprintf(name, sizeof name, "/N%05zu.", i);
            std::ofstream(folder + name + "EXP", std::ios::binary) << design;
            if (size == 10000) std::ofstream(folder + name + "INF", std::ios::binary) << "";
        }
    }
    std::vector<std::string> answers;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        answers.push_back(client.run(enterEmbroidery() + wait(3000), 60000));
        for (const std::size_t size : sizes)
            answers.push_back(client.run(
                element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/F" + std::to_string(size) + "/N00000.EXP</Path>") +
                    wait(3000),
                60000));
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 1 + std::size(sizes)));
    EXPECT_TRUE(pinged);
    expectAnOrderlyEnd(run);
    std::size_t listings = 0;
    for (const std::size_t size : sizes) {
        const std::string count = std::to_string(size);
        const std::size_t said = run.linesWith("SDDWin32/Error/Default> folder EBY_PC_CARD/F" + count + " holds " +
                                                   count + " design files; the first 500 by name are listed",
                                               "")
                                     .size();
        EXPECT_GE(said, 1u) << size << lines(run.complaints());
        listings += said;
    }
    EXPECT_EQ(run.linesWith("/Error/", "").size(), listings) << lines(run.complaints());
}

namespace {

// An EXP design of the bytes given: stitches of 127 units to and fro along the diagonal.
std::string largeExp(std::size_t bytes) {
    std::string out;
    for (std::size_t i = 0; 2 * i + 2 <= bytes; ++i) out += i % 2 == 0 ? "\x7F\x7F" : "\x81\x81";
    return out;
}

// A DST design of the bytes given: its header, then stitches of 1 unit to and fro.
std::string largeDst(std::size_t bytes) {
    std::string out(512, ' ');
    for (std::size_t i = 0; out.size() + 3 <= bytes; ++i)
        out += i % 2 == 0 ? std::string("\x01\x00\x03", 3) : std::string("\x02\x00\x03", 3);
    return out;
}

// The Warning printed when a design without its colour file is added to the combination: a
// host's load of it is done.
constexpr const char* kDesignAdded = "property EBY_DESIGN_COLOR_INFORMATION is not available";

// Embroidery entered and HALF.EXP loaded from the card: true once the design's line has come; the
// edit screen, which draws the design after its line, has then settled.
bool loadHalfTheLimit(Sandbox& box, Host& client, const Screen& screen, std::vector<std::string>& answers) {
    answers.push_back(client.run(enterEmbroidery() + systemModeIs("Embroidery", "Default") + wait(3000), 120000));
    const Screen::Picture empty = screen.until(settledAfter({}, kMachineScreen));
    answers.push_back(client.run(element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/HALF.EXP</Path>"), 120000));
    const bool loaded = box.awaitPrinted(kDesignAdded, 240000);
    screen.until(settledAfter(empty, kMachineScreen), 240000);
    return loaded;
}

// An EXP design of 149,995 stitches, half the stitch limit: stitches of 127 units up and down in
// runs of 16, 2,032 units tall.
std::string halfTheLimitExp() {
    std::string half;
    for (int i = 0; i < 149995; ++i)
        half += (i / 16) % 2 == 0 ? std::string("\x00\x7F", 2) : std::string("\x00\x81", 2);
    return half;
}

}  // namespace

// A design of half the stitch limit, tall enough that the move into its copy takes hidden jumps,
// duplicated with the edit tools' copy: the copy would take the combination above the limit once
// its move is split, so it is refused with one Error line; the design is saved and loads again.
TEST(Startup, ADesignDuplicatedNearTheStitchLimitIsSavedAndLoadsAgain) {
    Sandbox box;
    stdfs::create_directories(box.app("EBY_PC_CARD"));
    box.write("p/AppData/EBY_PC_CARD/HALF.EXP", halfTheLimitExp());
    const std::string toolMenu = clickScreen(659, 35) + wait(1500);
    std::vector<std::string> answers;
    Screen::Picture copying, refused;
    bool loaded = false;
    const Outcome run = withHostAndScreen(box, "SYM=4,UEPExp=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 120000)); };
        loaded = loadHalfTheLimit(box, client, screen, answers);
        ask(clickScreen(560, 60) + wait(1500) + toolMenu);
        copying = screen.until(settledAfter({}, kMachineScreen));
        // The copy refused where it is placed: the notice box tells it; its confirm ends it.
        ask(clickScreen(670, 427) + wait(10000));
        refused = screen.until(settledAfter(copying, kDialog), 60000);
        ask(touchDialog(630, 420) + wait(1500));
        ask(clickScreen(767, 34) + wait(2000) + clickScreen(760, 66) + wait(1500) + clickScreen(590, 210) + wait(2000) +
            clickScreen(105, 150) + wait(8000));
        ask(element("CCmdEBYLoadDesign", "<Path>MyDesign/MyDesign1.exp</Path>") + wait(8000));
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_TRUE(loaded) << "the design was not added";
    ASSERT_FALSE(refused.empty()) << "the refused copy said nothing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-copy-refused", refused.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kDialog));
    const std::string limit = " takes the combination above 300000 stitches";
    EXPECT_EQ(run.linesWith("UEPExp/Error/Default> Copy refused: it", limit).size(), 1u);
    EXPECT_EQ(run.linesWith("Design refused", "").size(), 0u) << lines(run.complaints());
    EXPECT_EQ(run.linesWith("/Error/", "").size(), 1u) << lines(run.complaints());
    std::vector<std::uintmax_t> saved;
    for (const auto& entry : stdfs::recursive_directory_iterator(box.app("")))
        if (entry.path().filename().string().rfind("MyDesign", 0) == 0) saved.push_back(entry.file_size());
    ASSERT_EQ(saved.size(), 1u) << "the design was not saved";
    EXPECT_GT(saved[0], 2u * 149995u);
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_NE(answers[6].find("<Response_CSI>"), std::string::npos) << answers[6].substr(0, 300);
}

// Designs on the user's card are bounded by the stitches of the combination: EXP and DST files of
// 4 MiB, loaded by a host or tapped in the design browser's card folder, are refused whole with
// one Error line each time, and the machine keeps nothing of them. A design of 299,000
// stitches loads and is saved from the edit screen; a rotation or a scaling up that would split
// its diagonal stitches of 127 into two each, its copy and a second one added to the combination
// are refused. Each reading keeps more than 10 MB of the heap free; the
// machine never comes near its low-memory state and ends in order.
TEST(Startup, DesignsOnTheCardAboveTheStitchLimitAreRefusedAndOneBelowItIsEditedWithTheHeapClear) {
    Sandbox box;
    // The work on 299,000 stitches gets room for a sanitizer's slowdown, within CTest's 1,800 s bound
    // of the entry.
    box.boundMs = platform::kSlowdown > 1 ? 1500000 : 900000;
    stdfs::create_directories(box.app("EBY_PC_CARD"));
    box.write("p/AppData/EBY_PC_CARD/BIG.EXP", largeExp(4u << 20));
    box.write("p/AppData/EBY_PC_CARD/BIG.DST", largeDst(4u << 20));
    box.write("p/AppData/EBY_PC_CARD/NEAR.EXP", largeExp(2 * 299000));
    const std::string limit = " takes the combination above 300000 stitches";
    // Each step waits for its state, read from the program's lines and the card: a refusal's Error
    // line, the accepted design's line (it has no colour file), the notice box up and, once its
    // confirm or the close message has ended it, ended; the saved file; the accepted design drawn on
    // the screen. The heap is read once the state is reached. The edit tools' dialog and their menu
    // slide in, on a busy machine for longer than any pause: a tap on a tool waits for the screen at
    // rest after the tap that opened the dialog, and after the notice box, whose end shows the tools'
    // menu again. A knob turns once its tool's action is on the knob, and each turn once the one
    // before is taken. The taps that only open the other menus or the browser keep their pauses.
    const std::string accepted = kDesignAdded;
    const std::string noticeUp = "IUIWinMsgBox::show: box of kind 0 up";
    const std::string noticeEnded = "IUIWinMsgBox::show: box of kind 0 ended";
    const std::string knobTakes = "CUIManualIncrementEncoder: knob 1 drives a new action";
    const std::string knobTurned = "CUIManualIncrementEncoder: knob 1 turned by ";
    const auto load = [](const std::string& name) {
        return element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/" + name + "</Path>");
    };
    enum class Ends { Answer, Notice, Knob, Saved };
    const struct {
        const char* road;
        std::string opens;  // a tap that opens a dialog or menu, awaited at rest; none when empty
        std::string commands;
        std::string line;  // printed once more at the step's end; none when empty
        Ends ends;         // the notice box confirmed, the knob's turns taken, the file saved
        int turns;         // of the knob after the commands
    } roads[] = {
        {"in embroidery", "", enterEmbroidery() + systemModeIs("Embroidery", "Default") + wait(3000), "", Ends::Answer,
         0},
        {"the 4 MiB EXP refused", "", load("BIG.EXP"), "Design refused: BIG.EXP" + limit, Ends::Notice, 0},
        {"the 4 MiB DST refused", "", load("BIG.DST"), "Design refused: BIG.DST" + limit, Ends::Notice, 0},
        {"299,000 stitches loaded", "", load("NEAR.EXP"), accepted, Ends::Answer, 0},
        {"rotated", clickScreen(560, 60), clickScreen(740, 102), "", Ends::Knob, 5},
        {"scaled", "", clickScreen(740, 167), "", Ends::Knob, 5},
        {"its copy refused", "", clickScreen(670, 427), "Copy refused: it" + limit, Ends::Notice, 0},
        {"saved", "",
         clickScreen(767, 34) + wait(2000) + clickScreen(760, 66) + wait(1500) + clickScreen(590, 210) + wait(2000) +
             clickScreen(105, 150),
         "", Ends::Saved, 0},
        {"a second one refused", "",
         clickScreen(760, 66) + wait(1500) + clickScreen(590, 140) + wait(2000) + load("NEAR.EXP"),
         "Design refused: NEAR.EXP" + limit, Ends::Notice, 0},
        {"the card's folder shown", "", clickScreen(462, 35) + wait(8000), "", Ends::Answer, 0},
        {"its first tile tapped", "", clickScreen(105, 150), "", Ends::Notice, 0},
    };
    constexpr int kStateMs = 240000;
    std::vector<std::string> answers;
    std::vector<std::string> missed;
    // After a state missed the screen is another one: the states after it are not awaited in turn.
    const auto await = [&](const std::string& text, std::size_t times, const char* road) {
        if (missed.empty() && !box.awaitPrinted(text, kStateMs, times))
            missed.push_back(std::string(road) + ": " + text);
    };
    const auto saved = [&] {
        for (const auto& entry : stdfs::recursive_directory_iterator(box.app("")))
            if (entry.path().filename().string().rfind("MyDesign", 0) == 0 && entry.file_size() > 500000u) return true;
        return false;
    };
    const auto heapIn = [](const std::string& answer) {
        const std::size_t last = answer.rfind("<Response_CSI>");
        return last == std::string::npos ? std::optional<long>{} : freeHeapIn(answer.substr(last));
    };
    const Outcome run = withHostAndScreen(box, "SYM=4,UEPExp=4,UICUtil=4", [&](Host& client, const Screen& screen) {
        // The browser reads its tiles' designs after its folder shows, and the tapped tile's after
        // the box: on a busy machine that work outlasts any pause. The heap of those roads is read
        // again until it is back near the one before them, which a refusal kept never is.
        const auto heapBack = [&](std::size_t road) {
            if (road < 9 || !missed.empty()) return;
            const std::optional<long> before = heapIn(answers[8]);
            const auto until = std::chrono::steady_clock::now() + forWork(kStateMs);
            for (std::optional<long> now = heapIn(answers.back());
                 before && now && std::labs(*now - *before) >= 500 && std::chrono::steady_clock::now() < until;
                 now = heapIn(answers.back()))
                answers.back() += client.run(wait(1000) + freeHeapKb(), 120000);
        };
        for (const auto& r : roads) {
            // A state missed leaves the later steps on another screen: the session ends there.
            if (!missed.empty()) break;
            const auto road = static_cast<std::size_t>(&r - roads);
            const Screen::Picture before =
                r.line == accepted ? screen.until(settledAfter({}, kMachineScreen), kStateMs) : Screen::Picture{};
            const std::size_t notices = box.printedTimes(noticeUp) + 1;
            const std::size_t lineTimes = r.line.empty() ? 0 : box.printedTimes(r.line) + 1;
            std::string answer;
            if (!r.opens.empty()) {
                const Screen::Picture atRest = screen.until(settledAfter({}, kMachineScreen), kStateMs);
                answer = client.run(r.opens, 120000);
                if (atRest.empty() || screen.until(settledAfter(atRest, kMachineScreen), kStateMs).empty())
                    missed.push_back(std::string(r.road) + ": the screen at rest around its opening tap");
            }
            const std::size_t takes = box.printedTimes(knobTakes) + 1;
            answers.push_back(answer + client.run(r.commands, 120000));
            if (r.turns > 0) await(knobTakes, takes, r.road);
            for (int i = 0; i < r.turns && missed.empty(); ++i) {
                const std::size_t turned = box.printedTimes(knobTurned) + 1;
                client.sendMessage(
                    "CMsgMIEEncoderValueChanged",
                    "<EncoderCode>1</EncoderCode><Delta>10</Delta><TicksPerRotation>96</TicksPerRotation>");
                await(knobTurned, turned, r.road);
            }
            if (!r.line.empty()) await(r.line, lineTimes, r.road);
            // The edit screen draws the accepted design after its line, on a busy machine for longer
            // than any pause: the tools' taps wait for it drawn, and the heap for the last picture's
            // work to end.
            if (r.line == accepted) {
                if (missed.empty() && screen.until(settledAfter(before, kMachineScreen), kStateMs).empty())
                    missed.push_back(std::string(r.road) + ": the design drawn");
                answers.back() += client.run(wait(1500), 120000);
            }
            if (r.ends == Ends::Saved) {
                const auto until = std::chrono::steady_clock::now() + forWork(kStateMs);
                while (!saved() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (!saved()) missed.push_back(std::string(r.road) + ": the saved design");
                answers.back() += client.run(wait(2000), 120000);
            }
            // The first turn refused brings the notice box, which the close message ends; each box up
            // is ended before the next road's taps, which it would take.
            if (r.ends == Ends::Knob) {
                await(noticeUp, notices, r.road);
                const Screen::Picture withBox =
                    missed.empty() ? screen.until(settledAfter({}, kDialog), kStateMs) : Screen::Picture{};
                for (int closes = 0; missed.empty() && box.printedTimes(noticeEnded) < box.printedTimes(noticeUp);
                     ++closes) {
                    if (closes == 3) missed.push_back(std::string(r.road) + ": boxes up after three closes");
                    const std::size_t up = box.printedTimes(noticeUp);
                    answers.back() += client.run(message("CMsgUICMessageBoxClose", "<BoxId>0</BoxId>"), 120000);
                    await(noticeEnded, up, r.road);
                }
                if (missed.empty() &&
                    (withBox.empty() || screen.until(settledAfter(withBox, kMachineScreen), kStateMs).empty()))
                    missed.push_back(std::string(r.road) + ": the tools' menu at rest after the box");
                answers.back() += client.run(freeHeapKb(), 120000);
                continue;
            }
            if (r.ends != Ends::Notice) {
                answers.back() += client.run(freeHeapKb(), 120000);
                heapBack(road);
                continue;
            }
            // A refused load, copy or tile is confirmed before the heap is read.
            await(noticeUp, notices, r.road);
            answers.back() += client.run(clickScreen(630, 420), 120000);
            await(noticeEnded, notices, r.road);
            answers.back() += client.run(wait(1500) + freeHeapKb(), 120000);
            heapBack(road);
        }
    });
    EXPECT_TRUE(missed.empty()) << "states never reached:" << lines(missed);
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    ASSERT_EQ(answers.size(), std::size(roads));
    std::vector<long> free;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::optional<long> kb = heapIn(answers[i]);
        ASSERT_TRUE(kb) << roads[i].road << ": " << answers[i].substr(0, 300);
        free.push_back(*kb);
        EXPECT_GT(*kb, 10000) << roads[i].road;
    }
    // Nothing of the refused files is kept; the accepted design is. The first notice box takes about
    // 500 kB of its own (its pictures and texts), far below the 4 MiB file a kept refusal would hold.
    for (std::size_t i : {1, 2})
        EXPECT_LT(std::labs(free[i] - free[0]), 1000) << roads[i].road << ": " << free[i] << " " << free[0];
    EXPECT_GT(free[2] - free[3], 5000) << free[2] << " " << free[3];
    for (std::size_t i : {9, 10}) EXPECT_LT(std::labs(free[i] - free[8]), 500) << roads[i].road;
    // Refused on the host's loads, the tapped tile (the DST, first by name) and each thumbnail the
    // browser reads, each file told by one line; no other Error line.
    const std::size_t exp = run.linesWith("UEPExp/Error/Default> Design refused: BIG.EXP", limit).size();
    const std::size_t dst = run.linesWith("UEPExp/Error/Default> Design refused: BIG.DST", limit).size();
    EXPECT_EQ(exp, 1u);
    EXPECT_EQ(dst, 1u);
    EXPECT_EQ(run.linesWith("UEPExp/Error/Default> Copy refused: it", limit).size(), 1u);
    EXPECT_EQ(run.linesWith("UEPExp/Error/Default> Design refused: NEAR.EXP", limit).size(), 1u);
    const std::size_t transformations = run.linesWith("UEPExp/Error/Default> Transformation refused: it", limit).size();
    EXPECT_GE(transformations, 1u);
    EXPECT_EQ(run.linesWith("/Error/", "").size(), exp + dst + 2 + transformations) << lines(run.complaints());
    std::vector<std::uintmax_t> sizes;
    for (const auto& entry : stdfs::recursive_directory_iterator(box.app("")))
        if (entry.path().filename().string().rfind("MyDesign", 0) == 0) sizes.push_back(entry.file_size());
    ASSERT_EQ(sizes.size(), 1u) << "the design was not saved";
    EXPECT_GT(sizes[0], 500000u);
}

// A design on the card above the stitch limit, as a person meets it: its tile on the card's list
// has no picture (its thumbnail is refused as well), and a touch on it is refused in words by the
// notice box, whose confirm leaves the list as it was.
TEST(Startup, ACardDesignAboveTheStitchLimitIsRefusedInWordsWhenItsTileIsTouched) {
    Sandbox box;
    stdfs::create_directories(box.app("EBY_PC_CARD"));
    box.write("p/AppData/EBY_PC_CARD/BIG.DST", largeDst(4u << 20));
    Screen::Picture list, refused, after;
    std::vector<std::string> answers;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 120000)); };
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(wait(500) + enterEmbroidery() + systemModeIs("Embroidery", "Default") + wait(3000));
        const Screen::Picture browser = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickScreen(462, 35) + wait(8000));
        list = screen.until(settledAfter(browser, kMachineScreen), 60000);
        ask(clickScreen(105, 150) + wait(10000));
        refused = screen.until(settledAfter(list, kDialog), 60000);
        ask(touchDialog(630, 420) + wait(1500));
        after = screen.until(showsAgain(list, kMachineScreen), 60000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    ASSERT_FALSE(list.empty()) << "the card's list never settled";
    ASSERT_FALSE(refused.empty()) << "the refused design said nothing";
    EXPECT_FALSE(after.empty()) << "the confirm did not bring the list back";
    EXPECT_GE(run.linesWith("UEPExp/Error/Default> Design refused: BIG.DST", "").size(), 1u);
    const std::string refs = TQX_SOURCE_DIR "/tests/app/ref";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-eby-card-above-the-limit", list.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kMachineScreen));
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-eby-card-design-refused", refused.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kDialog));
}

// Stitch settings whose stitch length of 7.4 mm splits each stitch of 12.7 mm of a design of half
// the stitch limit in three: the recalculation's result would take the combination above the
// limit, so the design keeps its stitches, one Error line says so and the notice box tells the
// person.
TEST(Startup, AStitchLengthThatTakesTheDesignAboveTheStitchLimitIsRefusedInWords) {
    Sandbox box;
    stdfs::create_directories(box.app("EBY_PC_CARD"));
    box.write("p/AppData/EBY_PC_CARD/HALF.EXP", halfTheLimitExp());
    std::vector<std::string> answers;
    Screen::Picture settings, refused, after;
    bool loaded = false;
    const Outcome run = withHostAndScreen(box, "SYM=4,UEPExp=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 120000)); };
        loaded = loadHalfTheLimit(box, client, screen, answers);
        // The edit tools, the stitch settings, the stitch length switched on at 8 mm and shortened.
        std::string shorter;
        for (int i = 0; i < 6; ++i) shorter += clickScreen(290, 125) + wait(300);
        ask(clickScreen(560, 60) + wait(1500) + clickScreen(740, 297) + wait(1500) + clickScreen(168, 153) +
            wait(1500) + shorter + wait(1000));
        settings = screen.until(settledAfter({}, kMachineScreen));
        ask(clickScreen(715, 430) + wait(10000));  // confirm: the recalculation
        refused = screen.until(settledAfter(settings, kDialog), 60000);
        ask(touchDialog(630, 420) + wait(1500));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    EXPECT_TRUE(loaded) << "the design was not added";
    ASSERT_FALSE(refused.empty()) << "the refused recalculation said nothing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-recalculation-refused",
                                              refused.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth,
                                              kDialog));
    EXPECT_EQ(
        run.linesWith("UEPExp/Error/Default> Recalculation refused: it", " takes the combination above 300000 stitches")
            .size(),
        1u);
    EXPECT_EQ(run.linesWith("/Error/", "").size(), 1u) << lines(run.complaints());
}

// ---- Designs of many colours, designs of one file placed together, a load while the notice stands

namespace {

// An EXP design of the layers given: two stitches and a colour change each (8 bytes a layer).
std::string colourLayersExp(std::size_t layers) {
    std::string out;
    for (std::size_t i = 0; i < layers; ++i) {
        out += std::string("\x0A\x00\xF6\x00", 4);
        if (i + 1 < layers) out += std::string("\x80\x01\x00\x00", 4);
    }
    return out;
}

// An EXP design of the stitch records given, a zigzag 1 mm wide climbing 0.1 mm a stitch.
std::string zigzagExp(std::size_t records) {
    std::string out;
    for (std::size_t i = 0; i < records; ++i) out += i % 2 == 0 ? std::string("\x0A\x01", 2) : "\xF6\x01";
    return out;
}

// The colour file of the layers given, one entry of brand "Madeira" and name "Colour <n>" each, in
// the layout the machine saves.
std::string colourFile(std::size_t layers, const std::string& nameStem = "Colour ") {
    std::string entries;
    for (std::size_t i = 0; i < layers; ++i) {
        const std::string brand = "Madeira";
        const std::string name = nameStem + std::to_string(i + 1);
        const std::size_t length = 11 + brand.size() + name.size();
        entries += static_cast<char>(length >> 8);
        entries += static_cast<char>(length);
        entries += static_cast<char>((i + 1) >> 8);
        entries += static_cast<char>(i + 1);
        entries += static_cast<char>(i * 7);
        entries += static_cast<char>(i * 13);
        entries += static_cast<char>(i * 29);
        entries += static_cast<char>(i >> 8);
        entries += static_cast<char>(i);
        entries += brand + '\0' + name + '\0';
    }
    const std::size_t rest = entries.size() + 8;
    std::string header(16, '\0');
    header[3] = 1;
    header[7] = 8;
    header[10] = static_cast<char>(rest >> 8);
    header[11] = static_cast<char>(rest);
    header[14] = static_cast<char>(layers >> 8);
    header[15] = static_cast<char>(layers);
    return header + entries;
}

// The personal designs saved: their paths, by name.
std::vector<stdfs::path> savedDesigns(const Sandbox& box, const std::string& extension) {
    std::vector<stdfs::path> saved;
    for (const auto& entry : stdfs::recursive_directory_iterator(box.app(""))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("MyDesign", 0) == 0 && entry.path().extension() == extension) saved.push_back(entry.path());
    }
    std::sort(saved.begin(), saved.end());
    return saved;
}

// The edit screen's road to the save browser's new tile in the machine's memory (the browser opens
// on the device last shown): a new personal design.
std::string saveTheDesign() {
    return clickScreen(760, 66) + wait(1500) + clickScreen(590, 210) + wait(2000) + clickScreen(397, 35) + wait(2000) +
           clickScreen(105, 150) + wait(8000);
}

}  // namespace

// A design of 100,000 colour layers on the card (800,000 bytes, 200,000 stitches: inside the stitch
// limit) is more than the colour file of a combination keeps: its tile in the card's list is
// refused in words by the notice box and the machine runs on. A host's load of a small design sent
// while the notice stands is done once it is confirmed: the design saved afterwards is that one.
// The refused file is told by one Error line, though the list reads it for its picture too, and the
// small design without its colour file says so in a Warning each time it is read.
TEST(Startup, ACardDesignOfManyColourLayersIsRefusedInWordsAndALoadDuringTheNoticeIsDone) {
    Sandbox box;
    stdfs::create_directories(box.app("EBY_PC_CARD"));
    box.write("p/AppData/EBY_PC_CARD/LAYERS.EXP", colourLayersExp(100000));
    box.write("p/AppData/EBY_PC_CARD/SMALL.EXP", zigzagExp(499));
    Screen::Picture list, refused, after;
    std::vector<std::string> answers;
    bool pinged = false;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 120000)); };
        const Screen::Picture sewing = sewingAtStart(screen);
        ask(wait(500) + enterEmbroidery() + systemModeIs("Embroidery", "Default") + wait(3000));
        const Screen::Picture browser = screen.until(settledAfter(sewing, kMachineScreen));
        ask(clickScreen(462, 35) + wait(8000));
        list = screen.until(settledAfter(browser, kMachineScreen), 60000);
        // Its tile, the second by name after the card's own heart.
        ask(clickScreen(235, 150) + wait(5000));
        refused = screen.until(settledAfter(list, kDialog), 60000);
        ask(element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/SMALL.EXP</Path>") + wait(3000));
        ask(touchDialog(630, 420) + wait(5000));
        after = screen.until(settledAfter(refused, kMachineScreen), 60000);
        ask(saveTheDesign());
        pinged = client.ping(30000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    EXPECT_TRUE(pinged);
    expectAnOrderlyEnd(run);
    ASSERT_FALSE(list.empty()) << "the card's list never settled";
    ASSERT_FALSE(refused.empty()) << "the refused design said nothing";
    EXPECT_FALSE(after.empty()) << "the confirm left the notice standing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-card-colours-refused",
                                              refused.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth,
                                              kDialog));
    EXPECT_EQ(run.linesWith("UEPExp/Error/Default> Design refused: LAYERS.EXP",
                            "takes the combination's colours above the 65535 bytes of its colour file")
                  .size(),
              1u)
        << lines(run.complaints());
    EXPECT_EQ(run.linesWith("/Error/", "").size(), 1u) << lines(run.complaints());
    const std::vector<std::string> uncoloured = run.linesWith("EBY_DESIGN_COLOR_INFORMATION", "");
    EXPECT_FALSE(uncoloured.empty()) << lines(run.complaints());
    for (const std::string& line : uncoloured)
        EXPECT_EQ(line,
                  "UEPExp/Warning/Default> CCombinedDesign::loadAndAddDesign: property EBY_DESIGN_COLOR_INFORMATION is "
                  "not available!");
    const std::vector<stdfs::path> saved = savedDesigns(box, ".exp");
    ASSERT_EQ(saved.size(), 1u) << "no design was saved" << lines(run.complaints());
    // The small design's 499 records and the end.
    EXPECT_GE(stdfs::file_size(saved[0]), 2u * 499u);
    EXPECT_LE(stdfs::file_size(saved[0]), 2u * 499u + 16u);
}

// Two designs that the machine saved as one file, together just below the stitch limit and far
// from the hoop's middle: loaded from the card they are placed in the hoop together, as saved,
// without a refusal or a notice; saved again, the file loads again as it was.
TEST(Startup, TwoDesignsSavedNearTheStitchLimitLoadAgainInTheHoopWithoutARefusal) {
    Sandbox box;
    box.boundMs = 600000;
    stdfs::create_directories(box.app("EBY_PC_CARD"));
    // As the machine writes them: 158 jumps of 127 units down and left (a move of 20,066 units),
    // 149,900 stitches, the designs' border, 149,900 stitches more and the end.
    std::string two;
    for (int i = 0; i < 158; ++i) two += std::string("\x80\x02\x81\x81", 4);
    two += zigzagExp(149900);
    two += std::string("\x80\x01\x00\x00\x80\x80\x07\x00", 8);
    two += zigzagExp(149900);
    two += std::string("\x80\x81", 2);
    box.write("p/AppData/EBY_PC_CARD/TWO.EXP", two);
    std::vector<std::string> answers;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(enterEmbroidery() + wait(3000));
        ask(element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/TWO.EXP</Path>") + wait(10000));
        ask(saveTheDesign());
        ask(element("CCmdEBYLoadDesign", "<Path>MyDesign/MyDesign1.exp</Path>") + wait(10000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    EXPECT_TRUE(run.linesWith("refused", "").empty()) << lines(run.complaints());
    EXPECT_TRUE(run.linesWith("/Error/", "").empty()) << lines(run.complaints());
    const std::vector<stdfs::path> saved = savedDesigns(box, ".exp");
    ASSERT_EQ(saved.size(), 1u) << "the design was not saved";
    EXPECT_GT(stdfs::file_size(saved[0]), 2u * 2u * 149900u);
}

// Two designs of 2,000 colours each, with their colour files: the second one added to the first
// would take the combination's colours above what its colour file keeps, so the add is refused in
// words by the notice box; the save keeps every colour the combination shows (nothing of the
// colour information is cut) and loads again without a word.
TEST(Startup, AnAddedDesignWhoseColoursTheColourFileCannotKeepIsRefusedAndTheSaveKeepsEveryColour) {
    Sandbox box;
    stdfs::create_directories(box.app("EBY_PC_CARD"));
    for (const char* name : {"A", "B"}) {
        box.write("p/AppData/EBY_PC_CARD/" + std::string(name) + ".EXP", colourLayersExp(2000));
        box.write("p/AppData/EBY_PC_CARD/" + std::string(name) + ".INF", colourFile(2000));
    }
    std::vector<std::string> answers;
    Screen::Picture edit, refused;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 120000)); };
        ask(enterEmbroidery() + wait(3000));
        ask(element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/A.EXP</Path>") + wait(8000));
        edit = screen.until(settledAfter({}, kMachineScreen));
        // The file screen's add: the next design loaded is added to the combination.
        ask(clickScreen(760, 66) + wait(1500) + clickScreen(590, 140) + wait(2000) +
            element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/B.EXP</Path>") + wait(8000));
        refused = screen.until(settledAfter(edit, kDialog), 60000);
        ask(touchDialog(630, 420) + wait(3000));
        // From the browser the add left open, the edit screen's button.
        ask(clickScreen(758, 183) + wait(2000) + saveTheDesign());
        ask(element("CCmdEBYLoadDesign", "<Path>MyDesign/MyDesign1.exp</Path>") + wait(8000));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    ASSERT_FALSE(refused.empty()) << "the refused add said nothing";
    EXPECT_EQ(run.linesWith("UEPExp/Error/Default> Design refused: B.EXP",
                            "takes the combination's colours above the 65535 bytes of its colour file")
                  .size(),
              1u)
        << lines(run.complaints());
    EXPECT_EQ(run.linesWith("/Error/", "").size(), 1u) << lines(run.complaints());
    EXPECT_TRUE(run.linesWith("colour information truncated", "").empty()) << lines(run.complaints());
    ASSERT_EQ(savedDesigns(box, ".exp").size(), 1u) << "the design was not saved" << lines(run.complaints());
}

// A folder of 501 designs on the card lists its first 500 by name: the host's load of the 501st
// says that it lies beyond them. A design whose colour file holds more than 65,535 bytes loads with
// the colours within them, and the notice box tells the person that the others are lost.
TEST(Startup, The501stDesignByNameIsBeyondTheListAndColoursBeyondTheColourFileAreToldOnTheScreen) {
    Sandbox box;
    const std::string folder = box.app("EBY_PC_CARD/MANY");
    stdfs::create_directories(folder);
    const std::string small = zigzagExp(10);
    char name[32];
    for (int i = 0; i < 501; ++i) {
        std::snprintf(name, sizeof name, "/N%03d.EXP", i);
        std::ofstream(folder + name, std::ios::binary) << small;
    }
    // 557 colours of names of about 100 characters: the first 556 entries end at byte 65,516, and
    // the last one's computed colour (18 bytes) still fits a combination's colours.
    box.write("p/AppData/EBY_PC_CARD/CUT.EXP", colourLayersExp(557));
    const std::string cut = colourFile(557, std::string(96, 'c') + " ");
    ASSERT_EQ(colourFile(556, std::string(96, 'c') + " ").size(), 65516u);
    box.write("p/AppData/EBY_PC_CARD/CUT.INF", cut);
    std::vector<std::string> answers;
    Screen::Picture edit, told;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        answers.push_back(client.run(enterEmbroidery() + wait(3000), 60000));
        answers.push_back(
            client.run(element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/MANY/N500.EXP</Path>") + wait(3000), 60000));
        answers.push_back(
            client.run(element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/MANY/N499.EXP</Path>") + wait(5000), 60000));
        edit = screen.until(settledAfter({}, kMachineScreen));
        answers.push_back(
            client.run(element("CCmdEBYLoadDesign", "<Path>EBY_PC_CARD/CUT.EXP</Path>") + wait(5000), 60000));
        told = screen.until(settledAfter(edit, kDialog), 60000);
        answers.push_back(client.run(touchDialog(630, 420) + wait(2000), 60000));
    });
    ASSERT_TRUE(run.ended) << lines(run.lines());
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_NE(answers[1].find("onCmdExecuterFailed"), std::string::npos) << answers[1].substr(0, 300);
    for (std::size_t i : {0, 2, 3, 4})
        EXPECT_NE(answers[i].find("onCmdExecuterSuccessful"), std::string::npos) << i << ": " << answers[i];
    EXPECT_EQ(run.linesWith("file not found <N500.EXP> among the folder's first entries by name", "").size(), 1u)
        << lines(run.complaints());
    ASSERT_FALSE(told.empty()) << "the lost colours were not told";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-colours-lost", told.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kDialog));
}

// The frame used as hands use the machine: its start/stop key, its foot switches and its hoops.
namespace {

// The frame's start/stop key, at the lamp's place, and the frame's foot switches (the lower part of
// each, below its name), in window coordinates.
std::string clickStartStopKey() { return clickAt(74, 551); }
std::string clickFootSwitch(int32_t top) { return clickAt(321, top + 28); }
constexpr int32_t kZigzagSwitch = 530, kBlindHemSwitch = 580, kFootThreeASwitch = 630, kDarningSwitch = 680;

}  // namespace

// A click on the frame's start/stop key starts the machine in Sewing, a second click stops it, and
// the key starts and stops it again.
TEST(Startup, TheStartStopKeyClickedAtTheFrameStartsAndStopsSewing) {
    const HostRun host = runScripts("SYM=4", {},
                                    {wait(1000) + conditionsHold() + clickStartStopKey() + untilRunning() + wait(2000) +
                                     clickStartStopKey() + untilStopped() + wait(2000) + clickStartStopKey() +
                                     untilRunning() + wait(2000) + clickStartStopKey() + untilStopped()});
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(host.run, host.answers, 1));
    EXPECT_TRUE(host.run.linesWith("/Error/", "").empty()) << lines(host.run.complaints());
}

// In Embroidery, entered as the README's host script enters it, a click on the frame's start/stop
// key is taken by the machine as the start/stop key's function (32, pressed).
TEST(Startup, TheStartStopKeyClickedAtTheFrameIsTheKeysFunctionInEmbroidery) {
    const HostRun host = runScripts(
        "SYM=4", {},
        {item("EmbroideryModule", "1") + systemMode("Embroidery", "Default") + systemModeIs("Embroidery", "Default") +
         wait(2000) +
         element("CCmdParallel", "<Command1 v=\"CCmdVFMCheckFunction\">" + scriptTimeout(5000) +
                                     "<FunctionId>32</FunctionId></Command1><Command2 v=\"CCmdComposite\"><Commands>" +
                                     wait(500) + clickStartStopKey() + "</Commands></Command2>")});
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(host.run, host.answers, 1));
}

// Each foot switched on at the frame is, from the frame's switches alone, the foot the machine
// names: the switch lifts the presser foot, fits the foot and lowers the foot again. The
// stitch-regulator foot attached is named; taken off, the foot switched at the frame is named
// again. Neither the attach nor the take-off prints an Error line.
TEST(Startup, EveryFootSwitchedAtTheFrameIsNamedAsTheFootOnTheMachine) {
    std::string feet = wait(1000);
    for (const auto& [top, name] : {std::pair<int32_t, const char*>{kBlindHemSwitch, "BlindHem"},
                                    {kDarningSwitch, "Darning"},
                                    {kFootThreeASwitch, "3A"},
                                    {kZigzagSwitch, "Zigzag"}})
        feet += clickFootSwitch(top) + textParameterIs("TQX_PRESSER_FOOT_NAME", name, 3000) + wait(1500);
    feet += boolParameterIs("TQX_PRESSER_FOOT_IS_UP", false, 2000);
    const std::string regulator =
        stitchRegulatorFootFound() + textParameterIs("TQX_PRESSER_FOOT_NAME", "Regulator", 3000) + wait(1000) +
        item("DqpFootConnected", "0") + boolParameterIs("DQP_PRESSER_FOOT_INSTALLED", false, 5000) +
        systemModeIs("Sewing", "Default") + clickFootSwitch(kBlindHemSwitch) +
        textParameterIs("TQX_PRESSER_FOOT_NAME", "BlindHem", 3000) + wait(1500);
    const HostRun host = runScripts("SYM=4", {}, {feet, regulator});
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(host.run, host.answers, 2));
    EXPECT_TRUE(host.run.linesWith("/Error/", "").empty()) << lines(host.run.complaints());
}

// The play tab without a hoop: the window asks for the hoop. The hoop then fitted at the frame's
// module card is detected again: its condition is fulfilled and the window closes by itself.
TEST(Startup, TheHoopFittedAtTheFrameClosesTheWindowThatAsksForIt) {
    Sandbox box;
    Screen::Picture edit, refused, fitted;
    std::vector<std::string> answers;
    const auto at = [](int32_t x, int32_t y) { return clickAt(kMachineScreen.left + x, kMachineScreen.top + y); };
    // The window's words and close button.
    const peg::PegRectangle words = inDialog(100, 0, 640, 84);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        edit = editTheFirstMotif(screen, ask, "");
        ask(at(760, 418) + wait(3000) + systemModeIs("Embroidery", "Default"));
        refused = screen.until(settledAfter(edit, words), 5000);
        // The frame's module card (it shows the module attached) and its hoop 15.
        ask(clickOnFrame("module-card") + wait(1000) + clickAt(711, 650) + wait(2000) +
            element("CCmdCCVConditionItemIsFulfilled", "<ConditionItemName>AttachEmbroideryHoop</ConditionItemName>"));
        fitted = screen.until(settledAfter(refused, words), 5000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 5));
    ASSERT_FALSE(edit.empty()) << "no edit screen";
    ASSERT_FALSE(refused.empty()) << "the refused stitch-out said nothing";
    EXPECT_NE(areaOf(refused, words), areaOf(edit, words)) << "no window asked for the hoop";
    ASSERT_FALSE(fitted.empty()) << "the window stayed with the hoop fitted";
    EXPECT_NE(areaOf(fitted, words), areaOf(refused, words)) << "the window stayed with the hoop fitted";
}

// The host's monitor: every package's trace source listed from the start and set by its id before
// it wrote anything; each statechart's state named by its state class.
namespace {

// Reads the typed values of one monitor record in turn.
class MonitorRecord {
public:
    explicit MonitorRecord(const std::string& bytes) : bytes_(bytes) {}
    bool more() const { return at_ < bytes_.size(); }
    bool valid() const { return valid_; }
    uint32_t u32() {
        uint32_t v = 0;
        if (!take(4)) return 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(bytes_[at_ - 4 + i])) << (8 * i);
        return v;
    }
    std::string text() {
        if (!take(2)) return {};
        const std::size_t n = static_cast<unsigned char>(bytes_[at_ - 2]) |
                              (std::size_t(static_cast<unsigned char>(bytes_[at_ - 1])) << 8);
        return take(n) ? bytes_.substr(at_ - n, n) : std::string();
    }

private:
    bool take(std::size_t n) {
        if (!valid_ || bytes_.size() - at_ < n) return valid_ = false;
        at_ += n;
        return true;
    }
    std::string bytes_;
    std::size_t at_ = 0;
    bool valid_ = true;
};

// Command 0's first record: each source's name and threshold.
std::map<std::string, uint32_t> monitoredSources(Host& client) {
    std::map<std::string, uint32_t> out;
    const std::vector<std::string> records = client.monitor({0}, 3, 20000);
    if (records.empty()) return out;
    MonitorRecord r(records[0]);
    if (r.u32() != 1) return out;
    r.text();  // the version
    while (r.more() && r.valid()) {
        r.u32();
        const std::string name = r.text();
        const uint32_t threshold = r.u32();
        if (r.valid()) out[name] = threshold;
    }
    return out;
}

struct Reactive {
    std::string name;
    std::string state;
};

// Command 2's answer: each reactive entry's name and state.
std::vector<Reactive> monitoredReactives(Host& client) {
    std::vector<Reactive> out;
    const std::vector<std::string> records = client.monitor({2}, 1, 20000);
    if (records.empty()) return out;
    MonitorRecord r(records[0]);
    if (r.u32() != 4) return out;
    while (r.more() && r.valid()) {
        r.u32();
        Reactive entry{r.text(), r.text()};
        if (r.valid()) out.push_back(entry);
    }
    return out;
}

}  // namespace

TEST(Startup, TheMonitorListsEveryPackagesTraceSourceFromTheStartAndSetsOneByItsIdBeforeItsFirstRecord) {
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"ADX", 3},      {"ASL", 3},      {"KWL", 3},      {"CCV", 3},       {"CMDI", 2},     {"CSI", 3},
        {"EBY", 3},      {"EBYI", 3},     {"EMM", 3},      {"EMMCmdNG", 3},  {"ESP", 3},      {"EXM", 3},
        {"FFXNG2", 3},   {"FFYOM2", 3},   {"FSAWin32", 3}, {"IOPI", 3},      {"IOPMgr", 3},   {"LMS", 3},
        {"LTONG1", 3},   {"MAC", 3},      {"MGC", 4},      {"MSB", 3},       {"MSBI", 3},     {"MSGI", 3},
        {"MSSOM2", 3},   {"NBCOM3", 3},   {"NPXOM2", 3},   {"PAC", 4},       {"PARI", 3},     {"PCS", 3},
        {"PDOOM2", 1},   {"PFE", 3},      {"PFPNG1", 3},   {"PFRKelto2", 3}, {"PLA", 3},      {"SDD", 3},
        {"SDDI", 3},     {"SDDWin32", 3}, {"SERI", 3},     {"SWC_Time", 3},  {"SWC", 3},      {"SYM", 4},
        {"SYMI", 3},     {"TCS", 3},      {"TTANG1", 3},   {"UCSWin32", 3},  {"UEPExp", 3},   {" StepperPos", 3},
        {"UHD", 3},      {"UICM2", 3},    {"UIF", 3},      {"UMS", 3},       {"UMSI", 3},     {"USC", 3},
        {"USP_Time", 3}, {"USP", 3},      {"USSI", 3},     {"USS", 3},       {"UUIWin32", 3}, {"VFM", 3},
        {"EMMCmd", 3},   {"EXMI", 3},     {"TWD", 3},      {"UICEby", 3},    {"UICI", 3},     {"UICSew", 3},
        {"UICSrc", 3},   {"UICUtil", 3}};
    Sandbox box;
    std::map<std::string, uint32_t> atStart, afterSet;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        atStart = monitoredSources(client);
        // The condition checker has written nothing yet: set by its id, it keeps the level.
        client.monitor({3, TCSI::CTraceSource::computeId("CCV"), 1}, 0, 0);
        afterSet = monitoredSources(client);
    });
    ASSERT_TRUE(run.ended) << run.output;
    ASSERT_FALSE(atStart.empty()) << "the monitor did not answer";
    EXPECT_EQ(expected.size(), 68u);
    for (const auto& [name, threshold] : expected) {
        ASSERT_TRUE(atStart.count(name)) << "'" << name << "' is not listed at the start";
        EXPECT_EQ(atStart[name], threshold) << name;
    }
    EXPECT_EQ(afterSet["CCV"], 1u);
    EXPECT_EQ(afterSet["ADX"], 3u);
}

TEST(Startup, TheMonitorNamesTheStateOfEveryStartedStatechartByItsStateClass) {
    Sandbox box;
    std::vector<Reactive> reactives;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        // Until the start-up is done: its mode investigator leaves the list with its end.
        for (int tries = 0; tries < 100; ++tries) {
            reactives = monitoredReactives(client);
            const bool investigating = std::any_of(reactives.begin(), reactives.end(), [](const Reactive& r) {
                return r.name == "class MAC::CStartupModeInvestigator";
            });
            if (!reactives.empty() && !investigating) break;
            std::this_thread::sleep_for(forWork(200));
        }
    });
    ASSERT_TRUE(run.ended) << run.output;
    std::string listed;
    for (const Reactive& r : reactives) listed += r.name + ": " + r.state + "\n";
    std::size_t started = 0;
    bool working = false;
    for (const Reactive& r : reactives) {
        // The root state's current child, not the innermost state ("..._InMode").
        working |= r.name == "class MAC::CModeController" && r.state == "class MAC::CModeController_working";
        if (r.name.find(".xml") != std::string::npos || r.state == "not started") continue;  // a script, or idle
        ++started;
        // "class " and the state's class in its scope: "NS::COwner_state".
        EXPECT_EQ(r.state.rfind("class ", 0), 0u) << r.name << ": " << r.state;
        EXPECT_NE(r.state.find("::"), std::string::npos) << r.name << ": " << r.state;
        EXPECT_NE(r.state.find('_'), std::string::npos) << r.name << ": " << r.state;
    }
    EXPECT_TRUE(working) << listed;
    EXPECT_GE(started, 14u) << listed;
}

// A host subscribed to the parameter announcements on port 5 gets a copy of each, whatever its
// parameter, as of every other class; unsubscribed, none.
TEST(Startup, AHostSubscribedToTheParameterAnnouncementsGetsACopyOfEach) {
    Sandbox box;
    std::vector<std::string> answers;
    std::size_t subscribed = 0, after = 0;
    std::vector<std::string> copies;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        client.subscribe("CMsgPARParameterChanged");
        answers.push_back(client.run(wait(500) + systemMode("Setup", "Default") + systemModeIs("Setup", "Default") +
                                         wait(1000) + systemMode("Sewing", "Default") +
                                         systemModeIs("Sewing", "Default") + wait(1000),
                                     60000));
        copies = copiesOf(client.copies(), "CMsgPARParameterChanged");
        subscribed = copies.size();
        client.unsubscribe("CMsgPARParameterChanged");
        answers.push_back(client.run(wait(500), 30000));
        const std::size_t before = copiesOf(client.copies(), "CMsgPARParameterChanged").size();
        answers.push_back(
            client.run(systemMode("Setup", "Default") + systemModeIs("Setup", "Default") + wait(1000), 60000));
        after = copiesOf(client.copies(), "CMsgPARParameterChanged").size() - before;
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 3));
    ASSERT_GE(subscribed, 1u) << lines(run.lines());
    // Each copy carries its parameter and its serial number.
    EXPECT_NE(copies[0].find("<Parameter TYPE="), std::string::npos) << copies[0];
    EXPECT_NE(copies[0].find("<MessageId>"), std::string::npos) << copies[0];
    EXPECT_EQ(after, 0u);
    EXPECT_TRUE(run.linesWith("/Error/", "").empty()) << lines(run.complaints());
}

// The hoop card as every user sees it, opened from the edit screen's status bar: the "Endurance
// Test" button under the crumb, and its panel's presser-foot-pressure icon at the panel's left
// edge, beside the status bar's hoop button.
TEST(Startup, TheHoopCardShowsEveryUserTheEnduranceTestButtonAndItsPanelsIcon) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture edit, hoop;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 60000)); };
        edit = openFirstMotif(client, screen, ask).edit;
        ask(clickScreen(38, 244) + wait(1500));
        hoop = screen.until(settledAfter(edit, kMachineScreen), 60000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 4));
    ASSERT_FALSE(edit.empty()) << "the edit screen never settled";
    ASSERT_FALSE(hoop.empty()) << "the hoop card never settled";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-eby-hoop-card", hoop.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kMachineScreen));
}

// A person embroiders at the window: the stitch-out on the emulated module, led only by the
// frame's items, clicks on the screen and the README's change of the run mode.
namespace {

// The frame's items of the walk (window coordinates): the module card's switch, the 100 x 130 mm
// hoop on the card and its "no hoop", the module's own switch there, and the foot control (a click
// presses it, the next releases it).
constexpr int32_t kModuleCardX = 1050, kModuleCardY = 650;
constexpr int32_t kHoop100x130X = 636, kHoop100x130Y = 645;
constexpr int32_t kNoHoopX = 636, kNoHoopY = 565;
constexpr int32_t kHoop145x255X = 711, kHoop145x255Y = 650;
constexpr int32_t kModuleSwitchX = 561, kModuleSwitchY = 565;
constexpr int32_t kFootControlX = 226, kFootControlY = 680;
// The frame's sewing surface, and the two buttons at the bottom right of the running stitch-out
// (view 8), which no other view of the stitch-out shows there.
const peg::PegRectangle kSewingSurface = peg::PegRectangle::sized(383, 560, 116, 160);
const peg::PegRectangle kRunningButtons = peg::PegRectangle::sized(kScreenLeft + 570, kScreenTop + 394, 140, 66);
// The finished stitch-out (view 15) between the left panel and the right-hand menu.
const peg::PegRectangle kFinishedView = peg::PegRectangle::sized(kScreenLeft + 80, kScreenTop, 634, 480);

std::string footControl() { return clickAt(kFootControlX, kFootControlY) + wait(300); }

// The needle on the sewing surface (its fixed place in the frame) stands well inside the seam
// drawn there, a quarter of the seam's width and height away from its outermost stitches.
bool needleInsideTheSeam(const Screen::Picture& picture) {
    const peg::PegRectangle fabric = peg::PegRectangle::sized(400, 577, 82, 126);
    const int32_t needleX = 440, needleY = 656;
    int32_t left = Screen::kWidth, right = -1, top = Screen::kHeight, bottom = -1;
    for (int32_t y = fabric.top; y <= fabric.bottom; ++y) {
        for (int32_t x = fabric.left; x <= fabric.right; ++x) {
            if ((picture[static_cast<size_t>(y) * Screen::kWidth + static_cast<size_t>(x)] & 0xFFFFFF) != 0xFFFFFF)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right - left > 8 && bottom - top > 8 && needleX > left + (right - left) / 4 &&
           needleX < right - (right - left) / 4 && needleY > top + (bottom - top) / 4 &&
           needleY < bottom - (bottom - top) / 4;
}

// Waits for the stop of the reason (at most 3 minutes of the stitch-out).
std::string stoppedWith(int reason) {
    return element("CCmdReceiveMsg", scriptTimeout(180000) + "<Message v=\"CMsgEBYStitchingStopped\"><StopReason>" +
                                         std::to_string(reason) + "</StopReason></Message>");
}

// Whether a picture shows, in the area, the reviewed picture of the name; nothing to look for
// without one.
std::function<bool(const Screen::Picture&)> showsReviewedArea(const std::string& name, const peg::PegRectangle& area) {
    const std::vector<uint32_t> reference = reviewedPicture(name);
    if (reference.empty()) return {};
    return [reference, area](const Screen::Picture& picture) { return areaOf(picture, area) == reference; };
}

// The area's reviewed picture once it shows, within the time; without a reviewed picture the
// screen after the time.
Screen::Picture areaShown(Host& client, const Screen& screen, const std::string& name, const peg::PegRectangle& area,
                          int timeoutMs) {
    if (const auto shows = showsReviewedArea(name, area)) return screen.until(shows, timeoutMs);
    client.run(wait(timeoutMs / 4), 60000);
    return screen.take();
}

// The tiles of "Motifs" in the design browser (screen coordinates).
constexpr std::pair<int32_t, int32_t> kFrameTile{105, 150};
constexpr std::pair<int32_t, int32_t> kStarTile{234, 149};

// The walk of the README: the run mode "Embroidery" by the host script, the module card, the
// 100 x 130 mm hoop, the design browser's "Motifs", the design (the Star unless another tile is
// given), what the person does at the edit screen (nothing unless given) and the play tab. Each
// step's screen is awaited until it has settled; answers the stopped stitch-out (view 7).
Screen::Picture walkToTheStarsStitchOut(const Screen& screen, const std::function<void(const std::string&)>& ask,
                                        std::pair<int32_t, int32_t> tile = kStarTile, const std::string& edit = {}) {
    Screen::Picture shown = sewingAtStart(screen);
    ask(systemMode("Embroidery", "Default") + systemModeIs("Embroidery", "Default") + wait(1500));
    shown = screen.until(settledAfter(shown, kMachineScreen));
    ask(clickAt(kModuleCardX, kModuleCardY) + wait(1500) + clickAt(kHoop100x130X, kHoop100x130Y) + wait(1500));
    for (const std::string& step :
         {clickScreen(235, 150), clickScreen(tile.first, tile.second), edit, clickScreen(760, 418)}) {
        if (step.empty()) continue;
        ask(step + wait(1500));
        shown = screen.until(settledAfter(shown, kMachineScreen));
    }
    return shown;
}

// The stitch-out's messages as a host sees them.
struct StitchOutCopies {
    size_t starts = 0;
    std::vector<long> stitches;
    std::vector<long> stops;
};

StitchOutCopies stitchOutCopies(const std::vector<std::string>& copies) {
    return {copiesOf(copies, "CMsgEBYStitchingStarted").size(),
            numbersOf(copies, "CMsgEBYStitchingStatus", "StitchIndex"),
            numbersOf(copies, "CMsgEBYStitchingStopped", "StopReason")};
}

std::vector<long> stitchesFrom(long first, long last) {
    std::vector<long> out;
    for (long i = first; i <= last; ++i) out.push_back(i);
    return out;
}

// The statuses of a stitch-out sewn from its first stitch: the module reports that stitch when the
// hoop is sent there, the start reports it again, then each stitch sewn is reported.
std::vector<long> reportedAndSewnFrom(long first, long last) {
    std::vector<long> out{first};
    for (long i = first; i <= last; ++i) out.push_back(i);
    return out;
}

// The Warning and Error lines of a run but the start's banner, the host data exchange's
// offers that no host answers and the thread-tension regulation's wait.
std::vector<std::string> stitchOutComplaints(const Outcome& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.complaints())
        if (line.find("/Warning/") != std::string::npos || line.find("/Error/") != std::string::npos)
            if (line.find("Timeout receiving ACK.") == std::string::npos && line.rfind("SYM/Warning/Master>", 0) != 0 &&
                line != kRegulationWaits && line != kRegulationEnds)
                out.push_back(line);
    return out;
}

void subscribeToTheStitchOut(Host& client) {
    for (const char* name : {"CMsgEBYStitchingStarted", "CMsgEBYStitchingStatus", "CMsgEBYStitchingStopped"})
        client.subscribe(name);
}

}  // namespace

// The module card's switch follows the run mode: the change to Embroidery has attached the module,
// so the card, once shown, has its switch on; a person's first click there detaches the module and
// the next attaches it again, 1.5 s after the card is shown as well as 3 s after the change. The
// change to Sewing detaches it.
TEST(Startup, TheModuleCardsSwitchFollowsTheRunModeAndTakesThePersonsFirstClick) {
    Sandbox box;
    std::vector<std::string> answers;
    const peg::PegRectangle moduleSwitch = peg::PegRectangle::sized(kModuleSwitchX - 35, kModuleSwitchY - 20, 70, 40);
    std::vector<uint32_t> on, off;
    std::vector<bool> shown;  // whether the switch showed what each step left
    const Outcome run =
        withHostAndScreen(box, "SYM=4,CMsgPFEChangeItemValue=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
            const auto shows = [&](const std::vector<uint32_t>& look) {
                shown.push_back(
                    !screen.until([&](const Screen::Picture& p) { return areaOf(p, moduleSwitch) == look; }, 10000)
                         .empty());
            };
            const std::string click = clickAt(kModuleSwitchX, kModuleSwitchY);
            ask(systemMode("Embroidery", "Default") + systemModeIs("Embroidery", "Default") +
                clickAt(kModuleCardX, kModuleCardY) + wait(1500));
            on = areaOf(screen.until(settledAfter({}, moduleSwitch)), moduleSwitch);
            ask(click + wait(500));
            off = areaOf(screen.until([&](const Screen::Picture& p) { return areaOf(p, moduleSwitch) != on; }, 10000),
                         moduleSwitch);
            ask(click + wait(500));
            shows(on);
            ask(systemMode("Sewing", "Default") + systemModeIs("Sewing", "Default") + wait(500));
            shows(off);
            ask(systemMode("Embroidery", "Default") + systemModeIs("Embroidery", "Default") + wait(3000));
            shows(on);
            ask(click + wait(500));
            shows(off);
        });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    ASSERT_FALSE(on.empty()) << "the module card never showed";
    ASSERT_FALSE(off.empty()) << "the first click left the switch as it was";
    EXPECT_EQ(shown, std::vector<bool>(4, true));
    // Who asked for which value: the run modes, the card's show and the person's clicks.
    std::vector<std::string> asked;
    for (const std::string& line : run.linesWith("CMsgPFEChangeItemValue/Info/Out>", "itemId=\"EmbroideryModule\"")) {
        const std::size_t cls = line.find("class ");
        const std::size_t value = line.find("value=");
        if (cls == std::string::npos || value == std::string::npos) continue;
        asked.push_back(line.substr(cls + 6, line.find(": ", cls) - cls - 6) + " " +
                        std::to_string(std::lround(std::stod(line.substr(value + 6)))));
    }
    const std::string mode = "UICSimKelto2::CUICSimNG2MGR ", person = "UICSim::CUICSimModelPFEItem ";
    EXPECT_EQ(asked, (std::vector<std::string>{mode + "0", mode + "1", "UICSim::CUISimActionChangePFEItemValue 1",
                                               person + "0", person + "1", mode + "0", mode + "1", person + "0"}));
}

// The README's walk with the module switched off at the card, the 100 x 130 mm hoop fitted and the
// module switched on again: attached, the module notices the hoop fitted, which chooses it, so the
// edge bar of the Star's edit screen names it. The 145 x 255 mm hoop then fitted at the card is
// named in its place, and the 100 x 130 mm one fitted again gives the Star's name again.
TEST(Startup, TheHoopFittedBeforeTheModuleIsAttachedIsNamedOnTheEdgeBar) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture star, other, again;
    const peg::PegRectangle hoopTile = inDialog(0, 205, 78, 75);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 30000)); };
        const std::string moduleSwitch = clickAt(kModuleSwitchX, kModuleSwitchY) + wait(1500);
        Screen::Picture shown = sewingAtStart(screen);
        ask(systemMode("Embroidery", "Default") + systemModeIs("Embroidery", "Default") + wait(1500));
        shown = screen.until(settledAfter(shown, kMachineScreen));
        ask(clickAt(kModuleCardX, kModuleCardY) + wait(1500) + moduleSwitch + clickAt(kHoop100x130X, kHoop100x130Y) +
            wait(1500) + moduleSwitch);
        for (const std::string& tap : {clickScreen(235, 150), clickScreen(kStarTile.first, kStarTile.second)}) {
            ask(tap + wait(1500));
            shown = screen.until(settledAfter(shown, kMachineScreen));
        }
        star = shown;
        ask(clickAt(kHoop145x255X, kHoop145x255Y) + wait(1500));
        other = screen.until(settledAfter(star, hoopTile), 5000);
        ask(clickAt(kHoop100x130X, kHoop100x130Y) + wait(1500));
        again = screen.until(settledAfter(other, hoopTile), 5000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6));
    ASSERT_FALSE(star.empty()) << "no edit screen of the Star";
    ASSERT_FALSE(other.empty()) << "the edge bar did not name the hoop fitted in its place";
    ASSERT_FALSE(again.empty()) << "the edge bar did not name the first hoop fitted again";
    EXPECT_EQ(areaOf(again, hoopTile), areaOf(star, hoopTile)) << "the first hoop is not named as on the Star";
}

// The Star embroidered to its end with the foot control: started once, its progress from stitch
// 0 to 50 (view 8 while it runs), the machine stopped by itself at the design's end (reason 1,
// view 15), the foot control then let go. Each stitch is one turn of the shaft: the embroidery
// counter grows by the design's 51 stitches, on a busy machine too (the shaft stands at the top of
// the last stitch's turn); the EEPROM's stitch index is cleared at the end; the frame's sewing
// surface draws the stitches, and at the end the needle amid them: the hoop goes from the Star's
// last stitch, its top point, to its starting place, its middle. No line of the stitch-out is a
// warning or an error.
TEST(Startup, APersonEmbroidersTheStarOnTheModuleToItsEnd) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture stopped, running, ended, finished, needleAmid;
    StitchOutCopies copies;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        subscribeToTheStitchOut(client);
        stopped = walkToTheStarsStitchOut(screen, ask);
        ask(parameterTo("TQX_STITCHES_TOTAL_EMBROIDERY", "before") + footControl());
        running = areaShown(client, screen, "app-stitchout-star-running", kRunningButtons, 60000);
        ask(stoppedWith(1));
        ended = screen.take();
        ask(footControl());
        finished = areaShown(client, screen, "app-stitchout-star-finished", kFinishedView, 20000);
        needleAmid = screen.until(needleInsideTheSeam, 10000);
        ask(wait(1000) + parameterTo("TQX_STITCHES_TOTAL_EMBROIDERY", "after") +
            element("CCmdFSAEepromReadFixedData", "<Address>14</Address><Variable>word</Variable>"));
        copies = stitchOutCopies(client.copies());
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 10));
    EXPECT_EQ(copies.starts, 1u);
    EXPECT_EQ(copies.stitches, reportedAndSewnFrom(0, 50));
    EXPECT_EQ(copies.stops, std::vector<long>{1});
    // Each of the design's 51 stitches is sewn, the last where the hoop stood at the end.
    EXPECT_EQ(variableIn(answers[9], "after") - variableIn(answers[6], "before"), 51.0) << answers[6] << "\n"
                                                                                        << answers[9];
    EXPECT_EQ(variableIn(answers[9], "word"), -1.0) << answers[9];
    const std::string refs = TQX_SOURCE_DIR "/tests/app/ref";
    ASSERT_FALSE(running.empty()) << "the stitch-out never showed its progress";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-stitchout-star-running", running.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kRunningButtons));
    ASSERT_FALSE(finished.empty()) << "the finished stitch-out never showed";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-stitchout-star-finished", finished.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kFinishedView));
    EXPECT_NE(areaOf(ended, kSewingSurface), areaOf(stopped, kSewingSurface)) << "the sewing surface drew nothing";
    EXPECT_FALSE(needleAmid.empty()) << "the needle on the sewing surface stayed off the middle of the Star";
    EXPECT_TRUE(stitchOutComplaints(run).empty()) << lines(stitchOutComplaints(run));
}

// A host subscribed to every message class while the shaft turns at the pedal and the Star is
// embroidered with the foot control: writing a copy only reads the message the machine's threads
// read (the build under ThreadSanitizer reports no race: scripts/tsan-host-copies), the window
// messages are copied with their windows' names and the item states with their items' names,
// and the stitch-out runs to its end.
TEST(Startup, AHostCopyingEveryClassWhileTheMachineSewsAndEmbroidersLeavesTheMessagesAsTheyWere) {
    const std::vector<std::string> names = registeredMessageClasses();
    Sandbox box;
    std::vector<std::string> answers, copies;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        for (const std::string& name : names) client.subscribe(name);
        ask(pedalDown("0.4") + wait(2000) + pedal("0") + untilStopped());
        walkToTheStarsStitchOut(screen, ask);
        ask(footControl() + stoppedWith(1));
        ask(footControl() + wait(1000));
        copies = client.copies();
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 9));
    expectAnOrderlyEnd(run);
    const StitchOutCopies stitchOut = stitchOutCopies(copies);
    EXPECT_EQ(stitchOut.starts, 1u);
    EXPECT_EQ(stitchOut.stops, std::vector<long>{1});
    const std::vector<std::string> windows = copiesOf(copies, "CMsgUMSPositionWindowReached");
    EXPECT_FALSE(windows.empty()) << "no window of the turning shaft was copied";
    const std::vector<std::string> items = copiesOf(copies, "CMsgCCVConditionItemStateChanged");
    EXPECT_FALSE(items.empty());
    for (const std::string& copy : windows) EXPECT_EQ(copy.find("<WindowName>\"\"</WindowName>"), std::string::npos);
    for (const std::string& copy : items)
        EXPECT_EQ(copy.find("<ConditionItemName>\"\"</ConditionItemName>"), std::string::npos);
}

namespace {

// A stop of the Star's stitch-out, made at the window once the stitch index reaches 10, and what
// follows: the stop reasons announced, whether the person then presses the foot control again
// and the stitch-out runs to its end.
struct StitchOutStop {
    const char* name;
    std::string stop;
    std::vector<long> reasons;
    bool resumed;
};

// The indices of the statuses with a repeat of the one before taken out: a start announces the
// stitch the hoop stands on, which the stop before announced last.
std::vector<long> withoutRepeats(const std::vector<long>& stitches) {
    std::vector<long> out;
    for (long stitch : stitches)
        if (out.empty() || out.back() != stitch) out.push_back(stitch);
    return out;
}

// Those indices in their runs of consecutive stitches.
std::vector<std::vector<long>> stitchRuns(const std::vector<long>& stitches) {
    std::vector<std::vector<long>> runs;
    for (long stitch : withoutRepeats(stitches)) {
        if (runs.empty() || runs.back().back() + 1 != stitch) runs.emplace_back();
        runs.back().push_back(stitch);
    }
    return runs;
}

// The Warning and Error lines of a stitch-out but those of the design's tie-on check, which
// each start after the machine's own stop writes as it clears the stitches planned before; and
// how many of those there were.
std::pair<std::vector<std::string>, std::ptrdiff_t> complaintsButTheTieOnChecks(const Outcome& run) {
    std::vector<std::string> complaints = stitchOutComplaints(run);
    const auto tieOn = std::remove(complaints.begin(), complaints.end(),
                                   std::string("EMMCmd/Warning/Default> myStitchesAreTiedOn = false"));
    const std::ptrdiff_t checks = complaints.end() - tieOn;
    complaints.erase(tieOn, complaints.end());
    return {complaints, checks};
}

}  // namespace

// The stops of the Star's stitch-out, each at the window: the person lets the foot control go
// (reason 3), visits the setup and presses the foot control again: the stitch-out goes on from the
// stitch it stopped on, which the EEPROM keeps meanwhile, to the design's end; the module switched
// off at the frame: the move it does not answer stops the machine (reason 3), and the foot control
// released and pressed again starts nothing: nothing more is sewn. Afterwards the run mode Sewing
// sews with the foot control again.
TEST(Startup, TheStarsStitchOutStopsWhereThePersonOrTheModuleStopsIt) {
    const StitchOutStop cases[] = {
        {"the foot control let go", footControl(), {3, 1}, true},
        {"the module switched off", clickAt(kModuleSwitchX, kModuleSwitchY) + wait(300), {3}, false},
    };
    for (const StitchOutStop& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        std::vector<std::string> answers;
        StitchOutCopies copies;
        std::string stopped;
        const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
            ask(wait(1500));
            subscribeToTheStitchOut(client);
            walkToTheStarsStitchOut(screen, ask);
            ask(footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + c.stop + stoppedWith(3) + wait(2000));
            stopped =
                client.run(element("CCmdFSAEepromReadFixedData", "<Address>14</Address><Variable>word</Variable>") +
                               parameterTo("EBY_STITCH_INDEX", "index") +
                               element("CCmdUMSCheckDriveState", "<TimeoutMs>0</TimeoutMs><State>0</State>"),
                           30000);
            if (c.resumed) {
                // A visit to the setup in between, by the README's host script, keeps the stitch-out.
                ask(systemMode("Setup", "Default") + systemModeIs("Setup", "Default") + wait(2000) +
                    systemMode("Embroidery", "Default") + systemModeIs("Embroidery", "Default") + wait(2000));
                ask(footControl() + stoppedWith(1) + footControl() + wait(2000));
            } else {
                ask(footControl() + wait(1500) + footControl() + wait(3000) + footControl() + wait(1000));
            }
            copies = stitchOutCopies(client.copies());
            ask(systemMode("Sewing", "Default") + systemModeIs("Sewing", "Default") + wait(3000));
            ask(conditionsHold() + footControl() + untilRunning());
            ask(wait(1000) + footControl() + untilStopped());
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, c.resumed ? 12 : 11));
        EXPECT_NE(stopped.find("onCmdExecuterSuccessful"), std::string::npos) << "not stopped: " << stopped;
        EXPECT_EQ(copies.stops, c.reasons) << lines(run.complaints());
        ASSERT_FALSE(copies.stitches.empty());
        const long last = copies.stitches.back();
        EXPECT_EQ(copies.starts, c.resumed ? 2u : 1u);
        if (c.resumed) {
            EXPECT_TRUE(stitchOutComplaints(run).empty()) << lines(stitchOutComplaints(run));
            EXPECT_EQ(withoutRepeats(copies.stitches), stitchesFrom(0, 50));
            EXPECT_EQ(variableIn(stopped, "word"), variableIn(stopped, "index")) << stopped;
            EXPECT_GE(variableIn(stopped, "index"), 10.0) << stopped;
        } else {
            EXPECT_EQ(copies.stitches, reportedAndSewnFrom(0, last));
            EXPECT_LE(last, 11) << "sewn on after the module was switched off";
        }
    }
}

// The setup's "Stop for cutting" switch, clicked at its card (the setup chosen by the README's host
// script, then the embroidery settings and the thread cutter's card) as often as the case says, the
// setup closed, and the Star embroidered with the foot control. On, the machine stops by itself
// once the design's first five stitches are sewn (reason 2), the hoop on the next stitch, and shows
// the box "Beginning secured"; its confirm, the foot control released and pressed again, goes on
// from that stitch to the design's end. Off, it embroiders to the end without that stop, and so
// does a stitch-out stopped midway (by the foot control let go at stitch 10) and resumed after the
// switch has been switched on. No walk prints a warning or an error.
TEST(Startup, TheStopForCuttingStopsTheStarOnceAfterItsBeginning) {
    struct Case {
        const char* name;
        int clicks;
        bool midway;  // the setup visited while the stitch-out stands stopped midway
        std::vector<long> stops;
    };
    const Case cases[] = {{"switched on", 1, false, {2, 1}},
                          {"switched on and off again", 2, false, {1}},
                          {"switched on while stopped midway", 1, true, {3, 1}}};
    const peg::PegRectangle box14 = inDialog(0, 0, 800, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        std::vector<std::string> answers;
        StitchOutCopies copies;
        Screen::Picture secured;
        std::string atTheStop, atTheSetup;
        const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
            // The embroidery settings, the thread cutter's card, its lower switch; the close button goes
            // back to the run mode the setup came from.
            const auto setup = [&](const char* from) {
                std::string road = systemMode("Setup", "Default") + systemModeIs("Setup", "Default") + wait(1500) +
                                   tapScreen(400, 140) + tapScreen(580, 380);
                for (int i = 0; i < c.clicks; ++i) road += tapScreen(642, 350);
                ask(road + parameterTo("EBY_STOP_FOR_MANUAL_CUT", "cut") + tapScreen(766, 34) +
                    systemModeIs(from, "Default") + wait(2000));
                atTheSetup = answers.back();
            };
            ask(wait(1500));
            subscribeToTheStitchOut(client);
            if (!c.midway) {
                const Screen::Picture sewing = sewingAtStart(screen);
                setup("Sewing");
                screen.until(settledAfter(sewing, kMachineScreen));
            }
            walkToTheStarsStitchOut(screen, ask);
            if (c.midway) {
                ask(footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + footControl() + stoppedWith(3) +
                    wait(2000));
                setup("Embroidery");
            }
            if (c.stops.front() == 2) {
                ask(footControl() + stoppedWith(2) + wait(1000));
                atTheStop =
                    client.run(parameterTo("EBY_STITCH_INDEX", "index") +
                                   element("CCmdUMSCheckDriveState", "<TimeoutMs>0</TimeoutMs><State>0</State>"),
                               30000);
                secured = areaShown(client, screen, "app-stitchout-star-secured", box14, 20000);
                // The box's confirm, the foot control released and pressed again.
                ask(clickScreen(635, 370) + wait(1500) + footControl() + wait(1500) + footControl() + stoppedWith(1));
            } else {
                ask(footControl() + stoppedWith(1));
            }
            ask(footControl() + wait(1000));
            copies = stitchOutCopies(client.copies());
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, c.stops.size() == 2 ? 10 : 9));
        EXPECT_EQ(variableIn(atTheSetup, "cut"), c.clicks % 2) << atTheSetup;
        EXPECT_EQ(copies.stops, c.stops) << lines(run.complaints());
        EXPECT_EQ(copies.starts, c.stops.size());
        EXPECT_EQ(withoutRepeats(copies.stitches), stitchesFrom(0, 50));
        EXPECT_TRUE(stitchOutComplaints(run).empty()) << lines(stitchOutComplaints(run));
        if (c.stops.front() != 2) continue;
        EXPECT_NE(atTheStop.find("onCmdExecuterSuccessful"), std::string::npos) << "still turning: " << atTheStop;
        EXPECT_EQ(variableIn(atTheStop, "index"), 5.0) << atTheStop;
        ASSERT_FALSE(secured.empty()) << "the box never showed";
        EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-stitchout-star-secured",
                                                  secured.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth,
                                                  box14));
    }
}

// The Star's stitch-out stopped midway by the start/stop key while the foot control is held: the
// column under the warning marks says to release the foot control first, as the held pedal starts
// nothing; released, the column says to press the foot control or the key, as after a stop by the
// pedal let go. Pressed again, the stitch-out goes on from its stitch to the design's end.
TEST(Startup, TheStarStoppedByTheStartStopKeyWithTheFootControlHeldSaysToReleaseItFirst) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture held, released;
    StitchOutCopies copies;
    // The stitch-out's warning marks and, under them, how to go on.
    const peg::PegRectangle column = inDialog(90, 80, 140, 304);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        subscribeToTheStitchOut(client);
        walkToTheStarsStitchOut(screen, ask);
        ask(footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + clickStartStopKey() + stoppedWith(3) +
            wait(2000));
        held = areaShown(client, screen, "app-stitchout-stopped-pedal-held", column, 20000);
        ask(footControl() + wait(2000));
        released = areaShown(client, screen, "app-stitchout-stopped-pedal-released", column, 20000);
        ask(footControl() + stoppedWith(1) + footControl() + wait(2000));
        copies = stitchOutCopies(client.copies());
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 9));
    EXPECT_EQ(copies.stops, (std::vector<long>{3, 1})) << lines(run.complaints());
    EXPECT_EQ(copies.starts, 2u);
    EXPECT_EQ(withoutRepeats(copies.stitches), stitchesFrom(0, 50));
    const std::string refs = TQX_SOURCE_DIR "/tests/app/ref";
    ASSERT_FALSE(held.empty()) << "the stopped stitch-out never showed";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-stitchout-stopped-pedal-held", held.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, column));
    ASSERT_FALSE(released.empty()) << "the stitch-out never showed the pedal released";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-stitchout-stopped-pedal-released", released.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, column));
    EXPECT_NE(areaOf(held, column), areaOf(released, column)) << "the column did not change with the pedal";
}

// The Star's stitch-out started and stopped by the start/stop key midway, left for the edit screen
// and the colour screen and entered again by the play tab, the design unchanged: the stitch-out
// shows the progress it stopped at, the needle mark where it stood and how to go on, and the next
// start goes on from that stitch to the design's end.
TEST(Startup, TheStarsStitchOutLeftForTheEditAndColourScreensShowsAndGoesOnFromItsStitch) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture stopped, back;
    StitchOutCopies copies;
    const peg::PegRectangle progress = inDialog(237, 18, 337, 37);
    const peg::PegRectangle design = inDialog(236, 71, 398, 313);
    // Under the warning marks, how to go on.
    const peg::PegRectangle column = inDialog(90, 80, 140, 304);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        subscribeToTheStitchOut(client);
        Screen::Picture shown = walkToTheStarsStitchOut(screen, ask);
        ask(clickStartStopKey() + longParameterIs("EBY_STITCH_INDEX", 12, 60000) + clickStartStopKey() +
            stoppedWith(3) + wait(2000));
        stopped = screen.until(settledAfter(shown, kMachineScreen));
        shown = stopped;
        // The pencil tab, the palette tab and the play tab of the right-hand menu.
        for (const auto& [x, y] : {std::pair<int32_t, int32_t>{757, 181}, {757, 318}, {760, 418}}) {
            ask(clickScreen(x, y) + wait(1500));
            shown = screen.until(settledAfter(shown, kMachineScreen));
        }
        back = shown;
        ask(clickStartStopKey() + stoppedWith(1) + wait(2000));
        copies = stitchOutCopies(client.copies());
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 11));
    ASSERT_FALSE(stopped.empty() || back.empty()) << "a screen of the walk never settled";
    EXPECT_EQ(areaOf(back, progress), areaOf(stopped, progress)) << "the progress shown again is another";
    EXPECT_EQ(areaOf(back, design), areaOf(stopped, design)) << "the needle mark stands elsewhere";
    EXPECT_EQ(areaOf(back, column), areaOf(stopped, column)) << "the column says another way to go on";
    EXPECT_EQ(copies.stops, (std::vector<long>{3, 1})) << lines(run.complaints());
    EXPECT_EQ(copies.starts, 2u);
    EXPECT_EQ(withoutRepeats(copies.stitches), stitchesFrom(0, 50));
    // The stitch data sent again is planned anew at the start, which writes the tie-on check's line.
    const auto [complaints, tieOnChecks] = complaintsButTheTieOnChecks(run);
    EXPECT_TRUE(complaints.empty()) << lines(complaints);
    EXPECT_EQ(tieOnChecks, 1);
}

// The Star's stitch-out stopped midway by the foot control let go; the skip-stitches key opens the
// skip dial, and two clicks of the upper knob in a row, each once the dial shows the one before,
// skip a stitch each: the hoop goes to the next stitch both times, the module reports each, and the
// dial counts 1, then 2. Pressed again, the foot control goes on from the second stitch skipped to
// the design's end.
TEST(Startup, TwoKnobClicksWhileTheStitchOutStandsEachSkipAStitch) {
    Sandbox box;
    std::vector<std::string> answers;
    std::string stood;
    Screen::Picture dialShown, once, twice;
    std::vector<std::string> before, end;
    // The skip dial of the sequence view.
    const peg::PegRectangle dial = inDialog(570, 390, 140, 70);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        subscribeToTheStitchOut(client);
        for (const char* name : {"CMsgEBYMoveHoopToPositionAndSetStitchIndex", "CMsgEBYHoopStatus"})
            client.subscribe(name);
        Screen::Picture shown = walkToTheStarsStitchOut(screen, ask);
        ask(footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + footControl() + stoppedWith(3) +
            wait(2000));
        stood = client.run(parameterTo("EBY_STITCH_INDEX", "index"), 30000);
        const int stitch = static_cast<int>(variableIn(stood, "index"));
        shown = screen.until(settledAfter(shown, kMachineScreen));
        before = client.copies();
        // The skip-stitches key (the two arrows) of the stopped stitch-out.
        ask(clickScreen(675, 232) + wait(1500));
        dialShown = screen.until(settledAfter(shown, kMachineScreen));
        ask(clickOnFrame("knob-1-plus") + longParameterIs("EBY_STITCH_INDEX", stitch + 1, 20000));
        once = screen.until(settledAfter(dialShown, dial));
        ask(clickOnFrame("knob-1-plus") + longParameterIs("EBY_STITCH_INDEX", stitch + 2, 20000));
        twice = screen.until(settledAfter(once, dial));
        ask(footControl() + stoppedWith(1) + footControl() + wait(2000));
        end = client.copies();
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 11));
    const long stitch = static_cast<long>(variableIn(stood, "index"));
    ASSERT_GE(stitch, 10) << stood;
    // The copies from the stop to the next start, and from that start on.
    const auto start =
        std::find_if(end.begin() + static_cast<std::ptrdiff_t>(before.size()), end.end(),
                     [](const std::string& copy) { return !copiesOf({copy}, "CMsgEBYStitchingStarted").empty(); });
    const std::vector<std::string> skipped(end.begin() + static_cast<std::ptrdiff_t>(before.size()), start);
    const std::vector<long> moves = numbersOf(skipped, "CMsgEBYMoveHoopToPositionAndSetStitchIndex", "StitchIndex");
    EXPECT_EQ(moves, (std::vector<long>{stitch + 1, stitch + 2}));
    EXPECT_EQ(numbersOf(skipped, "CMsgEBYStitchingStatus", "StitchIndex"), (std::vector<long>{stitch + 1, stitch + 2}));
    // The hoop stands where each move sent it.
    EXPECT_EQ(numbersOf(skipped, "CMsgEBYHoopStatus", "PosInHoopX"),
              numbersOf(skipped, "CMsgEBYMoveHoopToPositionAndSetStitchIndex", "PositionX"));
    EXPECT_EQ(numbersOf(skipped, "CMsgEBYHoopStatus", "PosInHoopY"),
              numbersOf(skipped, "CMsgEBYMoveHoopToPositionAndSetStitchIndex", "PositionY"));
    ASSERT_FALSE(dialShown.empty() || once.empty() || twice.empty()) << "the dial did not count both clicks";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-stitchout-skipped-twice",
                                              twice.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth, dial));
    // Sewn on from the stitch the skips led to.
    const StitchOutCopies sewn = stitchOutCopies(std::vector<std::string>(start, end.end()));
    EXPECT_EQ(sewn.starts, 1u);
    EXPECT_EQ(sewn.stops, std::vector<long>{1}) << lines(run.complaints());
    EXPECT_EQ(withoutRepeats(sewn.stitches), stitchesFrom(stitch + 2, 50));
}

// The Star embroidered to its end with the foot control held at the frame: the finished design
// says between its views to release the foot control while it is held, and no more once it is
// released. Pressed again there, the foot control brings the line back and starts nothing; released,
// the line goes again, and after "Cancel" the foot control embroiders the Star anew from its start.
TEST(Startup, TheFinishedStarSaysToReleaseTheFootControlOnlyWhileItIsHeld) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture held, released, heldAgain, releasedAgain;
    StitchOutCopies copies;
    // The line between the two views.
    const peg::PegRectangle line = inDialog(347, 195, 104, 70);
    const std::string position = "SRC_FOOT_CONTROL_POSITION";
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        subscribeToTheStitchOut(client);
        walkToTheStarsStitchOut(screen, ask);
        ask(footControl() + stoppedWith(1) + wait(2000));
        held = screen.take();
        ask(footControl() + longParameterIs(position, 0, 10000) + wait(1000));
        released = screen.take();
        ask(footControl() + longParameterIs(position, 100, 10000) + wait(2000));
        heldAgain = screen.take();
        ask(footControl() + longParameterIs(position, 0, 10000) + wait(1000));
        releasedAgain = screen.take();
        ask(clickScreen(350, 422) + wait(2000) + footControl() + longParameterIs("EBY_STITCH_INDEX", 5, 60000) +
            footControl() + stoppedWith(3) + wait(1000));
        copies = stitchOutCopies(client.copies());
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 11));
    ASSERT_FALSE(held.empty() || released.empty() || heldAgain.empty() || releasedAgain.empty());
    EXPECT_NE(areaOf(held, line), areaOf(released, line)) << "the line stayed after the release";
    EXPECT_EQ(areaOf(heldAgain, line), areaOf(held, line)) << "the line did not come back with the pedal";
    EXPECT_EQ(areaOf(releasedAgain, line), areaOf(released, line)) << "the line stayed after the second release";
    // The press at the finished design sewed nothing; the start after "Cancel" sewed from the first stitch.
    EXPECT_EQ(copies.starts, 2u);
    EXPECT_EQ(copies.stops, (std::vector<long>{1, 3})) << lines(run.complaints());
    ASSERT_GT(copies.stitches.size(), 52u);
    EXPECT_EQ(std::vector<long>(copies.stitches.begin(), copies.stitches.begin() + 52), reportedAndSewnFrom(0, 50));
    EXPECT_EQ(copies.stitches[52], 0);
    // The start after "Cancel" writes the tie-on check's line once.
    const auto [complaints, tieOnChecks] = complaintsButTheTieOnChecks(run);
    EXPECT_TRUE(complaints.empty()) << lines(complaints);
    EXPECT_EQ(tieOnChecks, 1);
}

// The module switched off at the frame while the Star is embroidered: the move it does not answer
// holds the shaft with the needle out of the fabric and stops the machine (reason 3) with no stitch
// sewn in place; the foot control released and pressed again turns nothing, and the window asks
// for the module ("Attach embroidery module"). The module switched on again is found again (the
// window closes), and the foot control pressed once more goes on at the stitch the hoop was to
// go to, to the design's end: each stitch of the design sewn once, the embroidery counter grown by
// the design's 51 stitches. While the module is missing, the stopped stitch-out's column under the
// warning marks says so; with the module back it says how to go on again. The one Error line is the
// move's that got no answer; the start after the stop writes the tie-on check's line.
TEST(Startup, TheModuleSwitchedOffMidRunIsAskedForAndTheStitchOutGoesOnWhenItIsBack) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture stopped, missing, refused, back;
    StitchOutCopies copies;
    std::vector<std::string> violated;
    size_t driveStarts = 0;
    // The window's words above its card.
    const peg::PegRectangle words = inDialog(100, 0, 640, 84);
    // The stitch-out's warning marks and, under them, how to go on.
    const peg::PegRectangle column = inDialog(90, 80, 140, 304);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        const auto counter = [](const char* variable) {
            return parameterTo("TQX_STITCHES_TOTAL_EMBROIDERY", variable);
        };
        ask(wait(1500));
        subscribeToTheStitchOut(client);
        client.subscribe("CMsgCCVConditionItemViolated");
        client.subscribe("CMsgUMSDriveState");
        walkToTheStarsStitchOut(screen, ask);
        ask(counter("before") + footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) +
            clickAt(kModuleSwitchX, kModuleSwitchY) + wait(300) + stoppedWith(3) + wait(2000) + counter("stopped"));
        stopped = screen.until(settledAfter({}, words), 10000);
        missing = areaShown(client, screen, "app-stitchout-module-missing", column, 20000);
        ask(footControl() + wait(1500) + footControl() + wait(3000) + counter("refused") +
            element("CCmdUMSCheckDriveState", "<TimeoutMs>0</TimeoutMs><State>0</State>"));
        refused = screen.until(settledAfter(stopped, words), 5000);
        ask(footControl() + wait(1000) + clickAt(kModuleSwitchX, kModuleSwitchY) +
            element("CCmdReceiveMsg", scriptTimeout(20000) +
                                          "<Message v=\"CMsgCCVConditionItemStateChanged\"><ConditionItemName>"
                                          "AttachEmbroideryModule</ConditionItemName><FulFilled>1</FulFilled>"
                                          "<NeedsUserConfirmation>0</NeedsUserConfirmation></Message>") +
            wait(2000));
        back = screen.until(settledAfter(refused, words), 5000);
        ask(footControl() + stoppedWith(1) + footControl() + untilStopped() + wait(1000) + counter("end"));
        copies = stitchOutCopies(client.copies());
        violated = copiesOf(client.copies(), "CMsgCCVConditionItemViolated");
        for (const long state : numbersOf(client.copies(), "CMsgUMSDriveState", "State")) driveStarts += state == 1;
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 10));
    EXPECT_EQ(copies.stops, (std::vector<long>{3, 1}));
    EXPECT_EQ(copies.starts, 2u);
    EXPECT_EQ(driveStarts, 2u) << "the shaft turned while the module was off";
    EXPECT_EQ(withoutRepeats(copies.stitches), stitchesFrom(0, 50));
    EXPECT_EQ(variableIn(answers[6], "stopped"), variableIn(answers[7], "refused")) << answers[6] << answers[7];
    EXPECT_EQ(variableIn(answers[9], "end") - variableIn(answers[6], "before"), 51.0) << answers[6] << answers[9];
    ASSERT_FALSE(violated.empty()) << "no window asked for the module";
    for (const std::string& copy : violated) EXPECT_NE(copy.find("AttachEmbroideryModule"), std::string::npos) << copy;
    ASSERT_FALSE(refused.empty()) << "the refused start said nothing";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-stitchout-module-off",
                                              refused.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth, words));
    ASSERT_FALSE(missing.empty()) << "the stopped stitch-out never showed";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-stitchout-module-missing",
                                              missing.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth, column));
    ASSERT_FALSE(back.empty()) << "the window stayed with the module back";
    // As it stood stopped but for the design's progress, one stitch on (the window covers some 57,000 pixels).
    EXPECT_LT(differingPixels(areaOf(back, words), areaOf(stopped, words)), 1000)
        << "the window stayed with the module back";
    EXPECT_NE(areaOf(back, column), areaOf(missing, column)) << "the column still says the module is missing";
    const auto [complaints, tieOnChecks] = complaintsButTheTieOnChecks(run);
    EXPECT_EQ(tieOnChecks, 1);
    EXPECT_EQ(complaints, std::vector<std::string>{"embroideryscripts.zip|stitchout.xml/Error/Default> "
                                                   "CCmdEMMMoveModuleToHoopPosition: Move module failed: no initial "
                                                   "response"});
}

namespace {

// A wait until the module is announced attached again.
std::string moduleBack() {
    return element("CCmdReceiveMsg", scriptTimeout(20000) +
                                         "<Message v=\"CMsgCCVConditionItemStateChanged\"><ConditionItemName>"
                                         "AttachEmbroideryModule</ConditionItemName><FulFilled>1</FulFilled>"
                                         "<NeedsUserConfirmation>0</NeedsUserConfirmation></Message>");
}

}  // namespace

// The module switched off at the frame while the Star's stitch-out stands before its first stitch:
// the column under the warning marks, empty before, says that the module is missing (the picture
// of the stop midway), and once the module is switched on and found again it is empty again.
TEST(Startup, TheStandingStitchOutSaysTheModuleIsMissingUntilItIsBack) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture standing, missing, back;
    const peg::PegRectangle column = inDialog(90, 80, 140, 304);
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        standing = walkToTheStarsStitchOut(screen, ask);
        ask(clickAt(kModuleSwitchX, kModuleSwitchY) + wait(1500));
        missing = areaShown(client, screen, "app-stitchout-module-missing", column, 20000);
        ask(clickAt(kModuleSwitchX, kModuleSwitchY) + moduleBack() + wait(1000));
        back = screen.until(showsAgain(standing, column), 10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 8));
    ASSERT_FALSE(missing.empty()) << "the stitch-out never showed";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-stitchout-module-missing",
                                              missing.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth, column));
    EXPECT_FALSE(back.empty()) << "the column still says the module is missing";
}

namespace {

// A walk of the README's section "Embroidering" by a person's inputs: the design, then its steps,
// each a host script of clicks and waits; how many of each line the README names once or a number
// of times it prints (the tie-on check once a start after the machine's own stop, the Error line of
// the move the module switched off did not answer).
struct EmbroideryWalk {
    const char* name;
    std::pair<int32_t, int32_t> tile;
    std::vector<std::string> steps;
    std::ptrdiff_t tieOnChecks;
    std::ptrdiff_t unansweredMoves;
};

// The lines the README names for every walk, any number of times: the start's banner, the
// missing host's time-outs and a line a run-mode change.
bool namedAnyNumberOfTimes(const std::string& line) {
    return line.rfind("SYM/Warning/Master> +", 0) == 0 || line == "ADX/Warning/Default> Timeout receiving ACK." ||
           line.rfind("MAC/Info/Default> Switching to mode '", 0) == 0;
}

}  // namespace

// At the README's levels, the walks of its section "Embroidering" print only the lines it names:
// the Star stood at the stitch-out screen with the module on and off, started, stopped and resumed
// by the start/stop key, stopped by the module switched off (the one Error line of the move it did
// not answer) and going on once it is back, stopped by the hoop taken off and going on once it is
// fitted, then sewn to its end; the Frame stopped at its colour's end and sewn to its end; the Star
// stopped once its beginning is secured, the box confirmed and sewn to its end. Each start after
// the machine's own stop says once that the stitches are not tied on, but the start after the stop
// for cutting, which goes on with the stitches planned.
TEST(Startup, TheEmbroideringWalksPrintOnlyTheLinesTheReadmeNames) {
    const std::string standing = wait(15000);
    const std::string moduleSwitch = clickAt(kModuleSwitchX, kModuleSwitchY);
    const EmbroideryWalk walks[] = {
        {"the Star with its stops",
         kStarTile,
         {standing, moduleSwitch + wait(6000) + moduleSwitch + moduleBack() + wait(2000),
          clickStartStopKey() + longParameterIs("EBY_STITCH_INDEX", 6, 60000) + clickStartStopKey() + stoppedWith(3) +
              wait(2000) + clickStartStopKey() + longParameterIs("EBY_STITCH_INDEX", 12, 60000),
          moduleSwitch + stoppedWith(3) + wait(6000) + clickStartStopKey() + wait(2000) + moduleSwitch + moduleBack() +
              wait(2000),
          clickStartStopKey() + longParameterIs("EBY_STITCH_INDEX", 20, 60000) + clickAt(kNoHoopX, kNoHoopY) +
              stoppedWith(3) + wait(2000) + clickAt(kHoop100x130X, kHoop100x130Y) + wait(3000),
          clickStartStopKey() + stoppedWith(1) + wait(2000)},
         2,
         1},
        {"the Frame to its colour's end and its end",
         kFrameTile,
         {clickStartStopKey() + stoppedWith(0) + wait(2000), clickStartStopKey() + stoppedWith(1) + wait(2000)},
         1,
         0},
        {"the Star with the stop for cutting switched on at the setup before its start",
         kStarTile,
         {systemMode("Setup", "Default") + systemModeIs("Setup", "Default") + wait(1500) + tapScreen(400, 140) +
              tapScreen(580, 380) + tapScreen(642, 350) + boolParameterIs("EBY_STOP_FOR_MANUAL_CUT", true, 5000) +
              tapScreen(766, 34) + systemModeIs("Embroidery", "Default") + wait(3000),
          clickStartStopKey() + stoppedWith(2) + wait(2000) + clickScreen(635, 370) + wait(1500),
          clickStartStopKey() + stoppedWith(1) + wait(2000)},
         0,
         0},
    };
    for (const EmbroideryWalk& walk : walks) {
        SCOPED_TRACE(walk.name);
        Sandbox box;
        std::vector<std::string> answers;
        const std::string png = box.path("tmp/screen.png");
        // At these levels the start says only the regulation's wait before its first run mode.
        const Outcome run = withHostOf(
            box, {{"TQX_SCREEN_PNG", png}, {"TQX_TRACE", kReadmeLevels}},
            [&](Host& client, int pidfd) {
                const Screen screen(pidfd, png);
                const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
                ask(wait(1500));
                walkToTheStarsStitchOut(screen, ask, walk.tile);
                for (const std::string& step : walk.steps) ask(step);
            },
            "Switching to mode 'Sewing'");
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 6 + walk.steps.size()));
        std::ptrdiff_t tieOnChecks = 0, unansweredMoves = 0, regulationWaits = 0, regulationEnds = 0;
        std::vector<std::string> unnamed;
        for (const std::string& line : run.lines()) {
            if (line == kRegulationWaits)
                ++regulationWaits;
            else if (line == kRegulationEnds)
                ++regulationEnds;
            else if (line == "EMMCmd/Warning/Default> myStitchesAreTiedOn = false")
                ++tieOnChecks;
            else if (line ==
                     "embroideryscripts.zip|stitchout.xml/Error/Default> CCmdEMMMoveModuleToHoopPosition: "
                     "Move module failed: no initial response")
                ++unansweredMoves;
            else if (!namedAnyNumberOfTimes(line))
                unnamed.push_back(line);
        }
        EXPECT_TRUE(unnamed.empty()) << unnamed.size() << " lines the README does not name:" << lines(unnamed);
        EXPECT_EQ(tieOnChecks, walk.tieOnChecks);
        EXPECT_EQ(unansweredMoves, walk.unansweredMoves);
        // The tension regulation's wait, once at the start and its end once at the program's end.
        EXPECT_EQ(regulationWaits, 1);
        EXPECT_EQ(regulationEnds, 1);
    }
}

// Play with the module switched off at the edit screen: the window asks for the module
// ("AttachEmbroideryModule" violated); switched on again, the module is found, the stitch-out
// screen follows and the foot control embroiders the Star to its end. So at the edit screen of a
// fresh walk, and on the road of a stopped run: the run mode Sewing, Embroidery again and the module
// switched off a moment or some seconds after the change, while the edit screen moves the hoop back.
TEST(Startup, PlayWithTheModuleSwitchedOffAsksForTheModuleAndGoesOnOnceItIsBack) {
    struct Road {
        const char* name;
        int offAfterChangeMs;  // below 0: at the edit screen of a fresh walk
    };
    const Road roads[] = {
        {"at the edit screen", -1},
        {"a stopped run, 0.3 s after the change", 300},
        {"a stopped run, 2 s after the change", 2000},
        {"a stopped run, 6 s after the change", 6000},
    };
    const std::string moduleSwitch = clickAt(kModuleSwitchX, kModuleSwitchY);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Sandbox box;
        std::vector<std::string> answers, violated;
        StitchOutCopies copies;
        const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
            const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
            ask(wait(1500));
            subscribeToTheStitchOut(client);
            client.subscribe("CMsgCCVConditionItemViolated");
            const std::string play = clickScreen(760, 418) + wait(3000);
            if (road.offAfterChangeMs < 0) {
                walkToTheStarsStitchOut(screen, ask, kStarTile, moduleSwitch + wait(1500));
            } else {
                walkToTheStarsStitchOut(screen, ask);
                ask(footControl() + longParameterIs("EBY_STITCH_INDEX", 5, 60000) + footControl() + stoppedWith(3) +
                    untilStopped());
                ask(systemMode("Sewing", "Default") + systemModeIs("Sewing", "Default") + wait(2000));
                ask(systemMode("Embroidery", "Default") + systemModeIs("Embroidery", "Default") +
                    wait(road.offAfterChangeMs) + moduleSwitch + wait(2000));
                ask(play);
            }
            ask(moduleSwitch + moduleBack() + wait(3000));
            violated = copiesOf(client.copies(), "CMsgCCVConditionItemViolated");
            ask(footControl() + stoppedWith(1) + footControl() + wait(1000));
            copies = stitchOutCopies(client.copies());
        });
        ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, road.offAfterChangeMs < 0 ? 9 : 12));
        EXPECT_TRUE(!violated.empty() && violated.back().find("AttachEmbroideryModule") != std::string::npos)
            << "no window asked for the module:" << lines(violated);
        ASSERT_FALSE(copies.stops.empty());
        EXPECT_EQ(copies.stops.back(), 1) << "not embroidered to its end";
        ASSERT_FALSE(copies.stitches.empty());
        EXPECT_EQ(copies.stitches.back(), 50);
    }
}

// The hoop taken off at the frame while the module moves it back to the design: the Star stitched
// a few stitches, the run mode Sewing, the hoop taken off and Embroidery again, whose edit screen
// moves the hoop back to the design at once. The hoop's detection waits for the move's end and
// then finds no hoop: the play tab asks for the hoop. No line is an Error, and the move back
// succeeds.
TEST(Startup, TheHoopTakenOffWhileTheModuleMovesBackIsAskedForWithoutAnError) {
    Sandbox box;
    std::vector<std::string> answers;
    std::vector<std::string> copies;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        for (const char* name : {"CMsgEBYMoveHoopToPosition", "CMsgCCVConditionItemViolated", "CMsgEBYErrorCode"})
            client.subscribe(name);
        walkToTheStarsStitchOut(screen, ask);
        ask(footControl() + longParameterIs("EBY_STITCH_INDEX", 5, 60000) + footControl() + stoppedWith(3) +
            untilStopped());
        ask(systemMode("Sewing", "Default") + systemModeIs("Sewing", "Default") + wait(2000));
        // The hoop is taken off a moment before the change: the module, attached again by it,
        // notices the hoop gone while it moves.
        ask(clickAt(kNoHoopX, kNoHoopY) + wait(150) + systemMode("Embroidery", "Default") +
            systemModeIs("Embroidery", "Default") + wait(3000));
        ask(clickScreen(760, 418) + wait(3000) + systemModeIs("Embroidery", "Default"));
        copies = client.copies();
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 10));
    EXPECT_FALSE(copiesOf(copies, "CMsgEBYMoveHoopToPosition").empty()) << "the hoop was not moved back";
    const std::vector<std::string> violated = copiesOf(copies, "CMsgCCVConditionItemViolated");
    ASSERT_FALSE(violated.empty()) << lines(copies);
    EXPECT_NE(violated.back().find("AttachEmbroideryHoop"), std::string::npos) << violated.back();
    EXPECT_TRUE(run.linesWith("/Error/", "").empty()) << lines(run.complaints());
    EXPECT_TRUE(run.linesWith("movehoop.xml", "/Warning/").empty()) << lines(run.complaints());
}

namespace {

// The hoop's positions that the module reports while the machine embroiders, from each start to
// its stop.
std::vector<std::pair<long, long>> hoopWhileEmbroidering(const std::vector<std::string>& copies) {
    std::vector<std::pair<long, long>> out;
    bool embroidering = false;
    for (const std::string& copy : copies) {
        if (copy.find("\"CMsgEBYStitchingStarted\"") != std::string::npos) embroidering = true;
        if (copy.find("\"CMsgEBYStitchingStopped\"") != std::string::npos) embroidering = false;
        if (!embroidering || copy.find("\"CMsgEBYHoopStatus\"") == std::string::npos) continue;
        out.emplace_back(numberAfter(copy, "PosInHoopX").value_or(-1), numberAfter(copy, "PosInHoopY").value_or(-1));
    }
    return out;
}

// The Frame's stitches as its generator makes them: a square's outline from its lower left corner,
// right, up, left and down again, in steps of 30 (3 mm).
std::vector<std::pair<long, long>> squareOutline(long x, long y, long side) {
    std::vector<std::pair<long, long>> out{{x, y}};
    const std::pair<long, long> ways[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& [dx, dy] : ways)
        for (long step = 30; step <= side; step += 30)
            out.emplace_back(out.back().first + dx * 30, out.back().second + dy * 30);
    return out;
}

// The positions with a repeat of the one before taken out.
std::vector<std::pair<long, long>> withoutRepeatedPlaces(const std::vector<std::pair<long, long>>& places) {
    std::vector<std::pair<long, long>> out;
    for (const auto& place : places)
        if (out.empty() || out.back() != place) out.push_back(place);
    return out;
}

}  // namespace

// A design of two colours, the Frame: the machine stops by itself at the end of the first colour
// (reason 0), the second colour's first stitch under the needle, and the stitch-out screen shows
// the second colour's thread; the foot control released and pressed again sews the second colour
// to the design's end (reason 1), one stitch a turn. The hoop goes to each of the design's
// stitches in turn: around the outer square back to its first stitch, and around the inner one
// from its first stitch beyond its corner back to that corner.
TEST(Startup, ADesignOfTwoColoursStopsAtTheFirstColoursEndAndGoesOnWithTheSecond) {
    Sandbox box;
    std::vector<std::string> answers;
    StitchOutCopies copies;
    std::vector<std::pair<long, long>> hoop;
    Screen::Picture colourEnd;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        subscribeToTheStitchOut(client);
        client.subscribe("CMsgEBYHoopStatus");
        walkToTheStarsStitchOut(screen, ask, kFrameTile);
        ask(parameterTo("TQX_STITCHES_TOTAL_EMBROIDERY", "before") + footControl() + stoppedWith(0) + wait(2000));
        colourEnd = areaShown(client, screen, "app-stitchout-frame-colours-end", kMachineScreen, 20000);
        ask(footControl() + wait(1500) + footControl() + stoppedWith(1) + footControl() + untilStopped());
        copies = stitchOutCopies(client.copies());
        hoop = withoutRepeatedPlaces(hoopWhileEmbroidering(client.copies()));
        // The counters are published once the drive has stopped, which on a loaded machine comes
        // well after the stitch-out's stop: awaited at the count the statuses give, then read.
        const std::vector<std::vector<long>> runs = stitchRuns(copies.stitches);
        if (runs.size() == 2)
            client.run(longParameterIs("TQX_STITCHES_TOTAL_EMBROIDERY",
                                       static_cast<int>(runs[0].size() + runs[1].size()), 20000),
                       120000);
        ask(parameterTo("TQX_STITCHES_TOTAL_EMBROIDERY", "after"));
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 9));
    EXPECT_EQ(copies.starts, 2u);
    EXPECT_EQ(copies.stops, (std::vector<long>{0, 1}));
    // Each colour's statuses are whole: the first from stitch 0 to its end, the second from its
    // first stitch (a start announces the stitch the hoop stands on) to the design's end.
    const std::vector<std::vector<long>> runs = stitchRuns(copies.stitches);
    ASSERT_EQ(runs.size(), 2u) << "not two colours";
    EXPECT_EQ(runs[0].front(), 0);
    // The first colour's 57 stitches from the hoop's first move on (the hoop stood on the first
    // stitch at the start), then the second's 40 from its second stitch on; the outer square's
    // first stitch is the origin of both.
    const std::vector<std::pair<long, long>> outer = squareOutline(0, 0, 420);
    const std::vector<std::pair<long, long>> inner = squareOutline(60, 60, 300);
    std::vector<std::pair<long, long>> expected(outer.begin() + 1, outer.end());
    expected.insert(expected.end(), inner.begin() + 2, inner.end());
    ASSERT_FALSE(hoop.empty());
    const std::pair<long, long> first{hoop.front().first - 30, hoop.front().second};
    std::vector<std::pair<long, long>> moved;
    for (const auto& [x, y] : hoop) moved.emplace_back(x - first.first, y - first.second);
    EXPECT_EQ(moved, expected);
    // A turn for each stitch sewn: a status for each, the last of a colour's where its stop came.
    EXPECT_EQ(variableIn(answers[8], "after") - variableIn(answers[6], "before"),
              static_cast<double>(runs[0].size() + runs[1].size()))
        << answers[6] << "\n"
        << answers[8];
    // The second colour's stitches are planned anew: the design clears the planned ones, and says
    // so in its one line of the tie-on check.
    const auto [complaints, tieOnChecks] = complaintsButTheTieOnChecks(run);
    EXPECT_EQ(tieOnChecks, 1);
    EXPECT_TRUE(complaints.empty()) << lines(complaints);
    ASSERT_FALSE(colourEnd.empty()) << "the stitch-out never showed the colour's end";
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/app/ref", "app-stitchout-frame-colours-end",
                                              colourEnd.data(), Screen::kWidth, Screen::kHeight, Screen::kWidth,
                                              kMachineScreen));
}

// Axis moves and the orderly end: moves a host asks for beyond what an axis can travel.

// Moves and work feeds of the fabric feed X and Y and of the needle on port 6 beyond the axes'
// travel (the largest and the smallest step count, immediate and in the window, the needle to
// 10 km, feeds of 10 km and feeds just beyond the travel: a stroke of the fabric feed X runs
// centred on step 0, a feed of Y goes to its position) are each refused with the reply of no
// message and one Error line; a move and feeds inside the travel are sent. The machine answers a
// ping and SIGTERM ends it in order with 0.
TEST(Startup, AnAxisMoveBeyondTheAxisTravelIsRefusedAndTheRunEndsInOrder) {
    Sandbox box;
    const auto steps = [](const char* position, int behavior) {
        return std::string("<PositionSteps>") + position + "</PositionSteps><Behavior>" + std::to_string(behavior) +
               "</Behavior>";
    };
    const auto feed = [](const char* mm) { return std::string("<FeedMm>") + mm + "</FeedMm>"; };
    // A refusal names the field.
    std::vector<PortSixRequest> requests;
    for (const char* cls : {"CMsgFFXMoveToPositionSteps", "CMsgFFYMoveToPositionSteps", "CMsgNPXMoveToPositionSteps"}) {
        requests.push_back({cls, steps("2147483647", 1), "PositionSteps "});
        requests.push_back({cls, steps("-2147483648", 0), "PositionSteps "});
    }
    requests.push_back({"CMsgNPXMoveToPositionMm", "<Mm>1.0e7</Mm><Behavior>1</Behavior>", "Mm "});
    for (const char* cls : {"CMsgFFXSetWorkFeedMm", "CMsgFFYSetWorkFeedMm"})
        requests.push_back({cls, feed("1.0e7"), "FeedMm "});
    // X: 2.2 mm are a stroke of 98 steps, from -49; Y: -5.5 mm lie at step -110; both travel 2 x 48
    // and 2 x 100 steps.
    requests.push_back({"CMsgFFXSetWorkFeedMm", feed("2.2"), "FeedMm "});
    requests.push_back({"CMsgFFYSetWorkFeedMm", feed("-5.5"), "FeedMm "});
    requests.push_back({"CMsgFFXMoveToPositionSteps", steps("20", 1), nullptr});
    requests.push_back({"CMsgFFXSetWorkFeedMm", feed("2.16"), nullptr});
    requests.push_back({"CMsgFFYSetWorkFeedMm", feed("-5.0"), nullptr});
    std::vector<std::string> replies;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        sendOneAtATime(client, requests);
        replies = client.replies();
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_TRUE(pinged);
    ASSERT_NO_FATAL_FAILURE(expectSentOrRefused(replies, requests));
    const auto refusals = static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(), [](const PortSixRequest& r) { return r.refused != nullptr; }));
    for (const char* cls : {"CMsgFFXMoveToPositionSteps", "CMsgFFYMoveToPositionSteps", "CMsgNPXMoveToPositionSteps",
                            "CMsgNPXMoveToPositionMm", "CMsgFFXSetWorkFeedMm", "CMsgFFYSetWorkFeedMm"}) {
        const auto refusedOf = [cls](const PortSixRequest& r) {
            return r.refused != nullptr && r.cls == std::string(cls);
        };
        const auto expected = static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), refusedOf));
        const char* field = std::find_if(requests.begin(), requests.end(), refusedOf)->refused;
        EXPECT_EQ(run.linesWith(std::string("MGC/Error/Default> Request refused, ") + field,
                                std::string("nothing sent: ") + cls)
                      .size(),
                  expected)
            << cls << lines(run.complaints());
    }
    EXPECT_EQ(run.linesWith("/Error/", "").size(), refusals) << lines(run.complaints());
}

// The same moves and feeds beyond the travel in a host's scripts on port 2, each alone: the
// messages sent by CCmdMsg and the axes' own commands that send them. Each script fails, with the
// line of the port-6 refusal (the feed X command's of the position it moves to); a feed inside the
// travel still succeeds.
TEST(Startup, AnAxisMoveBeyondTheAxisTravelFailsItsHostScriptWithTheRefusalLine) {
    struct Case {
        std::string script;
        // The refused field and class as the Error line names them; null for a script that succeeds.
        const char* field;
        const char* cls;
    };
    const Case cases[] = {
        {message("CMsgFFXSetWorkFeedMm", "<FeedMm>1.0e7</FeedMm>"), "FeedMm ", "CMsgFFXSetWorkFeedMm"},
        {message("CMsgFFXSetWorkFeedMm", "<FeedMm>2.2</FeedMm>"), "FeedMm ", "CMsgFFXSetWorkFeedMm"},
        {message("CMsgFFYSetWorkFeedMm", "<FeedMm>-5.5</FeedMm>"), "FeedMm ", "CMsgFFYSetWorkFeedMm"},
        {message("CMsgNPXMoveToPositionMm", "<Mm>1.0e7</Mm><Behavior>1</Behavior>"), "Mm ", "CMsgNPXMoveToPositionMm"},
        {element("CCmdNPXMoveToPositionMm", "<Mm>1.0e7</Mm><Behavior>1</Behavior>"), "Mm ", "CMsgNPXMoveToPositionMm"},
        {element("CCmdFFYMoveToVariableMm", "<PositionMm>1.0e7</PositionMm>"), "FeedMm ", "CMsgFFYSetWorkFeedMm"},
        // The command moves the axis to a position, whose refusal it gives.
        {element("CCmdFFXSetWorkFeedMm", "<Mm>2.2</Mm>"), "Mm ", "CMsgFFXMoveToPositionSteps"},
        {message("CMsgFFXSetWorkFeedMm", "<FeedMm>2.16</FeedMm>"), nullptr, nullptr},
    };
    std::vector<std::string> scripts;
    for (const Case& c : cases) scripts.push_back(c.script);
    const HostRun host = runScripts("SYM=4", {}, scripts);
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(host.run));
    ASSERT_EQ(host.answers.size(), std::size(cases));
    std::size_t refusals = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.script);
        const std::string outcome = c.field == nullptr ? "onCmdExecuterSuccessful" : "onCmdExecuterFailed";
        EXPECT_NE(host.answers[i].find(outcome), std::string::npos) << host.answers[i].substr(0, 300);
        if (c.field == nullptr) continue;
        ++refusals;
        const auto said = [&](const Case& d) { return d.field != nullptr && std::string(d.cls) == c.cls; };
        EXPECT_EQ(host.run.linesWith(std::string("Request refused, ") + c.field, std::string("nothing sent: ") + c.cls)
                      .size(),
                  static_cast<std::size_t>(std::count_if(std::begin(cases), std::end(cases), said)))
            << lines(host.run.complaints());
    }
    EXPECT_EQ(host.run.linesWith("/Error/", "").size(), refusals) << lines(host.run.complaints());
}

// A design moved at the edit screen partly out of the hoop, embroidered at the window.
namespace {

// A drag of a finger on the machine's screen, from (x0, y0) to (x1, y1) in ten moves.
std::string dragScreen(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const auto pointer = [](int action, int32_t x, int32_t y) {
        return message("CMsgPDCPointingStateChanged", "<Action>" + std::to_string(action) +
                                                          "</Action><Button>0</Button><PositionX>" +
                                                          std::to_string(kScreenLeft + x) + "</PositionX><PositionY>" +
                                                          std::to_string(kScreenTop + y) + "</PositionY>");
    };
    std::string commands = pointer(1, x0, y0);
    for (int32_t i = 1; i <= 10; ++i)
        commands += wait(50) + pointer(2, x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
    return commands + wait(50) + pointer(0, x1, y1);
}

// The window's confirm button (✓) of the stitch-out's alerts: the design beyond the hoop (view
// 20) and the next stitch out of the hoop (view 16).
std::string confirmTheAlert() { return clickScreen(635, 370) + wait(1500); }

// The alerts without their blinking marks: view 20's design, its cancel and confirm buttons with
// their names; view 16's design below its mark, with the hoop's edge, and its confirm button alone
// with its name.
const peg::PegRectangle kBeyondTheHoopAlert = peg::PegRectangle::sized(kScreenLeft + 180, kScreenTop + 50, 550, 385);
const peg::PegRectangle kOutOfTheHoopAlert = peg::PegRectangle::sized(kScreenLeft + 181, kScreenTop + 262, 549, 173);

}  // namespace

// The Star dragged at the edit screen until its right-hand point lies beyond the 100 x 130 mm
// hoop: the play tab shows the design beyond the hoop (view 20) until the person confirms it.
// The machine embroiders from the first stitch and stops by itself before the first stitch out
// of the hoop (reason 5), with the window of the next stitch out of the hoop (view 16). The foot
// control released, the window confirmed and the foot control pressed again, the stitch-out goes
// on at the next stitch inside the hoop and runs to the design's end (reason 1, view 15). While
// it embroiders the hoop never stands outside the hoop; the start after the stop plans the
// stitches anew, which the design's one line of the tie-on check says, and no other line is a
// warning or an error.
TEST(Startup, TheStarDraggedOutOfTheHoopStopsBeforeItsFirstStitchOutsideAndGoesOnInside) {
    Sandbox box;
    std::vector<std::string> answers;
    Screen::Picture beyond, outside, finished;
    StitchOutCopies copies;
    std::vector<std::pair<long, long>> hoop;
    const Outcome run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const auto ask = [&](const std::string& commands) { answers.push_back(client.run(commands, 240000)); };
        ask(wait(1500));
        subscribeToTheStitchOut(client);
        client.subscribe("CMsgEBYHoopStatus");
        walkToTheStarsStitchOut(screen, ask, kStarTile, dragScreen(408, 240, 522, 240));
        beyond = areaShown(client, screen, "app-stitchout-star-beyond-the-hoop", kBeyondTheHoopAlert, 20000);
        ask(confirmTheAlert());
        ask(footControl() + stoppedWith(5));
        outside = areaShown(client, screen, "app-stitchout-star-out-of-the-hoop", kOutOfTheHoopAlert, 20000);
        ask(footControl() + wait(1500) + confirmTheAlert() + footControl() + stoppedWith(1) + footControl());
        finished = areaShown(client, screen, "app-stitchout-star-dragged-finished", kFinishedView, 20000);
        copies = stitchOutCopies(client.copies());
        hoop = hoopWhileEmbroidering(client.copies());
    });
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 10));
    EXPECT_EQ(copies.starts, 2u);
    EXPECT_EQ(copies.stops, (std::vector<long>{5, 1}));
    // From stitch 0 to the last before the hoop's edge, and from the next inside to the end.
    const std::vector<std::vector<long>> runs = stitchRuns(copies.stitches);
    ASSERT_EQ(runs.size(), 2u) << "not two runs of stitches";
    EXPECT_EQ(runs[0].front(), 0);
    EXPECT_EQ(runs[1].back(), 50);
    ASSERT_FALSE(hoop.empty());
    for (const auto& [x, y] : hoop)
        EXPECT_TRUE(x >= 0 && x <= 1000 && y >= 0 && y <= 1300) << "the hoop at " << x << ", " << y;
    const std::string refs = TQX_SOURCE_DIR "/tests/app/ref";
    ASSERT_FALSE(beyond.empty()) << "the design beyond the hoop was never shown";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-stitchout-star-beyond-the-hoop", beyond.data(), Screen::kWidth,
                                              Screen::kHeight, Screen::kWidth, kBeyondTheHoopAlert));
    ASSERT_FALSE(outside.empty()) << "the next stitch out of the hoop was never shown";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-stitchout-star-out-of-the-hoop", outside.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kOutOfTheHoopAlert));
    ASSERT_FALSE(finished.empty()) << "the finished stitch-out never showed";
    EXPECT_TRUE(testsupport::matchesReference(refs, "app-stitchout-star-dragged-finished", finished.data(),
                                              Screen::kWidth, Screen::kHeight, Screen::kWidth, kFinishedView));
    const auto [complaints, tieOnChecks] = complaintsButTheTieOnChecks(run);
    EXPECT_EQ(tieOnChecks, 1);
    EXPECT_TRUE(complaints.empty()) << lines(complaints);
}

// A burst of port-6 requests in one write, refused and sent ones mixed.
TEST(Startup, ABurstOfPortSixRequestsIsAnsweredInOrderAndTheRunEndsInOrder) {
    Sandbox box;
    constexpr std::size_t kRequests = 1000;
    // Every third request moves X within its travel; the others go beyond it and are refused.
    const auto sent = [](std::size_t i) { return i % 3 == 2; };
    std::vector<std::string> requests;
    for (std::size_t i = 0; i < kRequests; ++i) {
        const std::string position = sent(i) ? (i % 2 == 0 ? "20" : "-20") : "2147483647";
        requests.push_back("<Message TYPE=\"CMsgFFXMoveToPositionSteps\"><PositionSteps>" + position +
                           "</PositionSteps><Behavior>1</Behavior></Message>");
    }
    std::vector<std::string> replies;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        ASSERT_TRUE(client.sendTexts(6, requests));
        for (int i = 0; i < 600 && client.replies().size() < kRequests; ++i) client.ping(1000);
        replies = client.replies();
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_TRUE(pinged);
    ASSERT_EQ(replies.size(), kRequests);
    const std::string refused =
        "<Message TYPE=\"NULL\"/><MessageId>-1 </MessageId>\r\n<MessageName>\"\"</MessageName>\r\n";
    std::size_t refusals = 0;
    long lastId = -1;
    for (std::size_t i = 0; i < kRequests; ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        if (!sent(i)) {
            EXPECT_EQ(replies[i], refused);
            ++refusals;
            continue;
        }
        EXPECT_NE(replies[i].find("<MessageName>\"CMsgFFXMoveToPositionSteps\"</MessageName>"), std::string::npos)
            << replies[i];
        // The serial numbers of the messages sent grow in the order of the requests.
        const auto at = replies[i].find("<MessageId>");
        ASSERT_NE(at, std::string::npos) << replies[i];
        const long id = std::stol(replies[i].substr(at + 11));
        EXPECT_GT(id, lastId) << replies[i];
        lastId = id;
    }
    EXPECT_EQ(
        run.linesWith("MGC/Error/Default> Request refused, PositionSteps ", "nothing sent: CMsgFFXMoveToPositionSteps")
            .size(),
        refusals);
    EXPECT_FALSE(run.has("MemoryPoolEmpty")) << lines(run.complaints());
    EXPECT_EQ(run.linesWith("/Error/", "").size(), refusals) << lines(run.complaints());
}

// A burst of variable queries on port 22 in one write.
TEST(Startup, ABurstOfVariableQueriesIsAnsweredAndTheRunEndsInOrder) {
    Sandbox box;
    constexpr std::size_t kQueries = 1000;
    const std::vector<std::string> queries(kQueries, "burst ?");
    std::size_t answers = 0;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        ASSERT_TRUE(client.sendTexts(22, queries));
        for (int i = 0; i < 600 && client.variableAnswers() < kQueries; ++i) client.ping(1000);
        answers = client.variableAnswers();
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_TRUE(pinged);
    EXPECT_EQ(answers, kQueries);
    EXPECT_FALSE(run.has("MemoryPool")) << lines(run.complaints());
    EXPECT_TRUE(run.linesWith("/Error/", "").empty()) << lines(run.complaints());
}

// A burst of port-2 requests in one write while a script runs: each only aborts the running script,
// which is answered as failed, and the machine goes on serving scripts. The burst fits the port's
// waiting room whole (about 450 such records of 158 bytes with their cost) even when the interpreter
// takes none before the last arrives, as on a busy machine; beyond it records are refused by their
// heads, and beyond the heads the connection is closed.
TEST(Startup, ABurstOfScriptRequestsAbortsTheRunningScriptAndTheRunEndsInOrder) {
    Sandbox box;
    std::vector<std::string> scripts{wait(20000)};
    for (int i = 0; i < 400; ++i) scripts.push_back(wait(1));
    std::string aborted;
    std::string next;
    bool pinged = false;
    const Outcome run = withHost(box, "SYM=4", [&](Host& client) {
        ASSERT_TRUE(client.sendScripts(scripts));
        aborted = client.answer(60000);
        // Requests of the burst taken after the aborted run start scripts of their own, which later
        // ones abort in turn: the scripts sent from now on are answered, and one of them runs to its end.
        for (int i = 0; i < 50 && next.find("onCmdExecuterSuccessful") == std::string::npos; ++i)
            next = client.run(wait(1), 60000);
        pinged = client.ping(10000);
    });
    ASSERT_NO_FATAL_FAILURE(expectEndedWell(run));
    EXPECT_TRUE(pinged);
    EXPECT_NE(aborted.find("onCmdExecuterFailed"), std::string::npos) << aborted;
    EXPECT_NE(next.find("onCmdExecuterSuccessful"), std::string::npos) << next;
    EXPECT_FALSE(run.has("MemoryPool")) << lines(run.complaints());
    EXPECT_TRUE(run.linesWith("/Error/", "").empty()) << lines(run.complaints());
}

// The README's lock: a host asks for the sub-mode MachineLocked and the black locked window stands
// over the screen; the host's next change of mode ends the lock and the sewing screen is back.
TEST(Startup, AHostLocksTheMachineAndItsNextChangeOfModeEndsTheLock) {
    Sandbox box;
    // A pixel of the screen where the sewing screen shows its light pattern area.
    const auto black = [](const Screen::Picture& window) {
        return !window.empty() &&
               (window[static_cast<std::size_t>(kScreenTop + 100) * Screen::kWidth + kScreenLeft + 400] & 0xFFFFFF) ==
                   0;
    };
    std::vector<std::string> answers;
    Screen::Picture locked, unlocked;
    const Outcome run = withHostAndScreen(box, "SYM=4,MAC=4", [&](Host& client, const Screen& screen) {
        answers.push_back(
            client.run(element("CCmdMACChangeSystemMode", "<RunMode>Sewing</RunMode><SubMode>MachineLocked</SubMode>") +
                           systemModeIs("Sewing", "MachineLocked"),
                       20000));
        locked = screen.until(black);
        answers.push_back(
            client.run(element("CCmdMACChangeSystemMode", "<RunMode>Sewing</RunMode><SubMode>Default</SubMode>") +
                           systemModeIs("Sewing", "Default"),
                       20000));
        unlocked = screen.until([&](const Screen::Picture& window) { return !window.empty() && !black(window); });
    });
    ASSERT_TRUE(run.ended) << lines(run.lines());
    ASSERT_NO_FATAL_FAILURE(expectScriptsSucceeded(run, answers, 2));
    EXPECT_FALSE(locked.empty()) << "the locked window never showed";
    EXPECT_FALSE(unlocked.empty()) << "the lock stayed after the change of mode";
    EXPECT_TRUE(run.has("MAC/Info/Default> Switching to mode 'Sewing::MachineLocked'")) << lines(run.lines());
}

// Hands that change the machine at the frame in the middle of the embroidery road: the module
// card's switch, its hoops, the feed dog and the feet, at the edit screen, stopped by the foot
// control, at a colour's end and at the finished design.
namespace {

// A hoop of the frame's module card by its left edge on the card, fitted and detected.
std::string fitHoop(int32_t cardLeft) { return clickAt(511 + cardLeft + 35, 645) + wait(3000); }
constexpr int32_t kHoop72x50 = 15, kHoop100x130 = 90, kHoop145x255 = 165;
const std::string kHoopTakenOff = clickAt(kNoHoopX, kNoHoopY) + wait(3000);
const std::string kModuleOffAndOn =
    clickAt(kModuleSwitchX, kModuleSwitchY) + wait(3000) + clickAt(kModuleSwitchX, kModuleSwitchY) + wait(5000);
const std::string kFeedDogDownAndUp = clickOnFrame("feed-dog") + wait(1000) + clickOnFrame("feed-dog") + wait(1000);
const std::string kHoopIsBack =
    element("CCmdCCVConditionItemIsFulfilled", "<ConditionItemName>AttachEmbroideryHoop</ConditionItemName>");

const std::string kModuleOff = clickAt(kModuleSwitchX, kModuleSwitchY) + wait(3000);
const std::string kModuleBack =
    clickAt(kModuleSwitchX, kModuleSwitchY) + wait(5000) +
    element("CCmdCCVConditionItemIsFulfilled", "<ConditionItemName>AttachEmbroideryModule</ConditionItemName>");

// The foot control pressed without a hoop or without the module: the shaft stays, the stitch index
// with it (the window asks for what is missing); then released.
const std::string kStartRefused =
    parameterTo("EBY_STITCH_INDEX", "before") + footControl() + wait(3000) +
    element("CCmdUMSCheckDriveState", "<TimeoutMs>0</TimeoutMs><State>0</State>") +
    parameterTo("EBY_STITCH_INDEX", "after") +
    element("CCmdCompareVariable",
            "<TimeoutMs>0</TimeoutMs><Name1>before</Name1><Comparison>==</Comparison><Name2>after</Name2>") +
    footControl() + wait(1000);

// The road of the midway cases: the walk to the stitch-out with the host's copies asked for, what
// the case does there, and back in sewing (awaiting `inSewing` there) the foot control run once.
struct Midway {
    std::pair<int32_t, int32_t> tile;
    std::string edit;
    std::function<void(Host&)> subscribe;
    std::string reach;
    std::function<void(Host&, const Screen&, const std::function<void(const std::string&)>&)> there;
    std::string inSewing;
};

// The run, the answers of the road's own scripts (each to succeed) and the host's copies.
struct MidwayRun {
    Outcome run;
    std::vector<std::string> answers, copies;
};

MidwayRun walkMidway(Sandbox& box, const Midway& road) {
    MidwayRun out;
    out.run = withHostAndScreen(box, "SYM=4", [&](Host& client, const Screen& screen) {
        const std::function<void(const std::string&)> ask = [&](const std::string& commands) {
            out.answers.push_back(client.run(commands, 240000));
        };
        ask(wait(1500));
        road.subscribe(client);
        walkToTheStarsStitchOut(screen, ask, road.tile, road.edit);
        if (!road.reach.empty()) ask(road.reach);
        road.there(client, screen, ask);
        ask(wait(1000) + systemMode("Sewing", "Default") + systemModeIs("Sewing", "Default") + wait(3000) +
            road.inSewing);
        ask(conditionsHold() + footControl() + untilRunning());
        ask(wait(1000) + footControl() + untilStopped());
        out.copies = client.copies();
    });
    return out;
}

// The stitch-out stopped for `stops` and announced its stitches from 0 to `last`, each once.
void expectEachStitchOnce(const std::vector<std::string>& copies, const std::vector<long>& stops, long last) {
    const StitchOutCopies stitchOut = stitchOutCopies(copies);
    EXPECT_EQ(stitchOut.stops, stops);
    ASSERT_FALSE(stitchOut.stitches.empty());
    const std::vector<long> sewn = withoutRepeats(stitchOut.stitches);
    EXPECT_EQ(sewn.front(), 0);
    EXPECT_EQ(sewn.back(), last);
    EXPECT_TRUE(std::is_sorted(sewn.begin(), sewn.end())) << "a stitch sewn twice";
}

struct HandsMidway {
    const char* id;
    const char* name;
    std::pair<int32_t, int32_t> tile;
    // What the hands do at the edit screen; the way to the state, and the hands there.
    std::string edit, reach, hands;
    // The conditions the windows asked for, the stops, the design's last stitch.
    std::vector<std::string> asked;
    std::vector<long> stops;
    long last;
    // Whether the foot control then goes on to the design's end; the tie-on checks of its
    // stitches planned anew (after a colour's end, after the module was off, after the hoop came
    // back to another place than the stitch-out had put it).
    bool goesOn;
    int tieOnChecks;
    // The foot the sewing names afterwards.
    const char* foot;
};

const std::string kLetGoAtTen =
    footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + footControl() + stoppedWith(3) + untilStopped();

// The edit screen's hoop card opened from the status bar, its "move while editing" switched (the
// hoop follows the design), and closed again.
const std::string kHoopCard = clickScreen(38, 239) + wait(1500);
const std::string kMoveWhileEditing = clickScreen(575, 427) + wait(1500);
const std::string kHoopCardClosed = clickScreen(40, 239) + wait(1500);
const HandsMidway kHandsMidway[] = {
    {"EditScreen",
     "at the edit screen: another hoop, the module off and on, the feed dog, the hoop off and on",
     kStarTile,
     fitHoop(kHoop145x255) + kModuleOffAndOn + kFeedDogDownAndUp + kHoopTakenOff + fitHoop(kHoop100x130),
     "",
     "",
     {},
     {1},
     50,
     true,
     0,
     "Zigzag"},
    {"StoppedHoopOffAndOn",
     "stopped by the foot control: the hoop off and on, the feed dog, another foot",
     kStarTile,
     "",
     kLetGoAtTen,
     kHoopTakenOff + kStartRefused + fitHoop(kHoop100x130) + kHoopIsBack + kFeedDogDownAndUp +
         clickFootSwitch(kBlindHemSwitch) + wait(2500),
     {"AttachEmbroideryHoop"},
     {3, 1},
     50,
     true,
     0,
     "BlindHem"},
    {"HoopOffWhileEmbroidering",
     "while the machine embroiders: the hoop off, then the foot control let go and the hoop fitted",
     kStarTile,
     "",
     footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + kHoopTakenOff + untilStopped() + footControl() +
         wait(1000),
     kStartRefused + fitHoop(kHoop100x130) + kHoopIsBack,
     {"AttachEmbroideryHoop", "AttachEmbroideryHoop"},
     {3, 1},
     50,
     true,
     1,
     "Zigzag"},
    {"HoopOffWhileEmbroideringAnotherFitted",
     "while the machine embroiders: the hoop off, then the foot control let go and another hoop fitted",
     kStarTile,
     "",
     footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + kHoopTakenOff + untilStopped() + footControl() +
         wait(1000),
     fitHoop(kHoop145x255) + kHoopIsBack,
     {"AttachEmbroideryHoop"},
     {3, 1},
     50,
     true,
     1,
     "Zigzag"},
    {"BeyondTheHoopModuleAndHoopOff",
     "the design beyond the hoop, its window open: the module off and on, the hoop off, confirmed, then the hoop "
     "fitted",
     kStarTile,
     dragScreen(408, 240, 522, 240),
     kModuleOffAndOn + kHoopTakenOff + confirmTheAlert(),
     kStartRefused + fitHoop(kHoop100x130) + kHoopIsBack + footControl() + stoppedWith(5) + footControl() + wait(1500) +
         confirmTheAlert(),
     {"AttachEmbroideryHoop"},
     {5, 1},
     50,
     true,
     1,
     "Zigzag"},
    {"StoppedModuleOffAndOn",
     "stopped by the foot control: the module off and on, another hoop",
     kStarTile,
     "",
     kLetGoAtTen,
     kModuleOffAndOn + fitHoop(kHoop145x255) + kHoopIsBack,
     {},
     {3, 1},
     50,
     true,
     1,
     "Zigzag"},
    {"ColoursEnd",
     "at a colour's end: the hoop off and on, the module off and on",
     kFrameTile,
     "",
     footControl() + stoppedWith(0) + wait(2000) + footControl() + wait(1000),
     kHoopTakenOff + kStartRefused + fitHoop(kHoop100x130) + kHoopIsBack + kModuleOffAndOn,
     {"AttachEmbroideryHoop"},
     {0, 1},
     99,
     true,
     1,
     "Zigzag"},
    {"FinishedDesign",
     "at the finished design: the hoop off, the feed dog, another foot",
     kStarTile,
     "",
     footControl() + stoppedWith(1) + wait(2000) + footControl() + wait(1000),
     kHoopTakenOff + kFeedDogDownAndUp + clickFootSwitch(kDarningSwitch) + wait(2500),
     {},
     {1},
     50,
     false,
     0,
     "Darning"},
    {"StoppedModuleOffThenStart",
     "stopped by the foot control: the module off, a start, the module on",
     kStarTile,
     "",
     kLetGoAtTen,
     kModuleOff + kStartRefused + kModuleBack,
     {"AttachEmbroideryModule"},
     {3, 1},
     50,
     true,
     0,
     "Zigzag"},
    {"FinishedHoopChanged",
     "at the finished design: the hoop off, another hoop",
     kStarTile,
     "",
     footControl() + stoppedWith(1) + wait(2000) + footControl() + wait(1000),
     kHoopTakenOff + fitHoop(kHoop72x50),
     {},
     {1},
     50,
     false,
     0,
     "Zigzag"},
    {"FinishedModuleOff",
     "at the finished design: the hoop off, another hoop, the module off",
     kStarTile,
     "",
     footControl() + stoppedWith(1) + wait(2000) + footControl() + wait(1000),
     kHoopTakenOff + fitHoop(kHoop72x50) + kModuleOff,
     {},
     {1},
     50,
     false,
     0,
     "Zigzag"},
    {"OutOfHoopBoxModuleOff",
     "the box of the next stitch out of the hoop: the module off, the box confirmed, a start, the module on",
     kStarTile,
     dragScreen(408, 240, 522, 240),
     wait(2000) + confirmTheAlert() + footControl() + stoppedWith(5) + footControl() + wait(1500),
     kModuleOff + confirmTheAlert() + kStartRefused + kModuleBack,
     {"AttachEmbroideryModule"},
     {5, 1},
     50,
     true,
     1,
     "Zigzag"},
    {"BeyondTheHoopBoxModuleOff",
     "the box of the design beyond the hoop: the module off, the box confirmed, a start, the module on",
     kStarTile,
     dragScreen(408, 240, 522, 240),
     wait(2000) + kModuleOff + confirmTheAlert() + kStartRefused + kModuleBack,
     footControl() + stoppedWith(5) + footControl() + wait(1500) + confirmTheAlert(),
     {"AttachEmbroideryModule"},
     {5, 1},
     50,
     true,
     1,
     "Zigzag"},
    {"RunningFeedDog",
     "embroidering: the feed dog down and up",
     kStarTile,
     "",
     footControl() + longParameterIs("EBY_STITCH_INDEX", 5, 60000) + kFeedDogDownAndUp + stoppedWith(1) +
         footControl() + wait(1000),
     "",
     {},
     {1},
     50,
     false,
     0,
     "Zigzag"},
    {"ColoursEndFeedDog",
     "at a colour's end: the feed dog down and up",
     kFrameTile,
     "",
     footControl() + stoppedWith(0) + wait(2000) + footControl() + wait(1000),
     kFeedDogDownAndUp,
     {},
     {0, 1},
     99,
     true,
     1,
     "Zigzag"},
    {"EditScreenModuleOffThenHoopMoves",
     "at the edit screen: the module off, the hoop card's moves, the module on",
     kStarTile,
     kHoopCard + kMoveWhileEditing + kHoopCardClosed + kModuleOff + dragScreen(408, 240, 440, 240) + wait(7000) +
         clickAt(kModuleSwitchX, kModuleSwitchY) + wait(5000),
     "",
     "",
     {},
     {1},
     50,
     true,
     0,
     "Zigzag"},
    {"EditScreenModuleOffWhileTheHoopMoves",
     "at the edit screen: the module off as the hoop card's move goes, the module on",
     kStarTile,
     kHoopCard + kMoveWhileEditing + kHoopCardClosed + dragScreen(408, 240, 440, 240) +
         clickAt(kModuleSwitchX, kModuleSwitchY) + wait(7000) + kModuleBack,
     "",
     "",
     {},
     {1},
     50,
     true,
     0,
     "Zigzag"},
    {"EditScreenFeedDogHoopMoves",
     "at the edit screen: the feed dog down, the hoop card's moves, the feed dog up",
     kStarTile,
     kHoopCard + kMoveWhileEditing + kHoopCardClosed + clickOnFrame("feed-dog") + wait(1000) +
         dragScreen(408, 240, 440, 240) + wait(1500) + clickOnFrame("feed-dog") + wait(1000) +
         dragScreen(440, 240, 408, 240) + wait(1500),
     "",
     "",
     {},
     {1},
     50,
     true,
     0,
     "Zigzag"},
    {"StoppedModuleBackAndOffAgain",
     "stopped by the foot control: the module off, a start, the module on and at once off again, then on",
     kStarTile,
     "",
     kLetGoAtTen,
     kModuleOff + kStartRefused + clickAt(kModuleSwitchX, kModuleSwitchY) + wait(600) +
         clickAt(kModuleSwitchX, kModuleSwitchY) + wait(4000) + kStartRefused + kModuleBack,
     {"AttachEmbroideryModule", "AttachEmbroideryModule"},
     {3, 1},
     50,
     true,
     0,
     "Zigzag"},
    {"HoopCardOpenHoopOff",
     "the hoop card open over the running stitch-out: the hoop off, the foot control let go and the hoop fitted",
     kStarTile,
     "",
     kHoopCard + footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + kHoopTakenOff + untilStopped() +
         footControl() + wait(1000),
     kStartRefused + fitHoop(kHoop100x130) + kHoopIsBack + kHoopCardClosed,
     {"AttachEmbroideryHoop", "AttachEmbroideryHoop"},
     {3, 1},
     50,
     true,
     1,
     "Zigzag"},
    {"ColourCardOpenHoopOff",
     "the colour card open over the running stitch-out: the hoop off, the foot control let go and the hoop fitted",
     kStarTile,
     "",
     clickScreen(757, 294) + wait(1500) + footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) +
         kHoopTakenOff + untilStopped() + footControl() + wait(1000),
     kStartRefused + fitHoop(kHoop100x130) + kHoopIsBack,
     {"AttachEmbroideryHoop", "AttachEmbroideryHoop"},
     {3, 1},
     50,
     true,
     1,
     "Zigzag"},
    {"BoxesFeedDog",
     "the boxes of the design beyond the hoop and of the next stitch out of it: the feed dog down and up",
     kStarTile,
     dragScreen(408, 240, 522, 240),
     kFeedDogDownAndUp + confirmTheAlert() + footControl() + stoppedWith(5) + footControl() + wait(1500),
     kFeedDogDownAndUp + confirmTheAlert(),
     {},
     {5, 1},
     50,
     true,
     1,
     "Zigzag"},
};

}  // namespace

// At each state the machine is changed at the frame and made whole again: a start without the
// hoop sews nothing and asks for it, the hoop taken off while the machine embroiders stops it at
// once and asks for it, the hoop fitted again is detected, and the stitch-out goes on from where it
// stood to the design's end, each stitch once. Back in sewing the foot fitted meanwhile is named
// and the foot control sews. No line is a warning or an error but the tie-on checks of the
// stitches planned anew (after a colour's end, after the module was off, after the hoop came back).
class HandsMidwayTest : public testing::TestWithParam<HandsMidway> {};

TEST_P(HandsMidwayTest, LeaveTheStitchOutWholeAndSewingAfterwards) {
    const HandsMidway& c = GetParam();
    SCOPED_TRACE(c.name);
    Sandbox box;
    // A walk to the stitch-out and back to sewing with the hands' waits takes up to two minutes.
    box.boundMs = 2 * kStartBoundMs;
    const MidwayRun midway =
        walkMidway(box, {c.tile, c.edit,
                         [](Host& client) {
                             subscribeToTheStitchOut(client);
                             client.subscribe("CMsgCCVConditionItemViolated");
                         },
                         c.reach,
                         [&](Host&, const Screen&, const std::function<void(const std::string&)>& ask) {
                             if (!c.hands.empty()) ask(c.hands);
                             if (c.goesOn) ask(footControl() + stoppedWith(1) + footControl());
                         },
                         textParameterIs("TQX_PRESSER_FOOT_NAME", c.foot, 3000)});
    const Outcome& run = midway.run;
    const std::vector<std::string>& copies = midway.copies;
    for (const std::string& answer : midway.answers)
        EXPECT_NE(answer.find("onCmdExecuterSuccessful"), std::string::npos) << answer;
    ASSERT_TRUE(run.ended) << lines(run.lines());
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> asked;
    for (const std::string& copy : copiesOf(copies, "CMsgCCVConditionItemViolated"))
        for (const char* name : {"AttachEmbroideryHoop", "AttachEmbroideryModule", "EmbroideryModuleCalibrated"})
            if (copy.find(name) != std::string::npos) asked.push_back(name);
    EXPECT_EQ(asked, c.asked);
    ASSERT_NO_FATAL_FAILURE(expectEachStitchOnce(copies, c.stops, c.last));
    if (c.stops.front() == 3) {
        // Let go, or the hoop taken off, at stitch 10: the machine stops within the stitch it sews.
        long before = -1;
        for (const std::string& copy : copies) {
            if (copy.find("\"CMsgEBYStitchingStopped\"") != std::string::npos) break;
            if (copy.find("\"CMsgEBYStitchingStatus\"") != std::string::npos)
                before = numberAfter(copy, "StitchIndex").value_or(-1);
        }
        EXPECT_LE(before, 12) << "sewn on after the stop";
    }
    const auto [complaints, tieOnChecks] = complaintsButTheTieOnChecks(run);
    EXPECT_EQ(tieOnChecks, c.tieOnChecks);
    EXPECT_TRUE(complaints.empty()) << lines(complaints);
}

INSTANTIATE_TEST_SUITE_P(Startup, HandsMidwayTest, testing::ValuesIn(kHandsMidway),
                         [](const testing::TestParamInfo<HandsMidway>& info) { return std::string(info.param.id); });

// A host on the host channel in the middle of the embroidery road, led by a person at the frame.
namespace {

// What the host did and got: the answers that are to succeed, those that are to fail (its
// aborted scripts), and what it found wrong on the way.
struct HostSteps {
    std::vector<std::string> answered, refused, faults;
};

struct HostMidway {
    const char* id;
    const char* name;
    std::pair<int32_t, int32_t> tile;
    // Copies of every message class, else of the stitch-out's messages.
    bool everyClass;
    // The way to the state, and what the host does there (the road then goes on to the end).
    std::string reach;
    std::function<void(Host&, const Screen&, const Sandbox&, HostSteps&)> host;
    std::vector<long> stops;
    // The last stitch index announced.
    long last;
    // The lines the host's requests write, each at least once; and the tie-on checks.
    std::vector<std::string> lines;
    int tieOnChecks;
};

const std::string kToTheEnd = stoppedWith(1) + footControl() + wait(1000);

// Waits (asking on port 22) until the host's running script holds the variable.
bool scriptHolds(Host& client, const std::string& variable) {
    for (int tries = 0; tries < 100; ++tries) {
        client.sendRecord(22, variable + " ?");
        client.ping(1000);
        for (const std::string& text : client.variableTexts())
            if (text.rfind(variable + " ", 0) == 0 && text.find("---") == std::string::npos) return true;
    }
    return false;
}

// The Star embroidered to its end while the host reads nothing: the screen shows the finished
// design before the host reads the answer.
void readNothingWhileItRuns(Host& client, const Screen& screen, const Sandbox&, HostSteps& steps) {
    if (!client.send(footControl() + kToTheEnd)) steps.faults.push_back("not sent");
    // Without its reviewed picture (one being renewed meanwhile) the wait has nothing to look for.
    const auto finished = showsReviewedArea("app-stitchout-star-finished", kFinishedView);
    if (!finished || screen.until(finished, 240000).empty()) steps.faults.push_back("the finished design never showed");
    steps.answered.push_back(client.answer(60000));
}

// The host's own running script gets numbers and names of every kind on port 22 (its questions
// are answered), and is aborted while it waits and while the foot control it pressed embroiders.
void harmfulVariablesAndAborts(Host& client, const Screen&, const Sandbox&, HostSteps& steps) {
    client.send(element("CCmdSetVariable", "<Name>v</Name><Value>1</Value>") + wait(5000));
    if (!scriptHolds(client, "v")) steps.faults.push_back("the script's variable was not told");
    const std::size_t told = client.variableAnswers();
    for (const std::string& text :
         {std::string("v -5"), std::string("v nan"), std::string("v -inf"), std::string("v 1e308"),
          "v " + std::string(5000, '9'), std::string("v"), std::string("v ") + std::string(60000, 'x'),
          std::string(60000, 'a') + " 1", std::string(60000, 'b') + " ?", std::string("?"), std::string("Index 1e9")})
        client.sendRecord(22, text);
    steps.answered.push_back(client.answer(20000));
    if (client.variableAnswers() < told + 2) steps.faults.push_back("questions on port 22 unanswered");
    client.send(element("CCmdSetVariable", "<Name>w</Name><Value>1</Value>") + wait(60000));
    if (!scriptHolds(client, "w")) steps.faults.push_back("the waiting script's variable was not told");
    client.sendRecord(22, "$abort 1");
    steps.refused.push_back(client.answer(30000));
    client.send(element("CCmdSetVariable", "<Name>p</Name><Value>1</Value>") + footControl() + wait(60000));
    for (int tries = 0; tries < 100 && stitchOutCopies(client.copies()).starts < 2; ++tries) client.ping(1000);
    client.sendRecord(22, "$abort nan");
    steps.refused.push_back(client.answer(30000));
    steps.answered.push_back(client.run(kToTheEnd, 240000));
}

// The embroidery's speed limit, the module's correction and the layer mode set beyond their
// ranges and at their bounds while the machine embroiders: each is bounded into its range.
void parametersBeyondTheirRanges(Host& client, const Screen&, const Sandbox&, HostSteps& steps) {
    const struct {
        const char* name;
        int value, bounded;
    } changes[] = {
        {"EBY_SPEED_LIMIT", 0, 100},
        {"EBY_SPEED_LIMIT", -7, 100},
        {"EBY_SPEED_LIMIT", 100000000, 1000},
        {"EBY_SPEED_LIMIT", 100, 100},
        {"EBY_SPEED_LIMIT", 1000, 1000},
        {"EBY_MODULE_CORRECTION_OFFSET_X", 1000000, 250},
        {"EBY_MODULE_CORRECTION_OFFSET_X", 0, 0},
        {"EBY_LAYER_MODE", 99, 21},
        {"EBY_LAYER_MODE", 20, 20},
    };
    for (const auto& change : changes)
        if (client
                .run(changeLong(change.name, change.value) + longParameterIs(change.name, change.bounded, 3000) +
                         wait(300),
                     30000)
                .find("onCmdExecuterSuccessful") == std::string::npos)
            steps.faults.push_back(std::string(change.name) + " " + std::to_string(change.value) + " not bounded");
    steps.answered.push_back(client.run(kToTheEnd, 240000));
}

// While the machine embroiders a design is stored on the card and loaded, and one is sent to be
// stitched out: the host's stitch-out is refused with its answer, the others are done.
void designsWhileItRuns(Host& client, const Screen&, const Sandbox& box, HostSteps& steps) {
    const std::string design = box.read("p/AppData/Frame.exp");
    if (design.empty() || !devicesServed(client)) steps.faults.push_back("no design or no data exchange");
    const std::string stitchOut =
        exchangeOne(client, request("StoreFile", {{"Path", "EBY_PC_CARD/OVER.EXP"}, {"Action", "stitchout"}}) + design);
    const std::string stored = exchangeOne(client, request("StoreFile", {{"Path", "EBY_PC_CARD/OVER.EXP"}}) + design);
    const std::string loaded = exchangeOne(client, request("LoadFile", {{"Path", "EBY_PC_CARD/OVER.EXP"}}));
    const std::vector<std::string> answers{statusOf(stitchOut), statusOf(stored), statusOf(loaded)};
    if (answers != std::vector<std::string>{"false/25", "true/0", "<LoadResult>"})
        steps.faults.push_back("answers " + lines(answers));
    if (box.read("p/AppData/EBY_PC_CARD/OVER.EXP") != design) steps.faults.push_back("not stored");
    steps.answered.push_back(client.run(kToTheEnd, 240000));
}

// The stitch index set beyond the design at a colour's end: nothing is left to stitch, and the
// start ends as at the design's end without a stitch sewn in place.
void stitchIndexBeyondTheDesign(Host& client, const Screen&, const Sandbox&, HostSteps& steps) {
    const auto counter = [](const char* variable) { return parameterTo("TQX_STITCHES_TOTAL_EMBROIDERY", variable); };
    const std::string before =
        client.run(changeLong("EBY_STITCH_INDEX", 1000000) + wait(1000) + counter("before"), 30000);
    const std::string after = client.run(
        footControl() +
            element("CCmdTryCatch", "<CommandTry v=\"CCmdReceiveMsg\">" + scriptTimeout(10000) +
                                        "<Message v=\"CMsgEBYStitchingStopped\"><StopReason>1</StopReason></Message>"
                                        "</CommandTry>") +
            footControl() + wait(2000) + counter("after"),
        60000);
    steps.answered.insert(steps.answered.end(), {before, after});
    // The start sews the stitch under the needle.
    const double sewn = variableIn(after, "after") - variableIn(before, "before");
    if (!(sewn <= 1)) steps.faults.push_back("sewn in place: " + std::to_string(sewn));
}

// A start whose stop may come at once: the stop is awaited while the foot control is pressed.
std::string startStoppedWith(int reason) {
    return "<Element v=\"CCmdParallel\"><Command1 v=\"CCmdReceiveMsg\">" + scriptTimeout(60000) +
           "<Message v=\"CMsgEBYStitchingStopped\"><StopReason>" + std::to_string(reason) +
           "</StopReason></Message></Command1><Command2 v=\"CCmdComposite\"><Commands>" + footControl() +
           "</Commands></Command2></Element>";
}

// The needle offset set beyond the module's travel while the machine stands: the move to the
// Star's stitch 1 fails and stops the machine; each start after it tries the move again before the
// needle comes down, stops again and sews nothing. Then what the person does meanwhile; the offset
// set back, the start goes on from the stitch the hoop was to go to, each of the 50 left sewn once
// (the embroidery counter shows the first stitch only with the rest: from the refused starts on it
// grows by 51, the first and the 50 left).
std::function<void(Host&, const Screen&, const Sandbox&, HostSteps&)> needleOffsetBeyondTheModule(
    const std::string& meanwhile) {
    return [meanwhile](Host& client, const Screen&, const Sandbox&, HostSteps& steps) {
        const auto counter = [](const char* variable) {
            return parameterTo("TQX_STITCHES_TOTAL_EMBROIDERY", variable);
        };
        const std::string first = client.run(changeLong("EBY_NEEDLE_OFFSET_X", 100000000) + wait(500) +
                                                 startStoppedWith(3) + footControl() + wait(1000) + counter("first"),
                                             60000);
        const std::string again = client.run(startStoppedWith(3) + footControl() + wait(1000) + startStoppedWith(3) +
                                                 footControl() + wait(1000) + counter("again"),
                                             60000);
        const std::string end = client.run(
            meanwhile + changeLong("EBY_NEEDLE_OFFSET_X", 0) + wait(500) + footControl() + kToTheEnd + counter("end"),
            240000);
        steps.answered.insert(steps.answered.end(), {first, again, end});
        const double retried = variableIn(again, "again") - variableIn(first, "first");
        if (!(retried == 0)) steps.faults.push_back("sewn in place: " + std::to_string(retried));
        const double left = variableIn(end, "end") - variableIn(again, "again");
        if (!(left == 51)) steps.faults.push_back("sewn after the offset was set back: " + std::to_string(left));
    };
}

// A host asks on port 4 for the card's listing, stores and loads a design there and asks for the
// embroidery scripts while the hoop is taken off mid-run, the module is switched off and on at the
// stop and the machine embroiders on to the end: each request is answered as it would be at rest.
void filesWhileTheHandsChange(Host& client, const Screen&, const Sandbox& box, HostSteps& steps) {
    const std::string design = box.read("p/AppData/Frame.exp");
    if (design.empty() || !devicesServed(client)) steps.faults.push_back("no design or no data exchange");
    int stored = 0;
    const auto ask = [&](const std::string& when) {
        const std::string name = "HANDS" + std::to_string(stored++) + ".EXP";
        const struct {
            std::string body, answer;
        } requests[] = {
            {request("DirectoryRequest", {{"Path", "EBY_PC_CARD/"}}), "<DirectoryInfo>"},
            {request("StoreFile", {{"Path", "EBY_PC_CARD/" + name}}) + design, "true/0"},
            {request("LoadFile", {{"Path", "EBY_PC_CARD/" + name}}), "<LoadResult>"},
            {request("DirectoryRequest", {{"Path", "Motifs/"}}), "<DirectoryInfo>"},
            {request("LoadFile", {{"Path", "PC_CARD/embroideryscripts.zip"}}), "false/16"},
            {request("LoadFile", {{"Path", "PC_CARD/../embroideryscripts.zip"}}), "false/17"},
            {request("DirectoryRequest", {{"Path", "PC_CARD/../"}}), "false/17"},
        };
        for (const auto& r : requests) {
            const std::string answer = statusOf(exchangeOne(client, r.body));
            if (answer != r.answer) steps.faults.push_back(when + ": " + answer + " for " + r.body.substr(0, 80));
        }
    };
    ask("at the stitch-out");
    steps.answered.push_back(client.run(
        footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000) + kHoopTakenOff + untilStopped(), 120000));
    ask("the hoop taken off");
    steps.answered.push_back(client.run(
        footControl() + wait(1000) + kStartRefused + fitHoop(kHoop100x130) + kHoopIsBack + kModuleOff, 120000));
    ask("the module off");
    steps.answered.push_back(client.run(kModuleBack, 120000));
    if (!client.send(footControl() + kToTheEnd)) steps.faults.push_back("not sent");
    ask("embroidering");
    steps.answered.push_back(client.answer(240000));
    ask("at the end");
}

const HostMidway kHostMidway[] = {
    {"EveryCopyUnread",
     "subscribed to every message class, reading nothing while the Star is embroidered",
     kStarTile,
     true,
     "",
     readNothingWhileItRuns,
     {1},
     50,
     {"MGC/Error/Default> Messages of that class are not copied to a host: CMsgUSPCombination"},
     0},
    {"VariablesAndAborts",
     "stopped by the foot control: the host script's variables and aborts on port 22",
     kStarTile,
     false,
     kLetGoAtTen,
     harmfulVariablesAndAborts,
     {3, 1},
     50,
     {},
     0},
    {"ParametersBeyondTheirRanges",
     "embroidering: the speed limit, the module's correction and the layer mode beyond their ranges",
     kStarTile,
     false,
     footControl() + longParameterIs("EBY_STITCH_INDEX", 5, 60000),
     parametersBeyondTheirRanges,
     {1},
     50,
     {},
     0},
    {"DesignsStoredAndLoaded",
     "embroidering: a design stored, loaded and sent to be stitched out on port 4",
     kStarTile,
     false,
     footControl() + longParameterIs("EBY_STITCH_INDEX", 10, 60000),
     designsWhileItRuns,
     {1},
     50,
     {"ADX/Warning/Default> Error on command execution.",
      "ADX/Warning/Default> CCmdBase::entryExists: returning always false."},
     0},
    {"StitchIndexBeyondTheDesign",
     "at a colour's end: the stitch index set beyond the design",
     kFrameTile,
     false,
     footControl() + stoppedWith(0) + wait(2000) + footControl() + wait(1000),
     stitchIndexBeyondTheDesign,
     {0, 1},
     1000000,
     {"EMMCmd/Error/Default> index 1000000 exceeds stitch-count!!"},
     1},
    {"NeedleOffsetBeyondTheModule",
     "stopped at the stitch-out: the needle offset beyond the module's travel, then back",
     kStarTile,
     false,
     "",
     needleOffsetBeyondTheModule(""),
     {3, 3, 3, 1},
     50,
     {"embroideryscripts.zip|stitchout.xml/Error/Default> CCmdEMMMoveModuleToHoopPosition: Move module failed: "
      "coordinates are invalid!"},
     1},
    {"FilesWhileTheHandsChange",
     "embroidering: the hoop off, the module off and on, while the host copies every class and asks for files",
     kStarTile,
     true,
     "",
     filesWhileTheHandsChange,
     {3, 1},
     50,
     {"MGC/Error/Default> Messages of that class are not copied to a host: CMsgUSPCombination",
      "ADX/Warning/Default> Error on command execution.",
      "ADX/Warning/Default> CCmdBase::entryExists: returning always false."},
     1},
    {"NeedleOffsetThenModuleOff",
     "stopped at the stitch-out: the needle offset beyond the module's travel, the module off, the offset "
     "back, the module on",
     kStarTile,
     false,
     "",
     needleOffsetBeyondTheModule(kModuleOff + changeLong("EBY_NEEDLE_OFFSET_X", 0) + kModuleBack),
     {3, 3, 3, 1},
     50,
     {"embroideryscripts.zip|stitchout.xml/Error/Default> CCmdEMMMoveModuleToHoopPosition: Move module failed: "
      "coordinates are invalid!"},
     1},
};

}  // namespace

// At each state the host's requests are answered (its aborted scripts as failed), the stitch-out
// goes on from where it stood to the design's end, each stitch once, and back in sewing the foot
// control sews. No line is a warning or an error but the tie-on checks and the lines of the
// host's requests.
class HostMidwayTest : public testing::TestWithParam<HostMidway> {};

TEST_P(HostMidwayTest, LeaveTheStitchOutWholeAndAnswerEveryRequest) {
    const HostMidway& c = GetParam();
    SCOPED_TRACE(c.name);
    Sandbox box;
    const std::vector<std::string> names = c.everyClass ? registeredMessageClasses() : std::vector<std::string>{};
    HostSteps steps;
    MidwayRun midway =
        walkMidway(box, {c.tile, "",
                         [&](Host& client) {
                             if (c.everyClass)
                                 for (const std::string& name : names) client.subscribe(name);
                             else
                                 subscribeToTheStitchOut(client);
                         },
                         c.reach,
                         [&](Host& client, const Screen& screen, const std::function<void(const std::string&)>&) {
                             c.host(client, screen, box, steps);
                         },
                         ""});
    const Outcome& run = midway.run;
    std::vector<std::string>& answers = midway.answers;
    answers.insert(answers.end(), steps.answered.begin(), steps.answered.end());
    for (const std::string& answer : answers)
        EXPECT_NE(answer.find("onCmdExecuterSuccessful"), std::string::npos) << answer;
    for (const std::string& answer : steps.refused)
        EXPECT_NE(answer.find("onCmdExecuterFailed"), std::string::npos) << answer;
    EXPECT_TRUE(steps.faults.empty()) << lines(steps.faults);
    expectAnOrderlyEnd(run);
    ASSERT_NO_FATAL_FAILURE(expectEachStitchOnce(midway.copies, c.stops, c.last));
    auto [complaints, tieOnChecks] = complaintsButTheTieOnChecks(run);
    EXPECT_EQ(tieOnChecks, c.tieOnChecks);
    for (const std::string& line : c.lines) {
        EXPECT_NE(std::find(complaints.begin(), complaints.end(), line), complaints.end()) << line;
        complaints.erase(std::remove(complaints.begin(), complaints.end(), line), complaints.end());
    }
    EXPECT_TRUE(complaints.empty()) << lines(complaints);
}

INSTANTIATE_TEST_SUITE_P(Startup, HostMidwayTest, testing::ValuesIn(kHostMidway),
                         [](const testing::TestParamInfo<HostMidway>& info) { return std::string(info.param.id); });
