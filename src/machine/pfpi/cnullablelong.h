#pragma once
// A long that may be absent, streamed as "NullableValue" with "IsNull" and,
// only when present, "Value".
#include <cstdint>
#include <optional>

#include "seri/icomplextype.h"

namespace PFPI {

class CNullableLong : public SERI::IComplexType {
public:
    CNullableLong() = default;
    CNullableLong(std::optional<int32_t> value) : value_(value), isNull_(!value.has_value()), raw_(value.value_or(0)) {}

    const char* getClassName() override { return "NullableValue"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    const std::optional<int32_t>& get() const { return value_; }

private:
    std::optional<int32_t> value_;
    bool isNull_ = true;
    int32_t raw_ = 0;
};

}  // namespace PFPI
