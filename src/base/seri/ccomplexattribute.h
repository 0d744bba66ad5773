#pragma once
// An attribute whose value is another serialisable object: either an object
// that exists and stays (first form) or the object an owner's pointer points
// to, created by a factory on reading (second form).
#include <string>

#include "seri/iserializable.h"

namespace SERI {

class IComplexType;
class IComplexTypeFactory;
class IStreamer;

class CComplexAttribute : public ISerializable {
public:
    CComplexAttribute(const std::string& name, IComplexType* object);
    CComplexAttribute(const std::string& name, IComplexType** pointer, IComplexTypeFactory* factory);

    IInputStreamer& read(IInputStreamer& streamer) override;
    const char* getName() override { return name_.c_str(); }
    IOutputStreamer& write(IOutputStreamer& streamer) override;
    virtual void accept(IStreamer* streamer);

    const char* getTypeName();
    bool isNull() const;
    // True for the second form, the only one that can be set to null.
    bool isPointerForm() const { return pointerForm_; }
    IComplexType* createObject(const std::string& className);
    void setNull();

private:
    IComplexType* target() const;

    IComplexType* object_ = nullptr;
    IComplexType** pointer_ = nullptr;
    std::string name_;
    IComplexTypeFactory* factory_ = nullptr;
    bool pointerForm_ = false;
};

}  // namespace SERI
