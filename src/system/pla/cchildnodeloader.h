#pragma once
// The stored form of one child list of an internal storage device: an object
// of the device's class whose id is the folder's id, with the collection
// "FolderEntries" of its folders and entries.
#include <cstdint>
#include <string>
#include <vector>

#include "pcc/ccatalognode.h"
#include "seri/icomplextype.h"

namespace SERI {
class IComplexTypeFactory;
}

namespace PLA {

class CChildNodeLoader : public SERI::IComplexType {
public:
    // The factory is fatal when null; the vector and class name are not copied.
    CChildNodeLoader(std::vector<PCC::CCatalogNode*>& children, const std::string& className,
                     SERI::IComplexTypeFactory* factory);

    const char* getClassName() override { return className_.c_str(); }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    std::vector<PCC::CCatalogNode*>& children_;
    const std::string& className_;
    uint16_t objectId_ = 0;
    SERI::IComplexTypeFactory* factory_;
};

}  // namespace PLA
