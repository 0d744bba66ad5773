#pragma once
// Sets one operating item of the emulator to a fixed value when performed.
#include <string>

#include "pfei/cmsgpfechangeitemvalue.h"
#include "uif/iuifactioncb.h"

namespace UICSim {

class CUISimActionChangePFEItemValue : public UIF::IUIFActionCB,
                                       public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    CUISimActionChangePFEItemValue(const std::string& itemName, double value) : itemName_(itemName), value_(value) {}
    void perform(peg::PegThing* source) override;

    const std::string& itemName() const { return itemName_; }
    double value() const { return value_; }

private:
    std::string itemName_;
    double value_;
};

}  // namespace UICSim
