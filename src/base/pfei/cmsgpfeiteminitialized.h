#pragma once
// An operating item announces itself: once, when the emulator is initialised.
// Delivered to every receiver whose item filter is empty or equals the item id.
#include <cstdint>
#include <mutex>
#include <string>

#include "msgi/tmessage.h"

namespace PFEI {

class CMsgPFEItemInitialized : public MSGI::TMessage<CMsgPFEItemInitialized, "CMsgPFEItemInitialized", 1000> {
public:
    class CMsgPFEItemInitializedSender : public Sender {
    public:
        using Sender::send;
        // True when a receiver took the announcement.
        bool send(const std::string& itemId, uint32_t itemType, bool output, const std::string& description,
                  double value, double factor, double rangeMin, double rangeMax, const std::string& unit);
    };
    class CMsgPFEItemInitializedReceiver : public Receiver {
    public:
        virtual void onMsgPFEItemInitialized(const CMsgPFEItemInitialized& message) = 0;
        // Only the announcements of this item id; all of them while empty.
        void setItemFilter(const std::string& itemId);
        bool passes(const std::string& itemId) const;

    private:
        mutable std::mutex filterLock_;
        std::string filter_;
    };

    CMsgPFEItemInitialized() = default;
    CMsgPFEItemInitialized(const std::string& itemId, uint32_t itemType, bool output, const std::string& description,
                           double value, double factor, double rangeMin, double rangeMax, const std::string& unit)
        : description_(description),
          factor_(factor),
          itemId_(itemId),
          itemType_(itemType),
          output_(output),
          rangeMax_(rangeMax),
          rangeMin_(rangeMin),
          unit_(unit),
          value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFEItemInitializedReceiver*>(receiver)->onMsgPFEItemInitialized(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Offers the message only to the receivers whose filter lets its item id pass; kept
    // because an empty filter takes every id, which delivery by key cannot express.
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

    const std::string& getItemId() const { return itemId_; }
    uint32_t getItemType() const { return itemType_; }
    bool isOutput() const { return output_; }
    const std::string& getDescription() const { return description_; }
    double getValue() const { return value_; }
    double getFactor() const { return factor_; }
    double getRangeMin() const { return rangeMin_; }
    double getRangeMax() const { return rangeMax_; }
    const std::string& getUnit() const { return unit_; }

private:
    std::string description_;
    double factor_ = 0;
    std::string itemId_;
    uint32_t itemType_ = 0;
    bool output_ = false;
    double rangeMax_ = 0;
    double rangeMin_ = 0;
    std::string unit_;
    double value_ = 0;
};

}  // namespace PFEI
