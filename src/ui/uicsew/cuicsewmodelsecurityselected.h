#pragma once
// Active while the needle or the stitch plate in use differs from its default.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifpresentationmodel.h"

namespace UICSew {

class CUICSewModelSecuritySelected : public UIF::CUIFPresentationModel,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr int32_t kNeedleWidth = 65;
    static constexpr int32_t kStitchPlateWidth = 67;
    static constexpr int32_t kStitchPlateName = 525;
    static constexpr int32_t kNeedleName = 534;

    CUICSewModelSecuritySelected();

    bool isActive() override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) override { notifyObservers(); }
};

}  // namespace UICSew
