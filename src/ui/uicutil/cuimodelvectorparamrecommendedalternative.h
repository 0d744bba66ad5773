#pragma once
// A choice among a list parameter's elements, as the plain vector model, that
// also marks the elements that a recommendation and an alternatives parameter
// name. Its items are value models of their mark; the model itself is
// selected, as a warning, when the current choice is in neither set. It observes
// the adapters of the four parameters.
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
}

namespace UIF {
class IUIFBitmapProvider;
class IUIFTextProvider;
}  // namespace UIF

namespace UICUtil {

class CUIModelVectorParamRecommendedAlternative : public UIF::CUIFValueModel,
                                                  public UIF::CUIFModelCB,
                                                  public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    using ParameterPtr = MMU::CRcPtrConst<PARI::CParameter>;

    // Mark codes: 0 plain, 1 recommended, 2 alternative, plus 3 when current.
    class CVectorItemModel : public UIF::CUIFValueModel {
    public:
        CVectorItemModel(const ParameterPtr& element, const char* bitmapPrefix, const char* helpPrefix,
                         CUIModelVectorParamRecommendedAlternative* owner);
        ~CVectorItemModel() override;

        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        const char* text();
        // This item is the owner's current choice.
        bool isActive() override;
        float maximum() override { return 5.0f; }
        float minimum() override { return 0.0f; }
        float value() override;
        ParameterPtr elementParameter() const { return element_; }
        const std::string& valueText() const { return valueText_; }

    private:
        std::string helpText_;
        const char* helpPrefix_;
        ParameterPtr element_;
        const char* bitmapPrefix_;
        UIF::IUIFBitmapProvider* bitmap_ = nullptr;
        UIF::IUIFTextProvider* text_ = nullptr;
        CUIModelVectorParamRecommendedAlternative* owner_;
        std::string valueText_;
    };

    // Over the adapters of the list, the selection, the recommendation and the alternatives;
    // fatal for a null one.
    CUIModelVectorParamRecommendedAlternative(UICI::CUIParamAdapter* list, UICI::CUIParamAdapter* selection,
                                              UICI::CUIParamAdapter* recommendation,
                                              UICI::CUIParamAdapter* alternatives, const char* bitmapPrefix,
                                              const char* filter, const char* textPrefix);
    ~CUIModelVectorParamRecommendedAlternative() override;

    bool isSelected() override;
    float maximum() override { return static_cast<float>(items_.size()) - 1.0f; }
    float minimum() override { return 0.0f; }
    CUIFPresentationModel* modelForValue(float value) override;
    float value() override;
    void setValue(float value) override;

    // The selection, the recommendation or the alternatives changed: takes both sets again
    // and notifies the items, then its own observers.
    void modelChanged() override;

    const std::vector<std::string>& recommended() const { return recommended_; }
    const std::vector<std::string>& alternatives() const { return alternatives_; }

private:
    void buildItems();
    void releaseItems();
    // Builds the items again, then notifies as modelChanged does.
    void listChanged();
    void notifyAll();

    UICI::CUIParamAdapter* alternativesAdapter_ = nullptr;
    std::vector<std::string> alternatives_;
    UICI::CUIParamAdapter* selection_ = nullptr;
    std::string textPrefix_;
    std::string filter_;
    UICI::CUIParamAdapter* recommendation_ = nullptr;
    std::vector<std::string> recommended_;
    std::string bitmapPrefix_;
    UICI::CUIParamAdapter* list_ = nullptr;
    CUIModelVectorParam::CListObserver listObserver_{[this] { listChanged(); }};
    std::vector<CVectorItemModel*> items_;
};

}  // namespace UICUtil
