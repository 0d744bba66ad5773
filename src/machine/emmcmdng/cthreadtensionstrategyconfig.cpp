/*
 * Hands the strategy values to a serialization context under fixed names, with one list for both
 * reading and writing. PrevReduction and ThisReduction go through a helper that raises them to the
 * floor around the exchange. Their default of 0.0 lies below it, so the first describeAttributes
 * call changes them even when the context only writes.
 */
#include "emmcmdng/cthreadtensionstrategyconfig.h"

#include "seri/attributes.h"

namespace EMMCmdNG {

namespace {

// Described to the context at once, so the floor holds after reading and writing.
void addStrategyReduction(SERI::ISerContext& context, const char* name, double& value) {
    // Covers writing: a stored 0.05 goes out as 0.2.
    if (value < CThreadTensionStrategyConfig::kReductionFloor) value = CThreadTensionStrategyConfig::kReductionFloor;
    SERI::addAttribute(context, name, value);
    // Covers reading: if the context put in 0.1 it becomes 0.2, while 0.5 stays. A NaN passes both
    // tests, because comparing it with the floor is false.
    if (value < CThreadTensionStrategyConfig::kReductionFloor) value = CThreadTensionStrategyConfig::kReductionFloor;
}

}  // namespace

void CThreadTensionStrategyConfig::describeAttributes(SERI::ISerContext& context) {
    // The strings are the external names; changing one changes the format, while renaming a member
    // does not. A new member takes part in the exchange only once it is listed here.
    SERI::addAttribute(context, "Ofs", Ofs);
    SERI::addAttribute(context, "ThreadUsageSL1", ThreadUsageSL1);
    SERI::addAttribute(context, "ReleaseAngleSL1", ReleaseAngleSL1);
    SERI::addAttribute(context, "StitchLength2", StitchLength2);
    SERI::addAttribute(context, "ThreadUsageSL2", ThreadUsageSL2);
    SERI::addAttribute(context, "ReleaseAngleSL2", ReleaseAngleSL2);
    SERI::addAttribute(context, "StitchLength3", StitchLength3);
    SERI::addAttribute(context, "ThreadUsageSL3", ThreadUsageSL3);
    SERI::addAttribute(context, "ReleaseAngleSL3", ReleaseAngleSL3);
    SERI::addAttribute(context, "ZZ_MinSL", ZZ_MinSL);
    SERI::addAttribute(context, "ZZ_MinSLFac", ZZ_MinSLFac);
    SERI::addAttribute(context, "ZZ_MidSL", ZZ_MidSL);
    SERI::addAttribute(context, "ZZ_MidSLFac", ZZ_MidSLFac);
    SERI::addAttribute(context, "ZZ_MaxSL", ZZ_MaxSL);
    SERI::addAttribute(context, "ZZ_MaxSLFac", ZZ_MaxSLFac);
    SERI::addAttribute(context, "ZZ_OFSMin", ZZ_OFSMin);
    SERI::addAttribute(context, "GS_MinSL", GS_MinSL);
    SERI::addAttribute(context, "GS_MinSLFac", GS_MinSLFac);
    SERI::addAttribute(context, "GS_MinSLHighFac", GS_MinSLHighFac);
    SERI::addAttribute(context, "GS_MidSL", GS_MidSL);
    SERI::addAttribute(context, "GS_MidSLFac", GS_MidSLFac);
    SERI::addAttribute(context, "GS_MidSLHighFac", GS_MidSLHighFac);
    SERI::addAttribute(context, "GS_MaxSL", GS_MaxSL);
    SERI::addAttribute(context, "GS_MaxSLFac", GS_MaxSLFac);
    SERI::addAttribute(context, "GS_MaxSLHighFac", GS_MaxSLHighFac);
    SERI::addAttribute(context, "GS_OFSMin", GS_OFSMin);
    SERI::addAttribute(context, "Z_MinLowAngle", Z_MinLowAngle);
    // The two low reductions go to the context as they are, without the floor that PrevReduction
    // and ThisReduction get.
    SERI::addAttribute(context, "PrevLowReduction", PrevLowReduction);
    SERI::addAttribute(context, "ThisLowReduction", ThisLowReduction);
    SERI::addAttribute(context, "Z_MinAngle", Z_MinAngle);
    addStrategyReduction(context, "PrevReduction", PrevReduction);
    addStrategyReduction(context, "ThisReduction", ThisReduction);
    SERI::addAttribute(context, "SingleFilter", SingleFilter);
}

}  // namespace EMMCmdNG
