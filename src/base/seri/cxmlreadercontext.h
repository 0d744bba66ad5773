#pragma once
// The context of one object being read by the attribute XML reader.
#include <string>

#include "seri/isercontext.h"

namespace SERI {

class IInputStreamer;

class CXmlReaderContext : public ISerContext {
public:
    const std::string& getElementName() const { return elementName_; }
    void setElementName(const std::string& name) { elementName_ = name; }
    void setReader(IInputStreamer* reader);

    int32_t getUserData() override { return 0; }
    bool hasAttribute(const std::string&) override { return false; }
    void addCollection(ICollectionAttribute& attribute) override;
    void addComplexAttribute(CComplexAttribute& attribute) override;
    void addSimpleAttribute(ISimpleAttribute& attribute) override;

private:
    std::string elementName_;
    IInputStreamer* reader_ = nullptr;
};

}  // namespace SERI
