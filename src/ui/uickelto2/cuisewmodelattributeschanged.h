#pragma once
// The product's indicator that some attribute of the current pattern differs from its default:
// the sewing UI's test over the product's list (no plate, needle, presser-foot, tension or offset
// rows; the orientation angles instead), over the sub-application's cache's adapters of its ids.
// One instance for the program, made by getUISewAttributesChangedModel().
#include <cstddef>
#include <cstdint>

#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICKelto2 {

class CUISewModelAttributesChanged : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
public:
    // How many ids the model observes.
    static constexpr size_t kObservedCount = 22;

    // Made on the first call with the cache given; later calls return it whatever they give.
    static CUISewModelAttributesChanged* instance(UICI::CUIParameters* parameters);

    // Observes the cache's adapters of its ids; fatal for a null cache.
    explicit CUISewModelAttributesChanged(UICI::CUIParameters* parameters);
    ~CUISewModelAttributesChanged() override;

    bool isActive() override;
    void modelChanged() override { notifyObservers(); }

private:
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* adapters_[kObservedCount] = {};

    static inline CUISewModelAttributesChanged* instance_ = nullptr;
};

// The program's one instance, made on the first call over the shared models' cache.
CUISewModelAttributesChanged* getUISewAttributesChangedModel();

}  // namespace UICKelto2
