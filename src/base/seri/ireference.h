#pragma once
// A serialisable reference to another stored object: a stream holds only the
// alias and the referenced object id; the streamer collects the references.
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"

namespace SERI {

class IReference : public IComplexType {
public:
    IReference();
    IReference(const std::string& className, const std::string& alias);

    // Registers with the streamer, then streams "Alias" and "ObjectId".
    IInputStreamer& read(IInputStreamer& streamer) override;
    const char* getClassName() override { return className_.c_str(); }
    IOutputStreamer& write(IOutputStreamer& streamer) override;
    void describeAttributes(ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    int32_t getVersion() override { return 0; }
    void setObjectId(uint16_t id) override { objectId_ = id; }
    void setVersion(int32_t) override {}

    virtual IComplexType* getReferencedObject() { return referencedObject_; }
    // The object into which the referenced object is to be read.
    virtual IComplexType* resolve() = 0;
    virtual void setReferencedObject(IComplexType* object);
    virtual void deleteReferencedObject();

    const std::string& getAlias() const { return alias_; }
    uint16_t getReferencedObjectId() const { return referencedObjectId_; }
    void setReferencedObjectId(uint16_t id) { referencedObjectId_ = id; }

    bool operator==(const IReference& other) const;
    bool operator!=(const IReference& other) const { return !(*this == other); }

protected:
    std::string className_;
    uint16_t objectId_ = 0;
    IComplexType* referencedObject_ = nullptr;
    std::string alias_;
    uint16_t referencedObjectId_ = 0;
};

}  // namespace SERI
