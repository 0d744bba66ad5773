/*
 * Keeps a set of parameters in step with an EEPROM device and a backup file. Construction loads
 * the device's data, falls back to the backup when that yields no parameters, and drops ids no
 * longer flagged for EEPROM. Afterwards changes only mark the archive as modified, and
 * synchronizeEEProm writes them out. Contrast and brightness are the exception: they live in fixed
 * device words and are read and written at once. Where both are needed, lock_ is taken before the
 * device access, an order new code must keep to avoid a deadlock.
 */
#include "pari/cparametereepromarchive.h"

#include <mutex>
#include <vector>

#include "bti/cmutexlock.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ieepromdevice.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "pari/cparaminfo.h"
#include "pari/crwparamset.h"
#include "pari/paramids.h"
#include "pari/paritrace.h"
#include "seri/attributes.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"

namespace PARI {

namespace {

constexpr int32_t kContrastId = PARI::TQX_DISPLAY_CONTRAST;      // fixed-data word 2
constexpr int32_t kBrightnessId = PARI::TQX_DISPLAY_BRIGHTNESS;  // fixed-data word 3
// Upper bound for a backup that is read; a larger file is passed over before memory is set aside
// for it.
constexpr int32_t kMaxBackupSize = 1 << 20;

// Every id other than contrast maps to word 3, so callers must first make sure that the id is one
// of the two.
uint32_t fixedWordOf(int32_t id) { return id == kContrastId ? 2 : 3; }

std::mutex gInstanceMutex;
CParameterEEPromArchive* gInstance = nullptr;

}  // namespace

// ------------------------------------------------------------ value streamer

CParameterEEPromArchive::CValueStreamer::CValueStreamer(const std::string& name, IParameterSet* set)
    : SERI::ICollectionAttribute(name, set != nullptr ? set->getSize() : 0), parameterSet_(set) {}

// Each element is the id, a type, the value if there is one, and an end mark; read depends on this
// same order. The loop also stops at the size taken when the streamer was built, so it never
// writes more elements than that.
SERI::IOutputStreamer& CParameterEEPromArchive::CValueStreamer::write(SERI::IOutputStreamer& streamer) {
    const int32_t size = getSize();
    int32_t written = 0;
    IParameterSet::CIterator it;
    parameterSet_->begin(it);
    while (written < size && parameterSet_->isValid(it)) {
        CParameter* p = parameterSet_->getNext(it);
        currentId_ = static_cast<int16_t>(p->getId());
        currentValue_ = p->getValue(CParameter::TEMP, true);
        // Type 0 stands for a missing value, and no VARIANT_VALUE follows it.
        uint16_t type = currentValue_.isNull() ? 0 : currentValue_->getType();
        SERI::ISerContext* context = streamer.getContext();
        if (context != nullptr) {
            SERI::addAttribute(*context, "Id", currentId_);
            SERI::addAttribute(*context, "VARIANT_TYPE", type);
            if (!currentValue_.isNull()) currentValue_->describeValue(*context, "VARIANT_VALUE");
        }
        streamer.endObject();
        ++written;
    }
    currentValue_ = nullptr;
    return streamer;
}

// Stops at the first bad element; parameters added before it stay in the set.
SERI::IInputStreamer& CParameterEEPromArchive::CValueStreamer::read(SERI::IInputStreamer& streamer) {
    const int32_t size = getSize();
    for (int32_t i = 0; i < size && streamer.isGood(); ++i) {
        currentValue_ = nullptr;
        currentId_ = -1;
        uint16_t type = 0;
        SERI::ISerContext* context = streamer.getContext();
        if (context == nullptr) break;
        SERI::addAttribute(*context, "Id", currentId_);
        SERI::addAttribute(*context, "VARIANT_TYPE", type);
        // The type picks the variant to create, so it is checked before fromType sees it.
        if (type > CVariant::TYPE_BYTE_ARRAY) {
            streamer.setState(SERI::IStreamer::eBadFormat);
            trace(TCSI::TL_ERROR, "No valid VARIANT_TYPE: " + std::to_string(type) + ". Stop!");
            break;
        }
        if (type != 0 && streamer.isGood()) {
            currentValue_ = CVariant::fromType(type);
            currentValue_->describeValue(*context, "VARIANT_VALUE");
        }
        streamer.endObject();
        // The stream state is tested before the id, since an id from a failed read means nothing.
        if (!streamer.isGood()) break;
        if (currentId_ < 0 || !CParamInfo::exists(static_cast<uint16_t>(currentId_))) {
            trace(TCSI::TL_ERROR, "No valid ParamId: " + std::to_string(currentId_) + ". Stop!");
            streamer.setState(SERI::IStreamer::eBadFormat);
            break;
        }
        auto* p = new CParameter(static_cast<uint16_t>(currentId_));
        // The new parameter has no limits, so the stored value goes in unclamped. A missing value
        // leaves TEMP unset.
        p->setTempValue(currentValue_.get());
        parameterSet_->addParameter(p);
    }
    currentValue_ = nullptr;
    return streamer;
}

// ------------------------------------------------------------------ archive

CParameterEEPromArchive& CParameterEEPromArchive::getInstance() {
    // The lock also covers construction, so a second caller waits until the values are loaded.
    std::lock_guard<std::mutex> guard(gInstanceMutex);
    if (gInstance == nullptr) gInstance = new CParameterEEPromArchive();
    return *gInstance;
}

// References from getInstance are invalid afterwards. The destructor writes nothing, so pending
// changes need a synchronizeEEProm call beforehand.
void CParameterEEPromArchive::destroyInstance() {
    std::lock_guard<std::mutex> guard(gInstanceMutex);
    delete gInstance;
    gInstance = nullptr;
}

CParameterEEPromArchive::CParameterEEPromArchive() : values_(new CRwParamSet()) {
    bool rewrite = false;
    {
        // The block ends the device access before synchronizeEEProm, called further down, acquires
        // its own.
        FSAI::IEepromDevice::CAcquire access;
        if (FSAI::IEepromDevice::isInstalled()) {
            std::string bytes;
            if (FSAI::IEepromDevice::getInstance(access)->readParamData(bytes)) parse(bytes);
        }
    }
    // Tests for an empty set rather than a parse error: if the device data breaks off after three
    // good entries, those three are used and the backup is not read.
    if (values_->getSize() == 0 && FSAI::IAbstractFactory::getInstance() != nullptr) {
        std::string bytes;
        if (readBackup(bytes)) {
            parse(bytes);
            trace(TCSI::TL_WARNING,
                  std::string("CParameterEEPromArchive read EEPromParams from Backupfile: ") + backupFileName_);
            // Makes sure that the values from the backup also reach the device.
            rewrite = true;
        }
    }
    // The ids are collected first so that the set does not change while the iterator walks it.
    std::vector<int32_t> unsupported;
    IParameterSet::CIterator it;
    values_->begin(it);
    for (int32_t id = values_->getNextId(it); id != -1; id = values_->getNextId(it)) {
        if ((CParamInfo::getFlags(static_cast<uint16_t>(id)) & PARAM_FLAG_EEPROM) == 0) unsupported.push_back(id);
    }
    for (int32_t id : unsupported) {
        values_->removeParameter(id);
        trace(TCSI::TL_WARNING,
              "CParameterEEPromArchive param:" + std::to_string(id) + " not supported in EEPROM anymore");
        rewrite = true;
    }
    // Observing starts after loading, so the loaded values do not count as changes.
    values_->addObserver(this);
    if (rewrite) {
        // Set by hand because synchronizeEEProm returns at once for an unmodified archive.
        modified_ = true;
        synchronizeEEProm();
    }
}

CParameterEEPromArchive::~CParameterEEPromArchive() {
    values_->removeObserver(this);
    delete values_;
}

bool CParameterEEPromArchive::parse(const std::string& bytes) {
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj in(&reader, nullptr);
    CValueStreamer collection("Values", values_);
    in.readCollection(&collection);
    return in.getState() == SERI::IStreamer::eGood;
}

void CParameterEEPromArchive::onParameterChanged(CParameter*) { modified_ = true; }

// Contrast and brightness come from the device word; if there is no device or the read fails, the
// value in the set is used. An id without an entry gives a null pointer.
CVariantPtr CParameterEEPromArchive::getValue(int32_t id) {
    BTI::CMutexLock guard(lock_);
    if (id == kContrastId || id == kBrightnessId) {
        FSAI::IEepromDevice::CAcquire access;
        if (FSAI::IEepromDevice::isInstalled()) {
            int32_t word = 0;
            if (FSAI::IEepromDevice::getInstance(access)->readFixedData(fixedWordOf(id), word))
                return CVariantPtr(new CVariant(word));
        }
    }
    const CParameter* p = values_->IParameterSet::getParameter(id);
    if (p == nullptr) return CVariantPtr();
    return CVariantPtr(p->getValue(CParameter::TEMP, true));
}

// A value for contrast or brightness goes straight to the device and never enters the set, even
// when it cannot be written. A null value for them takes the ordinary path, as do other ids, where
// it clears TEMP.
void CParameterEEPromArchive::setValue(int32_t id, const CVariantPtr& value) {
    BTI::CMutexLock guard(lock_);
    if ((id == kContrastId || id == kBrightnessId) && !value.isNull()) {
        FSAI::IEepromDevice::CAcquire access;
        if (!FSAI::IEepromDevice::isInstalled()) {
            trace(TCSI::TL_WARNING, "CParameterEEPromArchive: no EEPROM device, value of " +
                                        std::string(CParamInfo::getName(static_cast<uint16_t>(id))) + " not kept");
        } else if (!value->isNumeric() && !value->isBool()) {
            trace(TCSI::TL_ERROR, "CParameterEEPromArchive: value of " +
                                      std::string(CParamInfo::getName(static_cast<uint16_t>(id))) + " is not a number");
        } else {
            FSAI::IEepromDevice::getInstance(access)->writeFixedData(fixedWordOf(id), value->asLong());
        }
        return;
    }
    if (!CParamInfo::isTableId(id)) return;
    CParameter* p = values_->IParameterSet::getParameter(id);
    if (p == nullptr) {
        p = new CParameter(static_cast<uint16_t>(id));
        values_->addParameterObject(p);
        // A new entry is a change in itself, even if the value that follows is null.
        modified_ = true;
    }
    // setTempValue may clamp the variant it gets, so a clone keeps the caller's value untouched.
    p->setTempValue(value.isNull() ? nullptr : CVariant::clone(value.get()));
}

std::string CParameterEEPromArchive::encode(IParameterSet& values) {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream out(&writer, nullptr);
        CValueStreamer collection("Values", &values);
        out.writeCollection(&collection);
        // Flushed, and then closed by the end of the block, so that bytes is complete when it is
        // returned.
        writer.flush();
    }
    return bytes;
}

void CParameterEEPromArchive::synchronizeEEProm() {
    BTI::CMutexLock guard(lock_);
    if (!modified_) return;
    FSAI::IEepromDevice::CAcquire access;
    // Leaves modified_ set, so a later call tries again once a device is installed.
    if (!FSAI::IEepromDevice::isInstalled()) return;
    const std::string bytes = encode(*values_);
    if (FSAI::IEepromDevice::getInstance(access)->writeParamData(bytes)) {
        modified_ = false;
    } else {
        trace(TCSI::TL_ERROR, "CParameterEEPromArchive::synchronizeEEProm failed!");
    }
    // The backup is written even when the device write failed; modified_ then stays set for the
    // next attempt.
    if (FSAI::IAbstractFactory::getInstance() != nullptr) writeBackup(bytes);
}

// The backup is written as a temporary file that then replaces the old one; a
// crash in between leaves the temporary file, which reading then takes.
bool CParameterEEPromArchive::readBackup(std::string& bytes) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    // The proper name comes first; the temporary file is tried only if that one is missing or
    // cannot be read in full.
    for (const std::string& name : {backupFileName_, backupFileName_ + ".tmp"}) {
        FSAI::IReader* reader = files->openReader(false, name);
        if (reader == nullptr) continue;
        bool ok = false;
        if (reader->isGood() && reader->seek(0, 2)) {
            const int32_t size = reader->tell();
            if (size >= 0 && size <= kMaxBackupSize && reader->seek(0, 0)) {
                bytes.assign(static_cast<size_t>(size), '\0');
                // An empty file counts as read; otherwise a short read rejects this file and the
                // loop moves on.
                ok =
                    size == 0 || reader->read(bytes.data(), static_cast<uint32_t>(size)) == static_cast<uint32_t>(size);
            }
        }
        delete reader;
        if (ok) return true;
    }
    return false;
}

// The old backup stays in place until the new data is completely written, so a failure on the way
// costs only the temporary file.
void CParameterEEPromArchive::writeBackup(const std::string& bytes) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    const std::string temp = backupFileName_ + ".tmp";
    FSAI::IWriter* writer = files->openWriter(false, temp, true);
    if (writer == nullptr) {
        trace(TCSI::TL_ERROR, "CParameterEEPromArchive: cannot write " + temp);
        return;
    }
    const bool ok = writer->isGood() &&
                    writer->write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size() &&
                    writer->isGood();
    // The writer is deleted first, because the file is removed or renamed next.
    delete writer;
    if (!ok) {
        trace(TCSI::TL_ERROR, "CParameterEEPromArchive: cannot write " + temp);
        // Removes the partial file, which readBackup could otherwise pick up as a backup.
        files->deleteFile(temp);
        return;
    }
    // From here until the move succeeds only the temporary file exists. It is already complete, so
    // a failed move still leaves readBackup something to load.
    files->deleteFile(backupFileName_);
    if (!files->moveFile(temp, backupFileName_))
        trace(TCSI::TL_ERROR, "CParameterEEPromArchive: cannot replace " + backupFileName_);
}

}  // namespace PARI
