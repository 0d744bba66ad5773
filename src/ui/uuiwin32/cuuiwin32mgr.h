#pragma once
// The UI host's manager on the UI thread: it starts the window loop when the
// configuration is read (every manager has resolved its relations by then, so
// the window manager is in place), confirms its initialise step once the loop
// runs, and ends the loop in its terminate step.
#include "uuii/iuuimgr.h"
#include "uuiwin32/cwinmsgadapter.h"

namespace UUIWin32 {

class CUUIWin32MGR : public UUII::IUUIMGR {
public:
    static constexpr uint32_t kDefaultPriority = 29;
    // The file TQX_SCREEN_PNG names gets the window's picture on request and at the end.
    static constexpr const char* kScreenPngVariable = "TQX_SCREEN_PNG";

    uint32_t getDefaultPriority() const override { return kDefaultPriority; }
    bool isShareable() const override { return true; }

    void doCreateSubSystem() override {}
    bool doReadConfiguration() override;
    bool doResolveRelations() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    // The host window the adapter opens (the program chooses it); a headless
    // display in real time when none is set.
    static void setWindowFactory(CWinMsgAdapter::WindowFactory factory);
    // Any thread: writes the window to the file TQX_SCREEN_PNG names, when set.
    static void requestScreenPng();
    // Any thread, once the termination has begun: the screen draws nothing (a
    // picture under way stops) until this manager's prepare-terminate step
    // draws the last picture once. False lets go of a hold without drawing.
    static void holdDrawing(bool held);
};

}  // namespace UUIWin32
