#pragma once
// The index of a selection parameter's value within a list of choices (a
// vector of strings or longs, or a comma-separated string): lists and card
// decks show the choices and choose one by sending a change request. It observes
// the adapters of the list and of the selection.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "uif/cuifdefaultpresentationmodel.h"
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

class CUIModelVectorParam : public UIF::CUIFValueModel,
                            public UIF::CUIFModelCB,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    using ParameterPtr = MMU::CRcPtrConst<PARI::CParameter>;

    // The observer of a list's adapter: calls its function on each change.
    class CListObserver : public UIF::CUIFModelCB {
    public:
        explicit CListObserver(std::function<void()> changed) : changed_(std::move(changed)) {}
        void modelChanged() override { changed_(); }

    private:
        std::function<void()> changed_;
    };

    // One choice: its bitmap (prefix and value), its text and its help text.
    class CVectorItemModel : public UIF::CUIFDefaultPresentationModel {
    public:
        CVectorItemModel(const ParameterPtr& element, const char* bitmapPrefix, const char* helpPrefix);
        ~CVectorItemModel() override;

        // Looked up again on each request until found.
        UIF::IUIFBitmapProvider* bitmap() override;
        // None while a bitmap with an image shows the element.
        UIF::IUIFTextProvider* textProvider() override;
        // The help text: help prefix and value; empty without a prefix.
        const char* text();
        ParameterPtr elementParameter() const { return element_; }

    private:
        std::string helpText_;
        const char* helpPrefix_;
        ParameterPtr element_;
        const char* bitmapPrefix_;
        UIF::IUIFBitmapProvider* bitmap_ = nullptr;
        UIF::IUIFTextProvider* text_ = nullptr;
    };

    // Over the adapters of the list and of the selection; fatal for a null one.
    CUIModelVectorParam(UICI::CUIParamAdapter* list, UICI::CUIParamAdapter* selection, const char* bitmapPrefix,
                        const char* filter, const char* textPrefix);
    // The choices from a comma-separated text instead of a list parameter.
    CUIModelVectorParam(const char* fixedList, UICI::CUIParamAdapter* selection, const char* bitmapPrefix,
                        const char* filter, const char* textPrefix);
    ~CUIModelVectorParam() override;

    float maximum() override { return static_cast<float>(items_.size()) - 1.0f; }
    float minimum() override { return 0.0f; }
    CUIFPresentationModel* modelForValue(float value) override;
    // -1 without a current value or when it is not in the list.
    float value() override;
    // Sends the choice when in range; notifies in any case.
    void setValue(float value) override;

    // The selection changed.
    void modelChanged() override { notifyObservers(); }

    size_t itemCount() const { return items_.size(); }

    // Shared with the recommended-alternative model.
    // The parts between commas, trimmed; an empty part after the last comma is dropped.
    static std::vector<std::string> splitList(const std::string& text);
    // A string value unchanged, any other in its text form; empty without a value.
    static std::string valueText(const PARI::CParameter* parameter);
    // The elements of the list parameter's value (or of the fixed list without
    // an adapter) as parameters of the selection id, filtered; longs only when allowed.
    static std::vector<ParameterPtr> elements(UICI::CUIParamAdapter* list, const std::string& fixedList, bool longs,
                                              const std::string& filter, int32_t selectionParamId);
    // The index of the first element equal to the selection's value; -1 for none.
    static int32_t indexOfCurrent(UICI::CUIParamAdapter* selection,
                                  const std::vector<const PARI::CParameter*>& elements);
    // The adapter's value as a set of strings.
    static std::vector<std::string> valueList(UICI::CUIParamAdapter* adapter);
    // Bitmap of the element, looked up by prefix and value; white is transparent.
    static UIF::IUIFBitmapProvider* findBitmap(const PARI::CParameter* element, const char* prefix);

private:
    void buildItems();
    void releaseItems();
    // Builds the items again and notifies.
    void listChanged();

    UICI::CUIParamAdapter* selection_ = nullptr;
    std::string textPrefix_;
    std::string filter_;
    std::string fixedList_;
    std::string bitmapPrefix_;
    UICI::CUIParamAdapter* list_ = nullptr;
    CListObserver listObserver_{[this] { listChanged(); }};
    std::vector<CVectorItemModel*> items_;
};

}  // namespace UICUtil
