/*
 * Owns its configuration from construction to destruction and describes it as a nested element
 * after the name; a copy would delete the same configuration twice.
 */
#include "emmcmdng/cthreadtensionstrategy.h"

#include "seri/attributes.h"

namespace EMMCmdNG {

CThreadTensionStrategy::CThreadTensionStrategy() : config_(new CThreadTensionStrategyConfig()) {}

CThreadTensionStrategy::~CThreadTensionStrategy() { delete config_; }

void CThreadTensionStrategy::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addComplexAttribute(context, "OFSStrategyConfiguration", config_);
}

}  // namespace EMMCmdNG
