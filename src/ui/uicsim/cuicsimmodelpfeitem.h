#pragma once
// A value model mirroring one operating item of the emulator by name: it shows the value last
// announced and asks the emulator to change the item when a widget sets a value. With the angle
// flag it paints itself as a clock hand (one unit of value is one revolution).
#include <cstdint>
#include <string>

#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/iuifbitmapprovider.h"

namespace UICSim {

class CUICSimModelPFEItem : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender,
                            public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
                            public UIF::CUIFDefaultValueModel,
                            public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver {
public:
    // Paints the owner's value as a hand around the widget's centre.
    class CAngleDrawer : public UIF::IUIFBitmapProvider {
    public:
        // Fatal without an owner.
        explicit CAngleDrawer(CUICSimModelPFEItem* owner);
        peg::PegBitmap* pegBitmap() override { return nullptr; }
        void drawMissing(peg::PegThing* thing) override;

    private:
        CUICSimModelPFEItem* owner_;
    };

    CUICSimModelPFEItem(const std::string& itemName, int32_t angle);
    ~CUICSimModelPFEItem() override;

    UIF::IUIFBitmapProvider* bitmap() override;
    float value() override;
    float numericValue() override;
    // Active while the announced value differs from the default.
    bool isActive() override;
    // Asks the emulator; the shown value follows its announcement.
    void setValue(float value) override;

    void onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) override;
    void onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) override;

    const std::string& itemName() const { return itemName_; }
    double storedValue() const { return value_; }
    double factor() const { return factor_; }

private:
    double factor_ = 1.0;
    int32_t angle_;
    std::string itemName_;
    double value_ = 0;
    CAngleDrawer* drawer_ = nullptr;
};

}  // namespace UICSim
