#pragma once
// The product's stitch-regulator sub-application: its screen over the sewing base, opening the
// stitch-regulator stitches when its main window shows.
#include "uickelto2/cuisubappsewbase.h"

namespace UICKelto2 {

class CUIWinDQP;

class CUISubAppDQP : public CUISubAppSewBase {
public:
    explicit CUISubAppDQP(OMThread* thread);

    CUIWinDQP* mainWindow() const;

protected:
    UICSew::CUICSewWin* makeWindow() override;
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;

private:
    void bindKeys();
};

}  // namespace UICKelto2
