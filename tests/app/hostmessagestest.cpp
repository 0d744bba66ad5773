// Every message class of the program's registry, as a host names it on the message
// controller's ports (6: made and sent by name, 5: copied to the host) and in scripts of the
// script interpreter (port 2), in its empty and partial forms: each request is answered with
// the message sent, or refused with the answer of a refusal and one Error line, and none ends
// the process. The classes come from the registry, so that a new class is swept as soon as it
// is registered.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/packageregistrations.h"
#include "mgc/cmessagecontrollermgr.h"
#include "msgi/imessage.h"
#include "msgi/imsgfactory.h"
#include "spdi/iserialprotokollmgr.h"
#include "support/nullsystem.h"
#include "support/protocolport.h"
#include "support/scriptfixture.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"

namespace {

class Confirmations : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override {}
};

// One record: the text as a string of 16-bit length.
std::string record(const std::string& text) {
    return std::string{static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)} + text;
}

const std::string kRefused =
    "<Message TYPE=\"NULL\"/><MessageId>-1 </MessageId>\r\n<MessageName>\"\"</MessageName>\r\n";

// Whether a fresh message of the class lacks what its class cannot do without.
bool lacksAnAttribute(const std::string& name) {
    MSGI::IMessage* message = MSGI::IMsgFactory::instance().findCreator(name)(false);
    message->addRef();
    const bool lacks = message->getMissingAttribute() != nullptr;
    message->release();
    return lacks;
}

// The message as the reply gives it back: the reply up to its "MessageId".
std::string messageOf(const std::string& reply) { return reply.substr(0, reply.find("<MessageId>")); }

class HostMessages : public testsupport::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        static const bool registered = [] {
            APP::registerPackageCreators();
            return true;
        }();
        (void)registered;
        SPDI::ISerialProtokollMGR::setInstance(&protocol_);
        manager_ = std::make_unique<MGC::CMessageControllerMGR>();
        manager_->registerWithThreadManager();
        onManager([&] {
            manager_->doCreateSubSystem();
            ASSERT_TRUE(manager_->doResolveRelations());
            ASSERT_TRUE(manager_->doReadConfiguration());
            manager_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations_)));
        });
        threads.drain();
    }
    void TearDown() override {
        onManager([&] { manager_->doTerminate(); });
        threads.drain();
        manager_.reset();
        SPDI::ISerialProtokollMGR::clearInstance();
        ScriptFixture::TearDown();
    }
    void onManager(testsupport::FunctionRef fn) { threads.runOn(manager_->getThread(), fn); }
    // The replies to a request on port 6.
    std::vector<std::string> send(const std::string& text) {
        protocol_.port(6)->feed(record(text));
        threads.drain();
        std::vector<std::string> replies;
        for (const std::string& r : protocol_.port(6)->takeWritten()) replies.push_back(r.substr(2));
        return replies;
    }
    void subscribe(const std::string& name) {
        protocol_.port(5)->feed(record("<Register>1 </Register>\r\n<MessageName>\"" + name + "\"</MessageName>\r\n"));
        threads.drain();
    }
    // Runs the commands as a host's script to its end (a second at most): "ok", "failed" or "not loaded".
    std::string runScript(const std::string& commands) {
        if (!startIfLoaded(commands)) return "not loaded";
        for (int tick = 0; result() == "running" && tick < 100; ++tick) threads.advance(1);
        const std::string ended = result();
        finish();
        return ended;
    }

    testsupport::NullSystemMGR system_;
    testsupport::FakeSerialProtokollMGR protocol_;
    Confirmations confirmations_;
    std::unique_ptr<MGC::CMessageControllerMGR> manager_;
};

}  // namespace

// On port 6 the empty form of a class is sent with its fields' defaults, or refused when the
// class cannot do without one; the form the reply gives back is sent again as it stands; a form
// with fewer fields is sent or refused. Each refusal is the reply of no message with one Error
// line naming the class; every class is subscribed to on port 5 first, so that each message
// sent is copied too.
TEST_F(HostMessages, EveryRegisteredClassOnPortSixIsAnsweredOrRefused) {
    const std::vector<std::string> names = MSGI::IMsgFactory::instance().getClassNames();
    ASSERT_GT(names.size(), 100u);
    std::size_t refusedEmpty = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        subscribe(name);
        const bool lacks = lacksAnAttribute(name);
        refusedEmpty += lacks ? 1 : 0;
        const auto expectRefused = [&](const std::string& request, testsupport::TraceCapture& capture) {
            EXPECT_EQ(send(request), std::vector<std::string>{kRefused}) << request;
            EXPECT_EQ(capture.count("/Error/"), 1) << request << "\n" << capture.text();
            EXPECT_EQ(capture.count(name), 1) << request << "\n" << capture.text();
        };
        const std::string empty = "<Message TYPE=\"" + name + "\"/>";
        testsupport::TraceCapture capture;
        if (lacks) {
            expectRefused(empty, capture);
            capture.clear();
            expectRefused("<Message TYPE=\"" + name + "\"></Message>", capture);
            continue;
        }
        const std::vector<std::string> replies = send(empty);
        ASSERT_EQ(replies.size(), 1u);
        const std::string& reply = replies[0];
        EXPECT_NE(reply.find("<MessageName>\"" + name + "\"</MessageName>"), std::string::npos) << reply;
        EXPECT_EQ(reply.find("<MessageId>-1 "), std::string::npos) << reply;
        // The message as read, sent again: answered with the same fields.
        const std::string whole = messageOf(reply);
        const std::vector<std::string> again = send(whole);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(messageOf(again[0]), whole);
        // Its first field alone, and no field: sent, or refused for what is missing.
        const std::size_t second = whole.find("\r\n  <", whole.find("\r\n  <") + 1);
        for (const std::string& fewer :
             {std::string("<Message TYPE=\"" + name + "\"></Message>"),
              second == std::string::npos ? std::string() : whole.substr(0, second) + "</Message>"}) {
            if (fewer.empty()) continue;
            capture.clear();
            const std::vector<std::string> answer = send(fewer);
            ASSERT_EQ(answer.size(), 1u) << fewer;
            if (answer[0] == kRefused) {
                EXPECT_EQ(capture.count("/Error/"), 1) << fewer << "\n" << capture.text();
                EXPECT_EQ(capture.count("nothing sent: " + name), 1) << fewer << "\n" << capture.text();
            } else {
                EXPECT_NE(answer[0].find("<MessageName>\"" + name + "\"</MessageName>"), std::string::npos);
            }
        }
    }
    // The parameter messages at least: without their parameter neither can be written nor sent.
    EXPECT_GE(refusedEmpty, 2u);
}

// In a host's script the empty form of every class is sent (the command succeeds when a
// receiver takes it) or waited for, or the script is refused at its loading, with the
// interpreter's one line of a script not loaded; a class that cannot do without what the form
// lacks is always refused.
TEST_F(HostMessages, EveryRegisteredClassInAHostsScriptIsSentOrRefused) {
    for (const std::string& name : MSGI::IMsgFactory::instance().getClassNames()) {
        SCOPED_TRACE(name);
        const bool lacks = lacksAnAttribute(name);
        const std::string empty = "<Message v=\"" + name + "\"/>";
        for (const std::string& command :
             {"<Element v=\"CCmdMsg\">" + empty + "</Element>",
              "<Element v=\"CCmdReceiveMsg\"><TimeoutMs>10</TimeoutMs>" + empty + "</Element>"}) {
            testsupport::TraceCapture capture;
            const std::string result = runScript(command);
            if (lacks) {
                EXPECT_EQ(result, "not loaded") << command;
            }
            EXPECT_EQ(capture.count("CMDI/Error/Default> Failed to load in ScriptString"), result == "not loaded")
                << command << "\n"
                << capture.text();
        }
    }
}
