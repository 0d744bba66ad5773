#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSewRemovePatternFromCombination
    : public TMsg<CMsgSewRemovePatternFromCombination, 28, "MsgSewRemovePatternFromCombination",
                  &IMsgHandler::onMsgSewRemovePatternFromCombination> {
public:
    explicit CMsgSewRemovePatternFromCombination(int32_t patternIndex) : patternIndex_(patternIndex) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getPatternIndex() const { return patternIndex_; }

private:
    int32_t patternIndex_ = 0;
};

}  // namespace MSBI
