#pragma once
// "CCmdPARChangeParameter": asks the owner of "ParamName" to take "ParamValue".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cvariant.h"

namespace PARI {

class CCmdPARChangeParameter : public CMDI::ICmd, public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdPARChangeParameter";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name (an unknown one is logged).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // Without id and value: the example id 157 with the long 900.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    int32_t getParamId() const { return paramId_; }

private:
    std::string paramName_;
    CVariantPtr value_;
    int32_t paramId_ = -1;
};

}  // namespace PARI
