#include "pla/cflashfilearchive.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "fsai/carchiveaccessfactory.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pla/cdamagedfile.h"
#include "pla/platrace.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {
constexpr uint32_t kScanBlock = 8192;

const FSAI::CArchiveAccessFactory::CRegistration g_registration(FSAI::IArchiveAccess::eKindRecordFile,
                                                                &CFlashFileArchive::createArchive);

struct Header {
    uint16_t clsId = 0;
    uint16_t objId = 0;
    uint32_t length = 0;

    bool isFree() const { return clsId == 0 || objId == 0; }
    void encode(unsigned char* b) const {
        b[0] = static_cast<unsigned char>(clsId);
        b[1] = static_cast<unsigned char>(clsId >> 8);
        b[2] = static_cast<unsigned char>(objId);
        b[3] = static_cast<unsigned char>(objId >> 8);
        for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(length >> (8 * i));
    }
    static Header decode(const unsigned char* b) {
        Header h;
        h.clsId = static_cast<uint16_t>(b[0] | (b[1] << 8));
        h.objId = static_cast<uint16_t>(b[2] | (b[3] << 8));
        h.length = static_cast<uint32_t>(b[4]) | (static_cast<uint32_t>(b[5]) << 8) |
                   (static_cast<uint32_t>(b[6]) << 16) | (static_cast<uint32_t>(b[7]) << 24);
        return h;
    }
    // Lengths are multiples of 16 from 16 up to below 1 MiB; 8 only for the
    // one free record a collection leaves in an empty archive.
    bool hasValidLength() const {
        if (length == CFlashFileArchive::HEADER_SIZE) return isFree();
        return length >= 16 && length % 16 == 0 && length < CFlashFileArchive::MAX_LENGTH;
    }
};

// One archive at a time keeps its reader (each holds a buffer of its file): the
// loads of a start read one archive's records after another's.
std::mutex gReaderLock;
CFlashFileArchive* gReaderKeeper = nullptr;

FSAI::IAbstractFactory& facade() {
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    return *f;
}
}  // namespace

CFlashFileArchive::CFlashFileArchive() = default;
CFlashFileArchive::CFlashFileArchive(const std::string& name) : name_(name) {}
CFlashFileArchive::~CFlashFileArchive() { dropReader(); }

FSAI::IArchiveAccess* CFlashFileArchive::createArchive(const std::string& name) { return new CFlashFileArchive(name); }

std::string CFlashFileArchive::companion(const char* prefix) const {
    const auto cut = name_.find_last_of("/\\");
    if (cut == std::string::npos) return prefix + name_;
    return name_.substr(0, cut + 1) + prefix + name_.substr(cut + 1);
}

uint32_t CFlashFileArchive::getUsed() {
    ensureLoaded();
    return used_;
}

uint32_t CFlashFileArchive::getGarbage() {
    ensureLoaded();
    return garbage_;
}

bool CFlashFileArchive::isDamaged() {
    ensureLoaded();
    return damaged_;
}

std::unique_ptr<FSAI::IReader> CFlashFileArchive::openArchiveReader(const std::string& name) {
    std::unique_ptr<FSAI::IReader> r(facade().openReader(false, name));
    TQX_CHECK(r != nullptr);
    return r;
}

std::unique_ptr<FSAI::IWriter> CFlashFileArchive::openArchiveWriter(const std::string& name, bool truncate) {
    dropReader();
    std::unique_ptr<FSAI::IWriter> w(facade().openWriter(false, name, truncate));
    TQX_CHECK(w != nullptr);
    return w;
}

void CFlashFileArchive::dropReader() {
    std::lock_guard<std::mutex> lock(gReaderLock);
    dropReaderLocked();
}

void CFlashFileArchive::dropReaderLocked() {
    reader_.reset();
    if (gReaderKeeper == this) gReaderKeeper = nullptr;
}

FSAI::IReader& CFlashFileArchive::recordReaderLocked() {
    if (!reader_) {
        if (gReaderKeeper != nullptr) gReaderKeeper->dropReaderLocked();
        reader_ = openArchiveReader(name_);
        gReaderKeeper = this;
    }
    return *reader_;
}

void CFlashFileArchive::ensureLoaded() {
    if (!loaded_) loadIndex();
}

void CFlashFileArchive::refuseDamaged(const char* operation) {
    trace(TCSI::TL_ERROR, std::string("CFlashFileArchive::") + operation + ": archive " + name_ +
                              " is damaged; refused to keep its records");
}

void CFlashFileArchive::loadIndex() {
    loaded_ = true;
    dropReader();
    FSAI::IAbstractFactory& f = facade();
    const std::string yy = companion("yy");
    const std::string xx = companion("xx");
    damaged_ = false;
    if (f.exists(yy)) {
        if (!f.exists(name_)) {
            // A collection was interrupted between its two moves: the old file comes back.
            if (!f.moveFile(yy, name_)) {
                trace(TCSI::TL_ERROR, "CFlashFileArchive::loadIndex: cannot restore " + yy + " to " + name_);
                damaged_ = true;
            }
        } else {
            // The swap was complete; only the old copy was left behind.
            f.deleteFile(yy);
        }
    }
    if (f.exists(xx)) {
        // A collection's new file appears only whole. It is the archive when the
        // archive itself never existed; otherwise the archive holds the records.
        if (!f.exists(name_))
            f.moveFile(xx, name_);
        else
            f.deleteFile(xx);
    }

    index_.clear();
    used_ = 0;
    garbage_ = 0;
    keepAsideIfNotRegular();

    std::unique_ptr<FSAI::IReader> reader = openArchiveReader(name_);
    if (reader->isGood()) {
        reader->seek(0, 2);
        const int32_t end = reader->tell();
        const uint32_t size = end > 0 ? static_cast<uint32_t>(end) : 0;
        std::vector<unsigned char> buffer(kScanBlock);
        uint32_t bufferStart = 0, bufferLength = 0;
        uint32_t offset = 0;
        while (offset < size) {
            if (size - offset < HEADER_SIZE) {
                damaged_ = true;
                break;
            }
            if (offset < bufferStart || offset + HEADER_SIZE > bufferStart + bufferLength) {
                const uint32_t want = std::min(size - offset, kScanBlock);
                reader->seek(static_cast<int32_t>(offset), 0);
                bufferStart = offset;
                bufferLength = reader->read(buffer.data(), want);
                if (bufferLength < HEADER_SIZE) {
                    damaged_ = true;
                    break;
                }
            }
            const Header h = Header::decode(buffer.data() + (offset - bufferStart));
            if (!h.hasValidLength() || h.length > size - offset) {
                damaged_ = true;
                break;
            }
            if (h.isFree()) {
                garbage_ += h.length;
            } else {
                const uint32_t key = makeKey(h.clsId, h.objId);
                auto it = index_.find(key);
                if (it != index_.end()) {
                    // An earlier copy whose release was cut off: the later one holds.
                    used_ -= it->second.length;
                    garbage_ += it->second.length;
                }
                index_[key] = Entry{offset, h.length};
                used_ += h.length;
            }
            offset += h.length;
        }
        reader.reset();
        if (damaged_ && offset < size) repair(offset);
    }
    trace(TCSI::TL_INFO,
          "Archive " + name_ + "(used, garbage): " + std::to_string(used_) + ", " + std::to_string(garbage_));
}

void CFlashFileArchive::keepAsideIfNotRegular() {
    auto* host = dynamic_cast<FSAWin32::CFileAccessFactory*>(&facade());
    if (host == nullptr) return;
    const std::string kind = host->nonRegularKind(name_);
    if (kind.empty()) return;
    const std::string what = "CFlashFileArchive::loadIndex: archive " + name_ + " is " + kind + ", not a regular file";
    const std::string kept = host->keepAside(name_);
    if (kept.empty()) {
        damaged_ = true;
        trace(TCSI::TL_ERROR, what + ", and it could not be kept aside; nothing is written to it");
        return;
    }
    trace(TCSI::TL_ERROR, what + "; kept as " + kept + ", the archive starts empty");
}

void CFlashFileArchive::repair(uint32_t goodLength) {
    const std::string where = "archive " + name_ + " damaged at offset " + std::to_string(goodLength);
    const std::string kept = CDamagedFile::copyAside(name_);
    if (kept.empty()) {
        trace(TCSI::TL_ERROR, "CFlashFileArchive::loadIndex: " + where + "; it could not be kept aside, so the " +
                                  std::to_string(index_.size()) +
                                  " records before the damage are served and nothing is written behind it");
        return;
    }
    // The records before the damage are whole: they become the archive again.
    bool ok = true;
    {
        std::unique_ptr<FSAI::IReader> reader = openArchiveReader(kept);
        std::unique_ptr<FSAI::IWriter> writer = openArchiveWriter(name_, true);
        ok = reader->isGood() && writer->isGood();
        std::vector<unsigned char> buffer(kScanBlock);
        for (uint32_t done = 0; ok && done < goodLength;) {
            const uint32_t want = std::min(goodLength - done, kScanBlock);
            ok = reader->read(buffer.data(), want) == want && writer->write(buffer.data(), want) == want &&
                 writer->isGood();
            done += want;
        }
        ok = ok && writer->sync();
    }
    if (!ok) {
        trace(TCSI::TL_ERROR, "CFlashFileArchive::loadIndex: " + where + "; kept as " + kept +
                                  ", but it could not be rewritten, so nothing is written behind the damage");
        return;
    }
    damaged_ = false;
    trace(TCSI::TL_ERROR, "CFlashFileArchive::loadIndex: " + where + "; kept as " + kept + " and rewritten with the " +
                              std::to_string(index_.size()) + " records before the damage");
}

std::string CFlashFileArchive::keepAsideDamagedRecord(uint16_t classId, uint16_t objectId) {
    ensureLoaded();
    const std::string kept = CDamagedFile::copyAside(name_);
    if (!kept.empty()) deleteObject(classId, objectId);
    return kept;
}

bool CFlashFileArchive::getFirstObjectId(uint16_t& objectId, uint16_t& classId) {
    ensureLoaded();
    cursorValid_ = false;
    if (index_.empty()) return false;
    cursorKey_ = index_.begin()->first;
    cursorValid_ = true;
    objectId = static_cast<uint16_t>(cursorKey_ >> 16);
    classId = static_cast<uint16_t>(cursorKey_ & 0xFFFF);
    return true;
}

bool CFlashFileArchive::getNextObjectId(uint16_t& objectId, uint16_t& classId) {
    ensureLoaded();
    if (!cursorValid_) return false;
    // Continues after the last key answered, so a collection in between does not matter.
    auto it = index_.upper_bound(cursorKey_);
    if (it == index_.end()) {
        cursorValid_ = false;
        return false;
    }
    cursorKey_ = it->first;
    objectId = static_cast<uint16_t>(cursorKey_ >> 16);
    classId = static_cast<uint16_t>(cursorKey_ & 0xFFFF);
    return true;
}

bool CFlashFileArchive::readServiceObject(uint16_t classId, uint16_t objectId, std::string& bytes) {
    ensureLoaded();
    auto it = index_.find(makeKey(classId, objectId));
    if (it == index_.end()) return false;
    std::lock_guard<std::mutex> lock(gReaderLock);
    FSAI::IReader& reader = recordReaderLocked();
    if (!reader.isGood() || !reader.seek(static_cast<int32_t>(it->second.offset), 0)) {
        dropReaderLocked();
        return false;
    }
    unsigned char raw[HEADER_SIZE];
    const uint32_t got = reader.read(raw, HEADER_SIZE);
    const Header h = Header::decode(raw);
    if (got != HEADER_SIZE || h.clsId != classId || h.objId != objectId || h.length != it->second.length) {
        dropReaderLocked();
        trace(TCSI::TL_ERROR, "CFlashFileArchive::findObject clsId:" + std::to_string(classId) +
                                  " objId:" + std::to_string(objectId) + " failed");
        return false;
    }
    bytes.resize(h.length - HEADER_SIZE);
    if (reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) {
        dropReaderLocked();
        trace(TCSI::TL_ERROR, "CFlashFileArchive::readServiceObject clsId:" + std::to_string(classId) +
                                  " objId:" + std::to_string(objectId) + " record cut short in " + name_);
        bytes.clear();
        return false;
    }
    return true;
}

bool CFlashFileArchive::writeServiceObject(uint16_t classId, uint16_t objectId, const std::string& bytes) {
    TQX_CHECK(classId != 0 && objectId != 0);
    ensureLoaded();
    if (bytes.size() > MAX_PAYLOAD) {
        trace(TCSI::TL_ERROR, "CFlashFileArchive::writeServiceObject: object of " + std::to_string(bytes.size()) +
                                  " bytes does not fit in a record");
        return false;
    }
    if (damaged_) {
        refuseDamaged("writeServiceObject");
        return false;
    }
    // The new copy is written before the old one is released, so a crash in
    // between leaves one of them whole (a later scan takes the later one).
    auto it = index_.find(makeKey(classId, objectId));
    const bool hadOld = it != index_.end();
    const Entry old = hadOld ? it->second : Entry{0, 0};
    if (!appendObject(classId, objectId, bytes)) return false;
    if (deferring_) {
        if (hadOld) replaced_.push_back(old);
        return true;
    }
    // The record's writer releases the old copy too.
    std::unique_ptr<FSAI::IWriter> writer = std::move(open_);
    if (hadOld && !markDeleted(*writer, old.offset, old.length)) {
        trace(TCSI::TL_ERROR, "CFlashFileArchive::writeServiceObject: old record of clsId:" + std::to_string(classId) +
                                  " objId:" + std::to_string(objectId) + " could not be released");
    }
    writer.reset();
    collect(0);
    return true;
}

bool CFlashFileArchive::syncDeferred() {
    deferring_ = false;
    std::unique_ptr<FSAI::IWriter> writer = std::move(open_);
    std::vector<Entry> replaced;
    replaced.swap(replaced_);
    if (!std::exchange(unsyncedWrites_, false)) return true;
    dropReader();
    // A later write that failed took the writer along; the records before it are synced all the same.
    if (!writer) writer = openArchiveWriter(name_, false);
    if (!writer->isGood() || !writer->sync()) {
        damaged_ = true;
        trace(TCSI::TL_ERROR, "CFlashFileArchive::appendObject: writing to " + name_ + " failed");
        return false;
    }
    for (const Entry& e : replaced) {
        if (!markDeleted(*writer, e.offset, e.length))
            trace(TCSI::TL_ERROR,
                  "CFlashFileArchive::writeServiceObject: a replaced record of " + name_ + " could not be released");
    }
    writer.reset();
    collect(0);
    return true;
}

bool CFlashFileArchive::flushDeferred() {
    if (!deferring_) return true;
    if (isCollectionDue()) return syncDeferred();
    std::unique_ptr<FSAI::IWriter> writer = std::move(open_);
    // Nothing written since the last flush: the kept reader reads the file as it is.
    if (!writer) return true;
    dropReader();
    if (writer->flush()) return true;
    // The last records may not be in the file: the copies they replace are never released.
    replaced_.clear();
    damaged_ = true;
    trace(TCSI::TL_ERROR, "CFlashFileArchive::appendObject: writing to " + name_ + " failed");
    return false;
}

bool CFlashFileArchive::appendObject(uint16_t classId, uint16_t objectId, const std::string& bytes) {
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    Header h{classId, objectId, recordLength(n)};
    TQX_CHECK(h.length < MAX_LENGTH);
    // While deferring, a new archive is made empty first (an empty file needs no
    // sync before its rename), so that its records go into it in place and are
    // synced with the others instead of by a rename of their own.
    dropReader();
    if (!open_ && deferring_ && index_.empty() && !facade().exists(name_)) openArchiveWriter(name_, true);
    std::unique_ptr<FSAI::IWriter> writer = open_ ? std::move(open_) : openArchiveWriter(name_, false);
    if (!writer->isGood()) return false;
    writer->seek(0, 2);
    const int32_t at = writer->tell();
    if (at < 0) return false;
    std::vector<unsigned char> record(h.length, 0);
    h.encode(record.data());
    if (n) std::memcpy(record.data() + HEADER_SIZE, bytes.data(), n);
    const uint32_t written = writer->write(record.data(), h.length);
    // The new copy is on the device before the old one is released (deferred:
    // with the others, before any of the copies they replace is).
    const bool good = writer->isGood() && written == h.length && (deferring_ || writer->sync());
    if (!good) {
        writer.reset();
        // Whatever reached the file is a torn record at its end.
        damaged_ = true;
        trace(TCSI::TL_ERROR, "CFlashFileArchive::appendObject: writing to " + name_ + " failed");
        return false;
    }
    const uint32_t key = makeKey(classId, objectId);
    auto it = index_.find(key);
    if (it != index_.end()) {
        used_ -= it->second.length;
        garbage_ += it->second.length;
    }
    index_[key] = Entry{static_cast<uint32_t>(at), h.length};
    used_ += h.length;
    if (deferring_) unsyncedWrites_ = true;
    open_ = std::move(writer);
    return true;
}

bool CFlashFileArchive::markDeleted(uint32_t offset, uint32_t length) {
    std::unique_ptr<FSAI::IWriter> writer = openArchiveWriter(name_, false);
    return markDeleted(*writer, offset, length);
}

bool CFlashFileArchive::markDeleted(FSAI::IWriter& writer, uint32_t offset, uint32_t length) {
    dropReader();
    if (!writer.isGood() || !writer.seek(static_cast<int32_t>(offset), 0)) return false;
    unsigned char raw[HEADER_SIZE];
    Header{0, 0, length}.encode(raw);
    return writer.write(raw, HEADER_SIZE) == HEADER_SIZE && writer.isGood();
}

bool CFlashFileArchive::deleteObject(uint16_t classId, uint16_t objectId) {
    ensureLoaded();
    auto it = index_.find(makeKey(classId, objectId));
    if (it == index_.end()) return false;
    const Entry e = it->second;
    if (!markDeleted(e.offset, e.length)) return false;
    used_ -= e.length;
    garbage_ += e.length;
    index_.erase(makeKey(classId, objectId));
    collect(0);
    return true;
}

bool CFlashFileArchive::collectGarbage(uint16_t classId) {
    ensureLoaded();
    return collect(classId);
}

bool CFlashFileArchive::collect(uint16_t classToDrop) {
    // A collection rewrites the file: never under records not synced yet.
    if (deferring_ && classToDrop == 0) return true;
    if (deferring_ && !syncDeferred()) return false;
    if (classToDrop == 0 && !isCollectionDue()) return true;
    if (damaged_) {
        refuseDamaged("collectGarbage");
        return false;
    }
    dropReader();
    FSAI::IAbstractFactory& f = facade();
    if (f.getFreeSpace(name_) < used_ + GC_SPACE_RESERVE) {
        trace(TCSI::TL_WARNING, "CFlashFileArchive::collectGarbage: not enough space on flash to make garbage file!");
        return true;
    }
    trace(TCSI::TL_INFO, "collecting garbage space from archive");
    const std::string xx = companion("xx");
    const std::string yy = companion("yy");

    // Copy the indexed records in file order; free, dropped and stale records stay behind.
    std::vector<std::pair<uint32_t, Entry>> live(index_.begin(), index_.end());
    std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.second.offset < b.second.offset; });

    std::map<uint32_t, Entry> fresh;
    uint32_t freshUsed = 0;
    bool ok = true;
    bool hadFile = false;
    {
        std::unique_ptr<FSAI::IReader> reader = openArchiveReader(name_);
        std::unique_ptr<FSAI::IWriter> writer = openArchiveWriter(xx, true);
        hadFile = reader->isGood();
        ok = writer->isGood() && (hadFile || live.empty());
        std::vector<unsigned char> record;
        uint32_t position = 0;
        for (const auto& [key, e] : live) {
            if (!ok) break;
            if ((key & 0xFFFF) == classToDrop) continue;
            record.resize(e.length);
            ok = reader->seek(static_cast<int32_t>(e.offset), 0) && reader->read(record.data(), e.length) == e.length;
            const Header h = Header::decode(record.data());
            ok = ok && h.length == e.length && makeKey(h.clsId, h.objId) == key;
            ok = ok && writer->write(record.data(), e.length) == e.length && writer->isGood();
            if (!ok) break;
            fresh[key] = Entry{position, e.length};
            position += e.length;
            freshUsed += e.length;
        }
        if (ok && position == 0) {
            unsigned char raw[HEADER_SIZE];
            Header{0, 0, HEADER_SIZE}.encode(raw);
            ok = writer->write(raw, HEADER_SIZE) == HEADER_SIZE && writer->isGood();
        }
    }
    bool movedOld = false;
    if (ok && hadFile) {
        movedOld = f.moveFile(name_, yy);
        ok = movedOld;
    }
    if (ok) ok = f.moveFile(xx, name_);
    if (!ok) {
        if (movedOld) f.moveFile(yy, name_);
        f.deleteFile(xx);
        if (hadFile) trace(TCSI::TL_ERROR, "garbage collection failed for file: " + name_);
        return false;
    }
    if (movedOld && !f.deleteFile(yy)) {
        trace(TCSI::TL_ERROR, "CFlashFileArchive::collectGarbage: cannot delete " + yy);
    }
    trace(TCSI::TL_INFO, "garbage collection completed successfully");
    index_.swap(fresh);
    used_ = freshUsed;
    garbage_ = 0;
    return true;
}

bool CFlashFileArchive::patchObjectIds(uint16_t classId, const ObjectIdPairs& pairs) {
    loaded_ = false;
    loadIndex();
    if (pairs.empty()) return false;
    std::vector<const Entry*> found;
    found.reserve(pairs.size());
    for (const auto& p : pairs) {
        auto it = index_.find(makeKey(classId, p.first));
        found.push_back(it == index_.end() ? nullptr : &it->second);
    }
    {
        std::unique_ptr<FSAI::IWriter> writer = openArchiveWriter(name_, false);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (!found[i]) {
                trace(TCSI::TL_WARNING, "CFlashFileArchive::patchObjectIds object id not found");
                continue;
            }
            if (pairs[i].second == 0) {
                // Id 0 would turn the record into a free one.
                trace(TCSI::TL_WARNING, "CFlashFileArchive::patchObjectIds new object id 0 refused");
                continue;
            }
            unsigned char raw[HEADER_SIZE];
            Header{classId, pairs[i].second, found[i]->length}.encode(raw);
            if (!writer->isGood() || !writer->seek(static_cast<int32_t>(found[i]->offset), 0) ||
                writer->write(raw, HEADER_SIZE) != HEADER_SIZE) {
                trace(TCSI::TL_WARNING, "CFlashFileArchive::patchObjectIds failed to write CObjectClass");
            }
        }
    }
    loaded_ = false;
    return true;
}

}  // namespace PLA
