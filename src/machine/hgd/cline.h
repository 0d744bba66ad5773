#pragma once
// One line of a hoop drawing ("CLine": "StartPoint", "EndPoint").
#include <cstdint>

#include "hgd/cpoint.h"
#include "seri/icomplextype.h"

namespace HGD {

class CLine : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CLine";

    CLine() = default;
    CLine(const CPoint& start, const CPoint& end) : endPoint_(end), startPoint_(start) {}

    CPoint getStartPoint() const { return startPoint_; }
    CPoint getEndPoint() const { return endPoint_; }

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    uint16_t objectId_ = 0;
    CPoint endPoint_;
    CPoint startPoint_;
};

}  // namespace HGD
