#pragma once
// The screens' one source about presser feet: the feet the machine can use as a list (picture,
// name, help page, suitability), the foot on the machine, the foot the stitch recommends, a digit
// filter on the names and a switch that keeps only suitable feet. It follows the adapters of its
// parameters from the cache it is made over and changes the machine's foot only by change
// requests.
#include <cstdint>
#include <string>
#include <vector>

#include "maci/cmsgmacsystemmodechanged.h"
#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UIF {
class IUIFBitmapProvider;
class IUIFTextProvider;
}  // namespace UIF

namespace UICUtil {

class CUIModelFoot : public UIF::CUIFValueModel,
                     public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                     public UIF::CUIFModelCB,
                     public CUIModelText::ITextCB,
                     public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    enum : int32_t {
        kRecommendation = 217,
        kAlternatives = 218,
        kFootName = 350,
        kPossibleNames = 368,
        kRecognized = 369,
    };
    // The foot shown when nothing better is known, and the foot listed only for embroidery.
    static constexpr const char* kDefaultFoot = "3A";
    static constexpr const char* kEmbroideryFoot = "26";
    static constexpr int32_t kEmbroideryRunMode = 1;
    static constexpr int32_t kNoRunMode = 9;

    // One listed foot.
    class CFootItemModel : public UIF::CUIFValueModel {
    public:
        // Judged by the cache given; fatal for a null one.
        CFootItemModel(const ParameterPtr& parameter, UICI::CUIParameters* parameters);
        ~CFootItemModel() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFNumericValueProvider* numericValueProvider() override { return nullptr; }
        UIF::IUIFTextProvider* textProvider() override;
        const char* helpId() override;
        bool isActive() override;
        float maximum() override { return 2; }
        float minimum() override { return 0; }
        float value() override;
        ParameterPtr parameter() const { return parameter_; }
        bool hasName(const std::string& name) const;
        std::string name() const;

    private:
        ParameterPtr parameter_;
        UICI::CUIParameters* parameters_;
        std::string help_;
        UIF::IUIFBitmapProvider* bitmap_ = nullptr;
        UIF::IUIFTextProvider* text_ = nullptr;
    };

    // The switch that keeps only suitable feet.
    class CModelSmileyFilter : public UIF::CUIFValueModel {
    public:
        bool isActive() override { return state_ > 0; }
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        float value() override { return state_; }
        void setValue(float x) override;

    private:
        float state_ = 0;
    };

    // A model over the adapters of the machine's and the recommended foot of a cache.
    class CFootParameterModel : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
    public:
        // Fatal for a null cache.
        explicit CFootParameterModel(UICI::CUIParameters* parameters);
        ~CFootParameterModel() override;

    protected:
        UICI::CUIParameters* parameters_;

    private:
        UICI::CUIParamAdapter* foot_ = nullptr;
        UICI::CUIParamAdapter* recommendation_ = nullptr;
    };

    // The foot on the machine (the recommendation while only a family is recognised).
    class CModelRealFoot : public CFootParameterModel {
    public:
        using CFootParameterModel::CFootParameterModel;
        ~CModelRealFoot() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        bool isActive() override;
        // Either foot changed.
        void modelChanged() override;
        std::string realFootName();

    private:
        void drop();

        std::string shown_;
        UIF::IUIFBitmapProvider* bitmap_ = nullptr;
        UIF::IUIFTextProvider* text_ = nullptr;
    };

    // The foot the current stitch recommends.
    class CModelRecommendedFoot : public CFootParameterModel {
    public:
        using CFootParameterModel::CFootParameterModel;
        ~CModelRecommendedFoot() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        bool isActive() override;
        // Either foot changed.
        void modelChanged() override;
        std::string recommendedFootName();

    private:
        void drop();

        UIF::IUIFBitmapProvider* bitmap_ = nullptr;
        UIF::IUIFTextProvider* text_ = nullptr;
    };

    class CActionSelectRecommendedFoot : public UIF::IUIFActionCB,
                                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        // Fatal for a null cache.
        explicit CActionSelectRecommendedFoot(UICI::CUIParameters* parameters);
        void perform(peg::PegThing* sender) override;

    private:
        UICI::CUIParameters* parameters_;
    };

    // Observes an adapter for the foot model: a change of the possible names lists the feet
    // anew, any change while the switch is on too.
    class CParameterObserver : public UIF::CUIFModelCB {
    public:
        CParameterObserver(CUIModelFoot* model, bool names) : model_(model), names_(names) {}
        void modelChanged() override { model_->parameterChanged(names_); }

    private:
        CUIModelFoot* model_;
        bool names_;
    };

    // Fatal for a null cache.
    explicit CUIModelFoot(UICI::CUIParameters* parameters);
    ~CUIModelFoot() override;

    // The shared model, made over the cache given when there is none (later calls return it
    // whatever they give); no reference is taken for the caller.
    static CUIModelFoot* getFootModel(UICI::CUIParameters* parameters);

    CUIModelText* textModel() const { return text_; }
    CModelRealFoot* realFootModel();
    CModelRecommendedFoot* recommendedFootModel();
    CModelSmileyFilter* smileyFilterModel() const { return smiley_; }
    const std::vector<CFootItemModel*>& footItems() const { return items_; }
    const std::string& filterText() const { return filter_; }

    void notifyObservers() override;
    bool isSelected() override { return wrongFoot_; }
    bool isActive() override;
    float maximum() override { return static_cast<float>(items_.size()) - 1; }
    float minimum() override { return 0; }
    UIF::CUIFPresentationModel* modelForValue(float x) override;
    float value() override;
    void setValue(float x) override;

    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;
    void onTextCleared() override;
    void onValueChanged(float value) override;
    void modelChanged() override;

    std::string resolveFootName(const std::string& name) const;
    // Suits the cache's recommendation or one of its alternatives (any foot without a value or
    // without a recommendation).
    static bool isSuitableFoot(const UICI::CUIParameters& parameters, const PARI::CParameter* parameter);
    // Leading numbers first ("%d", 0 without one), then byte order.
    static bool compareFootNames(const std::string& a, const std::string& b);
    // Loads "name" or its variant with or without a trailing "N" into an empty slot.
    static bool loadFootBitmap(UIF::IUIFBitmapProvider*& slot, const std::string& name);
    static void resetLastRunMode() { lastRunMode_ = kNoRunMode; }

private:
    void clearFootList();
    void buildFootList();
    void rebuild();
    void notifyAll();
    void parameterChanged(bool names);

    static int32_t lastRunMode_;

    enum { kNames, kFoot, kRecommended, kAlternative, kAdapters };

    UICI::CUIParameters* parameters_;
    CParameterObserver namesObserver_{this, true};
    CParameterObserver observer_{this, false};
    UICI::CUIParamAdapter* adapters_[kAdapters] = {};
    bool wrongFoot_ = false;
    std::string filter_;
    std::vector<CFootItemModel*> items_;
    CModelRealFoot* real_ = nullptr;
    CModelRecommendedFoot* recommended_ = nullptr;
    CModelSmileyFilter* smiley_ = nullptr;
    CUIModelText* text_ = nullptr;
};

}  // namespace UICUtil
