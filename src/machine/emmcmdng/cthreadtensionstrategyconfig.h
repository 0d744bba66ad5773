/*
 * Holds public values that can be read and set directly and that describeAttributes exchanges with
 * a context by name. The reduction floor is applied only in that exchange, so a smaller value set
 * directly stays until the next one.
 */
#pragma once
// The 33 values of one thread-tension strategy ("OFSStrategyConfiguration").
// "PrevReduction" and "ThisReduction" are never kept below 0.2.
#include <cstdint>

#include "seri/icomplextype.h"

namespace EMMCmdNG {

class CThreadTensionStrategyConfig : public SERI::IComplexType {
public:
    const char* getClassName() override { return "OFSStrategyConfiguration"; }
    void describeAttributes(SERI::ISerContext& context) override;
    // No id is kept: the setter drops its argument, and configurations cannot be told apart by it.
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

    static constexpr double kReductionFloor = 0.2;

    bool SingleFilter = false;
    double Ofs = 0.0;
    double GS_MaxSLFac = 0.0;
    double GS_MaxSLHighFac = 0.0;
    double GS_MidSLFac = 0.0;
    double GS_MidSLHighFac = 0.0;
    double GS_MinSLFac = 0.0;
    double GS_MinSLHighFac = 0.0;
    double GS_OFSMin = 0.0;
    double PrevLowReduction = 0.0;
    // Starts below kReductionFloor and is raised to 0.2 by the first describeAttributes call, as
    // is ThisReduction.
    double PrevReduction = 0.0;
    double ReleaseAngleSL1 = 0.0;
    double ReleaseAngleSL2 = 0.0;
    double ReleaseAngleSL3 = 0.0;
    double ThisLowReduction = 0.0;
    double ThisReduction = 0.0;
    double ThreadUsageSL1 = 0.0;
    double ThreadUsageSL2 = 0.0;
    double ThreadUsageSL3 = 0.0;
    double ZZ_MaxSLFac = 0.0;
    double ZZ_MidSLFac = 0.0;
    double ZZ_MinSLFac = 0.0;
    double ZZ_OFSMin = 0.0;
    // From here on the values are whole numbers, so a fraction assigned to one is cut off: 2.7
    // becomes 2.
    int32_t GS_MaxSL = 0;
    int32_t GS_MidSL = 0;
    int32_t GS_MinSL = 0;
    int32_t StitchLength2 = 0;
    int32_t StitchLength3 = 0;
    int32_t Z_MinAngle = 0;
    int32_t Z_MinLowAngle = 0;
    int32_t ZZ_MaxSL = 0;
    int32_t ZZ_MidSL = 0;
    int32_t ZZ_MinSL = 0;
};

}  // namespace EMMCmdNG
