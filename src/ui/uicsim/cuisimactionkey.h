#pragma once
// A machine key of the frame: a press or a release of the key code on the message bus, as the
// key panel would report it. Keys 0 to 10 but 8 also switch the emulator's key-sense line.
#include <cstdint>

#include "pfei/cmsgpfechangeitemvalue.h"
#include "uif/iuifactionposcb.h"

namespace UICSim {

class CUISimActionKey : public UIF::IUIFActionPosCB, public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    static constexpr const char* kKeySense = "SCKeySenseActive";

    CUISimActionKey(uint16_t keyCode, bool pressed) : pressed_(pressed), keyCode_(keyCode) {}
    static bool switchesKeySense(uint16_t keyCode) { return keyCode <= 10 && keyCode != 8; }
    void performAt(peg::PegThing* source, int32_t x, int32_t y) override;

    bool isPressAction() const { return pressed_; }
    uint16_t keyCode() const { return keyCode_; }

private:
    bool pressed_;
    uint16_t keyCode_;
};

}  // namespace UICSim
