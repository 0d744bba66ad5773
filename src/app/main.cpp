#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/application.h"
#include "app/signalwatcher.h"
#include "platform/coreconfinement.h"

// A call of a pure virtual function, answered as the C++ runtime does. Defined in the program,
// the slots of the vtables that name it are filled when it is linked, not at every start: their
// pages stay clean pages of the file instead of a copy for each process.
extern "C" void __cxa_pure_virtual() {
    static constexpr char kText[] = "pure virtual method called\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kText, sizeof kText - 1);
    std::terminate();
}

// Read by LeakSanitizer in the sanitizer build (unused otherwise): two libraries that keep memory
// to the end of the process by design, each named alone. The font library fontconfig keeps the
// caches that the control window's fonts (FLTK through Xft) loaded for as long as those fonts
// live, and FLTK keeps its fonts to the end; fontconfig's own release (FcFini) fails an assertion
// while a font still refers to its caches. The message-bus library libdbus, which the window's
// library SDL2 opens, keeps its global data until dbus_shutdown(), which its documentation leaves
// to the program as a debugging aid and which SDL2 does not call: another user could still need
// the bus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

// Without a session bus the message-bus library that SDL2 opens for the window launches one: it
// forks the window thread, and the child, a copy of the process with that one thread and the
// termination signals blocked, runs on until it has started the launcher; a fork that meets a lock
// another thread holds (the sanitizer's allocator while the run ends) never gets that far. The
// program needs no session bus: where none is running, none is launched. Before any thread.
static void launchNoSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0' && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

int main(int argc, char** argv, char** /*envp*/) {
    // Most of the 40-odd threads allocate little: a heap arena each would keep
    // megabytes of idle memory. Two arenas leave the busy threads enough room.
    mallopt(M_ARENA_MAX, 2);
    // A fixed threshold: glibc would otherwise raise it to the size of the
    // largest block freed, and later large pools and pictures would come
    // cleared out of memory already touched instead of from fresh pages that
    // only become resident where they are used.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    launchNoSessionBus();
    // The start hands work from thread to thread one step at a time: on one core until the run
    // mode is set (the threads made meanwhile inherit it), then on all the process may use.
    platform::CoreConfinement::confine();
    // SIGINT and SIGTERM ask for the orderly end, SIGUSR1 for a picture of the
    // window; they are taken by a watcher thread, so every thread made later
    // inherits the blocked mask.
    APP::CSignalWatcher watcher(APP::requestTermination, APP::requestScreenPng);
    if (!APP::isDisplayItemsEnabled()) APP::hideOwnWindows();
    const int result = APP::runApplication(argc, argv);
    watcher.stop();
    return result;
}
