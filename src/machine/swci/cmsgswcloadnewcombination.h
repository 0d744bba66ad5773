/*
 * Carries a counted pointer to a catalogue reader from a sender to the sewing controller. The
 * nested sender builds the message from the pointer, and on delivery accept() calls the nested
 * receiver's handler.
 */
#pragma once
// Hands the sewing controller the reader of a combination to load. Not made by
// name: it carries an object, no attributes.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"

namespace SDDI {
// A forward declaration suffices for the pointer member and spares including files the reader's
// header.
class CDeviceCatalogReader;
}

namespace SWCI {

class CMsgSWCLoadNewCombination : public MSGI::TMessage<CMsgSWCLoadNewCombination, "CMsgSWCLoadNewCombination", 8> {
public:
    using ReaderPtr = MMU::CRcPtr<SDDI::CDeviceCatalogReader>;

    class CMsgSWCLoadNewCombinationSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const ReaderPtr& combination) { return sendNew(combination); }
    };
    class CMsgSWCLoadNewCombinationReceiver : public Receiver {
    public:
        virtual void onMsgSWCLoadNewCombination(const CMsgSWCLoadNewCombination& message) = 0;
    };

    CMsgSWCLoadNewCombination();
    explicit CMsgSWCLoadNewCombination(const ReaderPtr& combination);
    ~CMsgSWCLoadNewCombination() override;

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked, so the receiver must be of this message's own receiver type.
        static_cast<CMsgSWCLoadNewCombinationReceiver*>(receiver)->onMsgSWCLoadNewCombination(*this);
    }
    // Empty on purpose: the pointer cannot be expressed as an attribute.
    void describeAttributes(SERI::ISerContext&) override {}

    const ReaderPtr& getCombination() const { return combination_; }

private:
    ReaderPtr combination_;
};

}  // namespace SWCI
