#pragma once
// A presentation model carrying a number with default, minimum and maximum. Value models store
// what they are given: the widgets that change values keep them in range.
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/iuifnumericvalueprovider.h"

namespace UIF {

class CUIFValueModel : public CUIFPresentationModel {
public:
    // Reports the model's numericValue; owned by the model.
    class CUIFNumericValueProvider : public IUIFNumericValueProvider {
    public:
        explicit CUIFNumericValueProvider(CUIFValueModel* model);
        float value() override { return model_->numericValue(); }

    private:
        CUIFValueModel* model_;
    };

    // The presentation model of the source's current value: its bitmap, texts, help id,
    // selected and visible flags.
    class CUIFSelectedModel : public CUIFPresentationModel, public CUIFModelCB {
    public:
        explicit CUIFSelectedModel(CUIFValueModel* source);
        ~CUIFSelectedModel() override;

        IUIFBitmapProvider* bitmap() override;
        IUIFNumericValueProvider* numericValueProvider() override;
        IUIFTextProvider* textProvider() override;
        const char* helpId() override;
        bool isSelected() override;
        bool isVisible() override;
        void modelChanged() override { notifyObservers(); }

    private:
        CUIFValueModel* source_ = nullptr;
    };

    ~CUIFValueModel() override;

    IUIFNumericValueProvider* numericValueProvider() override;

    virtual float defaultValue() { return 0; }
    virtual float maximum() { return 0; }
    virtual float minimum() { return 0; }
    virtual CUIFPresentationModel* modelForValue(float) { return nullptr; }
    virtual float numericValue() { return value(); }
    virtual CUIFPresentationModel* modelForCurrentValue() { return modelForValue(value()); }
    virtual float value() { return 0; }
    virtual void setValue(float) {}
    virtual void setDefaultValue(float) {}
    virtual void setMaximum(float) {}
    virtual void setMinimum(float) {}

private:
    CUIFNumericValueProvider* provider_ = nullptr;
};

}  // namespace UIF
