#pragma once
// Keeps every thread of the process on one of the CPUs it may use, for a phase
// in which threads hand work to each other one at a time (the start's steps):
// on one core each hand-over is a switch of threads, while across cores it
// first wakes the sleeping core, which on a virtual machine costs tens of
// microseconds. Threads created meanwhile inherit the confinement.
namespace platform {

class CoreConfinement {
public:
    // Confines every thread to the CPU the caller runs on; false when the
    // process may use one CPU only, is confined already or the OS refuses.
    static bool confine();
    // Gives every thread the CPUs the process had before confine() (idempotent).
    static void release();
    static bool isConfined();
    // The CPUs the process's threads may use now: 1 while confined. Waiting
    // loops that expect another thread to run meanwhile look at it.
    static int usableCpus();
};

}  // namespace platform
