#pragma once
// The list of every catalogue parameter: an item per index shows the parameter's name with its
// count of live objects and its value; choosing an index edits that parameter in a box and
// requests the change and the saving of the settings when confirmed.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICUtil {

class CUIModelParams : public UIF::CUIFValueModel,
                       public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                       public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr int32_t kCount = 684;

    class CParamItemModel : public UIF::CUIFDefaultPresentationModel,
                            public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        explicit CParamItemModel(int32_t id);
        ~CParamItemModel() override;

        UIF::IUIFTextProvider* labelText() override;
        UIF::IUIFTextProvider* textProvider() override;
        bool isEnabled() override;
        // The label "name(live)" or "name(live/peak)" and the text colour by the value's presence.
        void prepareDraw(UIF::CUIFWidget* widget) override;
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

        int32_t id() const { return id_; }
        const char* label() const { return label_; }
        // At most 30 characters.
        const char* valueText();

    private:
        void updateLabel();
        void updateValueText();

        int32_t id_;
        char label_[100] = {};
        char value_[31] = {};
        bool valueStale_ = true;
        UIF::CUIFSimpleTextProvider* labelProvider_ = nullptr;
        UIF::CUIFSimpleTextProvider* valueProvider_ = nullptr;
    };

    float maximum() override { return kCount - 1; }
    float minimum() override { return 0; }
    float value() override { return -1; }
    // A new item (owned by the caller), none for an index out of the catalogue.
    UIF::CUIFPresentationModel* modelForValue(float index) override;
    // Edits the parameter of the index in a box; the own value stays.
    void setValue(float index) override;

    // The catalogue id at the index, -1 for none.
    static int32_t idOfIndex(float index);
};

}  // namespace UICUtil
