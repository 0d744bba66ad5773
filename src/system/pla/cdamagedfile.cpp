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
}  // namespace

std::string CDamagedFile::freeName(const std::string& name) {
    FSAI::IAbstractFactory& f = fileAccess();
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        std::string candidate = name + SUFFIX;
        if (n > 1) candidate.append("-").append(std::to_string(n));
        if (!f.exists(candidate)) return candidate;
    }
    return {};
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
