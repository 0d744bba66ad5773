#pragma once
// The channel of a message class with its delivery options:
// - keyed: every message names a key (a parameter id, a window name, a
//   condition item ...);
// - delivered by key: receivers subscribe to keys and get only the messages
//   of their keys;
// - retained: the channel keeps the value of the last delivered message, per
//   key when keyed, for anyone to read.
// Key lists and retained values live as long as the channel (the whole run).
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "bti/cmutexlock.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgreceiverlist.h"

namespace MSGI {

class IMsgReceiver;

// What a message class's admit() decides inside the channel's delivery,
// before anything is retained and before any receiver is offered the message.
enum class Admission {
    Deliver,   // retain it and offer it to the receivers
    Offer,     // offer it to the receivers without retaining it
    Refuse,    // neither retained nor delivered: the send answers false
    Withhold,  // neither retained nor delivered, but counted as taken
};

// Options of a message class (template arguments of TMessage).
template <class K>
struct KeyedBy {
    using Key = K;
};
struct DeliveredByKey {};
template <class V>
struct RetainsLast {
    using Value = V;
};

struct NoKey {
    bool operator<(const NoKey&) const { return false; }
};
struct NoValue {
    bool operator==(const NoValue&) const = default;
};

template <class Key, class Value, bool ByKey>
class TMsgChannel : public IMsgChannel {
public:
    static constexpr bool kByKey = ByKey;
    static constexpr bool kKeyed = !std::is_same_v<Key, NoKey>;
    static constexpr bool kRetains = !std::is_same_v<Value, NoValue>;
    static_assert(kKeyed || !kByKey, "delivery by key needs a key");

    // What the channel holds for one key. A slot is made by the first
    // subscription to its key or by the first retained message of its key,
    // and is never removed, so a sender may keep it as its key's handle.
    class Slot {
    public:
        explicit Slot(const Key& key) : key_(key) {}
        const Key& getKey() const { return key_; }

    private:
        friend class TMsgChannel;
        Key key_;
        IMsgReceiverList receivers_;  // under the channel lock
        std::optional<Value> last_;   // under the value lock
    };

    struct Subscription {
        bool changed = false;       // the receiver was added or removed
        std::size_t before = 0;     // receivers of the key before
        std::optional<Value> last;  // the key's retained value when subscribed; none when removed
    };

    explicit TMsgChannel(const char* className) : IMsgChannel(className) {}

    using IMsgChannel::getReceiverCount;

    // Inside the dispatch, under the channel lock: admits, retains and offers
    // the message to the receivers of its key (or to all of the class).
    template <class Msg>
    bool deliverMessage(Msg& message, IMsgReceiverList& all, IMsgReceiver* target) {
        const Admission admission = message.admit();
        if (admission == Admission::Refuse) return false;
        if (admission == Admission::Withhold) return true;
        if constexpr (kKeyed) {
            Slot* slot = message.getSlot();
            if (slot == nullptr) slot = &slotOf(message.getKey());
            if constexpr (kRetains) {
                if (admission == Admission::Deliver) store(slot->last_, message.getRetained());
            }
            if constexpr (kByKey) {
                const bool byKey = slot->receivers_.deliver(&message, target);
                const bool followed = everyKey_.deliver(&message, target);
                return byKey || followed;
            } else {
                return all.deliver(&message, target);
            }
        } else {
            if constexpr (kRetains) {
                if (admission == Admission::Deliver) store(last_, message.getRetained());
            }
            return all.deliver(&message, target);
        }
    }

    // The key's slot, or null when nobody subscribed to it and nothing of it
    // was retained.
    Slot* findSlot(const Key& key) {
        BTI::CMutexLock guard(lock());
        std::lock_guard<std::mutex> values(valueLock_);
        auto it = slots_.find(key);
        return it == slots_.end() ? nullptr : &it->second;
    }

    // Adds the receiver to the key's receivers (on) or removes it (off; a key
    // nobody subscribed to is left alone).
    Subscription subscribe(IMsgReceiver* receiver, const Key& key, bool on) requires kByKey {
        BTI::CMutexLock guard(lock());
        const auto it = slots_.find(key);
        if (!on && it == slots_.end()) return {};
        Slot& slot = it != slots_.end() ? it->second : slotOf(key);
        Subscription result;
        result.before = slot.receivers_.size();
        if (on) {
            slot.receivers_.add(receiver);
        } else {
            slot.receivers_.remove(receiver);
        }
        result.changed = slot.receivers_.size() != result.before;
        // A receiver that leaves has no use for the value: no copy, no value lock.
        if constexpr (kRetains) {
            if (on) {
                std::lock_guard<std::mutex> values(valueLock_);
                result.last = slot.last_;
            }
        }
        return result;
    }

    // Runs fn under the channel lock (recursive), so that a send made inside
    // it is ordered with the subscription against every other delivery.
    template <class Fn>
    void runLocked(Fn&& fn) {
        BTI::CMutexLock guard(lock());
        fn();
    }

    void unsubscribeAll(IMsgReceiver* receiver) requires kByKey {
        BTI::CMutexLock guard(lock());
        for (auto& entry : slots_) entry.second.receivers_.remove(receiver);
        everyKey_.remove(receiver);
    }

    bool followEveryKey(IMsgReceiver* receiver, bool on) override {
        if constexpr (kByKey) {
            BTI::CMutexLock guard(lock());
            if (on) {
                everyKey_.add(receiver);
            } else {
                everyKey_.remove(receiver);
            }
            return true;
        } else {
            return IMsgChannel::followEveryKey(receiver, on);
        }
    }

    uint32_t getReceiverCount(const Key& key) requires kByKey {
        BTI::CMutexLock guard(lock());
        auto it = slots_.find(key);
        return it == slots_.end() ? 0 : static_cast<uint32_t>(it->second.receivers_.size());
    }

    std::optional<Value> getLast() const requires(kRetains && !kKeyed) {
        std::lock_guard<std::mutex> values(valueLock_);
        return last_;
    }

    std::optional<Value> getLast(const Key& key) const requires(kRetains&& kKeyed) {
        std::lock_guard<std::mutex> values(valueLock_);
        auto it = slots_.find(key);
        return it == slots_.end() ? std::nullopt : it->second.last_;
    }

    // Tests only: forgets every key's slot and the retained values, so that a
    // test starts from a channel as it is at start-up. No handle may be held.
    void resetForTest() override {
        BTI::CMutexLock guard(lock());
        std::lock_guard<std::mutex> values(valueLock_);
        slots_.clear();
        last_.reset();
    }

private:
    // Under the channel lock; a new slot changes the map under the value lock too.
    Slot& slotOf(const Key& key) {
        auto it = slots_.find(key);
        if (it != slots_.end()) return it->second;
        std::lock_guard<std::mutex> values(valueLock_);
        return slots_.try_emplace(key, key).first->second;
    }

    void store(std::optional<Value>& slot, Value value) {
        std::lock_guard<std::mutex> values(valueLock_);
        slot = std::move(value);
    }

    // The value lock is taken last and alone: only inside the channel lock or by readers.
    mutable std::mutex valueLock_;
    std::map<Key, Slot> slots_;
    IMsgReceiverList everyKey_;  // offered the messages of every key (under the channel lock)
    std::optional<Value> last_;
};

// The channels of the plain kinds most message classes are, compiled once (tmsgchannel.cpp).
extern template class TMsgChannel<NoKey, NoValue, false>;
extern template class TMsgChannel<NoKey, bool, false>;
extern template class TMsgChannel<NoKey, int32_t, false>;
extern template class TMsgChannel<NoKey, std::pair<int32_t, int32_t>, false>;
extern template class TMsgChannel<int32_t, NoValue, true>;
extern template class TMsgChannel<int32_t, bool, false>;
extern template class TMsgChannel<int32_t, bool, true>;
extern template class TMsgChannel<std::string, NoValue, true>;

}  // namespace MSGI
