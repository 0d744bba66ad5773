#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgSewRemovePatternFromCombination : public CMsg {
public:
    static constexpr int32_t TYPE = 28;

    explicit CMsgSewRemovePatternFromCombination(int32_t patternIndex);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getPatternIndex() const { return patternIndex_; }

private:
    int32_t patternIndex_ = 0;
};

}  // namespace MSBI
