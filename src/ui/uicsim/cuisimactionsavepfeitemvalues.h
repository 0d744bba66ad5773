#pragma once
// Has the emulator store the current values of all its items.
#include "pfei/cmsgpfesaveitemvalues.h"
#include "uif/iuifactioncb.h"

namespace UICSim {

class CUISimActionSavePFEItemValues : public UIF::IUIFActionCB,
                                      public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesSender {
public:
    void perform(peg::PegThing* source) override;
};

}  // namespace UICSim
