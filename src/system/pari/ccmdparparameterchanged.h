#pragma once
// "CCmdPARParameterChanged": announces "ParamName" with "ParamValue" and the
// limits "ParamMinValue" and "ParamMaxValue", standing in for its owner.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"

namespace PARI {

class CCmdPARParameterChanged : public CMDI::ICmd, public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARParameterChanged";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name (an unknown one is logged).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // Without id: the example.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string paramName_;
    CVariantPtr value_;
    CVariantPtr minValue_;
    CVariantPtr maxValue_;
    int32_t paramId_ = -1;
};

}  // namespace PARI
