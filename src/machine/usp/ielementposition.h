#pragma once
// Where the stitch walk stands: pattern, segment and action numbers (-1 for
// none) and the place of the current element within its owners.
#include <cstdint>

namespace USP {

class IElementPosition {
public:
    virtual ~IElementPosition() = default;
    // Break code of the position, 0 for none.
    virtual int32_t isBreakEP(bool flag, bool ignoreSiblingIndex) = 0;
    virtual void getPosition(int32_t& pattern, int32_t& segment, int32_t& action) = 0;
    virtual bool isFirstAction() = 0;
    virtual bool isLastAction(bool flag, bool flag2) = 0;
    virtual bool isSecondActionOfFirstSegment() { return isFirstSegment() && isSecondAction(); }
    virtual bool isFirstPattern() = 0;
    virtual bool isLastPattern() = 0;
    virtual bool isFirstSegment() = 0;
    virtual bool isLastSegment(bool ignoreSiblingIndex) = 0;
    virtual bool isSecondAction() = 0;
};

}  // namespace USP
