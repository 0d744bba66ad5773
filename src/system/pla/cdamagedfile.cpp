#include "pla/cdamagedfile.h"

#include <memory>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {
constexpr int kMaxKeptCopies = 999;
constexpr uint32_t kCopyChunk = 64 * 1024;

FSAI::IAbstractFactory& fileAccess() {
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    return *f;
}

std::string keptName(const std::string& name, int n) {
    std::string kept = name + CDamagedFile::SUFFIX;
    if (n > 1) kept.append("-").append(std::to_string(n));
    return kept;
}

// The whole content of a file of at most limit bytes.
bool readWhole(const std::string& name, std::string& bytes, uint32_t limit) {
    std::unique_ptr<FSAI::IReader> in(fileAccess().openReader(false, name));
    if (!in || !in->isGood()) return false;
    bytes.clear();
    std::vector<char> buffer(kCopyChunk);
    for (;;) {
        const uint32_t n = in->read(buffer.data(), kCopyChunk);
        if (n == 0) return true;
        if (bytes.size() + n > limit) return false;
        bytes.append(buffer.data(), n);
    }
}
}  // namespace

std::string CDamagedFile::freeName(const std::string& name) {
    FSAI::IAbstractFactory& f = fileAccess();
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        std::string candidate = keptName(name, n);
        if (!f.exists(candidate)) return candidate;
    }
    return {};
}

std::string CDamagedFile::keepCopy(const std::string& name, const std::string& bytes) {
    FSAI::IAbstractFactory& f = fileAccess();
    int n = 1;
    while (n <= kMaxKeptCopies && f.exists(keptName(name, n))) ++n;
    if (n > 1) {
        std::string newest;
        const std::string last = keptName(name, n - 1);
        if (readWhole(last, newest, static_cast<uint32_t>(bytes.size())) && newest == bytes) return last;
    }
    if (n > kMaxKeptCopies) return {};
    const std::string kept = keptName(name, n);
    {
        // Appears whole or not at all, as the copies below.
        std::unique_ptr<FSAI::IWriter> out(f.openWriter(false, kept, true));
        if (!out || !out->isGood()) return {};
        if (out->write(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size() || !out->sync()) return {};
    }
    return f.exists(kept) ? kept : std::string();
}

std::string CDamagedFile::moveAside(const std::string& name) {
    const std::string kept = freeName(name);
    // The move never replaces a file that appeared meanwhile.
    return !kept.empty() && fileAccess().moveFile(name, kept) ? kept : std::string();
}

std::string CDamagedFile::copyAside(const std::string& name) {
    const std::string kept = freeName(name);
    if (kept.empty()) return {};
    FSAI::IAbstractFactory& f = fileAccess();
    std::unique_ptr<FSAI::IReader> in(f.openReader(false, name));
    if (!in || !in->isGood()) return {};
    bool ok = true;
    {
        // A truncating writer fills a temporary file and renames it when closed:
        // the copy appears whole or not at all.
        std::unique_ptr<FSAI::IWriter> out(f.openWriter(false, kept, true));
        if (!out || !out->isGood()) return {};
        std::vector<char> buffer(kCopyChunk);
        for (;;) {
            const uint32_t n = in->read(buffer.data(), kCopyChunk);
            if (n == 0) break;
            if (out->write(buffer.data(), n) != n || !out->isGood()) {
                ok = false;
                break;
            }
        }
        // A writer that failed drops its temporary file instead of renaming it.
        ok = ok && out->sync();
    }
    return ok && f.exists(kept) ? kept : std::string();
}

}  // namespace PLA
