#pragma once
// The three-part hoop ("BrannoHoopData"): a lower, a middle and an upper part
// hoop of the types own + 1, + 3 and + 5. A position is inside when one part
// holds it; its own outline is for drawing only.
#include <cstdint>

#include "hgd/choop.h"

namespace HGD {

class CBrannoHoop : public CHoop {
public:
    static constexpr const char* kClassName = "BrannoHoopData";

    explicit CBrannoHoop(uint16_t hoopType);

    MMU::CRcPtr<CHoop> getLowerHoop() const { return lower_; }
    MMU::CRcPtr<CHoop> getMiddleHoop() const { return middle_; }
    MMU::CRcPtr<CHoop> getUpperHoop() const { return upper_; }

    using CHoop::getHoopTypeAt;
    using CHoop::isInside;
    void onLoaded() override;
    // The type of the first part (lower, middle, upper) holding the position; 1 for none.
    int32_t getHoopTypeAt(int32_t x, int32_t y) override;
    bool isInside(int32_t x, int32_t y) const override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

private:
    MMU::CRcPtr<CHoop> lower_;
    MMU::CRcPtr<CHoop> middle_;
    MMU::CRcPtr<CHoop> upper_;
};

}  // namespace HGD
