#pragma once
// The attached presser foot against the one the current pattern recommends: its name for
// display, and whether it fits (0), is an accepted alternative (1) or neither (2). One instance
// for the program.
#include <cstdint>
#include <iterator>
#include <string>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICSew {

class CUICSewModelRecommendedPresserFootAlert : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kRecommendation = PARI::TQX_PRESSER_FOOT_RECOMMENDATION;
    static constexpr int32_t kAlternatives = PARI::TQX_PRESSER_FOOT_ALTERNATIVES;
    static constexpr int32_t kRegulatorFootInstalled = 248;
    static constexpr int32_t kFootName = PARI::TQX_PRESSER_FOOT_NAME;
    // Characters of the name kept for display; the matching uses the whole name.
    static constexpr size_t kFootNameLength = 51;

    // Made on the first call with the cache given; later calls return it whatever they give.
    static CUICSewModelRecommendedPresserFootAlert* instance(UICI::CUIParameters* parameters);

    // Observes the cache's adapters of the four ids; fatal for a null cache.
    explicit CUICSewModelRecommendedPresserFootAlert(UICI::CUIParameters* parameters);
    ~CUICSewModelRecommendedPresserFootAlert() override;

    UIF::IUIFTextProvider* textProvider() override;
    bool isSelected() override { return fit_ == 2; }
    bool isActive() override { return fit_ == 1; }
    // Recomputes and notifies.
    void modelChanged() override;

    int32_t fit() const { return fit_; }
    const char* footName() const { return footName_; }

    // The name with its trailing C taken off, or with one added.
    static std::string cVariant(const std::string& name);

private:
    void compute();

    static constexpr int32_t kIds[] = {kFootName, kRecommendation, kAlternatives, kRegulatorFootInstalled};

    UICI::CUIParamAdapter* adapters_[std::size(kIds)] = {};
    char footName_[kFootNameLength + 1] = {};
    int32_t fit_ = 2;
    UIF::CUIFSimpleTextProvider* text_;

    static inline CUICSewModelRecommendedPresserFootAlert* instance_ = nullptr;
};

}  // namespace UICSew
