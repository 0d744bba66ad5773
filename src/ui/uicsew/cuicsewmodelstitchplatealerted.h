#pragma once
// Selected while the current pattern is wider than every width range of the mounted stitch
// plate. One instance for the program, made by its getter.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifpresentationmodel.h"

namespace UICSew {

class CUICSewModelStitchPlateAlerted : public UIF::CUIFPresentationModel,
                                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr int32_t kMachineRangeX = 196;
    static constexpr int32_t kScaleX = 215;
    static constexpr int32_t kPlateWidthRange = 349;

    CUICSewModelStitchPlateAlerted();
    ~CUICSewModelStitchPlateAlerted() override;

    // The one instance, made on the first call on the thread that is to receive its notices.
    static CUICSewModelStitchPlateAlerted* getStitchPlateAlertedModel();

    bool isSelected() override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

private:
    static inline CUICSewModelStitchPlateAlerted* instance_ = nullptr;
};

}  // namespace UICSew
