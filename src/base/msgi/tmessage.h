#pragma once
// The template every typed message class is written with. A class states its
// name, its pool size (0: no pool, its messages come from the heap) and its
// channel options; the template supplies the
// static channel (entered in the channel registry) and the class pool, both
// built during static set-up, the creator and its registration, and the bases
// of the class's nested sender and receiver. A typed handler takes its message
// by const reference:
//
//   class CMsgXYZDone : public MSGI::TMessage<CMsgXYZDone, "CMsgXYZDone", 8> {
//   public:
//       class CMsgXYZDoneSender : public Sender {
//       public:
//           using Sender::send;
//           uint32_t send(int32_t count) { return sendNew(count); }
//       };
//       class CMsgXYZDoneReceiver : public Receiver {
//       public:
//           virtual void onMsgXYZDone(const CMsgXYZDone& message) = 0;
//       };
//       CMsgXYZDone() = default;
//       explicit CMsgXYZDone(int32_t count) : count_(count) {}
//       void accept(MSGI::IMsgReceiver* receiver) override {
//           static_cast<CMsgXYZDoneReceiver*>(receiver)->onMsgXYZDone(*this);
//       }
//       void describeAttributes(SERI::ISerContext& context) override { MSGI::addAttribute(context, "Count", count_); }
//       int32_t getCount() const { return count_; }
//   private:
//       int32_t count_ = 0;
//   };
//
// Channel options (tmsgchannel.h), after the pool size:
// - KeyedBy<K>: the class implements `K getKey() const`;
// - DeliveredByKey: receivers subscribe(key) and get only their keys' messages;
// - RetainsLast<V>: the class implements `V getRetained() const`; getLast()
//   (getLast(key) when keyed) answers the value of the last delivered message.
// A class may also hide admit() (Admission, inside the delivery) and, when
// keyed, getSlot() (its key's slot when the sender knows it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "msgi/cclassname.h"
#include "msgi/cmsgchannelregistry.h"
#include "msgi/cmsgpool.h"
#include "msgi/imessage.h"
#include "msgi/imsgfactory.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"
#include "msgi/tmsgchannel.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

namespace detail {

template <class... Options>
struct KeyOf {
    using type = NoKey;
};
template <class K, class... Options>
struct KeyOf<KeyedBy<K>, Options...> {
    using type = K;
};
template <class First, class... Options>
struct KeyOf<First, Options...> : KeyOf<Options...> {};

template <class... Options>
struct ValueOf {
    using type = NoValue;
};
template <class V, class... Options>
struct ValueOf<RetainsLast<V>, Options...> {
    using type = V;
};
template <class First, class... Options>
struct ValueOf<First, Options...> : ValueOf<Options...> {};

template <class... Options>
using ChannelOf = TMsgChannel<typename KeyOf<Options...>::type, typename ValueOf<Options...>::type,
                              (std::is_same_v<Options, DeliveredByKey> || ...)>;

}  // namespace detail

template <class Msg, CClassName Name, uint16_t PoolSize, class... Options>
class TMessage : public IMessage {
public:
    using Channel = detail::ChannelOf<Options...>;
    using Key = typename detail::KeyOf<Options...>::type;
    using Value = typename detail::ValueOf<Options...>::type;
    using Slot = typename Channel::Slot;
    static constexpr const char* kClassName = Name.value;

    // Base of the class's sender: bound to the class's channel.
    class Sender : public IMsgSender {
    public:
        Sender() : IMsgSender(&channel()) {}
        using IMsgSender::send;

    protected:
        // Sends a new pooled message built from the arguments to every receiver.
        template <class... Args>
        uint32_t sendNew(Args&&... args) {
            return IMsgSender::send(new Msg(std::forward<Args>(args)...));
        }
    };

    // Base of the class's receiver: attached to the class's channel.
    class PlainReceiver : public IMsgReceiver {
    public:
        PlainReceiver() : IMsgReceiver(&channel()) {}
    };
    // With delivery by key: gets only the messages of the keys it subscribed to.
    class KeyedReceiver : public PlainReceiver {
    public:
        ~KeyedReceiver() override { channel().unsubscribeAll(this); }
        typename Channel::Subscription subscribe(const Key& key, bool on = true) {
            return channel().subscribe(this, key, on);
        }
    };
    using Receiver = std::conditional_t<Channel::kByKey, KeyedReceiver, PlainReceiver>;

    // For a class whose nested classes are named Sender and Receiver themselves.
    using SenderBase = Sender;
    using ReceiverBase = Receiver;

    const char* getClassName() override { return Name.value; }
    IMsgChannel* getChannel() override {
        (void)kBuiltAtStartUp;
        return &channel();
    }
    bool deliver(IMsgReceiverList& list, IMsgReceiver* target) override {
        return channel().deliverMessage(*static_cast<Msg*>(this), list, target);
    }

    // Hidden by a class that decides inside the delivery.
    Admission admit() { return Admission::Deliver; }
    // Hidden by a keyed class whose messages may carry their key's slot.
    Slot* getSlot() const { return nullptr; }

    static Channel& channel() {
        static Channel* channel = CMsgChannelRegistry::add(new Channel(Name.value));  // lives until exit
        return *channel;
    }
    static uint32_t getReceiverCount() { return channel().getReceiverCount(); }
    static uint32_t getSenderCount() { return channel().getSenderCount(); }
    static uint32_t getReceiverCount(const Key& key) requires Channel::kByKey {
        return channel().getReceiverCount(key);
    }
    static std::optional<Value> getLast() requires(Channel::kRetains && !Channel::kKeyed) {
        return channel().getLast();
    }
    static std::optional<Value> getLast(const Key& key) requires(Channel::kRetains&& Channel::kKeyed) {
        return channel().getLast(key);
    }
    static Slot* findSlot(const Key& key) requires Channel::kKeyed { return channel().findSlot(key); }

    // The class pool (the heap for a class without one); a request of another
    // size is a broken precondition.
    static void* operator new(std::size_t size) {
        TQX_CHECK(size == sizeof(Msg));
        if constexpr (kHasPool) {
            return pool().allocate();
        } else {
            return ::operator new(size);
        }
    }
    static void operator delete(void* address) {
        if constexpr (kHasPool) {
            pool().free(address);
        } else {
            ::operator delete(address);
        }
    }
    static uint32_t getPoolUsedCount() requires(PoolSize > 0) { return pool().getUsedCount(); }
    static uint32_t getPoolFreeCount() requires(PoolSize > 0) { return pool().getFreeCount(); }

    // A message from the class pool (pooled) or from the heap; always from the
    // heap for a class without a pool.
    static Msg* create(bool pooled) {
        if constexpr (!kHasPool) pooled = false;
        Msg* message = pooled ? new Msg() : ::new (::operator new(sizeof(Msg))) Msg();
        message->setPooled(pooled);
        return message;
    }
    static IMessage* creator(bool pooled) { return create(pooled); }
    static void registerCreator() { IMsgFactory::instance().registerCreator(Name.value, &creator); }

protected:
    TMessage() = default;

private:
    static constexpr bool kHasPool = PoolSize > 0;
    static CMsgPool& pool() requires(PoolSize > 0) {
        static CMsgPool* pool = new CMsgPool(PoolSize, sizeof(Msg), Name.value);
        return *pool;
    }
    static bool buildAtStartUp() {
        channel();
        if constexpr (kHasPool) pool();
        return true;
    }

    // The channel and the pool are built during static set-up: the channel's trace source is listed from the start,
    // and no first message of the class builds anything.
    static inline const bool kBuiltAtStartUp = buildAtStartUp();
};

// A message declares its attributes as every stored class does (seri/attributes.h).
using SERI::addAttribute;
using SERI::addDerivedAttribute;
using SERI::addOptionalAttribute;

// Registers the creators of message classes with the message factory.
template <class... Messages>
void registerMessageClasses() {
    (Messages::registerCreator(), ...);
}

}  // namespace MSGI
