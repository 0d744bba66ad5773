#pragma once
// The description of a read-mostly class whose objects are XML files in a
// folder or members of a ZIP archive.
#include <cstdint>
#include <string>

#include "pla/iclassclass.h"

namespace PLA {

class CZIPClassClass : public IClassClass {
public:
    CZIPClassClass();
    CZIPClassClass(const std::string& name, const std::string& directory, const std::string& archiveName,
                   const std::string& importFileName, const std::string& fileExt);

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getClassName() override { return "CZIPClassClass"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    std::string getArchiveName() override { return archiveName_; }
    const std::string& getTypeName() override { return name_; }
    std::string getImportFileName() override { return importFileName_; }
    bool loadObject(SERI::IComplexType*& object, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                    const char* fileName) override;
    bool storeObject(SERI::IComplexType* object) override;

    std::string makeFileName(SERI::IComplexType* object);
    // Names of one file, a folder without ".." that stays in the working folder.
    bool validate();

private:
    std::string name_;
    std::string directory_;
    std::string archiveName_;
    std::string importFileName_;
    std::string fileExt_;
};

}  // namespace PLA
