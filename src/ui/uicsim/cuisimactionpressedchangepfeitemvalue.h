#pragma once
// Sets one operating item of the emulator to a fixed value when pressed or released (a position
// action, for the press and release lists).
#include <string>

#include "pfei/cmsgpfechangeitemvalue.h"
#include "uif/iuifactionposcb.h"

namespace UICSim {

class CUISimActionPressedChangePFEItemValue : public UIF::IUIFActionPosCB,
                                              public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    CUISimActionPressedChangePFEItemValue(const std::string& itemName, double value)
        : itemName_(itemName), value_(value) {}
    void performAt(peg::PegThing* source, int32_t x, int32_t y) override;

    const std::string& itemName() const { return itemName_; }
    double value() const { return value_; }

private:
    std::string itemName_;
    double value_;
};

}  // namespace UICSim
