/*
 * Ending goes through an atomic function pointer, so the hook can be replaced while another thread
 * reads it.
 */
#include "uicsim/cuisimactionterminate.h"

#include <atomic>
#include <cstdlib>

namespace UICSim {

namespace {
void quickExit(int code) { std::quick_exit(code); }

std::atomic<CUISimActionTerminate::ExitHook> exitHook{&quickExit};
}  // namespace

void CUISimActionTerminate::performWithValue(float) { exitHook.load()(0); }

void CUISimActionTerminate::setExitHook(ExitHook hook) { exitHook.store(hook != nullptr ? hook : &quickExit); }

}  // namespace UICSim
