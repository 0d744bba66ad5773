#pragma once
// The framework's static interface: bring it up, run the main loop, take it down.
#include <cstdint>

class IExfTickTimerFactory;

class EXF {
public:
    // tickMs 0 means 100 ms, maxTimers 0 means 100. Always true.
    static bool initialize(int tickMs = 10, int maxTimers = 100, bool realTime = true);
    // Runs the main thread's loop: on the caller (fork false, returns when the
    // loop ends) or on a new OS thread "mainThread" (fork true).
    static void start(bool fork = true, int stackSize = 0);
    // Stops and destroys the framework's threads and its tick; returns when done.
    static void end();

    // Succeeds only on the first call (also with none) until end() clears the hook.
    static bool setTickTimerFactory(IExfTickTimerFactory* factory);
    static IExfTickTimerFactory* getTickTimerFactory();

    static bool isEnding();
    static void setEnding();
};
