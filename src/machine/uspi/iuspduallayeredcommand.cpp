/*
 * Gives the stitch command interface its one out-of-line destructor definition.
 */
#include "uspi/iuspduallayeredcommand.h"

namespace USPI {

IUspDualLayeredCommand::~IUspDualLayeredCommand() = default;

}  // namespace USPI
