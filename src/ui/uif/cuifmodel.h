#pragma once
// The base of every model: what a widget draws (bitmap, texts, number) and the observers told,
// synchronously and in registration order, that something changed.
#include <vector>

#include "uif/cuifmodelcb.h"
#include "uif/iuifreferencecounted.h"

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
    std::vector<CUIFModelCB*> observers_;
};

}  // namespace UIF
