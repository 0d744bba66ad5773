#include "pla/czipfilecontainer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "pla/czipfilereader.h"
#include "pla/platrace.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {
constexpr uint32_t kEndRecordSize = 22;
constexpr uint32_t kCentralSize = 46;
constexpr uint32_t kLocalSize = 30;
constexpr uint32_t kMaxComment = 65535;
constexpr uint32_t kMaxDirectory = 64u * 1024u * 1024u;

std::atomic<uint32_t> g_maxMemberSize{CZIPFileContainer::DEFAULT_MAX_MEMBER_SIZE};
std::atomic<uint32_t> g_maxRatio{CZIPFileContainer::DEFAULT_MAX_RATIO};

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool readAt(FSAI::IReader& r, uint64_t pos, void* buf, uint32_t n) {
    if (pos > 0x7FFFFFFF || !r.seek(static_cast<int32_t>(pos), 0)) return false;
    return r.read(buf, n) == n;
}
}  // namespace

FSAI::CFileEntry CZIPFileContainer::CFileEnumerator::next() {
    if (!isValid()) return FSAI::CFileEntry();
    return entries_[cursor_++];
}

void CZIPFileContainer::setLimits(uint32_t maxMemberSize, uint32_t maxRatio) {
    g_maxMemberSize.store(maxMemberSize);
    g_maxRatio.store(maxRatio);
}

CZIPFileContainer::CZIPFileContainer(const std::string& path) : path_(path) {}
CZIPFileContainer::~CZIPFileContainer() = default;

void CZIPFileContainer::refuse(const std::string& why) {
    trace(TCSI::TL_ERROR, "CZIPFileContainer: archive " + path_ + " refused: " + why);
}

void CZIPFileContainer::close() {
    members_.clear();
    members_.shrink_to_fit();
    open_ = false;
    file_ = nullptr;
}

bool CZIPFileContainer::open() {
    if (open_) return true;
    members_.clear();
    if (file_.isNull() && !path_.empty()) {
        FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
        TQX_CHECK(f != nullptr);
        // Only the archive in the working folder is read; nothing is copied in from elsewhere.
        if (f->exists(path_)) file_ = f->openReader(true, path_);
    }
    if (file_.isNull() || !file_->isGood()) {
        file_ = nullptr;
        return false;
    }
    open_ = readDirectory();
    if (!open_) {
        members_.clear();
        file_ = nullptr;
    }
    return open_;
}

bool CZIPFileContainer::readDirectory() {
    FSAI::IReader& r = *file_;
    if (!r.seek(0, 2)) return false;
    const int32_t size = r.tell();
    if (size < static_cast<int32_t>(kEndRecordSize)) {
        refuse("too short for a ZIP archive");
        return false;
    }
    fileSize_ = static_cast<uint32_t>(size);

    // The end record is the last signature in the tail of the file.
    const uint32_t tailLength = std::min<uint32_t>(fileSize_, kEndRecordSize + kMaxComment);
    std::vector<unsigned char> tail(tailLength);
    if (!readAt(r, fileSize_ - tailLength, tail.data(), tailLength)) return false;
    int64_t found = -1;
    for (int64_t i = static_cast<int64_t>(tailLength) - kEndRecordSize; i >= 0; --i) {
        if (tail[i] == 'P' && tail[i + 1] == 'K' && tail[i + 2] == 5 && tail[i + 3] == 6) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        refuse("no end of central directory record");
        return false;
    }
    const unsigned char* e = tail.data() + found;
    endRecord_ = fileSize_ - tailLength + static_cast<uint32_t>(found);
    const uint16_t disk = u16(e + 4), directoryDisk = u16(e + 6);
    const uint16_t count = u16(e + 8), total = u16(e + 10);
    directorySize_ = u32(e + 12);
    directoryOffset_ = u32(e + 16);
    if (count == 0xFFFF || total == 0xFFFF || directorySize_ == 0xFFFFFFFF || directoryOffset_ == 0xFFFFFFFF) {
        refuse("ZIP64 archives are not read");
        return false;
    }
    if (disk != 0 || directoryDisk != 0 || count != total) {
        refuse("multi-disk archive");
        return false;
    }
    const int64_t prefix = static_cast<int64_t>(endRecord_) - directoryOffset_ - directorySize_;
    if (prefix < 0 || directorySize_ > kMaxDirectory) {
        refuse("central directory does not fit before its end record");
        return false;
    }
    prefix_ = static_cast<uint32_t>(prefix);

    std::vector<unsigned char> dir(directorySize_);
    if (directorySize_ && !readAt(r, prefix_ + static_cast<uint64_t>(directoryOffset_), dir.data(), directorySize_))
        return false;
    members_.reserve(count);
    uint64_t p = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (p + kCentralSize > directorySize_) {
            refuse("central directory cut short");
            return false;
        }
        const unsigned char* c = dir.data() + p;
        if (!(c[0] == 'P' && c[1] == 'K' && c[2] == 1 && c[3] == 2)) {
            refuse("central directory record without its signature");
            return false;
        }
        const uint16_t nameLength = u16(c + 28), extraLength = u16(c + 30), commentLength = u16(c + 32);
        if (nameLength > MAX_NAME) {
            refuse("member name of 128 bytes or more");
            return false;
        }
        if (p + kCentralSize + nameLength + extraLength + commentLength > directorySize_) {
            refuse("central directory record runs past the directory");
            return false;
        }
        CMember m;
        m.flags = u16(c + 8);
        m.method = u16(c + 10);
        m.crc = u32(c + 16);
        m.compressedSize = u32(c + 20);
        m.uncompressedSize = u32(c + 24);
        m.localHeaderOffset = u32(c + 42);
        m.name = lower(std::string(reinterpret_cast<const char*>(c + kCentralSize), nameLength));
        if (m.name.find('\0') != std::string::npos) {
            refuse("member name holds a zero byte");
            return false;
        }
        members_.push_back(std::move(m));
        p += kCentralSize + nameLength + extraLength + commentLength;
    }
    std::stable_sort(members_.begin(), members_.end(),
                     [](const CMember& a, const CMember& b) { return a.name < b.name; });
    return true;
}

const CZIPFileContainer::CMember* CZIPFileContainer::findMember(const std::string& name) const {
    const std::string key = lower(name.substr(0, MAX_NAME));
    auto it = std::lower_bound(members_.begin(), members_.end(), key,
                               [](const CMember& m, const std::string& k) { return m.name < k; });
    return it != members_.end() && it->name == key ? &*it : nullptr;
}

bool CZIPFileContainer::acceptable(const CMember& m) const {
    std::string why;
    if (m.flags & 1)
        why = "encrypted";
    else if (m.method != 0 && m.method != 8)
        why = "compression method " + std::to_string(m.method);
    else if (m.method == 0 && m.compressedSize != m.uncompressedSize)
        why = "stored sizes differ";
    else if (m.uncompressedSize > g_maxMemberSize.load())
        why = "larger than the member size limit";
    else if (m.method == 8 && m.uncompressedSize > 1024u * 1024u &&
             m.uncompressedSize / std::max<uint32_t>(m.compressedSize, 1) > g_maxRatio.load())
        why = "expands beyond the ratio limit";
    if (why.empty()) return true;
    trace(TCSI::TL_ERROR, "CZIPFileContainer: member " + m.name + " of " + path_ + " refused: " + why);
    return false;
}

int32_t CZIPFileContainer::getFileSize(const char* member) {
    if (!member || !open()) return 0;
    const CMember* m = findMember(member);
    return m ? static_cast<int32_t>(m->uncompressedSize) : 0;
}

bool CZIPFileContainer::getChecksum(const char* member, uint32_t& crc) {
    if (!member || !open()) return false;
    const CMember* m = findMember(member);
    if (!m) return false;
    crc = m->crc;
    return true;
}

FSAI::FileEnumeratorPtr CZIPFileContainer::enumerate(const std::string& pattern) {
    if (!open() || members_.empty()) return FSAI::FileEnumeratorPtr();
    std::string pat = lower(pattern);
    bool star = false, suffixForm = false;
    if (auto s = pat.find('*'); s != std::string::npos) {
        star = true;
        if (s == 0) {
            suffixForm = true;
            pat = pat.substr(1);
        } else {
            pat = pat.substr(0, s);
        }
    }
    std::vector<FSAI::CFileEntry> entries;
    for (const CMember& m : members_) {
        bool match = pat.empty() || m.name == pat;
        if (!match && star) {
            const auto at = m.name.find(pat);
            if (at != std::string::npos) match = suffixForm ? at + pat.size() == m.name.size() : at == 0;
        }
        if (!match) continue;
        FSAI::CFileEntry entry;
        entry.attributes = FSAI::CFileEntry::eReadOnly;
        entry.name = m.name;
        entry.size = m.uncompressedSize;
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) return FSAI::FileEnumeratorPtr();
    return new CFileEnumerator(std::move(entries));
}

MMU::CGenericRcPtr<FSAI::IReader> CZIPFileContainer::openReader(const char* member) {
    if (!member || !open()) return {};
    const CMember* m = findMember(member);
    if (!m || !acceptable(*m)) return {};
    // The data begins behind the local header, whose extra field may differ from the directory's.
    unsigned char local[kLocalSize];
    const uint64_t at = static_cast<uint64_t>(prefix_) + m->localHeaderOffset;
    if (!readAt(*file_, at, local, kLocalSize) ||
        !(local[0] == 'P' && local[1] == 'K' && local[2] == 3 && local[3] == 4)) {
        trace(TCSI::TL_ERROR, "CZIPFileContainer: member " + m->name + " of " + path_ + " has no local header");
        return {};
    }
    const uint64_t data = at + kLocalSize + u16(local + 26) + u16(local + 28);
    if (data + m->compressedSize > prefix_ + static_cast<uint64_t>(directoryOffset_)) {
        trace(TCSI::TL_ERROR, "CZIPFileContainer: member " + m->name + " of " + path_ + " runs past its data");
        return {};
    }
    CZIPFileReader::CMemberData d;
    d.dataPosition = static_cast<uint32_t>(data);
    d.compressedSize = m->compressedSize;
    d.uncompressedSize = m->uncompressedSize;
    d.crc = m->crc;
    d.method = m->method;
    return MMU::CGenericRcPtr<FSAI::IReader>(new CZIPFileReader(file_, d));
}

}  // namespace PLA
