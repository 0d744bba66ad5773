#pragma once
// The stitch width in millimetres: the X scale times the machine's sideways range, limited to
// the widest of 5.5, 9 and 11 mm that the presser foot allows, and as text ("%.1f").
#include <cstdint>

#include "pari/paramids.h"
#include "uici/iuithing.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICSew {

class CUICSewModelStitchWidth : public UICI::IUIThing, public UIF::CUIFModelCB, public UIF::CUIFValueModel {
public:
    static constexpr int32_t kScaleX = PARI::SEW_SCALE_X;
    static constexpr int32_t kMachineRangeX = PARI::SEW_MACHINE_RANGE_X;
    static constexpr int32_t kPresserFootWidthRange = PARI::TQX_PRESSER_FOOT_WIDTH_RANGE;

    // The widest stitch the presser foot allows: 5.5, 9 or 11 mm.
    class CModelScaleX : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
    public:
        // Fatal for a null cache; observes both adapters.
        explicit CModelScaleX(UICI::CUIParameters* parameters);
        ~CModelScaleX() override;

        float maximum() override { return range_; }
        float minimum() override { return 0; }
        float value() override;
        // The range anew, then the observers.
        void modelChanged() override;

        // The machine's sideways range in millimetres (5.5 when it is 1 mm or less).
        float range() const { return range_; }

    private:
        void computeRange();

        float range_ = 5.5f;
        UICI::CUIParamAdapter* footRange_ = nullptr;
        UICI::CUIParamAdapter* machineRange_ = nullptr;
    };

    // Fatal for a null cache; the newest model becomes the one instance() answers.
    explicit CUICSewModelStitchWidth(UICI::CUIParameters* parameters);
    ~CUICSewModelStitchWidth() override;

    // Retains the model, observes the X scale and a new scale model, writes the text;
    // terminate lets them go.
    bool create() override;
    void terminate() override;

    UIF::IUIFTextProvider* textProvider() override;
    bool isSelected() override;
    bool isActive() override;
    bool isVisible() override;
    float defaultValue() override;
    float maximum() override;
    float minimum() override { return 0; }
    float value() override;
    // The text anew, then the observers.
    void modelChanged() override;

    const char* text() const { return text_; }
    CModelScaleX* scaleModel() const { return scaleModel_; }
    // The model made last; never cleared.
    static CUICSewModelStitchWidth* instance() { return instance_; }

private:
    void computeText();
    float range() const;

    static inline CUICSewModelStitchWidth* instance_ = nullptr;

    char text_[20] = "";
    CModelScaleX* scaleModel_ = nullptr;
    UIF::CUIFSimpleTextProvider* textProvider_ = nullptr;
    UICI::CUIParamAdapter* scale_ = nullptr;
    UICI::CUIParameters* parameters_;
};

}  // namespace UICSew
