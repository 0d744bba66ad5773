#include "srci/cmsgsrctestcommand.h"

namespace SRCI {

void CMsgSRCTestCommand::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Command", command_);
}

}  // namespace SRCI
