#pragma once
// "CCmdUMSCalibrationCalculate": derives the slope and offset of the speed
// characteristic from the two measuring points "Name1" and "Name2" and requests them.
#include <string>

#include "cmdi/icmd.h"
#include "pari/cmsgparchangeparameter.h"

namespace UMSI {

class CCmdUMSCalibrationCalculate : public CMDI::ICmd,
                                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdUMSCalibrationCalculate";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string name1_;
    std::string name2_;
};

}  // namespace UMSI
