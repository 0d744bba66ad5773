#pragma once
// Opens the sewing-advice window, unless the upper shaft security is active.
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICSew {

class CUICSewMuseGuide;

class CUIActionSewShowMuseGuide : public UICI::IUIThing, public UICI::IUIAction {
public:
    // Fatal for a null model.
    explicit CUIActionSewShowMuseGuide(CUICSewMuseGuide* museGuide);

    // Retains the action; terminate releases it.
    bool create() override;
    void terminate() override;
    void performWithValue(float value) override;

private:
    CUICSewMuseGuide* museGuide_;
};

}  // namespace UICSew
