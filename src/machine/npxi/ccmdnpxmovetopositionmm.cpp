#include "npxi/ccmdnpxmovetopositionmm.h"

#include "cmdi/icmdfactory.h"
#include "npxi/npxitexts.h"
#include "seri/attributes.h"

namespace NPXI {

void CCmdNPXMoveToPositionMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdNPXMoveToPositionMm(); });
}

void CCmdNPXMoveToPositionMm::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Mm", mm_);
    SERI::addAttribute(context, "Behavior", behavior_);
}

bool CCmdNPXMoveToPositionMm::refused() {
    CMsgNPXMoveToPositionMm move(mm_, behavior_);
    return failOnRefusal(move);
}

void CCmdNPXMoveToPositionMm::execute() {
    if (refusedMm(mm_, CMsgNPXMoveToPositionMm::kClassName)) return;
    const std::optional<int32_t> target = CMsgNPXStateChanged::mmToSteps(mm_);
    if (!target) {
        failWith(kNotInitialized);
        return;
    }
    moveTo(*target);
}

}  // namespace NPXI
