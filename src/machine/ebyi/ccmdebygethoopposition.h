#pragma once
// "CCmdEBYGetHoopPosition": writes a position of the machine-side hoop, chosen by
// "CmdId", into the variables named by "PositionX" and "PositionY": 0 the centre
// X and the Y of the last hoop status, 1 the bobbin change, 2 the centre, 4 the
// start point, 5 the start-point offset, 6 the defined position of the
// three-part hoop. Other ids and a hoop not attached write 0, 0 and fail.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace EBYI {

class CCmdEBYGetHoopPosition : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEBYGetHoopPosition";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t cmdId_ = 0;
    std::string positionX_;
    std::string positionY_;
};

}  // namespace EBYI
