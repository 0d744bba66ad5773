#pragma once
// "CCmdUMSCalibration55rpm": shifts the output value at 55 rpm by "Increment".
#include <cstdint>

#include "cmdi/icmd.h"
#include "pari/cmsgparchangeparameter.h"

namespace UMSI {

class CCmdUMSCalibration55rpm : public CMDI::ICmd, public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdUMSCalibration55rpm";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t increment_ = 0;
};

}  // namespace UMSI
