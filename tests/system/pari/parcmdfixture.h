/*
 * Change requests reach Owner on a thread of its own, are logged there as short texts and, unless
 * it is silent, answered by publishing the same value. The text helpers nest into each other to
 * form the script elements. ScriptCommands creates, uses and destroys the owner through runOn and
 * drains the threads after sending, so that a test sees the effects before it goes on.
 */
#pragma once
// What the script command tests share: a test owner of parameters on a
// working thread, script texts, and a fixture that runs scripts on the
// manual tick.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/parcmdsupport.h"
#include "pari/pariregistration.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "support/poolcheck.h"
#include "support/scriptfixture.h"
#include "support/tracecapture.h"

namespace pari_tests {

namespace partest {

using MMU::CRcPtrConst;
using namespace PARI;

inline std::string toXml(SERI::IComplexType& object) {
    std::string out;
    SERI::CStringBufferWriter writer(&out, nullptr, 0);
    SERI::CObj2XMLENVStreamer s(&writer, nullptr);
    s.streamComplexType(&object);
    // The flush must come before out is returned, or the end of the text could be missing.
    s.flush();
    return out;
}

// The owner of the test's parameters: records every change request it takes
// and, unless silent, announces the requested value.
class Owner : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
              public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    Owner() {
        // Only these ids are subscribed; a test that needs another one has to add it here.
        for (int32_t id : {20, 65, 241, 259}) subscribe(id);
    }
    void onMsgPARChangeParameter(const CMsgPARChangeParameter& message) override {
        const CRcPtrConst<CParameter> request = message.getParameter();
        // A request built as CParameter(id, value) carries its value as the default, which the
        // true argument lets this call fall back to.
        const CVariant* value = request->getValue(CParameter::TEMP, true);
        requests.push_back(std::to_string(request->getId()) + ":" + describe(value));
        // Logging comes first, so a silent owner still shows what was requested.
        if (silent) return;
        // The announcement gets a value of its own, as the request keeps the one it carries.
        publish(request->getId(), CVariant::clone(value));
    }
    void publish(uint16_t id, CVariant* value) { send(CRcPtrConst<CParameter>(new CParameter(id, value))); }
    // A change request as another party sends it.
    bool request(uint16_t id, CVariant* value) {
        return requester.send(CRcPtrConst<CParameter>(new CParameter(id, value)));
    }

    static std::string describe(const CVariant* value) {
        if (value == nullptr || value->isNull()) return "null";
        if (value->isString()) return "\"" + value->asString() + "\"";
        if (value->isBool()) return value->asBool() ? "true" : "false";
        char text[64];
        if (value->isLong()) return std::to_string(value->asLong());
        // The trailing f tells a float from a long: 5 is logged as 5f or as 5. Nine digits are
        // enough to keep different floats apart.
        std::snprintf(text, sizeof text, "%.9gf", static_cast<double>(value->asFloat()));
        return text;
    }

    std::vector<std::string> requests;
    // Atomic so that a test may switch it from its own thread; the plain requests vector is
    // touched on the owner's thread instead.
    std::atomic<bool> silent{false};
    CMsgPARChangeParameter::CMsgPARChangeParameterSender requester;
};

using Texts = std::vector<std::string>;

// The value goes in unescaped, so text with markup characters must be escaped by the caller.
inline std::string field(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}
inline std::string element(const std::string& type, const std::string& body) {
    return "<Element v=\"" + type + "\">" + body + "</Element>";
}
// Type 0 writes no VARIANT_VALUE, and the value argument is then ignored.
inline std::string variant(int type, const std::string& value) {
    return "<ParamValue v=\"VARIANT\">" + field("VARIANT_TYPE", std::to_string(type)) +
           (type == 0 ? "" : field("VARIANT_VALUE", value)) + "</ParamValue>";
}
// The value is a finished ParamValue element, as variant returns it, not a bare number or text.
inline std::string change(const std::string& name, const std::string& value) {
    return element("CCmdPARChangeParameter", field("ParamName", name) + value);
}
inline std::string confirmed(int timeoutMs, const std::string& name, const std::string& value) {
    return element("CCmdPARChangeParameterConfirmed",
                   field("TimeoutMs", std::to_string(timeoutMs)) + field("ParamName", name) + value);
}
inline std::string pushPop(const std::string& name, bool push) {
    return element("CCmdPARPushPopParameter", field("ParamName", name) + field("Push", push ? "1" : "0"));
}

using Variable = testsupport::ScriptVariable;

class ScriptCommands : public testsupport::ScriptFixture {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        ScriptFixture::SetUp();
        // The static's initializer runs once per process, so later tests do not register the
        // creators again.
        static const bool registered = [] {
            PARI::registerCreators();
            return true;
        }();
        (void)registered;
        ownerThread = threads.thread("Owner", 25);
        threads.runOn(ownerThread, [this] { owner = std::make_unique<Owner>(); });
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        // Runs after the base's TearDown and on the thread that created the owner, so threads must
        // still be working here.
        threads.runOn(ownerThread, [this] { owner.reset(); });
        threads.drain();
    }

    void publish(uint16_t id, CVariant* value) {
        // The lambda refers to local arguments, which relies on runOn returning only after it has
        // run.
        threads.runOn(ownerThread, [&] { owner->publish(id, value); });
        threads.drain();
    }
    void request(uint16_t id, CVariant* value) {
        threads.runOn(ownerThread, [&] { owner->request(id, value); });
        threads.drain();
    }
    Texts takeRequests() {
        Texts out;
        // The swap also empties the log: each call returns just the requests since the previous
        // one.
        threads.runOn(ownerThread, [&] { out.swap(owner->requests); });
        return out;
    }
    void advance(uint32_t ticks) {
        // Single ticks with a drain after each let the messages one tick causes be handled before
        // the next; one large step would lose that order.
        for (uint32_t i = 0; i < ticks; ++i) {
            threads.advance(1);
            threads.drain();
        }
    }

    OMThread* ownerThread = nullptr;
    std::unique_ptr<Owner> owner;
};

}  // namespace partest

}  // namespace pari_tests
