#pragma once
// Something the monitor can look at: a value or a statechart. Registered with
// the observables registry for its lifetime.

namespace BTI {
class ITypedWriter;
}

namespace TCSI {

class IObservable {
public:
    virtual ~IObservable();
    // Writes the entry's record fields.
    virtual void writeTo(BTI::ITypedWriter& writer) = 0;
};

}  // namespace TCSI
