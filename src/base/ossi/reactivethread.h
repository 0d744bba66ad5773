#pragma once
// Binding of reactive objects to the threads that dispatch their events.

class OMReactive;
class OMThread;

namespace OSSI {

// The thread of the reactive object.
OMThread* getReactiveThread(const OMReactive* reactive);

// Binds the reactive object to the thread, which it does not own.
void setReactiveThread(OMReactive* reactive, OMThread* thread);

}  // namespace OSSI
