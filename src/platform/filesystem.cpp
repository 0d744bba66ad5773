#include "platform/filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <linux/fs.h>
#include <poll.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform::fs {

namespace {
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lowered(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = lower(c);
    return out;
}

bool equalsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

DirEntry entryOf(const std::string& name, const struct stat& st) {
    DirEntry e;
    e.name = name;
    e.isDirectory = S_ISDIR(st.st_mode);
    e.readOnly = (st.st_mode & S_IWUSR) == 0;
    e.size = e.isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
    return e;
}

DirEntry entryFor(const std::string& folder, const std::string& name) {
    struct stat st {};
    std::string full = folder.empty() ? name : folder + "/" + name;
    if (::stat(full.c_str(), &st) == 0) return entryOf(name, st);
    DirEntry e;
    e.name = name;
    return e;
}

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Writes all of data, retrying short and interrupted writes.
bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t w = ::write(fd, p, size);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        size -= static_cast<std::size_t>(w);
    }
    return true;
}
const char* kindOf(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a link";
    return "not a regular file";
}

// False on a read error and when the file holds more than maxBytes (tooLarge set then).
bool readAll(int fd, std::vector<uint8_t>& out, std::size_t maxBytes = SIZE_MAX, bool* tooLarge = nullptr) {
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
            if (tooLarge != nullptr) *tooLarge = true;
            return false;
        }
        out.insert(out.end(), buf, buf + n);
    }
}
}  // namespace

bool matchWildcard(const std::string& pattern, const std::string& name) {
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<DirEntry> list(const std::string& pattern, bool* ok) {
    std::vector<DirEntry> out;
    if (ok) *ok = true;
    std::string folder, leaf;
    auto slash = pattern.rfind('/');
    if (slash == std::string::npos) {
        leaf = pattern;
    } else {
        folder = slash == 0 ? "/" : pattern.substr(0, slash);
        leaf = pattern.substr(slash + 1);
    }
    if (leaf.empty()) {
        if (ok) *ok = false;
        return out;
    }
    if (!hasWildcard(leaf)) {
        struct stat st {};
        if (::stat(pattern.c_str(), &st) == 0) out.push_back(entryOf(leaf, st));
        return out;
    }
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        if (ok) *ok = false;
        return out;
    }
    while (dirent* d = ::readdir(dir))
        if (matchWildcard(leaf, d->d_name)) out.push_back(entryFor(folder, d->d_name));
    ::closedir(dir);
    return out;
}

bool forEachName(const std::string& folder, std::size_t maxNames,
                 const std::function<void(const std::string& name, EntryKind kind)>& each, bool* complete) {
    if (complete) *complete = true;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    std::size_t handed = 0;
    while (dirent* d = ::readdir(dir)) {
        const char* name = d->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (handed == maxNames) {
            if (complete) *complete = false;
            break;
        }
        ++handed;
        unsigned char type = d->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
        }
        const EntryKind kind = type == DT_DIR   ? EntryKind::Folder
                               : type == DT_LNK ? EntryKind::Link
                               : type == DT_REG ? EntryKind::File
                                                : EntryKind::Other;
        each(name, kind);
    }
    ::closedir(dir);
    return true;
}

std::optional<Attributes> attributes(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    Attributes a;
    a.isSymlink = S_ISLNK(st.st_mode);
    if (a.isSymlink && ::stat(path.c_str(), &st) != 0) return a;
    a.isDirectory = S_ISDIR(st.st_mode);
    a.readOnly = (st.st_mode & S_IWUSR) == 0;
    return a;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool createDirectory(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::size_t pos = 0;
    while ((pos = path.find('/', pos + 1)) != std::string::npos) {
        std::string part = path.substr(0, pos);
        if (!isDirectory(part) && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path) || ::mkdir(path.c_str(), 0777) == 0;
}

bool removeDirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool removeFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool moveNoReplace(const std::string& from, const std::string& to) {
    long rc = ::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing target.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return false;
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool copyFile(const std::string& from, const std::string& to) {
    // Only a regular file is copied, and never through a link.
    std::vector<uint8_t> data;
    const int in = openRegular(from, O_RDONLY | O_NOFOLLOW);
    if (in < 0) return false;
    const bool read = readAll(in, data);
    ::close(in);
    if (!read) return false;
    // Never follow a link planted at the target.
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, data.data(), data.size());
    return ::close(fd) == 0 && ok;
}

bool setWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool spaceInfo(const std::string& path, uint64_t& freeBytes, uint64_t& totalBytes) {
    freeBytes = totalBytes = 0;
    struct statvfs vfs {};
    if (::statvfs(path.empty() ? "." : path.c_str(), &vfs) != 0) return false;
    freeBytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    totalBytes = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    return true;
}

std::string nonRegularKind(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    return kindOf(st.st_mode);
}

int openRegular(const std::string& path, int flags, unsigned mode, std::string* refused) {
    if (refused) refused->clear();
    // Looked at before opening: opening a device may already act on it.
    struct stat st {};
    const bool noFollow = (flags & O_NOFOLLOW) != 0;
    if ((noFollow ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st)) == 0 && !S_ISREG(st.st_mode)) {
        if (refused) *refused = kindOf(st.st_mode);
        errno = EINVAL;
        return -1;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // Swapped in meanwhile: a link under O_NOFOLLOW, a pipe without a reader.
        if (refused && (error == ELOOP || error == ENXIO)) *refused = nonRegularKind(path);
        if (refused && refused->empty() && error == ELOOP) *refused = "a link";
        errno = error;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (refused) *refused = kindOf(st.st_mode);
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out, std::string* refused, std::size_t maxBytes) {
    out.clear();
    const int fd = openRegular(path, O_RDONLY, 0, refused);
    if (fd < 0) return false;
    bool tooLarge = false;
    const bool ok = readAll(fd, out, maxBytes, &tooLarge);
    ::close(fd);
    if (tooLarge) {
        out.clear();
        if (refused != nullptr) *refused = "larger than " + std::to_string(maxBytes) + " bytes";
    }
    return ok;
}

std::string uniqueName(const std::string& prefix) {
    static std::atomic<uint32_t> counter{0};
    return prefix + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
}

std::string keepAside(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return {};
    for (unsigned n = 1; n < 10000; ++n) {
        const std::string target = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        struct stat taken {};
        if (::lstat(target.c_str(), &taken) == 0) continue;
        if (moveNoReplace(path, target)) return target;
        if (errno != EEXIST) return {};
    }
    return {};
}

namespace {
int removeEntry(const char* path, const struct stat*, int type, struct FTW*) {
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}
}  // namespace

bool removeTree(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
    return ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT) == 0;
}

bool writeFileAtomic(const std::string& path, const void* data, std::size_t size) {
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (!folder.empty() && !isDirectory(folder) && !createDirectories(folder)) return false;
    std::string tmp = (folder.empty() ? std::string() : folder + "/") + uniqueName(".tmp_");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
    ::unlink(tmp.c_str());
    return false;
}

std::string programPath() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string programDirectory() {
    std::string p = programPath();
    auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string("./") : p.substr(0, slash + 1);
}

std::string tempDirectory() {
    const char* t = std::getenv("TMPDIR");
    std::string dir = (t && *t) ? t : "/tmp";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string makePrivateTempDirectory(const std::string& prefix) {
    std::string tmpl = tempDirectory() + "/" + prefix + "XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return {};
    ::chmod(buf.data(), 0700);
    return std::string(buf.data());
}

std::string commonDataDirectory() {
    if (const char* d = std::getenv("TQX_COMMON_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share";
    return {};
}

std::string currentDirectory() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

bool setCurrentDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

std::optional<std::string> realPath(const std::string& path) {
    char buf[PATH_MAX];
    if (!::realpath(path.c_str(), buf)) return std::nullopt;
    return std::string(buf);
}

std::string normalise(const std::string& path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.size() >= 2 && (p[0] == 'V' || p[0] == 'v') && p[1] == ':') {
        auto slash = p.rfind('/');
        p = slash == std::string::npos ? p.substr(2) : p.substr(slash + 1);
    }
    std::string out;
    out.reserve(p.size());
    for (char c : p) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

namespace {
// The answers of confine, kept while the folders they looked into stay as they
// were. Every folder an answer looked into (the working folder's own path from
// "/" down, then each folder on the way) is watched before it is looked into;
// an entry created, removed or renamed in a watched folder drops every answer
// that looked for that name there (without regard to case), and anything else
// (a watched folder itself gone, a lost event, a change of the mounts, a fork)
// drops all. Answers that met a link, or whose working folder is not given as
// its canonical path, are not kept.
// The names of a watched folder that a look without regard to case read are
// kept too, and its events keep them up to date, so that names missing there
// are not looked for again in the whole folder; a folder holding two names that
// differ only in case is read each time.
class ConfineCache {
public:
    static ConfineCache& instance() {
        static ConfineCache* cache = new ConfineCache;  // lives until exit
        return *cache;
    }

    // What looking up an answer finds: the answer, or the generation to store one under.
    struct Lookup {
        bool hit = false;
        std::string value;
        bool enabled = false;
        uint64_t generation = 0;
    };

    Lookup find(const std::string& key) {
        std::lock_guard<std::mutex> guard(mutex_);
        Lookup lookup;
        lookup.enabled = sync();
        lookup.generation = generation_;
        if (!lookup.enabled) return lookup;
        auto it = entries_.find(key);
        if (it != entries_.end()) {
            lookup.hit = true;
            lookup.value = it->second;
        }
        return lookup;
    }

    // Watches folder before it is looked into. False when it could not be
    // watched although it may be a folder (the answer is then not kept).
    // A folder replaced since the last look is found by the look before the answer is kept.
    bool watch(const std::string& folder) {
        std::lock_guard<std::mutex> guard(mutex_);
        if (notify_ < 0) return false;
        if (watched_.count(folder) != 0) return true;
        const int wd = ::inotify_add_watch(notify_, folder.c_str(), kMask);
        if (wd < 0) return errno == ENOENT || errno == ENOTDIR;
        auto& names = folders_[wd];
        if (std::find(names.begin(), names.end(), folder) == names.end()) names.push_back(folder);
        watched_.insert(folder);
        return true;
    }

    // The name in folder that equals name but for case, when there is one: from
    // the folder's kept names, read and kept first when the folder is watched.
    std::optional<std::string> caseMatch(const std::string& folder, const std::string& name) {
        const std::string key = lowered(name);
        bool keep = false;
        std::pair<uint64_t, uint64_t> seen;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (sync() && watched_.count(folder) != 0) {
                auto listing = listings_.find(folder);
                if (listing != listings_.end()) {
                    auto it = listing->second.find(key);
                    if (it == listing->second.end()) return std::nullopt;
                    return it->second;
                }
                keep = true;
                seen = changesOf(folder);
            }
        }
        std::optional<std::string> match;
        std::unordered_map<std::string, std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) return std::nullopt;
        while (dirent* d = ::readdir(dir)) {
            const std::string entry = d->d_name;
            if (!match && equalsNoCase(entry, name)) match = entry;
            if (keep && entry != "." && entry != "..") keep = names.emplace(lowered(entry), entry).second;
        }
        ::closedir(dir);
        if (keep) {
            // Kept only when nothing changed in the folder while it was read.
            std::lock_guard<std::mutex> guard(mutex_);
            if (sync() && watched_.count(folder) != 0 && changesOf(folder) == seen)
                listings_[folder] = std::move(names);
        }
        return match;
    }

    // Drops every answer and keeps none from now on. The watches are closed on a
    // thread of its own: closing them waits for the kernel to let their marks go,
    // which takes tens of milliseconds once folders changed.
    void stop() {
        int notify = -1;
        int mounts = -1;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (stopped_) return;
            stopped_ = true;
            ++generation_;
            entries_.clear();
            dependents_.clear();
            watched_.clear();
            folders_.clear();
            listings_.clear();
            std::swap(notify, notify_);
            std::swap(mounts, mounts_);
        }
        const auto closeBoth = [notify, mounts] {
            if (notify >= 0) ::close(notify);
            if (mounts >= 0) ::close(mounts);
        };
        try {
            std::thread(closeBoth).detach();
        } catch (const std::system_error&) {
            closeBoth();
        }
    }

    // Keeps value for key unless something changed since generation.
    void store(const std::string& key, const std::string& value, const std::vector<std::string>& dependencies,
               uint64_t generation) {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!sync() || generation != generation_) return;
        if (entries_.size() >= kMaxEntries) {
            reset();
            return;
        }
        entries_[key] = value;
        const std::size_t hash = std::hash<std::string>()(key);
        for (const std::string& dependency : dependencies) {
            std::vector<std::size_t>& keys = dependents_[dependency];
            if (std::find(keys.begin(), keys.end(), hash) == keys.end()) keys.push_back(hash);
        }
    }

    // The key under which an answer depends on name in folder.
    static std::string dependency(const std::string& folder, const std::string& name) {
        std::string key = folder;
        key += '\0';
        for (char c : name) key += lower(c);
        return key;
    }

private:
    static constexpr uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                      IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
    static constexpr std::size_t kMaxEntries = 4096;

    ConfineCache() {
        open();
        ::pthread_atfork(nullptr, nullptr, [] { gForked.store(true); });
    }

    // Set in a forked child, which must not read its parent's watches.
    static inline std::atomic<bool> gForked{false};

    void open() {
        if (stopped_) return;
        notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        mounts_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        if (notify_ < 0 || mounts_ < 0) close();
    }

    void close() {
        if (notify_ >= 0) ::close(notify_);
        if (mounts_ >= 0) ::close(mounts_);
        notify_ = mounts_ = -1;
    }

    // Drops every answer and every watch.
    void reset() {
        ++generation_;
        ++resets_;
        entries_.clear();
        dependents_.clear();
        watched_.clear();
        folders_.clear();
        listings_.clear();
        changes_.clear();
        close();
        open();
    }

    // Applies the changes reported so far; false when nothing can be kept.
    bool sync() {
        if (gForked.exchange(false)) reset();
        if (notify_ < 0) return false;
        pollfd fds[2] = {{notify_, POLLIN, 0}, {mounts_, POLLPRI, 0}};
        if (::poll(fds, 2, 0) <= 0) return true;
        if ((fds[1].revents & (POLLPRI | POLLERR)) != 0) {
            reset();
            return notify_ >= 0;
        }
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(notify_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (!apply(*event)) {
                    reset();
                    return notify_ >= 0;
                }
            }
        }
        return true;
    }

    // Drops what an event touches; false when it touches everything.
    bool apply(const inotify_event& event) {
        if (event.len == 0 || (event.mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_UNMOUNT)) != 0) return false;
        auto folder = folders_.find(event.wd);
        if (folder == folders_.end()) return false;
        ++generation_;
        const std::string name(event.name);
        for (const std::string& path : folder->second) {
            auto it = dependents_.find(dependency(path, name));
            if (it != dependents_.end()) {
                // By the hash of their keys: an answer of the same hash goes too.
                const std::vector<std::size_t> hashes = std::move(it->second);
                dependents_.erase(it);
                bool working = false;
                for (auto e = entries_.begin(); e != entries_.end();) {
                    const std::size_t hash = std::hash<std::string>()(e->first);
                    const bool drop = std::find(hashes.begin(), hashes.end(), hash) != hashes.end();
                    working = working || (drop && e->first.back() == '\0');
                    e = drop ? entries_.erase(e) : std::next(e);
                }
                // A working folder's path changed: every answer below it goes
                // (answers depend on their working folder's entry, not on its folders).
                if (working) {
                    entries_.clear();
                    dependents_.clear();
                }
            }
            ++changes_[path];
            keepName(path, name, event.mask);
            // The entry and every folder below it may now be something else.
            const std::string entry = (path == "/" ? path : path + "/") + name;
            const auto below = [&entry](const std::string& p) {
                return p.size() >= entry.size() && equalsNoCase(p.substr(0, entry.size()), entry) &&
                       (p.size() == entry.size() || p[entry.size()] == '/');
            };
            for (auto w = watched_.begin(); w != watched_.end();) w = below(*w) ? watched_.erase(w) : std::next(w);
            for (auto l = listings_.begin(); l != listings_.end();)
                l = below(l->first) ? listings_.erase(l) : std::next(l);
        }
        return true;
    }

    // Follows a name made or gone in folder in its kept names. Two names that
    // differ only in case, or a name gone that was kept in another case, drop them.
    void keepName(const std::string& folder, const std::string& name, uint32_t mask) {
        auto listing = listings_.find(folder);
        if (listing == listings_.end()) return;
        auto& names = listing->second;
        auto it = names.find(lowered(name));
        if ((mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
            if (it == names.end())
                names.emplace(lowered(name), name);
            else if (it->second != name)
                listings_.erase(listing);
        } else if (it != names.end()) {
            if (it->second == name)
                names.erase(it);
            else
                listings_.erase(listing);
        }
    }

    // How often folder changed since the watches were last set up afresh.
    std::pair<uint64_t, uint64_t> changesOf(const std::string& folder) const {
        auto it = changes_.find(folder);
        return {resets_, it == changes_.end() ? 0 : it->second};
    }

    std::mutex mutex_;
    bool stopped_ = false;
    int notify_ = -1;
    int mounts_ = -1;
    uint64_t generation_ = 0;
    std::unordered_map<std::string, std::string> entries_;
    std::unordered_map<std::string, std::vector<std::size_t>> dependents_;  // to the hashes of the answers' keys
    std::unordered_set<std::string> watched_;
    std::unordered_map<int, std::vector<std::string>> folders_;  // watch to the paths it was added by
    // A watched folder's names: lower case to the name as it is.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> listings_;
    std::unordered_map<std::string, uint64_t> changes_;  // events seen of a watched folder's path
    uint64_t resets_ = 0;
};
}  // namespace

std::optional<std::string> confine(const std::string& root, const std::string& path) {
    std::string p = normalise(path);
    if (p.empty() || p[0] == '/') return std::nullopt;
    if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') return std::nullopt;

    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }

    // What the answer is when every part is found as written: kept as empty.
    const auto plain = [&root, &parts] {
        std::string answer = root;
        for (const std::string& part : parts) answer += "/" + part;
        return answer;
    };
    ConfineCache& cache = ConfineCache::instance();
    const std::string key = root + '\0' + p;
    const ConfineCache::Lookup lookup = cache.find(key);
    if (lookup.hit) return lookup.value.empty() ? plain() : lookup.value;
    bool keep = lookup.enabled && root.size() > 1 && root[0] == '/';
    // The working folder's canonical path, kept while the folders above it stay:
    // each of them, from "/" down, is watched before it is looked into.
    const std::string rootKey = root + '\0';
    std::optional<std::string> rootReal;
    if (keep) {
        const ConfineCache::Lookup kept = cache.find(rootKey);
        if (kept.hit) rootReal = root;
    }
    if (!rootReal) {
        std::vector<std::string> above;
        if (keep && !cache.watch("/")) keep = false;
        for (std::size_t slash = 1; keep && slash < root.size(); slash = root.find('/', slash) + 1) {
            const std::size_t end = root.find('/', slash);
            const std::string folder = root.substr(0, slash == 1 ? 1 : slash - 1);
            const std::string name = root.substr(slash, end == std::string::npos ? std::string::npos : end - slash);
            above.push_back(ConfineCache::dependency(folder, name));
            if (!cache.watch(root.substr(0, end)) || end == std::string::npos) break;
        }
        rootReal = realPath(root);
        if (!rootReal) return std::nullopt;
        if (*rootReal != root) keep = false;
        if (keep) cache.store(rootKey, std::string(), above, lookup.generation);
    }

    std::vector<std::string> dependencies;
    std::string current = *rootReal;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (keep && i > 0 && !cache.watch(current)) keep = false;
        if (keep) dependencies.push_back(ConfineCache::dependency(current, parts[i]));
        std::string candidate = current + "/" + parts[i];
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0 && !hasWildcard(parts[i])) {
            // Case-insensitive fallback for one component.
            if (keep) {
                if (const std::optional<std::string> name = cache.caseMatch(current, parts[i]))
                    candidate = current + "/" + *name;
            } else if (DIR* dir = ::opendir(current.c_str())) {
                while (dirent* d = ::readdir(dir)) {
                    if (equalsNoCase(d->d_name, parts[i])) {
                        candidate = current + "/" + d->d_name;
                        break;
                    }
                }
                ::closedir(dir);
            }
        }
        if (::lstat(candidate.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            keep = false;
            auto target = realPath(candidate);
            if (!target) return std::nullopt;
            if (*target != *rootReal && target->compare(0, rootReal->size() + 1, *rootReal + "/") != 0)
                return std::nullopt;
        }
        current = candidate;
    }
    if (keep) cache.store(key, current == plain() ? std::string() : current, dependencies, lookup.generation);
    return current;
}

void stopKeepingConfinements() { ConfineCache::instance().stop(); }

bool confinementKept(const std::string& root, const std::string& path) {
    // The working folder's own entry is not an answer.
    if (normalise(path).empty()) return false;
    return ConfineCache::instance().find(root + '\0' + normalise(path)).hit;
}

namespace {
// ".tmp_<pid>_<n>": the pid of the process that made it, or 0 for another name.
pid_t temporaryOwner(const char* name) {
    if (std::strncmp(name, ".tmp_", 5) != 0) return 0;
    const char* p = name + 5;
    long pid = 0;
    for (; *p >= '0' && *p <= '9' && pid < 0x7FFFFFFF; ++p) pid = pid * 10 + (*p - '0');
    if (p == name + 5 || *p != '_' || !p[1]) return 0;
    for (++p; *p; ++p)
        if (*p < '0' || *p > '9') return 0;
    return static_cast<pid_t>(pid);
}

std::size_t removeStaleIn(const std::string& folder, int depth) {
    std::size_t removed = 0;
    std::vector<std::string> below;
    // The listing tells folders and files apart: only a temporary's name is looked at.
    forEachName(folder, SIZE_MAX, [&](const std::string& name, EntryKind kind) {
        if (kind == EntryKind::Folder) {
            below.push_back(folder + "/" + name);
            return;
        }
        if (kind != EntryKind::File) return;
        const pid_t owner = temporaryOwner(name.c_str());
        if (owner <= 0 || owner == ::getpid()) return;
        if (::kill(owner, 0) == 0 || errno != ESRCH) return;  // its process may still write it
        if (::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    });
    if (depth > 0)
        for (const std::string& sub : below) removed += removeStaleIn(sub, depth - 1);
    return removed;
}
}  // namespace

std::size_t removeStaleTemporaries(const std::string& folder) { return removeStaleIn(folder, 8); }

}  // namespace platform::fs
