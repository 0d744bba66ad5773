// The UART device and the UART, I2C, channel and thread-tension commands, run
// by the script engine against a scripted line and a scripted I2C device.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "../cmdi/cmditestsupport.h"
#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "iopi/ccmdiopuartreadandanalysethreadtension.h"
#include "iopi/cuartdevice.h"
#include "iopi/cuartsettings.h"
#include "iopi/iiicdevice.h"
#include "iopi/iopitrace.h"
#include "iopi/istreamerclientcb.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "iopitestsupport.h"
#include "iopmgr/ciopointmgr.h"
#include "support/tracecapture.h"

namespace iopi_tests {

namespace iopiuart {

// A line whose far end the test plays: what the machine writes is kept (and
// echoed when asked), bytes fed later complete a pending read.
class ScriptedLine : public IOPI::IUartDevice, public IOPI::IStreamReader, public IOPI::IStreamWriter {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 0; }
    uint32_t getRangeMin() override { return 0; }
    IOPI::IStreamReader* getStreamReader() override { return this; }
    IOPI::IStreamWriter* getStreamWriter() override { return this; }
    // Succeeds only when the line was free. A second lock returns false and leaves the line
    // locked, which is how a second device on the same name gets refused.
    bool lock() override { return !std::exchange(locked, true); }
    bool unlock() override { return std::exchange(locked, false); }
    bool setCB(IOPI::IUartDeviceCB* callback) override {
        cb = callback;
        return true;
    }
    bool setSettings(const IOPI::CUartSettings& settings) override {
        baudrate = settings.getBaudrate();
        return true;
    }
    int32_t getPos() override { return 0; }
    bool isReady() override { return true; }
    // Holds one read at a time: a newer call replaces the buffer and count of the one before. With
    // enough bytes queued it finishes at once, onDataReceived included, and returns count.
    // Otherwise it returns -1 and a later feed() fills the buffer, so the buffer must stay valid
    // until then.
    int32_t read(char* buffer, uint32_t count) override {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        destination = buffer;
        wanted = count;
        pending = true;
        return complete() ? static_cast<int32_t>(count) : -1;
    }
    // The confirmation comes before the echo, and both happen inside this call. An echo that finds
    // no read pending stays queued for the next one. With confirms false the writer is never told
    // that its data went out.
    int32_t write(const char* data, int32_t count) override {
        written.append(data, static_cast<size_t>(count));
        if (confirms && cb != nullptr) cb->onDataSent();
        if (!echo.empty()) feed(echo);
        return count;
    }
    void feed(const std::string& bytes) {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        incoming += bytes;
        complete();
    }

    bool locked = false;
    bool confirms = true;
    std::string echo;
    std::string written;
    uint32_t baudrate = 0;
    IOPI::IUartDeviceCB* cb = nullptr;

private:
    // Finishes at most one read: with wanted 1 and "ab" queued, 'a' is delivered and 'b' stays for
    // the next read. pending is cleared before the callback because the callback may start the
    // next read; clearing it afterwards would lose that read.
    bool complete() {
        if (!pending || incoming.size() < wanted) return false;
        incoming.copy(destination, wanted);
        incoming.erase(0, wanted);
        pending = false;
        if (cb != nullptr) cb->onDataReceived();
        return true;
    }
    // Recursive because the callback runs while read() or feed() holds it, and a read() made from
    // the callback locks it again on the same thread.
    std::recursive_mutex lock_;
    std::string incoming;
    char* destination = nullptr;
    uint32_t wanted = 0;
    bool pending = false;
};

// A device of 16 bytes that answers before the call returns: the done callback with true, or
// onError(7) with false. Commands therefore get their answer without any ticks.
class ScriptedI2c : public IOPI::IIicDevice {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getSize() override { return 16; }
    using IOPI::IIicDevice::read;
    using IOPI::IIicDevice::write;
    bool read(int32_t offset, char* buffer, int32_t, IOPI::IStreamerClientCB* cb) override {
        if (offset < 0 || offset >= 16) {
            cb->onError(7);
            return false;
        }
        *buffer = 0x42;
        cb->onReadDone();
        return true;
    }
    bool write(int32_t offset, const char* data, int32_t count, IOPI::IStreamerClientCB* cb) override {
        // A negative offset is refused before the sum is formed. Offset 2 with 2 bytes ends at 4
        // and fits; offset 15 with 2 bytes ends at 17 and is refused.
        if (offset < 0 || offset + count > 16) {
            cb->onError(7);
            return false;
        }
        written.assign(data, static_cast<size_t>(count));
        cb->onWriteDone();
        return true;
    }
    std::string written;
};

// Wraps a single command in a composite: cls becomes the element's v attribute and body its
// parameters. Nothing is escaped, so both must already be valid XML text.
std::string script(const std::string& cls, const std::string& body) {
    return "<root><CCmdComposite><Commands><Element v=\"" + cls + "\">" + body +
           "</Element></Commands></CCmdComposite></root>";
}

// Gives each test a fresh point manager that knows the line as "uart" and the I2C device as "iic".
// The tests use the name "none" for a point that does not exist.
class UartCommands : public testing::Test {
protected:
    static void SetUpTestSuite() { iopitest::registerOnce(); }
    void SetUp() override {
        thread_ = threads_.thread("Scripts");
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("uart", &line_);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("iic", &i2c_);
    }
    // Needed after every test, since setInstance() accepts a new manager only when none is set.
    // The registered points are fixture members and so outlive the manager.
    void TearDown() override { IOPI::IIOPointMGR::deleteInstance(); }

    // Runs the script; `during` plays the line once the command waits; ticks
    // follow. True on success; variables receive the session's.
    bool run(const std::string& text, const std::function<void()>& during = nullptr, uint32_t ticks = 0,
             std::map<std::string, double>* variables = nullptr) {
        CMDI::CCmdExecuter* executer = nullptr;
        // The executer is created and loaded on the script thread, and runOn() must have finished
        // before the pointer is used below.
        threads_.runOn(thread_, [&] {
            executer = new CMDI::CCmdExecuter(nullptr);
            EXPECT_TRUE(executer->loadString(text));
        });
        cmditest::ExecuterClient client;
        executer->run(&client, false);
        // Lets the command get as far as it can without input, so that `during` meets a command
        // that is already waiting.
        threads_.drain();
        if (during) {
            during();
            threads_.drain();
        }
        if (ticks > 0) threads_.advance(ticks);
        // Copied on the script thread and before terminate(), after which the executer is not
        // touched again. Without a variable context the caller's map keeps its old content.
        if (variables != nullptr) {
            threads_.runOn(thread_, [&] {
                if (auto* context = executer->getSession()->getVariableContext(false))
                    *variables = context->getVariables();
            });
        }
        const bool ok = client.successes.load() == 1;
        // Exactly one ending must be reported. A command still waiting has reported none, so a
        // test that expects a timeout must pass enough ticks or it fails here.
        EXPECT_EQ(client.successes.load() + client.failures.load(), 1) << text;
        executer->terminate();
        threads_.drain();
        return ok;
    }

    cmditest::Threads threads_;
    OMThread* thread_ = nullptr;
    ScriptedLine line_;
    ScriptedI2c i2c_;
};

class Reader : public IOPI::CUartDevice::CUartDeviceReadCB {
public:
    void onDataRead() override { ++reads; }
    int reads = 0;
};

TEST_F(UartCommands, DeviceTracesItsBytesAndItsLineProblems) {
    // The received bytes are expected as trace text, so the threshold is set to TL_INFO for this
    // test and reset at its end.
    IOPI::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture trace;
    Reader reader;
    char buffer[3] = {};
    std::unique_ptr<IOPI::CUartDevice> device, second, missing;
    threads_.runOn(thread_, [&] {
        device = std::make_unique<IOPI::CUartDevice>("uart", thread_);
        device->start();
        // No bytes have been fed yet, so the read stays pending. buffer and reader are declared
        // before the devices and therefore outlive them.
        EXPECT_EQ(device->read(buffer, 3, &reader), -1);
        second = std::make_unique<IOPI::CUartDevice>("uart", thread_);
        second->start();
        missing = std::make_unique<IOPI::CUartDevice>("none", thread_);
        missing->start();
        EXPECT_EQ(missing->write("x", 1, nullptr), IOPI::CUartDevice::kNoLine);
    });
    EXPECT_TRUE(trace.contains("UartDevice is locked by another one: uart"));
    EXPECT_TRUE(trace.contains("Failed to find IOPoint: none"));
    EXPECT_FALSE(second->hasPoint());
    // The three bytes complete the pending read. The trace pads each hex value to two places with
    // a blank, so 0x0a shows as " a".
    line_.feed(std::string("\x0a\x41\xff", 3));
    threads_.drain();
    EXPECT_EQ(reader.reads, 1);
    EXPECT_TRUE(trace.contains("Uartdevice: uart received H' a 41 ff ")) << trace.text();
    // The devices are destroyed on the thread they were given, before the lock state is checked.
    threads_.runOn(thread_, [&] {
        device.reset();
        second.reset();
        missing.reset();
    });
    EXPECT_FALSE(line_.locked) << "the device unlocks the line when it goes";
    IOPI::trace.source().resetThreshold();
}

TEST_F(UartCommands, WriteSendsTheTextOrTimesOut) {
    const std::string write =
        script("CCmdIOPUartWriteAsciiString", "<UartDeviceName>uart</UartDeviceName><AsciiData>Hi</AsciiData>");
    EXPECT_TRUE(run(write));
    EXPECT_EQ(line_.written, "Hi");
    EXPECT_FALSE(line_.locked);

    // Without onDataSent the command can end only by its timeout, which the 12 ticks cover.
    line_.confirms = false;
    testsupport::TraceCapture trace;
    EXPECT_FALSE(run(write, nullptr, 12));
    EXPECT_TRUE(trace.contains("Uart write timeout "));
    EXPECT_FALSE(
        run(script("CCmdIOPUartWriteAsciiString", "<UartDeviceName>none</UartDeviceName><AsciiData>x</AsciiData>")));
}

TEST_F(UartCommands, NumericReadTakesFixedFormatLines) {
    struct Case {
        std::string bytes;
        bool ok;
        double value;
        std::string traced;
    };
    // A full line has 12 characters: sign, five digits, point, one digit, " g", CR and LF. An
    // invalid character is skipped, so "+00123X.4" still gives 123.4. The fourth case starts with
    // a line one digit short; its result is 2.0 from the third line, not 9.0 from the second. Nine
    // bad characters before a good line are tolerated, ten abort the command. 123.4 is written as
    // a float widened to double because that differs from the double 123.4.
    const Case cases[] = {
        {"+00123.4 g\r\n", true, static_cast<double>(123.4f), ""},
        {"-00000.5 g\r\n", true, -0.5, ""},
        {"+00123X.4 g\r\n", true, static_cast<double>(123.4f), "Invalid char received: 0x58"},
        {"+0123.4 g\r\n+00009.0 g\r\n+00002.0 g\r\n", true, 2.0, "CCmdIOPUartReadNumericValue: framing error"},
        {"\x07", false, 0, ""},
        {std::string(10, 'x'), false, 0,
         "CCmdIOPUartReadNumericValue: cmd aborted, too many erroneous characters received"},
        {std::string(9, 'x') + "+00001.0 g\r\n", true, 1.0, "Invalid char received: 0x78"},
    };
    const std::string read =
        script("CCmdIOPUartReadNumericValue", "<UartDeviceName>uart</UartDeviceName><VariableName>v</VariableName>");
    // The cases share line_, whose queue is not emptied between them: bytes that one case left
    // unread would reach the next.
    for (const Case& c : cases) {
        testsupport::TraceCapture trace;
        std::map<std::string, double> variables;
        EXPECT_EQ(run(
                      read, [&] { line_.feed(c.bytes); }, 60, &variables),
                  c.ok)
            << c.bytes;
        if (c.ok) {
            EXPECT_EQ(variables["v"], c.value) << c.bytes;
        }
        if (!c.traced.empty()) {
            EXPECT_TRUE(trace.contains(c.traced)) << c.bytes << trace.text();
        }
    }
    // A single bad character does not abort the command; it is traced, and the command then fails
    // by its timeout.
    testsupport::TraceCapture trace;
    EXPECT_FALSE(run(
        read, [&] { line_.feed("\x07"); }, 60));
    EXPECT_TRUE(trace.contains("Invalid char received: 0x 7"));
    EXPECT_TRUE(trace.contains("Uart read timeout "));
}

TEST_F(UartCommands, LineTestAndBaudrate) {
    const auto test = [](const std::string& timeout) {
        return script("CCmdIOPTestUART", "<Name>uart</Name><TimeoutMs>" + timeout + "</TimeoutMs>");
    };
    // The line test passes when the "B" it sends comes back; the echo "C" makes it fail although a
    // byte arrives in time.
    line_.echo = "B";
    EXPECT_TRUE(run(test("50")));
    EXPECT_EQ(line_.written, "B");
    EXPECT_FALSE(line_.locked) << "a cancel unlocks the line";
    line_.echo = "C";
    EXPECT_FALSE(run(test("50")));
    line_.echo = "";
    // A timeout of 0 fails without any tick, while a timeout of 1 needs time to pass.
    EXPECT_FALSE(run(test("0")));
    EXPECT_FALSE(run(test("1"), nullptr, 2));
    EXPECT_FALSE(run(script("CCmdIOPTestUART", "<Name>none</Name><TimeoutMs>5</TimeoutMs>")));

    EXPECT_TRUE(
        run(script("CCmdIOPUartDeviceSetBaudrate", "<UartDeviceName>uart</UartDeviceName><Baudrate>57600</Baudrate>")));
    EXPECT_EQ(line_.baudrate, 57600u);
    EXPECT_FALSE(
        run(script("CCmdIOPUartDeviceSetBaudrate", "<UartDeviceName>none</UartDeviceName><Baudrate>1</Baudrate>")));
    // Unlike the UART commands above, this one succeeds for a name that was never registered.
    EXPECT_TRUE(
        run(script("CCmdIOPTestCommunicationChannel", "<Name>none</Name><Text>t</Text><TimeoutMs>1</TimeoutMs>")));
}

TEST_F(UartCommands, I2cCommandsBoundTheirWait) {
    testsupport::TraceCapture trace;
    EXPECT_TRUE(
        run(script("CCmdIOPIicDeviceWrite",
                   "<IicDeviceName>iic</IicDeviceName><StartAddress>2</StartAddress><AsciiData>ab</AsciiData>")));
    EXPECT_EQ(i2c_.written, "ab");
    EXPECT_TRUE(trace.contains("CCmdIOPIicDeviceWrite is not officially supported! "));
    // 4294967295 is -1 as a signed 32-bit offset, which the device refuses. The 110 ticks let a
    // command that is still waiting reach its limit before run() counts the endings.
    EXPECT_FALSE(run(
        script("CCmdIOPIicDeviceWrite",
               "<IicDeviceName>iic</IicDeviceName><StartAddress>4294967295</StartAddress><AsciiData>ab</AsciiData>"),
        nullptr, 110));
    EXPECT_TRUE(trace.contains("IicDevice error: 7"));
    EXPECT_TRUE(
        run(script("CCmdIOPIicDeviceRead", "<IicDeviceName>iic</IicDeviceName><StartAddress>0</StartAddress>")));
    EXPECT_TRUE(trace.contains("CCmdIOPIicDeviceRead is not officially supported! "));
    EXPECT_FALSE(
        run(script("CCmdIOPIicDeviceRead", "<IicDeviceName>none</IicDeviceName><StartAddress>0</StartAddress>"),
            nullptr, 110));
}

// The rows agree with start = (position - 210) / 2.5 cut toward zero and count = size / 2.5 + 1.
// Position 215 gives 2, 208 gives -0.8 and so 0, 207 gives -1.2 and so -1; size 5 gives 3 samples.
// A negative start is returned as it is, not clamped.
TEST(ThreadTensionWindows, StartAndCountFromPositions) {
    using W = IOPI::CCmdIOPUartReadAndAnalyseThreadTension;
    struct Case {
        int32_t position, size, start, count;
    } cases[] = {{215, 5, 2, 3}, {212, 0, 0, 1}, {208, 0, 0, 1}, {207, 0, -1, 1}, {0, 0, -84, 1}};
    for (const Case& c : cases) {
        const W::Window w = W::windowOf(c.position, c.size);
        EXPECT_EQ(w.start, c.start) << c.position;
        EXPECT_EQ(w.count, c.count) << c.position;
    }
}

TEST_F(UartCommands, ThreadTensionAnalysesOneFrame) {
    const auto command = [](int32_t frame, int32_t window1) {
        return script(
            "CCmdIOPUartReadAndAnalyseThreadTension",
            "<UartDeviceName>uart</UartDeviceName><Window1>" + std::to_string(window1) +
                "</Window1><Window1Size>0</Window1Size><Window1Variable>m1</Window1Variable>"
                "<Window2>210</Window2><Window2Size>5</Window2Size><Window2Variable>m2</Window2Variable>"
                "<ActualValueTraceVariable>a</ActualValueTraceVariable>"
                "<Window1TraceVariable>t1</Window1TraceVariable><Window2TraceVariable>t2</Window2TraceVariable>"
                "<FrameSize>" +
                std::to_string(frame) + "</FrameSize>");
    };
    // Three values, each ended by a zero byte, then a newline that ends the frame. The lengths are
    // passed explicitly because the zero bytes would otherwise cut the strings short.
    const std::string frame = std::string("12.5\0", 5) + std::string("12.5\0", 5) + std::string("-3\r\0", 4) + "\n";
    testsupport::TraceCapture trace;
    std::map<std::string, double> variables;
    EXPECT_TRUE(run(
        command(3, 212), [&] { line_.feed(frame); }, 0, &variables));
    // Window 1 at 212 with size 0 covers sample 0 only; window 2 at 210 with size 5 covers samples
    // 0 to 2. The second 12.5 repeats the first and enters the mean as 12.50001. The minus sign is
    // dropped as invalid, so the last sample counts as 3.0.
    EXPECT_DOUBLE_EQ(variables["m1"], 12.5);
    EXPECT_DOUBLE_EQ(variables["m2"], (12.5 + 12.50001 + 3.0) / 3);
    EXPECT_DOUBLE_EQ(variables["a"], 3.0);
    // The trace variables hold what the last sample left: a millionth of its value, 0.000003, plus
    // 100 when the sample lies inside the window.
    EXPECT_DOUBLE_EQ(variables["t1"], 0.000003) << "sample 2 lies outside window 1";
    EXPECT_DOUBLE_EQ(variables["t2"], 100.000003);
    EXPECT_TRUE(trace.contains("Invalid char received: 0x2d"));

    // Cleared so that m1 from the first run cannot be mistaken for a result of this one.
    variables.clear();
    EXPECT_TRUE(run(
        command(4, 212), [&] { line_.feed(frame); }, 0, &variables));
    EXPECT_TRUE(trace.contains("received only: 3 values!"));
    EXPECT_EQ(variables.count("m1"), 0u);
    EXPECT_DOUBLE_EQ(variables["a"], 3.0) << "an incomplete frame is replayed all the same";

    // Position 0 gives a window start of -84, before the first sample, so the command fails even
    // though the frame is complete.
    EXPECT_FALSE(run(command(3, 0), [&] { line_.feed(frame); }));
    EXPECT_TRUE(trace.contains("window outside the frame"));
}

}  // namespace iopiuart

}  // namespace iopi_tests
