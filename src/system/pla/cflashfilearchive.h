#pragma once
// The object store's record file: records of (class id, object id) appended
// to one file, found through an index built by scanning the headers, and
// compacted by a garbage collection that swaps in a fresh copy.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iarchiveaccess.h"

namespace FSAI {
class IReader;
class IWriter;
}  // namespace FSAI

namespace PLA {

class CFlashFileArchive : public FSAI::IArchiveAccess {
public:
    static constexpr uint32_t HEADER_SIZE = 8;
    static constexpr uint32_t MAX_LENGTH = 1024 * 1024;  // a record's length stays below this
    static constexpr uint32_t MAX_PAYLOAD = MAX_LENGTH - 24;
    static constexpr uint32_t GC_MIN_GARBAGE = 5000;
    static constexpr uint64_t GC_SPACE_RESERVE = 1000000;

    CFlashFileArchive();
    explicit CFlashFileArchive(const std::string& name);
    ~CFlashFileArchive() override;
    CFlashFileArchive(const CFlashFileArchive&) = delete;
    CFlashFileArchive& operator=(const CFlashFileArchive&) = delete;

    bool collectGarbage(uint16_t classId) override;
    bool getFirstObjectId(uint16_t& objectId, uint16_t& classId) override;
    bool getNextObjectId(uint16_t& objectId, uint16_t& classId) override;
    bool deleteObject(uint16_t classId, uint16_t objectId) override;
    bool patchObjectIds(uint16_t classId, const ObjectIdPairs& pairs) override;
    bool readServiceObject(uint16_t classId, uint16_t objectId, std::string& bytes) override;
    bool writeServiceObject(uint16_t classId, uint16_t objectId, const std::string& bytes) override;

    // The creator of kind 1 of the archive-creator table.
    static FSAI::IArchiveAccess* createArchive(const std::string& name);
    static uint32_t makeKey(uint16_t classId, uint16_t objectId) {
        return (static_cast<uint32_t>(objectId) << 16) | classId;
    }
    // 8 + n rounded up to a multiple of 16.
    static uint32_t recordLength(uint32_t payload) { return (payload + 23u) & ~15u; }

    const std::string& getName() const { return name_; }
    uint32_t getUsed();
    uint32_t getGarbage();
    // A header that cannot be valid was met while scanning and the archive
    // could not be rewritten without it: the records before it are served,
    // nothing is appended and no collection runs.
    bool isDamaged();
    // The same as far as known, without loading the archive (one never used is not damaged).
    bool isKnownDamaged() const { return damaged_; }
    // A record whose content cannot be read: the archive is copied aside as it
    // is and the record dropped. The name of the copy, or empty.
    std::string keepAsideDamagedRecord(uint16_t classId, uint16_t objectId);
    // The companion file of a collection ("xx" or "yy" before the file name).
    std::string companion(const char* prefix) const;

    // From deferSync on, records are written without a sync each and the
    // copies they replace stay until syncDeferred syncs the file once, then
    // releases them and collects when worth it. syncDeferred answers false when
    // the records written since could not be made durable.
    void deferSync() { deferring_ = true; }
    bool syncDeferred();
    // Hands the records written since deferSync to the file without a sync;
    // the copies they replace stay until syncDeferred. Syncs at once instead
    // when a collection is due. False when the records did not reach the file.
    bool flushDeferred();
    bool isDeferring() const { return deferring_; }

private:
    struct Entry {
        uint32_t offset;
        uint32_t length;
    };

    void ensureLoaded();
    void loadIndex();
    // A link or another entry that is not a regular file in the archive's place
    // is kept aside (a link itself, its target untouched): the archive starts empty.
    void keepAsideIfNotRegular();
    // Keeps the damaged file aside and rewrites the archive with its first
    // goodLength bytes, the whole records before the damage.
    void repair(uint32_t goodLength);
    bool markDeleted(uint32_t offset, uint32_t length);
    bool markDeleted(FSAI::IWriter& writer, uint32_t offset, uint32_t length);
    bool appendObject(uint16_t classId, uint16_t objectId, const std::string& bytes);
    bool collect(uint16_t classToDrop);
    bool isCollectionDue() const { return garbage_ >= GC_MIN_GARBAGE && used_ <= 4ull * garbage_; }
    void refuseDamaged(const char* operation);
    std::unique_ptr<FSAI::IReader> openArchiveReader(const std::string& name);
    // Drops the kept record reader: everything that writes the file does so first.
    std::unique_ptr<FSAI::IWriter> openArchiveWriter(const std::string& name, bool truncate);
    // The reader of the records, kept from one read to the next (under the
    // keepers' lock); the archive that kept one before drops its own.
    FSAI::IReader& recordReaderLocked();
    void dropReader();
    void dropReaderLocked();

    std::string name_;
    std::map<uint32_t, Entry> index_;
    bool cursorValid_ = false;
    uint32_t cursorKey_ = 0;
    uint32_t used_ = 0;
    uint32_t garbage_ = 0;
    bool loaded_ = false;
    bool damaged_ = false;
    bool deferring_ = false;
    // The writer of the record appended last, kept for what follows it (the
    // release of the old copy; while deferring, the next records and the sync).
    std::unique_ptr<FSAI::IWriter> open_;
    // Kept between reads, so that a load of many records opens the file once;
    // dropped before every write (its buffer would hold what the write changed),
    // whenever a read leaves it in error, and when another archive keeps one.
    std::unique_ptr<FSAI::IReader> reader_;
    // While deferring: records written but not synced, and the records they replace.
    bool unsyncedWrites_ = false;
    std::vector<Entry> replaced_;
};

}  // namespace PLA
