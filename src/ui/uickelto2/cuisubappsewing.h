#pragma once
// The product's sewing sub-application: its screen over the sewing base, opening the practical
// stitches when its main window shows.
#include "uickelto2/cuisubappsewbase.h"

namespace UICKelto2 {

class CUIWinSewing;

class CUISubAppSewing : public CUISubAppSewBase {
public:
    explicit CUISubAppSewing(OMThread* thread);

    CUIWinSewing* mainWindow() const;

protected:
    UICSew::CUICSewWin* makeWindow() override;
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    // Then the advice window's factory goes.
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;

private:
    void bindKeys();

    bool museGuideFactory_ = false;  // registered by the last initialisation
};

}  // namespace UICKelto2
