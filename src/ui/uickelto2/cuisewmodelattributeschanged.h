#pragma once
// The product's indicator that some attribute of the current pattern differs from its default:
// the sewing UI's test over the product's list (no plate, needle, presser-foot, tension or offset
// rows; the orientation angles instead). One instance for the program, made by its getter.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifpresentationmodel.h"

namespace UICKelto2 {

class CUISewModelAttributesChanged : public UIF::CUIFPresentationModel,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    CUISewModelAttributesChanged();
    ~CUISewModelAttributesChanged() override;

    // The one instance, made on the first call on the thread that is to receive its notices.
    static CUISewModelAttributesChanged* getUISewAttributesChangedModel();

    bool isActive() override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

private:
    static inline CUISewModelAttributesChanged* instance_ = nullptr;
};

}  // namespace UICKelto2
