/*
 * Carries two lists of layer times from a sender to the receivers. The message owns copies made at
 * construction, so later changes to the sender's vectors don't reach it, and accept passes the
 * message by const reference to the callback.
 */
#pragma once
// The layer times of the design and of its draft.
#include <cstdint>
#include <vector>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYEmbroideryTimes : public MSGI::TMessage<CMsgEBYEmbroideryTimes, "CMsgEBYEmbroideryTimes", 8> {
public:
    class CMsgEBYEmbroideryTimesSender : public Sender {
    public:
        using Sender::send;
        // Both lists have the same type, so swapped arguments compile unnoticed; the design comes
        // first, as in the constructor.
        uint32_t send(const std::vector<double>& designLayerTimes, const std::vector<double>& draftLayerTimes) {
            return sendNew(designLayerTimes, draftLayerTimes);
        }
    };
    class CMsgEBYEmbroideryTimesReceiver : public Receiver {
    public:
        virtual void onMsgEBYEmbroideryTimes(const CMsgEBYEmbroideryTimes& message) = 0;
    };

    CMsgEBYEmbroideryTimes() = default;
    CMsgEBYEmbroideryTimes(const std::vector<double>& designLayerTimes, const std::vector<double>& draftLayerTimes)
        : designLayerTimes_(designLayerTimes), draftLayerTimes_(draftLayerTimes) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYEmbroideryTimesReceiver*>(receiver)->onMsgEBYEmbroideryTimes(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    // Returns a reference into the message, valid while the message lives; copy the list to keep
    // it longer.
    const std::vector<double>& getDesignLayerTimes() const { return designLayerTimes_; }
    const std::vector<double>& getDraftLayerTimes() const { return draftLayerTimes_; }

private:
    std::vector<double> designLayerTimes_;
    std::vector<double> draftLayerTimes_;
};

}  // namespace EBYI
