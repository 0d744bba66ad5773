#pragma once
// The base of every model: what a widget draws (bitmap, texts, number) and the observers told,
// synchronously and in registration order, that something changed.
#include "uif/cuifmodelcb.h"
#include "uif/iuifreferencecounted.h"
#include "uif/tuifsmalllist.h"

namespace UIF {

class IUIFBitmapProvider;
class IUIFTextProvider;
class IUIFNumericValueProvider;

class CUIFModel : public IUIFReferenceCounted {
public:
    // Providers are handed out without a reference for the caller.
    virtual IUIFBitmapProvider* bitmap() { return nullptr; }
    virtual IUIFTextProvider* labelText() { return nullptr; }
    virtual IUIFNumericValueProvider* numericValueProvider() { return nullptr; }
    virtual IUIFTextProvider* textProvider() { return nullptr; }
    virtual void notifyObservers();
    virtual void addObserver(CUIFModelCB* observer);
    virtual void removeObserver(CUIFModelCB* observer);

    size_t observerCount() const { return observers_.size(); }

private:
    // Most models have one observer, the widget that shows them.
    TUIFSmallList<CUIFModelCB*, 1> observers_;
};

}  // namespace UIF
