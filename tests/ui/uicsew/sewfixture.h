#pragma once
// What the sewing UI sends out, recorded at once: the bus messages (by type, with the texts of
// message boxes and the values of the stitch-setting resets) and the confirmation boxes it asks
// for, answered as the test says.
#include <cstdint>
#include <string>
#include <vector>

#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cvariant.h"
#include "uicutil/iuiwinmsgbox.h"

namespace uicsew_tests {

namespace sewtest {

struct BusRecord {
    int32_t type;
    std::string text;
};

class RecordingBus : public MSBI::IMsgBus {
public:
    bool sendMsg(MSBI::IMsg* message) override {
        message->addRef();
        std::string text;
        if (auto* box = dynamic_cast<MSBI::CMsgUIMessageBox*>(message))
            text = box->getText() + "|" + box->getTextKey();
        else if (auto* reset = dynamic_cast<MSBI::CMsgSewResetStitchSettings*>(message))
            text = std::to_string(reset->getLayer()) + "," + std::to_string(reset->getOption());
        sent.push_back({message->getType(), text});
        message->release();
        return true;
    }
    void subscribeMsgHandler(MSBI::IMsgHandler*, int32_t) override {}
    void unsubscribeMsgHandler(MSBI::IMsgHandler*) override {}

    std::vector<std::string> texts(int32_t type) const {
        std::vector<std::string> out;
        for (const BusRecord& r : sent)
            if (r.type == type) out.push_back(r.text);
        return out;
    }

    std::vector<BusRecord> sent;
};

class RecordingBusMGR : public MSBI::IMsgBusMGR {
public:
    MSBI::IMsgBus* getMsgBus() override { return withBus ? &bus : nullptr; }
    uint32_t getDefaultPriority() const override { return 25; }
    void doCreateSubSystem() override {}
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    void doTerminate() override {}

    bool withBus = true;
    RecordingBus bus;
};

// The boxes asked for: type, text and whether a picture with a value came along.
class BoxFactory : public UICUtil::IUIWinMsgBox::IFactory {
public:
    struct Box {
        int32_t type;
        std::string text;
        bool picture;
        size_t busMessagesBefore;
    };
    int32_t requestBox(int32_t type, const char* text, const UICUtil::IUIWinMsgBox::ParameterPtr& parameter,
                       UICUtil::IUIWinMsgBox**) override {
        const PARI::CVariant* value = parameter.isNull() ? nullptr : parameter->getValue(PARI::CParameter::TEMP, true);
        boxes.push_back({type, text != nullptr ? text : "", value != nullptr && !value->isNull(),
                         bus != nullptr ? bus->sent.size() : 0});
        return answer;
    }

    int32_t answer = 0;
    const RecordingBus* bus = nullptr;
    std::vector<Box> boxes;
};

}  // namespace sewtest

}  // namespace uicsew_tests
