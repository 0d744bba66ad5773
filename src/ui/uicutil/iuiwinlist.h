#pragma once
// The behaviour of a window over a list model: it opens (with the select beep)
// while its model lists something and closes when the list is empty; the
// product layer builds its widget tree.
#include "uici/iuiwinadapter.h"
#include "uif/cuifmodelcb.h"

namespace UIF {
class CUIFPanel;
class CUIFValueModel;
}  // namespace UIF

namespace UICUtil {

class IUIWinList : public UICI::IUIWinAdapter, public UIF::CUIFModelCB {
public:
    // Fatal for a null model (the check names the window); retains and observes it.
    IUIWinList(UIF::CUIFValueModel* list, const char* checkName);
    // Closes, stops observing and releases the model.
    ~IUIWinList() override;

    void close() override;
    void modelChanged() override;
    // Builds the tree and opens it in a dialog; nothing while shown.
    void show();

    virtual UIF::CUIFPanel* createRootWidget() = 0;

    bool isShown() const { return shown_; }
    UIF::CUIFPanel* rootWidget() const { return root_; }

private:
    bool shown_ = false;
    UIF::CUIFPanel* root_ = nullptr;
    UIF::CUIFValueModel* list_;
};

}  // namespace UICUtil
