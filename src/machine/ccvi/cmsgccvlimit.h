#pragma once
// A requester sets or lifts an upper or lower limit of the given name. The
// message goes to the limit manager, which keeps every requester's request
// per side and tells the receivers registered for the name when the bound in
// force changes; the channel's own receivers never see it.
#include <cstdint>
#include <map>
#include <string>

#include "msgi/imsgreceiverlist.h"
#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVLimit : public MSGI::TMessage<CMsgCCVLimit, "CMsgCCVLimit", 8> {
public:
    static constexpr double kOpenUpper = 1.7976931348623157e308;
    static constexpr double kOpenLower = -1.7976931348623157e308;

    class CMsgCCVLimitSender : public Sender {
    public:
        using Sender::send;
        // The sender itself is the request's requester.
        uint32_t send(const std::string& name, double value, bool set, bool max);
    };
    class CMsgCCVLimitReceiver : public Receiver {
    public:
        // Leaves every limit it registered for.
        ~CMsgCCVLimitReceiver() override;
        // Registers (add) or unregisters this receiver for the named limit.
        void registerForLimit(const std::string& name, bool add);
        virtual void onMsgCCVLimit(const CMsgCCVLimit& message) = 0;
    };

    // The requests and receivers of one limit name.
    class CLimitEntry {
    public:
        // Applies the message's request; true when the bound in force changed
        // (the message then carries it and the receivers got it).
        bool apply(CMsgCCVLimit& message);
        bool isEmpty() const { return upper_.empty() && lower_.empty() && receivers_.size() == 0; }
        double getLimit(bool max) const { return max ? upperInForce_ : lowerInForce_; }
        MSGI::IMsgReceiverList& getReceivers() { return receivers_; }
        int32_t getReceiverCount() const { return static_cast<int32_t>(receivers_.size()); }

    private:
        std::map<const void*, double> upper_;
        std::map<const void*, double> lower_;
        double upperInForce_ = kOpenUpper;
        double lowerInForce_ = kOpenLower;
        MSGI::IMsgReceiverList receivers_;
    };

    // The one table of limits of the process, made on first use and never deleted.
    class CLimitManager {
    public:
        virtual ~CLimitManager() = default;
        // Under the table's lock: applies the message; true when the bound changed.
        virtual bool onMsgCCVLimit(CMsgCCVLimit& message);
        void registerReceiver(const std::string& name, bool add, MSGI::IMsgReceiver* receiver);
        void forgetReceiver(MSGI::IMsgReceiver* receiver);
        double getLimit(const std::string& name, bool max) const;

        static CLimitManager& getInstance();

    private:
        void removeIfEmpty(std::map<std::string, CLimitEntry>::iterator it);
        std::map<std::string, CLimitEntry> entries_;
    };

    CMsgCCVLimit() = default;
    CMsgCCVLimit(const std::string& name, double value, bool set, bool max, const void* requester = nullptr)
        : name_(name), value_(value), set_(set), max_(max), requester_(requester) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVLimitReceiver*>(receiver)->onMsgCCVLimit(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // To the limit manager only, which no channel option does (it keeps the requests and
    // tells the limit's own receivers); answers whether the bound in force changed.
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

    static void registerReceiver(const std::string& name, bool add, MSGI::IMsgReceiver* receiver);
    // The bound in force; the open bound of the side when nobody asked for one.
    static double getLimit(const std::string& name, bool max);
    static int32_t getLimitAsInt(const std::string& name, bool max);
    // Saturated to 32 bits, otherwise 0.5 added and cut toward zero (2.5 gives 3, -2.5 gives -2).
    static int32_t toInt(double value);
    int32_t getValueAsInt() const { return toInt(value_); }

    // The limit's name hides the serialisable base's getName, its class name,
    // which stays reachable as getClassName().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    const std::string& getName() const { return name_; }
#pragma GCC diagnostic pop
    double getValue() const { return value_; }
    void setValue(double value) { value_ = value; }
    bool getSet() const { return set_; }
    bool getMax() const { return max_; }
    // None for a message made by class name (all such messages share one request).
    const void* getRequester() const { return requester_; }

private:
    std::string name_;
    double value_ = 0.0;
    bool set_ = false;
    bool max_ = false;
    const void* requester_ = nullptr;
};

}  // namespace CCVI
