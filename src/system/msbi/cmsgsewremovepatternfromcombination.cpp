#include "msbi/cmsgsewremovepatternfromcombination.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSewRemovePatternFromCombination::CMsgSewRemovePatternFromCombination(int32_t patternIndex)
    : patternIndex_(patternIndex) {}

const char* CMsgSewRemovePatternFromCombination::getName() const { return "MsgSewRemovePatternFromCombination"; }

int32_t CMsgSewRemovePatternFromCombination::getType() const { return TYPE; }

void CMsgSewRemovePatternFromCombination::accept(IMsgHandler* handler) {
    handler->onMsgSewRemovePatternFromCombination(this);
}

BTI::ITypedWriter& CMsgSewRemovePatternFromCombination::streamFields(BTI::ITypedWriter& writer) const {
    return writer << "PatternIndex: " << patternIndex_;
}

}  // namespace MSBI
