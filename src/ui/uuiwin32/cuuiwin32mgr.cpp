/*
 * Ties the window adapter's life to the manager's steps. The configuration step hands a new
 * adapter to the UI thread, the initialise step leaves it a token to confirm, and the terminate
 * steps draw the last picture, write it to a file if one is named, and end the loop. The adapter
 * is looked up afresh through CWinMsgAdapter::current() in each step, so a step that finds none
 * skips that work.
 */
#include "uuiwin32/cuuiwin32mgr.h"

#include <cstdlib>
#include <mutex>

#include "display/headlessdisplay.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegscreen.h"
#include "uuii/cuuiwinthread.h"
#include "uuiwin32/cpegwinscreen.h"
#include "uuiwin32/cscreenpngwriter.h"

namespace UUIWin32 {

namespace {
std::mutex gFactoryLock;
CWinMsgAdapter::WindowFactory gFactory;

// Returns a copy made under the lock, so the factory itself runs later without the lock held.
CWinMsgAdapter::WindowFactory windowFactory() {
    std::lock_guard<std::mutex> guard(gFactoryLock);
    if (gFactory) return gFactory;
    return [] { return std::make_unique<display::HeadlessDisplay>(display::HeadlessDisplay::Ticks::RealTime); };
}

// An empty variable counts as unset, so callers need to test only for null.
const char* screenPngPath() {
    const char* path = std::getenv(CUUIWin32MGR::kScreenPngVariable);
    return path != nullptr && *path != '\0' ? path : nullptr;
}
}  // namespace

// doReadConfiguration reads the factory once, so a later change does not reach an adapter already
// made.
void CUUIWin32MGR::setWindowFactory(CWinMsgAdapter::WindowFactory factory) {
    std::lock_guard<std::mutex> guard(gFactoryLock);
    gFactory = std::move(factory);
}

void CUUIWin32MGR::holdDrawing(bool held) { peg::PegScreen::holdDrawing(held); }

void CUUIWin32MGR::requestScreenPng() {
    if (const char* path = screenPngPath()) CWinMsgAdapter::requestScreenPng(path);
}

bool CUUIWin32MGR::doReadConfiguration() {
    if (UUII::CUUIWinThread* thread = UUII::CUUIWinThread::findInstance())
        thread->startWinLoop(new CWinMsgAdapter(windowFactory()), SYMI::CConfirmationTokenPtr());
    return true;
}

void CUUIWin32MGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    if (CWinMsgAdapter* adapter = CWinMsgAdapter::current()) adapter->confirmWhenRunning(token);
}

void CUUIWin32MGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    // Held since the termination began: what the screens show now, drawn once.
    if (peg::PegScreen::isDrawingHeld()) {
        // The hold goes first: while it lasts the screen draws nothing, and the two drawing steps
        // below would leave the old picture.
        peg::PegScreen::holdDrawing(false);
        if (CWinMsgAdapter* adapter = CWinMsgAdapter::current()) adapter->flushRedraw();
        peg::PegScreen* screen = peg::getPegScreen();
        peg::PegPresentationManager* manager = peg::getPresentationManager();
        // Draws only if an invalid area is still left after the flush, so nothing is painted
        // twice.
        if (screen != nullptr && manager != nullptr && !screen->invalidArea().isEmpty()) manager->draw();
    }
    // The last manager registered is the first to prepare its end: the screens are still up.
    if (const char* path = screenPngPath()) {
        if (CWinMsgAdapter* adapter = CWinMsgAdapter::current()) {
            if (adapter->screen() != nullptr) writeScreenPng(*adapter->screen(), adapter->screen()->screenRect(), path);
        }
        // The last picture is in its file before the end goes on.
        CScreenPngWriter::instance().flush();
    }
    if (UUII::CUUIWinThread* thread = UUII::CUUIWinThread::findInstance()) thread->prepareTerminateWinLoop(token);
}

void CUUIWin32MGR::doTerminate() {
    if (UUII::CUUIWinThread* thread = UUII::CUUIWinThread::findInstance()) thread->terminateWinLoop();
}

}  // namespace UUIWin32
