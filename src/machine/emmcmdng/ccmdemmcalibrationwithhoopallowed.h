#pragma once
// "CCmdEMMCalibrationWithHoopAllowed": succeeds when calibrating the module is allowed
// with the attached hoop (the middle and large hoops only with the X-axis sensor active).
#include "cmdi/icmd.h"

namespace EMMCmdNG {

class CCmdEMMCalibrationWithHoopAllowed : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMCalibrationWithHoopAllowed";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace EMMCmdNG
