#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/omthread.h"
#include "msgi/cmsgtracer.h"
#include "msgi/cmsgvalue.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace msgi_tests {

using namespace MSGI;
using msgitest::Threads;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

IMessage* otherCreator(bool pooled) {
    CMsgValue* message = CMsgValue::create(pooled);
    return message;
}

}  // namespace

TEST(MsgFactory, CreatesRegisteredClassesPooledOrOnTheHeap) {
    CMsgValue::registerCreator();
    auto* pooled = dynamic_cast<CMsgValue*>(IMsgFactory::instance().create("CMsgValue"));
    auto* heap = dynamic_cast<CMsgValue*>(IMsgFactoryNotPooled::instance().create("CMsgValue"));
    ASSERT_NE(nullptr, pooled);
    ASSERT_NE(nullptr, heap);
    EXPECT_TRUE(pooled->isPooled());
    EXPECT_FALSE(heap->isPooled());
    EXPECT_EQ("", pooled->getName());
    EXPECT_EQ(0.0, heap->getValue());
    EXPECT_LT(pooled->getSerialNumber(), heap->getSerialNumber());
    // The last release gives each back where it came from.
    pooled->addRef();
    pooled->release();
    heap->addRef();
    heap->release();

    EXPECT_EQ(&CMsgValue::creator, IMsgFactory::instance().findCreator("CMsgValue"));
    IMsgFactory::instance().registerCreator("CMsgValue", &otherCreator);
    EXPECT_EQ(&otherCreator, IMsgFactory::instance().findCreator("CMsgValue"));
    CMsgValue::registerCreator();
}

TEST(MsgFactory, UnknownClassNamesAreRefusedWithAnErrorRecord) {
    testsupport::ConsoleTrace console;
    EXPECT_EQ(nullptr, IMsgFactory::instance().findCreator("CMsgNope"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, IMsgFactory::instance().create("CMsgNope"));
    EXPECT_EQ(nullptr, IMsgFactoryNotPooled::instance().create(""));
    EXPECT_EQ(nullptr, IMsgFactory::instance().create(std::string("CMsgValue\0x", 11)));
    const std::vector<std::string> out = lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(3u, out.size());
    EXPECT_EQ("MSGI/Error/Default> MSGI::IMsgFactory: no class creator registered for class: CMsgNope", out[0]);
    EXPECT_EQ("MSGI/Error/Default> MSGI::IMsgFactory: no class creator registered for class: ", out[1]);
}

TEST(MsgTracer, SendAndReceiveRecords) {
    testsupport::ConsoleTrace console;
    IMsgChannel::startDelivery();
    Threads threads;
    OMThread* thread = threads.thread("Tracer");
    struct Receiver : CMsgValue::CMsgValueReceiver {
        void onMsgValue(const CMsgValue&) override {}
    };
    std::unique_ptr<Receiver> receiver;
    threads.runOn(thread, [&] { receiver = std::make_unique<Receiver>(); });

    TCSI::CTraceSource& source = CMsgValue::channel().getTraceSource();
    EXPECT_STREQ("CMsgValue", source.getName());
    EXPECT_EQ(3, source.getThreshold());

    // Level 3: nothing is rendered or written.
    testing::internal::CaptureStdout();
    threads.runOn(thread, [&] { CMsgValue::CMsgValueSender().send("speed", 1.5); });
    threads.drain();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    source.setThreshold(4);
    uint32_t serial = 0;
    testing::internal::CaptureStdout();
    threads.runOn(thread, [&] { serial = CMsgValue::CMsgValueSender().send("speed", 1.5); });
    threads.drain();
    const std::vector<std::string> out = lines(testing::internal::GetCapturedStdout());
    source.resetThreshold();

    ASSERT_EQ(2u, out.size());
    const std::string s = std::to_string(serial);
    EXPECT_EQ(0u,
              out[0].find("CMsgValue/Info/Out> " + s + " >>> class MSGI::CMsgValue::CMsgValueSender: CMsgValue  Name="))
        << out[0];
    EXPECT_NE(std::string::npos, out[0].find("speed")) << out[0];
    EXPECT_NE(std::string::npos, out[0].find("  Value=1.5")) << out[0];
    // "<head>     class <...>Receiver: processed after <digits> microseconds"
    const std::string head = "CMsgValue/Info/In> " + s + "     class ";
    const std::string mid = "Receiver: processed after ";
    const std::string tail = " microseconds";
    const size_t at = out[1].find(mid);
    ASSERT_EQ(0u, out[1].find(head)) << out[1];
    ASSERT_NE(std::string::npos, at) << out[1];
    ASSERT_GE(out[1].size(), at + mid.size() + tail.size()) << out[1];
    const std::string digits = out[1].substr(at + mid.size(), out[1].size() - at - mid.size() - tail.size());
    EXPECT_EQ(tail, out[1].substr(out[1].size() - tail.size())) << out[1];
    EXPECT_FALSE(digits.empty()) << out[1];
    EXPECT_EQ(std::string::npos, digits.find_first_not_of("0123456789")) << out[1];
    threads.runOn(thread, [&] { receiver.reset(); });
}

TEST(MsgTracer, RendersTheAttributesInOrder) {
    CMsgValue message("name", 2.0);
    const std::string text = CMsgTracer::render(&message);
    const size_t name = text.find("  Name=");
    const size_t value = text.find("  Value=");
    EXPECT_EQ(0u, text.find("CMsgValue"));
    ASSERT_NE(std::string::npos, name);
    ASSERT_NE(std::string::npos, value);
    EXPECT_LT(name, value);
    EXPECT_EQ(std::string::npos, text.find('\n'));

    // No source, or the level off: nothing happens.
    CMsgTracer(nullptr).traceSend(&message);
}

}  // namespace msgi_tests
