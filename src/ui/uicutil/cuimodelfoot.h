#pragma once
// The screens' one source about presser feet: the feet the machine can use as a list (picture,
// name, help page, suitability), the foot on the machine, the foot the stitch recommends, a digit
// filter on the names and a switch that keeps only suitable feet. It reads parameters and
// changes the machine's foot only by change requests.
#include <cstdint>
#include <string>
#include <vector>

#include "maci/cmsgmacsystemmodechanged.h"
#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"

namespace UIF {
class IUIFBitmapProvider;
class IUIFTextProvider;
}  // namespace UIF

namespace UICUtil {

class CUIModelFoot : public UIF::CUIFValueModel,
                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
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
        explicit CFootItemModel(const ParameterPtr& parameter);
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

    // The foot on the machine (the recommendation while only a family is recognised).
    class CModelRealFoot : public UIF::CUIFPresentationModel,
                           public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        CModelRealFoot();
        ~CModelRealFoot() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        bool isActive() override;
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
        std::string realFootName();

    private:
        void drop();

        std::string shown_;
        UIF::IUIFBitmapProvider* bitmap_ = nullptr;
        UIF::IUIFTextProvider* text_ = nullptr;
    };

    // The foot the current stitch recommends.
    class CModelRecommendedFoot : public UIF::CUIFPresentationModel,
                                  public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        CModelRecommendedFoot();
        ~CModelRecommendedFoot() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        bool isActive() override;
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
        std::string recommendedFootName();

    private:
        void drop();

        UIF::IUIFBitmapProvider* bitmap_ = nullptr;
        UIF::IUIFTextProvider* text_ = nullptr;
    };

    class CActionSelectRecommendedFoot : public UIF::IUIFActionCB,
                                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        void perform(peg::PegThing* sender) override;
    };

    CUIModelFoot();
    ~CUIModelFoot() override;

    // The shared model, made when there is none; no reference is taken for the caller.
    static CUIModelFoot* getFootModel();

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

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;
    void onTextCleared() override;
    void onValueChanged(float value) override;
    void modelChanged() override;

    std::string resolveFootName(const std::string& name) const;
    static bool isSuitableFoot(const PARI::CParameter* parameter);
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

    static int32_t lastRunMode_;

    bool wrongFoot_ = false;
    std::string filter_;
    std::vector<CFootItemModel*> items_;
    CModelRealFoot* real_ = nullptr;
    CModelRecommendedFoot* recommended_ = nullptr;
    CModelSmileyFilter* smiley_ = nullptr;
    CUIModelText* text_ = nullptr;
};

}  // namespace UICUtil
