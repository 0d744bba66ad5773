#pragma once
// Carries a whole combination from the pattern processor to the stitch
// managers. Its one attribute is an element tree packer; a message without a
// combination is never delivered.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"
#include "usp/aelement.h"

namespace USP {

class CElementTreePacker;

class CMsgUSPCombination : public MSGI::TMessage<CMsgUSPCombination, "CMsgUSPCombination", 8> {
public:
    class CMsgUSPCombinationSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const MMU::CRcPtr<AElement>& combination) { return sendNew(combination); }
    };
    class CMsgUSPCombinationReceiver : public Receiver {
    public:
        virtual void onMsgUSPCombination(const CMsgUSPCombination& message) = 0;
    };

    CMsgUSPCombination();
    explicit CMsgUSPCombination(const MMU::CRcPtr<AElement>& combination);
    ~CMsgUSPCombination() override;

    // Reads the packer, then carries the tree it read (none when it was refused).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUSPCombinationReceiver*>(receiver)->onMsgUSPCombination(*this);
    }
    // "ElementTreePacker" while it carries no combination.
    const char* getMissingAttribute() const override { return combination_.isNull() ? "ElementTreePacker" : nullptr; }
    // The carried tree is the processor's own, which it goes on changing: no host gets a copy.
    bool isCopiedToHosts() const override { return false; }
    // Refused while it carries no combination.
    MSGI::Admission admit() { return combination_.isNull() ? MSGI::Admission::Refuse : MSGI::Admission::Deliver; }

    MMU::CRcPtr<AElement> getCombination() const { return combination_; }

private:
    MMU::CRcPtr<AElement> combination_;
    CElementTreePacker* packer_;
};

}  // namespace USP
