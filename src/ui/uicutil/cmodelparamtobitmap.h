#pragma once
// A string parameter's value shown as the bitmap of a prefix and the value, with a text made the
// same way; selected while no such bitmap exists.
#include <cstdint>
#include <string>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UIF {
class CUIFLoadableBitmapProvider;
class CUIFSimpleTextProvider;
}  // namespace UIF

namespace UICUtil {

class CModelParamToBitmap : public UIF::CUIFPresentationModel,
                            public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                            public UIF::CUIFModelCB {
public:
    // Without a text prefix the bitmap prefix makes the text too.
    CModelParamToBitmap(int32_t parameter, const char* bitmapPrefix, const char* textPrefix);
    ~CModelParamToBitmap() override;

    UIF::IUIFBitmapProvider* bitmap() override;
    UIF::IUIFTextProvider* textProvider() override;
    // The text prefix and the value, or none.
    const char* text();
    bool isSelected() override;
    bool isActive() override;
    bool isVisible() override;

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void modelChanged() override;
    // Drops the bitmap and the text; the next draw makes them from the value.
    void invalidate();

private:
    std::string bitmapPrefix_;
    std::string text_;
    std::string textPrefix_;
    int32_t parameter_;
    UIF::CUIFLoadableBitmapProvider* bitmap_ = nullptr;
    UIF::CUIFSimpleTextProvider* textProvider_ = nullptr;
};

}  // namespace UICUtil
