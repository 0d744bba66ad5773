#pragma once
// The stitch length in millimetres as text ("%.2f", to the nearest 0.05 mm), from the Y scale
// and the measure of its full scale; selected and active as the Y scale is.
#include <cstdint>

#include "pari/paramids.h"
#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifsimpletextpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelStitchLength : public UICI::IUIThing,
                                 public UIF::CUIFSimpleTextPresentationModel,
                                 public UIF::CUIFModelCB {
public:
    static constexpr int32_t kScaleY = PARI::SEW_SCALE_Y;
    static constexpr int32_t kScaleMeasureY = PARI::SEW_SCALE_MEASURE_Y;

    // Fatal for a null cache; the newest model becomes the one instance() answers.
    explicit CUICSewModelStitchLength(UICI::CUIParameters* parameters);

    // Retains the model, observes both adapters and writes the text; terminate lets them go.
    bool create() override;
    void terminate() override;

    bool isSelected() override;
    bool isActive() override;
    // The text anew, then the observers.
    void modelChanged() override;

    const char* text() const { return text_; }
    // The model made last; never cleared.
    static CUICSewModelStitchLength* instance() { return instance_; }

private:
    void computeText();

    static inline CUICSewModelStitchLength* instance_ = nullptr;

    char text_[20] = "";
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* scale_ = nullptr;
    UICI::CUIParamAdapter* measure_ = nullptr;
};

}  // namespace UICSew
