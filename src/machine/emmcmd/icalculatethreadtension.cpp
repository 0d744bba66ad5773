/*
 * Constructing a calculator already sends the direction factor request, before the constructor of
 * the derived class runs.
 */
#include "emmcmd/icalculatethreadtension.h"

#include "pari/paramids.h"

namespace EMMCmd {

namespace {
constexpr int32_t kCalcDirectionFactor = PARI::EBY_THREAD_TENSION_DIRECTION_FACTOR;
}  // namespace

ICalculateThreadTension::ICalculateThreadTension() { sendFloat(kCalcDirectionFactor, 1.0F); }

}  // namespace EMMCmd
