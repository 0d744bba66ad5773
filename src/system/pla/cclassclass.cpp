#include "pla/cclassclass.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <string_view>
#include <utility>

#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "fsawin32/cfileaccessfactory.h"
#include "platform/filesystem.h"
#include "fsai/iarchiveaccess.h"
#include "fsai/ieepromdevice.h"
#include "fsawin32/ceepromarchivesimulation.h"
#include "fsai/ireader.h"
#include "pla/cclassclassinputstreamer.h"
#include "pla/cclassclassoutputstreamer.h"
#include "pla/cdamagedfile.h"
#include "pla/cdeflatebufferwriter.h"
#include "pla/cflashfilearchive.h"
#include "pla/cinflatebufferreader.h"
#include "pla/crecordreader.h"
#include "pla/cstoragehandler.h"
#include "pla/platrace.h"
#include "seri/attributes.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cutilities.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/icomplextypefactory.h"
#include "seri/iinputstreamer.h"
#include "seri/ireference.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {

// The whole content of the installed EEPROM, or empty.
std::string eepromContent() {
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::isInstalled()) return {};
    FSAI::IEepromDevice* device = FSAI::IEepromDevice::getInstance(lock);
    std::string content(device->getSize(), '\0');
    if (content.empty() || !device->readRaw(0, content.data(), static_cast<uint32_t>(content.size()))) return {};
    return content;
}

std::string_view lastComponent(std::string_view path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

CClassClass::CClassClass() = default;

CClassClass::CClassClass(SERI::IComplexTypeFactory* factory, uint16_t classId, const std::string& name,
                         const std::string& archiveName, const std::string& importFileName,
                         const std::string& importFileExt)
    : classId_(classId),
      name_(name),
      archiveName_(archiveName),
      importFileName_(importFileName),
      importFileExt_(importFileExt) {
    setFactory(factory);
    nextObjIds_.push_back(1);
}

void CClassClass::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ClsId", classId_);
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "ArchiveName", archiveName_);
    SERI::addAttribute(context, "ImportFileName", importFileName_);
    SERI::addAttribute(context, "ImportFileExt", importFileExt_);
    SERI::addCollection(context, "nextObjIds", nextObjIds_);
    SERI::addAttribute(context, "StoreCompressed", storeCompressed_, SERI::kMayBeLeftOut);
}

SERI::IInputStreamer& CClassClass::read(SERI::IInputStreamer& streamer) {
    IClassClass::read(streamer);
    SERI::CUtilities::toUpper(name_);
    return streamer;
}

bool CClassClass::validate() {
    std::string why;
    if (classId_ == 0)
        why = "class id 0";
    else if (name_.empty())
        why = "no name";
    else if (!isSingleComponent(archiveName_))
        why = "archive name \"" + archiveName_ + "\" is not one file name";
    else if (importFileExt_.find_first_of("/\\") != std::string::npos)
        why = "import file extension holds a folder";
    if (!why.empty()) {
        trace(TCSI::TL_ERROR, "CClassClass " + name_ + " refused: " + why);
        return false;
    }
    std::vector<uint16_t> ids;
    for (uint16_t id : nextObjIds_)
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    if (ids.size() != nextObjIds_.size())
        trace(TCSI::TL_ERROR, "CClassClass " + name_ + ": free object ids 0 or repeated were dropped");
    nextObjIds_.swap(ids);
    return true;
}

uint16_t CClassClass::assignNewObjectId() {
    if (nextObjIds_.empty()) {
        trace(TCSI::TL_ERROR, "CClassClass " + name_ + ": no free object id left");
        return 0;
    }
    const uint16_t id = nextObjIds_.front();
    nextObjIds_.erase(nextObjIds_.begin());
    if (nextObjIds_.empty() && id != 0xFFFF) nextObjIds_.push_back(static_cast<uint16_t>(id + 1));
    freeIdsChanged_ = true;
    return id;
}

bool CClassClass::reserveObjectId(uint16_t id) {
    if (id == 0 || nextObjIds_.empty()) return false;
    if (id >= nextObjIds_.back()) {
        // The last free id stands for itself and every id above it.
        nextObjIds_.pop_back();
        if (id != 0xFFFF) nextObjIds_.push_back(static_cast<uint16_t>(id + 1));
    } else {
        auto it = std::find(nextObjIds_.begin(), nextObjIds_.end(), id);
        if (it == nextObjIds_.end()) return false;
        nextObjIds_.erase(it);
    }
    freeIdsChanged_ = true;
    return true;
}

bool CClassClass::takeFreeIdsChanged() { return std::exchange(freeIdsChanged_, false); }

bool CClassClass::removeObject(uint16_t objectId, bool recycle) {
    if (!archive_ || !archive_->deleteObject(classId_, objectId)) return false;
    if (recycle && objectId != 0 && std::find(nextObjIds_.begin(), nextObjIds_.end(), objectId) == nextObjIds_.end()) {
        nextObjIds_.insert(nextObjIds_.begin(), objectId);
        freeIdsChanged_ = true;
    }
    if (companion_) companion_->removeObject(objectId, false);
    return true;
}

bool CClassClass::deleteAll() { return archive_ && archive_->collectGarbage(classId_); }

bool CClassClass::patchObjectIds(const ObjectIdPairs& pairs) {
    return archive_ && archive_->patchObjectIds(classId_, pairs);
}

bool CClassClass::storeObject(SERI::IComplexType* object) {
    if (!object || !archive_) return false;
    if (object->getObjectId() == 0) {
        const uint16_t id = assignNewObjectId();
        if (id == 0) return false;
        object->setObjectId(id);
    } else {
        reserveObjectId(object->getObjectId());
    }
    std::string bytes;
    bool good;
    if (storeCompressed_) {
        CDeflateBufferWriter writer(bytes, true);
        CClassClassOutputStreamer streamer(&writer, this);
        streamer.writeComplexType(object);
        streamer.streamReferences();
        writer.flush();
        good = streamer.getState() == SERI::IStreamer::eGood && writer.isValid();
    } else {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, INT_MAX);
        CClassClassOutputStreamer streamer(&writer, this);
        streamer.writeComplexType(object);
        streamer.streamReferences();
        writer.flush();
        good = streamer.getState() == SERI::IStreamer::eGood && writer.isValid();
    }
    return good && archive_->writeServiceObject(classId_, object->getObjectId(), bytes);
}

bool CClassClass::loadFromArchive(uint16_t objectId, SERI::IComplexType* object) {
    bool damaged = false;
    return readStored(objectId, object, damaged);
}

bool CClassClass::readStored(uint16_t objectId, SERI::IComplexType* object, bool& damaged) {
    damaged = false;
    if (objectId == 0 || !object || !archive_) return false;
    std::string bytes;
    if (!archive_->readServiceObject(classId_, objectId, bytes)) return false;
    bool good;
    if (storeCompressed_) {
        CInflateBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
        CClassClassInputStreamer streamer(&reader, this);
        streamer.readComplexType(object);
        streamer.streamReferences();
        good = streamer.getState() == SERI::IStreamer::eGood && reader.isValid() && reader.atEndOfStream();
    } else {
        CRecordReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
        CClassClassInputStreamer streamer(&reader, this);
        streamer.readComplexType(object);
        streamer.streamReferences();
        good = streamer.getState() == SERI::IStreamer::eGood && reader.isValid();
    }
    damaged = !good;
    return good;
}

bool CClassClass::loadObject(SERI::IComplexType*& object, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                             const char* fileName) {
    if (!object) {
        TQX_CHECK(factory != nullptr);
        object = factory->create(name_);
        if (!object) return false;
        object->setObjectId(objectId);
    }
    if (importObject(object, fileName)) return true;
    bool damaged = false;
    if (readStored(objectId, object, damaged)) return true;
    std::string kept;
    const bool inEeprom = dynamic_cast<FSAWin32::CEepRomArchiveSimulation*>(archive_) != nullptr;
    if (damaged) {
        // Kept aside and dropped before anything is stored in its place. A slot
        // of the EEPROM cannot be dropped: the EEPROM's content is kept instead,
        // and the factory object below is stored over the slot.
        if (auto* file = dynamic_cast<CFlashFileArchive*>(archive_)) {
            kept = file->keepAsideDamagedRecord(classId_, objectId);
        } else if (inEeprom) {
            const std::string content = eepromContent();
            if (!content.empty()) kept = CDamagedFile::keepCopy(archiveName_, content);
        }
    }
    const bool named = fileName && *fileName;
    // A failed read may have left another id in the object.
    object->setObjectId(objectId);
    const bool restored = !named && importFactoryObject(object);
    const std::string what = name_ + " object " + std::to_string(objectId);
    const std::string factoryFile = std::string(FACTORY_FOLDER) + "/" + importFileOf(objectId);
    if (damaged) {
        const std::string keptText = inEeprom ? "the EEPROM's content is kept as " + kept
                                              : "the archive is kept as " + kept + " and the record dropped";
        trace(TCSI::TL_ERROR, what + " in " + archiveName_ + " cannot be read: " +
                                  (kept.empty() ? std::string("the record is left in place") : keptText) +
                                  (restored ? "; restored from the factory data " + factoryFile : ""));
    } else if (restored) {
        trace(TCSI::TL_WARNING, what + " is not stored; restored from the factory data " + factoryFile);
    }
    return restored;
}

bool CClassClass::readXmlEnvFile(const std::string& path, SERI::IComplexType* object,
                                 std::vector<SERI::IReference*>* references) {
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    if (!f->exists(path)) return false;
    std::unique_ptr<FSAI::IReader> reader(f->openReader(true, path));
    if (!reader || !reader->isGood()) return false;
    reader->seek(0, 2);
    const int32_t size = reader->tell();
    reader->seek(0, 0);
    if (size < 0 || static_cast<uint32_t>(size) > MAX_IMPORT_SIZE) {
        trace(TCSI::TL_ERROR, "Import file " + path + " is too large");
        return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0 && reader->read(text.data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) return false;
    SERI::CXMLENV2ObjStreamer streamer(text.data(), static_cast<int32_t>(text.size()), references);
    streamer.readComplexType(object);
    return streamer.getState() == SERI::IStreamer::eGood;
}

bool CClassClass::writeFileSafely(const std::string& name, const std::string& bytes) {
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    if (auto* host = dynamic_cast<FSAWin32::CFileAccessFactory*>(f)) {
        auto path = host->resolve(name);
        return path && platform::fs::writeFileAtomic(*path, bytes.data(), bytes.size());
    }
    std::unique_ptr<FSAI::IWriter> out(f->openWriter(true, name, true));
    return out && out->isGood() && out->write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size() &&
           out->isGood();
}

std::string CClassClass::importFileOf(uint16_t objectId) const {
    return std::string(lastComponent(importFileName_)) + std::to_string(objectId) + importFileExt_;
}

std::string CClassClass::importFileKey() const {
    return lowerCase(lastComponent(importFileName_)) + '\0' + importFileExtLower();
}

std::string CClassClass::importFileExtLower() const { return lowerCase(importFileExt_); }

std::vector<CClassClass::CImportFileReading> CClassClass::readImportFileName(
    const std::string& fileName, const std::vector<std::string>& extensions) {
    std::vector<CImportFileReading> readings;
    const std::string name = lowerCase(fileName);
    for (const std::string& extension : extensions) {
        if (name.size() <= extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::size_t end = name.size() - extension.size();
        for (std::size_t digits = 1; digits <= 5 && digits <= end; ++digits) {
            const std::size_t start = end - digits;
            if (name[start] < '0' || name[start] > '9') break;
            uint32_t id = 0;
            for (std::size_t i = start; i < end; ++i) id = id * 10 + static_cast<uint32_t>(name[i] - '0');
            if (id == 0 || id > 0xFFFF) continue;
            readings.push_back({name.substr(0, start) + '\0' + extension, static_cast<uint16_t>(id)});
        }
    }
    return readings;
}

CClassClass::EImport CClassClass::importFile(const std::string& path, SERI::IComplexType* object) {
    std::vector<SERI::IReference*> references;
    if (!readXmlEnvFile(path, object, &references)) return EImport::eUnreadable;
    for (SERI::IReference* reference : references) {
        IClassClass* target = findByName(reference->getClassName());
        if (!target) {
            trace(TCSI::TL_ERROR,
                  "Import of " + path + ": referenced class " + reference->getClassName() + " not in class catalog");
            return EImport::eNotStored;
        }
        if (SERI::IComplexType* referenced = reference->getReferencedObject()) {
            if (!target->storeObject(referenced)) return EImport::eNotStored;
            reference->setReferencedObjectId(referenced->getObjectId());
        }
    }
    return storeObject(object) ? EImport::eDone : EImport::eNotStored;
}

bool CClassClass::importObject(SERI::IComplexType* object, const char* fileName) {
    // Import files live in the working folder under the last component of their path.
    const std::string file =
        fileName && *fileName ? std::string(lastComponent(fileName)) : importFileOf(object->getObjectId());
    if (!isSingleComponent(file)) return false;
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    if (importedFiles_ && std::find(importedFiles_->begin(), importedFiles_->end(), file) != importedFiles_->end())
        return false;
    if (!f->exists(file)) return false;
    switch (importFile(file, object)) {
        case EImport::eDone:
            break;
        case EImport::eUnreadable: {
            const std::string kept = CDamagedFile::moveAside(file);
            trace(TCSI::TL_ERROR, "Import file " + file + " cannot be read: " +
                                      (kept.empty() ? std::string("it could not be kept aside") : "kept as " + kept) +
                                      " and skipped");
            return false;
        }
        case EImport::eNotStored:
            trace(TCSI::TL_ERROR, "Import of " + file + " failed; the file is kept");
            return false;
    }
    auto* catalogue = dynamic_cast<CStorageHandler::CCatalogLoader*>(object);
    if (catalogue && !catalogue->getRefused().empty()) {
        // Taken without the entries it had to refuse; the file itself is kept.
        const std::string kept = CDamagedFile::moveAside(file);
        trace(TCSI::TL_ERROR, "Import file " + file + " holds refused entries: " +
                                  (kept.empty() ? std::string("it could not be kept aside") : "kept as " + kept));
        return true;
    }
    if (importedFiles_) {
        importedFiles_->push_back(file);
    } else {
        f->deleteFile(file);
    }
    return true;
}

bool CClassClass::importFactoryObject(SERI::IComplexType* object) {
    const std::string file = importFileOf(object->getObjectId());
    if (!isSingleComponent(file)) return false;
    const std::string path = std::string(FACTORY_FOLDER) + "/" + file;
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    if (!f->exists(path)) return false;
    switch (importFile(path, object)) {
        case EImport::eDone:
            return true;
        case EImport::eUnreadable:
            trace(TCSI::TL_ERROR, "Factory data " + path + " cannot be read");
            return false;
        case EImport::eNotStored:
            trace(TCSI::TL_ERROR, "Import of " + path + " failed");
            return false;
    }
    return false;
}

bool CClassClass::updateAll(const MMU::CRcPtr<PLAI::IInstanceUpdateOperator>& op) {
    if (!archive_ || op.isNull()) return false;
    uint16_t objectId = 0, classId = 0;
    bool result = true;
    for (bool more = archive_->getFirstObjectId(objectId, classId); more && result;
         more = archive_->getNextObjectId(objectId, classId)) {
        if (classId != classId_) continue;
        if (SERI::IComplexType* target = op->getTarget()) {
            if (!loadFromArchive(objectId, target)) return false;
        }
        const bool applied = op->apply();
        SERI::IComplexType* toStore = op->getTargetConst();
        result = toStore ? storeObject(toStore) : applied;
    }
    return result;
}

}  // namespace PLA
