#pragma once
// Base of every serialisable class: it describes its attributes to a context
// and the streamer walking it writes or reads them.
#include <cstdint>

#include "seri/iserializable.h"

namespace SERI {

class ISerContext;

class IComplexType : public ISerializable {
public:
    ~IComplexType() override;
    // getContext, describeAttributes, endObject.
    IInputStreamer& read(IInputStreamer& streamer) override;
    virtual const char* getClassName() = 0;
    const char* getName() final;
    IOutputStreamer& write(IOutputStreamer& streamer) override;
    virtual void describeAttributes(ISerContext& context) = 0;
    virtual uint16_t getObjectId() = 0;
    virtual int32_t getVersion() { return 0; }
    virtual void setObjectId(uint16_t id) = 0;
    virtual void setVersion(int32_t) {}
};

}  // namespace SERI
