#pragma once
// What a widget shows and the four flags that choose its look: nothing to show, enabled and
// visible, neither selected nor active.
#include "uif/cuifmodel.h"

namespace UIF {

class CUIFWidget;

class CUIFPresentationModel : public CUIFModel {
public:
    virtual const char* helpId() { return nullptr; }
    virtual bool isSelected() { return false; }
    virtual bool isEnabled() { return true; }
    virtual bool isActive() { return false; }
    virtual bool isVisible() { return true; }
    virtual void prepareDraw(CUIFWidget* /*widget*/) {}
    // Whether prepareDraw may change the widget's fill colour; a model whose prepareDraw does so
    // says yes.
    virtual bool preparesFill() { return false; }
    // Whether prepareDraw may change the widget's background picture; a model whose prepareDraw
    // does so says yes.
    virtual bool preparesBackground() { return false; }
    virtual void setSelected(bool) {}
    virtual void setEnabled(bool) {}
    virtual void setActive(bool) {}
    virtual void setVisible(bool) {}
};

// Holds a model retained and observed: retain and register on taking it, unregister and
// release on giving it up.
template <class M>
void exchangeObserved(M*& field, M* value, CUIFModelCB* observer) {
    if (field == value) return;
    if (value) {
        value->retain();
        value->addObserver(observer);
    }
    M* old = field;
    field = value;
    if (old) {
        old->removeObserver(observer);
        old->release();
    }
}

}  // namespace UIF
