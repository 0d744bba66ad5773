#pragma once
// The plain context: hands every attribute to its streamer's entry points.
#include "seri/isercontext.h"

namespace SERI {

class IStreamer;

class CSContext : public ISerContext {
public:
    void setStreamer(IStreamer* streamer);
    int32_t getUserData() override { return 0; }
    bool hasAttribute(const std::string&) override { return false; }
    void addCollection(ICollectionAttribute& attribute) override;
    void addComplexAttribute(CComplexAttribute& attribute) override;
    void addSimpleAttribute(ISimpleAttribute& attribute) override;

private:
    IStreamer* streamer_ = nullptr;
};

}  // namespace SERI
