#pragma once
// The description of a class whose objects are records of an archive.
#include <cstdint>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "pla/iclassclass.h"

namespace PLA {

class CClassClass : public IClassClass {
public:
    // Largest import file that is read.
    static constexpr uint32_t MAX_IMPORT_SIZE = 16u * 1024u * 1024u;
    // The folder of the working folder that holds the authored import files as
    // built: the factory data an object is restored from when it is lost.
    static constexpr const char* FACTORY_FOLDER = FSAI::IAbstractFactory::FACTORY_FOLDER;

    CClassClass();
    CClassClass(SERI::IComplexTypeFactory* factory, uint16_t classId, const std::string& name,
                const std::string& archiveName, const std::string& importFileName, const std::string& importFileExt);

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getClassName() override { return "CClassClass"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return classId_; }
    void setObjectId(uint16_t id) override { classId_ = id; }

    bool deleteAll() override;
    bool loadFromArchive(uint16_t objectId, SERI::IComplexType* object) override;
    std::string getArchiveName() override { return archiveName_; }
    const std::string& getTypeName() override { return name_; }
    uint16_t assignNewObjectId() override;
    std::string getImportFileName() override { return importFileName_; }
    bool patchObjectIds(const ObjectIdPairs& pairs) override;
    bool removeObject(uint16_t objectId, bool recycle) override;
    bool loadObject(SERI::IComplexType*& object, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                    const char* fileName) override;
    void setArchive(FSAI::IArchiveAccess* archive) override { archive_ = archive; }
    void setCompanionClass(IClassClass* companion) override { companion_ = companion; }
    bool updateAll(const MMU::CRcPtr<PLAI::IInstanceUpdateOperator>& op) override;
    bool storeObject(SERI::IComplexType* object) override;
    bool takeFreeIdsChanged() override;

    // An import file of the working folder is read into object and stored,
    // then deleted; one that cannot be read is kept aside and skipped.
    bool importObject(SERI::IComplexType* object, const char* fileName);
    // While files is set, an imported file is added to it instead of being
    // deleted, and a file in it counts as taken already; its owner deletes
    // them once the records they went into are synced.
    void setImportedFiles(std::vector<std::string>* files) { importedFiles_ = files; }
    // The object's factory data is read into object and stored; the file stays.
    bool importFactoryObject(SERI::IComplexType* object);
    // Takes id out of the free ids, and every id up to it when it lies beyond
    // the lowest id never handed out: an object stored or imported under id
    // is never given a new id that equals it. True when the free ids changed.
    bool reserveObjectId(uint16_t id);
    // The names of the import files of an object: "ImportFileName", the id, "ImportFileExt".
    std::string importFileOf(uint16_t objectId) const;
    // What an import file name can stand for: the key of the classes whose import
    // files it names and the object id it names.
    struct CImportFileReading {
        std::string key;
        uint16_t objectId;
    };
    // The key of this class's import files: the last component of "ImportFileName"
    // and "ImportFileExt", both in lower case.
    std::string importFileKey() const;
    // "ImportFileExt" in lower case.
    std::string importFileExtLower() const;
    // The readings of fileName with each of the extensions (in lower case): one for
    // each way it splits into a prefix, one to five digits naming an id from 1 to
    // 65535 and the extension, without regard to case.
    static std::vector<CImportFileReading> readImportFileName(const std::string& fileName,
                                                              const std::vector<std::string>& extensions);
    // Checks what a catalogue brought in: a class id, file names of one
    // component, and usable free ids (0 and repeats are dropped).
    bool validate();

    uint16_t getClassId() const { return classId_; }
    const std::vector<uint16_t>& getFreeIds() const { return nextObjIds_; }
    bool isStoreCompressed() const { return storeCompressed_; }
    void setStoreCompressed(bool on) { storeCompressed_ = on; }
    FSAI::IArchiveAccess* getArchive() const { return archive_; }

    // Reads one object in the XML environment format from a file of the
    // working folder; referenced objects are collected in references.
    // Replaces a file of the working folder as a whole: a new file beside it
    // renamed over it, so an interruption leaves the old file.
    static bool writeFileSafely(const std::string& name, const std::string& bytes);
    static bool readXmlEnvFile(const std::string& path, SERI::IComplexType* object,
                               std::vector<SERI::IReference*>* references);

private:
    enum class EImport { eDone, eUnreadable, eNotStored };
    // Reads an import file and stores the object and the objects it refers to.
    EImport importFile(const std::string& path, SERI::IComplexType* object);
    // Reads the object's record; damaged is set when the record is there but unreadable.
    bool readStored(uint16_t objectId, SERI::IComplexType* object, bool& damaged);

    uint16_t classId_ = 0;
    std::string name_;
    std::string archiveName_;
    std::string importFileName_;
    std::string importFileExt_ = ".xml";
    std::vector<uint16_t> nextObjIds_;
    bool storeCompressed_ = true;
    IClassClass* companion_ = nullptr;
    FSAI::IArchiveAccess* archive_ = nullptr;
    bool freeIdsChanged_ = false;
    std::vector<std::string>* importedFiles_ = nullptr;
};

}  // namespace PLA
