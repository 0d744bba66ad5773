#pragma once
// The lines of one hoop drawing in one colour ("CLineCollection": "Color"
// 0x00RRGGBB, "Lines"). The owning hoop makes the lines while a record is read.
#include <cstdint>
#include <vector>

#include "hgd/cline.h"
#include "seri/icomplextype.h"

namespace SERI {
class IComplexTypeFactory;
}

namespace HGD {

class CLineCollection : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CLineCollection";

    // Fatal without factory.
    explicit CLineCollection(SERI::IComplexTypeFactory* factory);
    ~CLineCollection() override;
    CLineCollection(const CLineCollection&) = delete;
    CLineCollection& operator=(const CLineCollection&) = delete;

    uint32_t getColor() const { return color_; }
    void setColor(uint32_t color) { color_ = color; }
    uint8_t getRed() const { return static_cast<uint8_t>(color_ >> 16); }
    uint8_t getGreen() const { return static_cast<uint8_t>(color_ >> 8); }
    uint8_t getBlue() const { return static_cast<uint8_t>(color_); }

    int32_t getLineCount() const { return static_cast<int32_t>(lines_.size()); }
    const std::vector<CLine*>& getLines() const { return lines_; }
    // Takes ownership.
    void addLine(CLine* line) { lines_.push_back(line); }
    void clear();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    uint32_t color_ = 0;
    uint16_t objectId_ = 0;
    std::vector<CLine*> lines_;
    SERI::IComplexTypeFactory* factory_;
};

}  // namespace HGD
