#pragma once
// The program's start-up routine: builds the system, runs it and takes it down.
namespace APP {

// Reads "DisplayItems" below "Software\Corvane\Tqx\PFGWin32", creating it as 0
// when it cannot be read; true when it is not 0.
bool isDisplayItemsEnabled();
// Hides the process's own top-level windows (there are none without a window).
void hideOwnWindows();

// 1 when the framework cannot be initialised or no working folder is found;
// otherwise 0 after the system has run and terminated (1 when it ended through a
// fatal error or did not end in time).
int runApplication(int argc, char** argv);

// Asks for the orderly end of the run, as closing the emulator would; callable
// from any thread.
void requestTermination();

// Writes the window's picture to the file TQX_SCREEN_PNG names, when it is set;
// callable from any thread.
void requestScreenPng();

}  // namespace APP
