#pragma once
// The UI host's manager interface: the thread owner "UUI" on the UI thread,
// with the window manager that decides the window's title, size and root.
#include <memory>

#include "symi/isubsystemmgr.h"
#include "uuii/iuuiwindowmanager.h"

namespace UUII {

class IUUIMGR : public SYMI::ISubSystemMGR {
public:
    // Title "UUIWin", the process-wide screen size, the presentation manager as root.
    class CDefaultWindowManager : public IUUIWindowManager {
    public:
        const char* getTitle() override { return "UUIWin"; }
        peg::PegThing* rootWindow() override;
        peg::PegThing* applicationWindow() override;
    };

    IUUIMGR();
    ~IUUIMGR() override;

    const char* getName() const override { return "UUI"; }
    bool needsWinThread() const override { return true; }

    // The current one; the default one (made on first demand) when none is set.
    IUUIWindowManager* getWindowManager();
    // Not owned.
    void setWindowManager(IUUIWindowManager* manager);

    // Publishes the manager and registers it with the system manager; fatal
    // for null and for a second one.
    static void registerInstance(IUUIMGR* owner);
    // Forgets the published manager (its runner deletes it).
    static void clearInstance();

private:
    std::unique_ptr<CDefaultWindowManager> defaultWindowManager_;
    IUUIWindowManager* windowManager_ = nullptr;
};

// The published manager or null; the caller's relation to it is declared.
IUUIMGR* getUuiThreadOwner();

}  // namespace UUII
