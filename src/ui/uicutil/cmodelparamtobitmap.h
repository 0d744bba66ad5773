#pragma once
// A string parameter's value shown as the bitmap of a prefix and the value, with a text made the
// same way; selected while no such bitmap exists. It observes the parameter's adapter.
#include <cstdint>
#include <string>

#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
}

namespace UIF {
class CUIFLoadableBitmapProvider;
class CUIFSimpleTextProvider;
}  // namespace UIF

namespace UICUtil {

class CModelParamToBitmap : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
public:
    // Without a text prefix the bitmap prefix makes the text too; fatal without an adapter.
    CModelParamToBitmap(UICI::CUIParamAdapter* parameter, const char* bitmapPrefix, const char* textPrefix);
    ~CModelParamToBitmap() override;

    UIF::IUIFBitmapProvider* bitmap() override;
    UIF::IUIFTextProvider* textProvider() override;
    // The text prefix and the value, or none.
    const char* text();
    bool isSelected() override;
    bool isActive() override;
    bool isVisible() override;

    void modelChanged() override;
    // Drops the bitmap and the text; the next draw makes them from the value.
    void invalidate();

private:
    std::string bitmapPrefix_;
    std::string text_;
    std::string textPrefix_;
    UICI::CUIParamAdapter* parameter_ = nullptr;
    UIF::CUIFLoadableBitmapProvider* bitmap_ = nullptr;
    UIF::CUIFSimpleTextProvider* textProvider_ = nullptr;
};

}  // namespace UICUtil
