#pragma once
// Sets the machine's thread tension while embroidering: applies the planned
// tensions and raises the tension for a while at the start of embroidering.
// The adjuster is its own configuration object ("EMM_AdjustThreadTension").
#include <cstdint>

#include "ebyi/cmsgebyincreasethreadtensiononebystart.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"

namespace EMMCmd {

class IAdjustThreadTension
    : public EBYI::CMsgEBYIncreaseThreadTensionOnEbyStart::CMsgEBYIncreaseThreadTensionOnEbyStartReceiver,
      public SERI::IComplexType {
public:
    ~IAdjustThreadTension() override = default;
    // Starts the behaviour; the token is released at the end.
    virtual void start(SYMI::CConfirmationTokenPtr token);
    virtual void setTension(double tension) = 0;

    const char* getClassName() override { return "EMM_AdjustThreadTension"; }
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}
};

}  // namespace EMMCmd
