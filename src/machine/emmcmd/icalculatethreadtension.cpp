#include "emmcmd/icalculatethreadtension.h"

namespace EMMCmd {

namespace {
constexpr int32_t kCalcDirectionFactor = 497;  // EBY_THREAD_TENSION_DIRECTION_FACTOR
}  // namespace

ICalculateThreadTension::ICalculateThreadTension() { sendFloat(kCalcDirectionFactor, 1.0F); }

}  // namespace EMMCmd
