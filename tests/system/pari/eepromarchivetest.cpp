/*
 * Runs the EEPROM parameter archive against a device and a file store held in memory, and checks
 * the parameter block, the backup file and the fixed words it leaves behind. The fixture installs
 * both fakes before each test; a test seeds them before first using the archive, because the
 * archive takes its starting content from them. writeLayer and readLayer send a parameter set
 * through the same value streamer, the route by which USER values reach the archive and come back.
 * block() builds expected images, so device and backup content are compared as whole byte strings.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "pari/cparameter.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cparametersetvaluestreamer.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "fsai/ieepromdevice.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "support/servicetable.h"

namespace pari_tests {

using MMU::CRcPtr;
using PARI::CParameter;
using PARI::CParameterEEPromArchive;
using PARI::CParameterSetValueStreamer;
using PARI::CRwParamSet;
using PARI::CVariant;
using PARI::CVariantPtr;

namespace {

// Ids: 375 SRC_TTA_DEVICE_UNIT_RANGE_MIN (long, 0x41), 376 (long, 0x41),
// 1 SEW_MAX_SPEED (long, 0x0B), 17 SEW_COMBINATION_ID (long, 0), 74 TQX_DISPLAY_CONTRAST.
constexpr uint16_t kEeprom = 375;
constexpr uint16_t kEeprom2 = 376;
// Saved with the USER collection but not archived in EEPROM, so its value has to come from the
// stored image.
constexpr uint16_t kSaved = 1;
// Neither archived nor saved: a USER value on this id does not reach the collection.
constexpr uint16_t kUnsaved = 17;

// Device whose parameter block and fixed words are plain members, to be seeded and inspected
// directly. The service block and counter calls report failure.
class FakeDevice : public FSAI::IEepromDevice {
public:
    bool readServiceBlock(uint32_t, std::string&, uint32_t) override { return false; }
    bool readCounters(FSAI::CEepromCounters&) override { return false; }
    bool writeServiceBlock(uint32_t, const std::string&) override { return false; }
    bool writeCounters(const FSAI::CEepromCounters&) override { return false; }
    bool readParamData(std::string& data) override {
        // An empty block counts as a failed read and leaves data untouched, which is how a test
        // presents a device without stored parameters.
        if (block.empty()) return false;
        data = block;
        return true;
    }
    bool writeParamData(const std::string& data) override {
        // Counted before the failure check, so the counter shows attempts, including refused ones.
        ++writes;
        if (failWrites) return false;
        block = data;
        return true;
    }
    bool readFixedData(uint32_t word, int32_t& value) override {
        // find instead of operator[]: a word not yet written must report failure, not turn up as a
        // stored 0.
        auto it = words.find(word);
        if (it == words.end()) return false;
        value = it->second;
        return true;
    }
    bool writeFixedData(uint32_t word, int32_t value) override {
        words[word] = value;
        return true;
    }

    std::string block;
    std::map<uint32_t, int32_t> words;
    int writes = 0;
    // Affects only writeParamData, which then keeps the previous block; fixed words can still be
    // written.
    bool failWrites = false;
};

// Files in memory: enough of the facade for the backup file.
class MemoryFiles : public FSAI::IAbstractFactory {
public:
    class Reader : public FSAI::IReader {
    public:
        explicit Reader(std::string data) : data_(std::move(data)) {}
        int32_t tell() override { return pos_; }
        bool isGood() override { return true; }
        uint32_t read(void* buffer, uint32_t count) override {
            // Cuts a read at the end of the data: with 10 bytes, position 8 and count 4, it copies
            // and returns 2.
            const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(data_.size()) - pos_);
            std::copy_n(data_.data() + pos_, n, static_cast<char*>(buffer));
            pos_ += static_cast<int32_t>(n);
            return n;
        }
        bool seek(int32_t offset, int32_t origin) override {
            // Origin 2 counts from the end, so 10 bytes and offset -4 give position 6; other
            // origins are taken as an absolute position.
            pos_ = origin == 2 ? static_cast<int32_t>(data_.size()) + offset : offset;
            return true;
        }

    private:
        std::string data_;
        int32_t pos_ = 0;
    };
    // Appends straight to the string in the file map, so written bytes are visible there at once.
    // The map entry must stay in place while the writer lives.
    class Writer : public FSAI::IWriter {
    public:
        explicit Writer(std::string& target) : target_(target) {}
        int32_t tell() override { return static_cast<int32_t>(target_.size()); }
        bool isGood() override { return true; }
        bool seek(int32_t, int32_t) override { return true; }
        uint32_t write(const void* buffer, uint32_t count) override {
            target_.append(static_cast<const char*>(buffer), count);
            return count;
        }

    private:
        std::string& target_;
    };

    bool createDirectory(const std::string&) override { return true; }
    bool removeDirectory(const std::string&) override { return true; }
    bool deleteFile(const std::string& path) override { return files.erase(path) != 0; }
    bool moveFile(const std::string& from, const std::string& to) override {
        // An existing target is refused, not overwritten, so replacing a file takes a delete first
        // and then the move. Between the two steps only the source file exists.
        if (files.count(to) != 0 || files.count(from) == 0) return false;
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    uint64_t getFreeSpace(const std::string&) override { return 1 << 20; }
    uint64_t getTotalSpace(const std::string&) override { return 1 << 20; }
    bool reservedQueryA() override { return false; }
    FSAI::FileEnumeratorPtr enumerate(const std::string&) override { return {}; }
    FSAI::IReader* openReader(bool, const std::string& path) override {
        auto it = files.find(path);
        return it == files.end() ? nullptr : new Reader(it->second);
    }
    FSAI::IWriter* openWriter(bool, const std::string& path, bool) override {
        // The lookup creates the entry and clear() truncates an old one, so merely opening a
        // writer leaves an empty file in the map.
        files[path].clear();
        return new Writer(files[path]);
    }

    std::map<std::string, std::string> files;
};

CParameter* longParam(uint16_t id, int32_t def) {
    return new CParameter(id, new CVariant(def), new CVariant(int32_t{-100000}), new CVariant(int32_t{100000}));
}

// The binary form of one value collection over the set.
std::string writeLayer(CRwParamSet& set, int32_t layer) {
    std::string bytes;
    SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
    SERI::CObj2ByteStream out(&writer, nullptr);
    CParameterSetValueStreamer collection("User", &set, layer);
    out.writeCollection(&collection);
    // The string is the result, so whatever the writer still buffers must be pushed into it before
    // the return.
    writer.flush();
    return bytes;
}

// Counterpart of writeLayer; the collection name and the layer have to match those used for
// writing.
void readLayer(const std::string& bytes, CRwParamSet& set, int32_t layer) {
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj in(&reader, nullptr);
    CParameterSetValueStreamer collection("User", &set, layer);
    in.readCollection(&collection);
}

// A block as the archive writes it: count, then (id, type, value) per element.
std::string block(const std::vector<std::pair<int16_t, int32_t>>& values) {
    std::string bytes;
    // Copies values in host byte order. On a little-endian host {375, 7} becomes 01 00 00 00, 77
    // 01, 02 00, 07 00 00 00: 4 bytes of count and 8 per element.
    auto put = [&bytes](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
    const int32_t count = static_cast<int32_t>(values.size());
    put(&count, 4);
    for (const auto& v : values) {
        const uint16_t type = 2;
        put(&v.first, 2);
        put(&type, 2);
        put(&v.second, 4);
    }
    return bytes;
}

class Archive : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops an archive left from before, so that the next getInstance() builds one from the
        // fakes installed below.
        CParameterEEPromArchive::destroyInstance();
        FSAI::IAbstractFactory::setInstance(files = new MemoryFiles());
        FSAI::IEepromDevice::setInstance(device = new FakeDevice());
    }
    void TearDown() override {
        // The archive works on the device and the files, so it goes first, while both are still
        // installed.
        CParameterEEPromArchive::destroyInstance();
        FSAI::IEepromDevice::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // operator[] yields an empty string for a missing file but also adds the entry, so a test that
    // expects no files at all must look at the map itself.
    std::string backup() { return files->files[CParameterEEPromArchive::BACKUP_FILE_NAME]; }

    FakeDevice* device = nullptr;  // owned by the installation
    MemoryFiles* files = nullptr;
};

int32_t userOf(CRwParamSet& set, uint16_t id) {
    return set.getParameter(id)->getValue(CParameter::USER, false)->asLong();
}

}  // namespace

TEST_F(Archive, UserCollectionWithoutSavedParametersHoldsOnlyFillers) {
    CRwParamSet set;
    // The parameter gets a USER value of 5, yet its id is not a saved one: the count stays 1 and
    // the slot goes to a filler, whose id -1 matches no parameter.
    set.addParameterObject(longParam(kUnsaved, 1));
    set.getParameter(kUnsaved)->setUserValue(new CVariant(int32_t{5}));
    const std::string bytes = writeLayer(set, CParameter::USER);
    // Count 1, then a filler: id -1 and an empty variant (class name, id, version, type 0).
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(4, 2), std::string("\xFF\xFF", 2));
    EXPECT_EQ(device->writes, 0);
}

TEST_F(Archive, StoringMirrorsTheEffectiveValueOfEepromParameters) {
    CRwParamSet set;
    set.addParameterObject(longParam(kEeprom, 1));
    set.addParameterObject(longParam(kEeprom2, 2));
    set.addParameterObject(longParam(kSaved, 3));
    set.getParameter(kEeprom)->setUserValue(new CVariant(int32_t{10}));
    set.getParameter(kEeprom)->setTempValue(new CVariant(int32_t{11}));
    set.getParameter(kEeprom2)->setTempValue(new CVariant(int32_t{20}));  // no USER: not mirrored
    set.getParameter(kSaved)->setUserValue(new CVariant(int32_t{30}));

    const std::string stored = writeLayer(set, CParameter::USER);
    CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
    // The USER value 10 makes the parameter eligible, but the value mirrored is the effective one,
    // here the TEMP value 11.
    EXPECT_EQ(archive.getValue(kEeprom)->asLong(), 11);
    EXPECT_TRUE(archive.getValue(kEeprom2).isNull());
    EXPECT_TRUE(archive.getValue(kSaved).isNull());
    EXPECT_EQ(device->writes, 1);
    EXPECT_FALSE(archive.isModified());
    EXPECT_EQ(backup(), device->block);

    // Storing again without a change writes nothing more.
    writeLayer(set, CParameter::USER);
    // With nothing modified, an explicit synchronization must not cost another device write
    // either.
    archive.synchronizeEEProm();
    EXPECT_EQ(device->writes, 1);

    // Loading takes EEPROM values from the archive over the stored image.
    CRwParamSet loaded;
    loaded.addParameterObject(longParam(kEeprom, 1));
    loaded.addParameterObject(longParam(kSaved, 3));
    // Changed after the image was stored, so the 99 read back below can only come from the
    // archive, while id 1 still gets its 30 from the image.
    archive.setValue(kEeprom, CVariantPtr(new CVariant(int32_t{99})));
    readLayer(stored, loaded, CParameter::USER);
    EXPECT_EQ(userOf(loaded, kEeprom), 99);
    EXPECT_EQ(userOf(loaded, kSaved), 30);
}

TEST_F(Archive, StartsFromTheDeviceAndDropsIdsNoLongerArchived) {
    // Id 1 is a known parameter that is not archived: it is dropped by itself and the block is
    // rewritten at start, without a call to synchronizeEEProm().
    device->block = block({{kEeprom, 7}, {kSaved, 8}});
    CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
    EXPECT_EQ(archive.getValue(kEeprom)->asLong(), 7);
    EXPECT_TRUE(archive.getValue(kSaved).isNull());
    EXPECT_EQ(device->writes, 1);  // rewritten without the dropped id
    EXPECT_EQ(device->block, block({{kEeprom, 7}}));
    EXPECT_EQ(backup(), device->block);
}

TEST_F(Archive, BackupFileServesWhenTheDeviceIsEmpty) {
    files->files[CParameterEEPromArchive::BACKUP_FILE_NAME] = block({{kEeprom2, 42}});
    CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
    EXPECT_EQ(archive.getValue(kEeprom2)->asLong(), 42);
    EXPECT_EQ(device->block, block({{kEeprom2, 42}}));  // the EEPROM is rewritten from it
}

TEST_F(Archive, InterruptedBackupReplacementLeavesTheTemporaryFile) {
    // Only the temporary file exists, the state between deleting the old backup and moving the new
    // one into place. Start-up reads it and completes the move.
    files->files[std::string(CParameterEEPromArchive::BACKUP_FILE_NAME) + ".tmp"] = block({{kEeprom, 5}});
    EXPECT_EQ(CParameterEEPromArchive::getInstance().getValue(kEeprom)->asLong(), 5);
    EXPECT_EQ(files->files.count(std::string(CParameterEEPromArchive::BACKUP_FILE_NAME) + ".tmp"), 0u);
    EXPECT_EQ(backup(), block({{kEeprom, 5}}));
}

TEST_F(Archive, UnknownIdStopsReadingAndKeepsWhatCameBefore) {
    // An id without a parameter ends the reading, unlike a known id that is merely not archived:
    // 375 is kept, while 376 behind the unknown 700 is lost.
    device->block = block({{kEeprom, 1}, {700, 2}, {kEeprom2, 3}});
    CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
    EXPECT_EQ(archive.getValue(kEeprom)->asLong(), 1);
    EXPECT_TRUE(archive.getValue(kEeprom2).isNull());
}

TEST_F(Archive, FailedDeviceWriteStaysModifiedAndStillWritesTheBackup) {
    device->failWrites = true;
    CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
    archive.setValue(kEeprom, CVariantPtr(new CVariant(int32_t{3})));
    // The device refuses and the backup is written all the same. The modified flag stays set,
    // which is what makes the second call try the device again.
    archive.synchronizeEEProm();
    EXPECT_TRUE(archive.isModified());
    EXPECT_EQ(backup(), block({{kEeprom, 3}}));
    device->failWrites = false;
    archive.synchronizeEEProm();
    EXPECT_FALSE(archive.isModified());
    EXPECT_EQ(device->block, backup());
}

TEST_F(Archive, DisplayWordsLiveInFixedData) {
    // Ids 74 and 75 map to the fixed words 2 and 3. They are read and written directly, without
    // synchronization, and do not appear among the archive's values.
    device->words[2] = 35;
    CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
    EXPECT_EQ(archive.getValue(74)->asLong(), 35);
    archive.setValue(75, CVariantPtr(new CVariant(int32_t{60})));
    EXPECT_EQ(device->words[3], 60);
    archive.setValue(75, CVariantPtr(new CVariant("bright")));  // not a number: refused
    EXPECT_EQ(device->words[3], 60);
    EXPECT_EQ(archive.getValues().getSize(), 0);
}

TEST_F(Archive, WithoutDeviceNothingIsWritten) {
    // This deletes the fake, so the device pointer must not be used from here on. Id 375 keeps its
    // value in memory, whereas 74 has no copy outside the device and reads as null.
    FSAI::IEepromDevice::deleteInstance();
    CParameterEEPromArchive& archive = CParameterEEPromArchive::getInstance();
    archive.setValue(kEeprom, CVariantPtr(new CVariant(int32_t{3})));
    archive.setValue(74, CVariantPtr(new CVariant(int32_t{3})));
    archive.synchronizeEEProm();
    EXPECT_EQ(archive.getValue(kEeprom)->asLong(), 3);
    EXPECT_TRUE(archive.getValue(74).isNull());
    EXPECT_TRUE(files->files.empty());
}

}  // namespace pari_tests
