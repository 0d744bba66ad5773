#pragma once
// The process-wide registry of observables: a list of values and a list of
// reactive entries, each in registration order. Every operation holds the
// registry's mutex for its whole run.
#include <vector>

class OMOSMutex;

namespace BTI {
class ITypedWriter;
}

namespace TCSI {

class IObservable;

class CObservablesAdmin {
public:
    // Makes the registry unless it exists.
    static void create();
    // The registry; made on first use when create has not run yet.
    static CObservablesAdmin* instance();
    // The registry when it exists, else none (never makes one).
    static CObservablesAdmin* getExisting();
    // Deletes the registry; fatal when there is none.
    static void destroy();

    // Registering none is fatal; unregistering removes the first equal entry,
    // if any.
    void registerValue(IObservable* observable);
    void unregisterValue(IObservable* observable);
    void registerReactive(IObservable* observable);
    void unregisterReactive(IObservable* observable);

    // Every entry of the list writes itself, in list order.
    void writeValues(BTI::ITypedWriter& writer);
    void writeReactives(BTI::ITypedWriter& writer);

private:
    CObservablesAdmin();
    ~CObservablesAdmin();
    CObservablesAdmin(const CObservablesAdmin&) = delete;
    CObservablesAdmin& operator=(const CObservablesAdmin&) = delete;

    void add(std::vector<IObservable*>& list, IObservable* observable);
    void remove(std::vector<IObservable*>& list, IObservable* observable);
    void write(std::vector<IObservable*>& list, BTI::ITypedWriter& writer);

    OMOSMutex* mutex_;
    std::vector<IObservable*> values_;
    std::vector<IObservable*> reactives_;
};

}  // namespace TCSI
