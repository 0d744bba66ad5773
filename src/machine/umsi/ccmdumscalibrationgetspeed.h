#pragma once
// "CCmdUMSCalibrationGetSpeed": records one measuring point of the speed
// characteristic in the variables "<Name>_refspeed", "<Name>_realspeed" and "<Name>_dac".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace UMSI {

class CCmdUMSCalibrationGetSpeed : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSCalibrationGetSpeed";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string name_;
    int32_t refSpeed_ = 0;
};

}  // namespace UMSI
