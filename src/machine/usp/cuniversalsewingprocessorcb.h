#pragma once
// Holds the sewing controller's user callback for the processor's parts.
namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class CUniversalSewingProcessorCB {
public:
    // A null callback is fatal.
    void attachUserCB(USPI::IUniversalSewingProcessorUserCB* callback);
    void detachUserCB() { itsIUniversalSewingProcessorUserCB = nullptr; }
    // Null while none is attached: callers skip their notification then.
    USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() const {
        return itsIUniversalSewingProcessorUserCB;
    }
    void setItsIUniversalSewingProcessorUserCB(USPI::IUniversalSewingProcessorUserCB* callback) {
        itsIUniversalSewingProcessorUserCB = callback;
    }

private:
    USPI::IUniversalSewingProcessorUserCB* itsIUniversalSewingProcessorUserCB = nullptr;
};

}  // namespace USP
