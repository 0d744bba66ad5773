#pragma once
// File primitives on the host file system. Paths here are host paths; the
// Windows-style rules (backslashes, case-insensitive names, confinement) belong
// to the file access facade, which uses the helpers at the end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::fs {

struct DirEntry {
    std::string name;
    bool isDirectory = false;
    bool readOnly = false;
    uint64_t size = 0;
};

struct Attributes {
    bool isDirectory = false;
    bool readOnly = false;  // no write permission bit for the owner
    bool isSymlink = false;
};

// "*" and "?" wildcards, case-insensitive as on the machine's file system.
bool matchWildcard(const std::string& pattern, const std::string& name);

// Lists what matches pattern ("folder/*.txt", "folder/*", "folder"). A pattern
// without wildcards names one entry; "." and ".." appear when listing a folder.
// ok is false when the folder cannot be read.
std::vector<DirEntry> list(const std::string& pattern, bool* ok = nullptr);

enum class EntryKind { File, Folder, Link, Other };
// Hands each entry of folder but "." and ".." to each, with its kind as the
// listing tells it (an entry is looked at, without following a link, only
// where the listing does not tell), and stops after maxNames of them: a large
// folder costs its names alone. Answers false when the folder cannot be read;
// complete tells whether every entry was handed over.
bool forEachName(const std::string& folder, std::size_t maxNames,
                 const std::function<void(const std::string& name, EntryKind kind)>& each, bool* complete = nullptr);

std::optional<Attributes> attributes(const std::string& path);
bool exists(const std::string& path);
bool isDirectory(const std::string& path);

bool createDirectory(const std::string& path);    // one level; parents must exist
bool createDirectories(const std::string& path);  // with parents
bool removeDirectory(const std::string& path);    // empty folders only
bool removeFile(const std::string& path);
bool moveNoReplace(const std::string& from, const std::string& to);  // fails when the target exists
bool copyFile(const std::string& from, const std::string& to);       // replaces the target; never follows a link there
bool setWritable(const std::string& path);

bool spaceInfo(const std::string& path, uint64_t& freeBytes, uint64_t& totalBytes);

// Opens path (open(2) flags) without blocking on a named pipe or device and only
// when it is a regular file; the descriptor is blocking again once open. On
// refusal answers -1 and, when refused is given, names what the path is ("a named
// pipe", "a device", "a socket", "a folder", "a link"); a missing file leaves it
// empty.
int openRegular(const std::string& path, int flags, unsigned mode = 0, std::string* refused = nullptr);
// What the entry at path is when it is not a regular file (a link is not followed),
// as openRegular names it; empty for a regular or missing file.
std::string nonRegularKind(const std::string& path);

// Reads a regular file whole (see openRegular). A file of more than maxBytes is refused before
// more is read; refused then says so ("larger than N bytes").
bool readFile(const std::string& path, std::vector<uint8_t>& out, std::string* refused = nullptr,
              std::size_t maxBytes = SIZE_MAX);
// Writes a temporary file beside path, flushes it and renames it over path.
bool writeFileAtomic(const std::string& path, const void* data, std::size_t size);
// A file name unique within the process, without separators.
std::string uniqueName(const std::string& prefix);
// Renames the entry at path (a link itself, not its target) to the first free
// name beside it, path + ".damaged", then ".damaged-2" and so on, never
// replacing anything. Answers the new path, or empty when nothing was there or
// the rename failed.
std::string keepAside(const std::string& path);
// Removes a folder and everything below it; links are removed, never followed.
bool removeTree(const std::string& path);

std::string programPath();                                        // the running executable, absolute
std::string programDirectory();                                   // with a trailing "/"
std::string tempDirectory();                                      // $TMPDIR or /tmp, without trailing "/"
std::string makePrivateTempDirectory(const std::string& prefix);  // mkdtemp, mode 0700; empty on failure
std::string commonDataDirectory();  // $TQX_COMMON_DATA_DIR, else $XDG_DATA_HOME or ~/.local/share
std::string currentDirectory();
bool setCurrentDirectory(const std::string& path);
std::optional<std::string> realPath(const std::string& path);

// "\" to "/", runs of separators collapsed, "|" kept, a leading "V:" reduced to the bare name.
std::string normalise(const std::string& path);

// Resolves a normalised relative path inside root: refuses absolute paths, drive
// letters and ".." components, and any existing prefix that leads out of root
// through a symlink. When an exact component is missing, a case-insensitive match
// is taken. Returns the host path (root + "/" + resolved) or nothing.
// Answers are kept while every folder they looked into stays as it was (see
// the source); a change there is seen by the next call.
std::optional<std::string> confine(const std::string& root, const std::string& path);
// Whether the answer of confine(root, path) is kept now.
bool confinementKept(const std::string& root, const std::string& path);
// Keeps no answer of confine from now on (each call looks its path up afresh).
// The folder watches are let go on a thread of their own, as the kernel takes
// tens of milliseconds to release them: a process near its end calls this
// early, so that the wait passes meanwhile and not in its exit.
void stopKeepingConfinements();

// Removes, in folder and the folders below it (links are not followed), the
// temporary files that writeFileAtomic and uniqueName(".tmp_") name after a
// process that no longer runs: what an interrupted earlier run left behind.
// Answers how many were removed.
std::size_t removeStaleTemporaries(const std::string& folder);

}  // namespace platform::fs
