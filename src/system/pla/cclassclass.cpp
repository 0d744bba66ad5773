#include "pla/cclassclass.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "fsawin32/cfileaccessfactory.h"
#include "platform/filesystem.h"
#include "fsai/iarchiveaccess.h"
#include "fsai/ireader.h"
#include "pla/cclassclassinputstreamer.h"
#include "pla/cclassclassoutputstreamer.h"
#include "pla/cdeflatebufferwriter.h"
#include "pla/cinflatebufferreader.h"
#include "pla/crecordreader.h"
#include "pla/platrace.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cstringbufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/csimpleattribute.h"
#include "seri/csimplecollection.h"
#include "seri/cutilities.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/icomplextypefactory.h"
#include "seri/iinputstreamer.h"
#include "seri/ireference.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {

std::string lastComponent(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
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
    SERI::CSimpleAttribute<uint16_t> clsId("ClsId", &classId_, true);
    context.addSimpleAttribute(clsId);
    SERI::CSimpleAttribute<std::string> name("Name", &name_, true);
    context.addSimpleAttribute(name);
    SERI::CSimpleAttribute<std::string> archive("ArchiveName", &archiveName_, true);
    context.addSimpleAttribute(archive);
    SERI::CSimpleAttribute<std::string> importName("ImportFileName", &importFileName_, true);
    context.addSimpleAttribute(importName);
    SERI::CSimpleAttribute<std::string> importExt("ImportFileExt", &importFileExt_, true);
    context.addSimpleAttribute(importExt);
    SERI::CSimpleCollection<std::deque<uint16_t>> ids("nextObjIds", &nextObjIds_);
    context.addCollection(ids);
    SERI::CSimpleAttribute<bool> compressed("StoreCompressed", &storeCompressed_, false);
    context.addSimpleAttribute(compressed);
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
        plaTrace(eTraceError, "CClassClass " + name_ + " refused: " + why);
        return false;
    }
    std::deque<uint16_t> ids;
    for (uint16_t id : nextObjIds_)
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    if (ids.size() != nextObjIds_.size())
        plaTrace(eTraceError, "CClassClass " + name_ + ": free object ids 0 or repeated were dropped");
    nextObjIds_.swap(ids);
    return true;
}

uint16_t CClassClass::assignNewObjectId() {
    if (nextObjIds_.empty()) {
        plaTrace(eTraceError, "CClassClass " + name_ + ": no free object id left");
        return 0;
    }
    const uint16_t id = nextObjIds_.front();
    nextObjIds_.pop_front();
    if (nextObjIds_.empty() && id != 0xFFFF) nextObjIds_.push_back(static_cast<uint16_t>(id + 1));
    return id;
}

bool CClassClass::removeObject(uint16_t objectId, bool recycle) {
    if (!archive_ || !archive_->deleteObject(classId_, objectId)) return false;
    if (recycle && objectId != 0 && std::find(nextObjIds_.begin(), nextObjIds_.end(), objectId) == nextObjIds_.end())
        nextObjIds_.push_front(objectId);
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
    if (objectId == 0 || !object || !archive_) return false;
    std::string bytes;
    if (!archive_->readServiceObject(classId_, objectId, bytes)) return false;
    if (storeCompressed_) {
        CInflateBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
        CClassClassInputStreamer streamer(&reader, this);
        streamer.readComplexType(object);
        streamer.streamReferences();
        return streamer.getState() == SERI::IStreamer::eGood && reader.isValid() && reader.atEndOfStream();
    }
    CRecordReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    CClassClassInputStreamer streamer(&reader, this);
    streamer.readComplexType(object);
    streamer.streamReferences();
    return streamer.getState() == SERI::IStreamer::eGood && reader.isValid();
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
    return loadFromArchive(objectId, object);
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
        plaTrace(eTraceError, "Import file " + path + " is too large");
        return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0 && reader->read(text.data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) return false;
    SERI::CStringBufferReader typed(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&typed, references);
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

bool CClassClass::importObject(SERI::IComplexType* object, const char* fileName) {
    // Import files live in the working folder under the last component of their path.
    std::string file;
    if (fileName && *fileName)
        file = lastComponent(fileName);
    else
        file = lastComponent(importFileName_) + std::to_string(object->getObjectId()) + importFileExt_;
    if (!isSingleComponent(file)) return false;
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    if (!f->exists(file)) return false;

    std::vector<SERI::IReference*> references;
    if (!readXmlEnvFile(file, object, &references)) {
        plaTrace(eTraceError, "Import of " + file + " failed; the file is kept");
        return false;
    }
    for (SERI::IReference* reference : references) {
        IClassClass* target = findByName(reference->getClassName());
        if (!target) {
            plaTrace(eTraceError,
                     "Import of " + file + ": referenced class " + reference->getClassName() + " not in class catalog");
            return false;
        }
        if (SERI::IComplexType* referenced = reference->getReferencedObject()) {
            if (!target->storeObject(referenced)) return false;
            reference->setReferencedObjectId(referenced->getObjectId());
        }
    }
    if (!storeObject(object)) return false;
    f->deleteFile(file);
    return true;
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
