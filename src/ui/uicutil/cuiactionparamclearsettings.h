#pragma once
// Asks every parameter owner to clear one value layer (1 USER, 2 TEMP).
#include <cstdint>

#include "pari/cmsgparclearparameterlayer.h"
#include "uicutil/cuiactionparamsettings.h"

namespace UICUtil {

class CUIActionParamClearSettings : public CUIActionParamSettings,
                                    public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender {
public:
    explicit CUIActionParamClearSettings(int32_t layer) : layer_(layer) {}

    void performWithValue(float value) override;
    int32_t layer() const { return layer_; }

private:
    int32_t layer_;
};

}  // namespace UICUtil
