// The emulated UART and I2C points: the stream rules of the line, and the
// protocol tables of the embroidery modules, the stitch-regulator foot and the
// lower-thread controller, driven as the machine drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "iopi/iiicdevice.h"
#include "iopi/istreamerclientcb.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "iopi/iuartdevicecb.h"
#include "iopi/cuartsettings.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pfe/cdqpoutputpoint.h"
#include "pfe/cembroiderymodulengoutputpoint.h"
#include "pfe/cuartoutputpoint.h"
#include "pfe/pfetrace.h"
#include "pfetestsupport.h"
#include "support/tracecapture.h"

namespace pfe_tests {

using namespace pfetest;

namespace {

// Takes ints, so zero bytes and codes above 0x7F can stand in the list. The result keeps its full
// length: b({'c', 0, 0}) is three bytes, where a string literal would end for a reader at the
// first zero.
std::string b(std::initializer_list<int> values) { return PFE::CUartOutputPoint::bytesOf(values); }

// Counts what the line reports to the machine. Errors are dropped here, so a test sees them only
// through missing bytes or counts.
class LineCallback : public IOPI::IUartDeviceCB {
public:
    void onError(int32_t) override {}
    void onDataReceived() override { ++received; }
    void onDataSent() override { ++sent; }
    int received = 0;
    int sent = 0;
};

class I2cDone : public IOPI::IStreamerClientCB {
public:
    void onError(int32_t) override { ++errors; }
    void onReadDone() override { ++reads; }
    void onWriteDone() override { ++writes; }
    int errors = 0, reads = 0, writes = 0;
};

// One peripheral point with its inputs as settable sources.
class UartPointTest : public NetworkTest {
protected:
    // Delivery and timers have to run before a point is made, because the peripherals set up their
    // timers while they are being constructed on their thread.
    void SetUp() override {
        NetworkTest::SetUp();
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
    }
    // Made on "PFE": the peripherals' timers belong to the thread that makes them.
    void make(const std::string& type, const std::vector<std::pair<std::string, double>>& inputs) {
        Subs subs;
        PFE::CExpression* point = nullptr;
        // The lambda fills subs and point by reference, and build() needs the point right after
        // it, so on() has to be finished when it returns.
        on([&] {
            for (const auto& [name, value] : inputs) {
                auto* source = new Source(value);
                // The pointer is kept under the input's name so that set() can change the input
                // after the network is built.
                sources_[name] = source;
                subs.emplace_back(name, source);
            }
            point = expr(type,
                         {{"PointId", str("line")},
                          {"Description", str("test line")},
                          {"RangeMin", uns(0)},
                          {"RangeMax", uns(1)}},
                         subs);
        });
        build({{"line", point}});
        // The test talks to the point only through the machine's interface. The callback is
        // attached last, so both counts start at zero with the first exchange.
        line_ = dynamic_cast<IOPI::IUartDevice*>(top("line"));
        ASSERT_NE(line_, nullptr);
        line_->setCB(&callback_);
    }
    // The change is made through on(), as the point was. A name that make() was not given makes
    // at() throw instead of adding an input without effect.
    void set(const std::string& input, double value) {
        on([&] { sources_.at(input)->changeValue(value); });
    }
    void send(const std::string& bytes) {
        line_->getStreamWriter()->write(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // What is waiting on the receive side, read at once.
    std::string answer() {
        // Asking for exactly what is available keeps the read from staying pending: a request for
        // more than is waiting returns -1 and would catch a later delivery. With nothing waiting
        // no read is made at all.
        auto* reader = dynamic_cast<PFE::CUartOutputPoint::CStreamReader*>(line_->getStreamReader());
        std::string bytes(static_cast<size_t>(reader->available()), '\0');
        if (!bytes.empty()) {
            EXPECT_EQ(reader->read(bytes.data(), static_cast<uint32_t>(bytes.size())),
                      static_cast<int32_t>(bytes.size()));
        }
        return bytes;
    }
    // No time is advanced between the two steps, so this returns only what the peripheral answers
    // at once. Delayed answers need send(), an advance and answer().
    std::string exchange(const std::string& command) {
        send(command);
        return answer();
    }

    std::map<std::string, Source*> sources_;
    IOPI::IUartDevice* line_ = nullptr;
    LineCallback callback_;
};

// A line without a peripheral: what is sent stays until taken.
class BareLine : public PFE::CUartOutputPoint::CStreamWriter,
                 public PFE::CUartOutputPoint::CStreamReader,
                 public PFE::CUartOutputPoint {
public:
    // The object serves as its own reader and writer. The tests can therefore play both ends:
    // read() and write() as the machine, deliver() and take() as the peripheral.
    BareLine() {
        attachStreamWriter(this);
        attachStreamReader(this);
    }
    const char* getTypeName() const override { return "BareLine"; }
};

TEST(UartLine, StreamsFollowTheLineRules) {
    BareLine line;
    LineCallback callback;
    IOPI::IUartDevice& point = line;
    point.setCB(&callback);
    PFE::CUartOutputPoint::CStreamReader& reader = line;
    PFE::CUartOutputPoint::CStreamWriter& writer = line;
    char buffer[8] = {};

    // A pending read completed by a delivery of exactly its size, once.
    EXPECT_EQ(reader.read(buffer, 3), -1);
    // The bytes land in the buffer handed to the earlier read, so that buffer must stay alive
    // until the request is completed or dropped.
    reader.deliver(b({'c', 0, 0}).data(), 3);
    EXPECT_EQ(std::string(buffer, 3), b({'c', 0, 0}));
    EXPECT_EQ(callback.received, 1);

    // A delivery of another size drops the request; the next read gets all.
    EXPECT_EQ(reader.read(buffer, 4), -1);
    // One byte against a pending request for four: the request goes, the byte stays. Three more
    // bytes join it, and the next read of four finds 1 + 3 and returns at once.
    reader.deliver("1", 1);
    reader.deliver("234", 3);
    EXPECT_EQ(callback.received, 1);
    EXPECT_EQ(reader.read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "1234");
    // A read served at once is reported too, so the count rises with completed reads and not with
    // deliveries.
    EXPECT_EQ(callback.received, 2);

    // A short read is served at once and leaves the rest.
    reader.deliver("wxyz", 4);
    EXPECT_EQ(reader.read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 'w');
    EXPECT_EQ(reader.available(), 3);
    EXPECT_EQ(callback.received, 3);

    // The machine is told of sent bytes; the peripheral takes them.
    EXPECT_EQ(writer.write("abc", 3), 3);
    EXPECT_EQ(callback.sent, 1);
    char taken[8];
    // Two of the three bytes are taken, which leaves 'c' in the writer for the stop below to
    // clear.
    EXPECT_EQ(writer.take(taken, 2), 2);
    EXPECT_EQ(std::string(taken, 2), "ab");

    // A stop forgets a pending request and empties both sides.
    EXPECT_EQ(reader.read(buffer, 8), -1);
    EXPECT_TRUE(point.stop());
    EXPECT_EQ(reader.available(), 0);
    EXPECT_EQ(writer.take(taken, 4), 0);
    // Exactly the eight bytes the forgotten read had asked for. Had that request survived, this
    // delivery would complete it and raise the count to 4.
    reader.deliver("12345678", 8);
    EXPECT_EQ(callback.received, 3) << "no request was left to complete";
    EXPECT_TRUE(point.setSettings(IOPI::CUartSettings()));
}

TEST(UartLine, StreamsRefuseBytesBeyondTheirCapacity) {
    BareLine line;
    PFE::CUartOutputPoint::CStreamReader& reader = line;
    PFE::CUartOutputPoint::CStreamWriter& writer = line;
    const std::string big(5000, 'x');
    // The result is the number of bytes accepted: 4096 of 5000 here, and 0 once the buffer is
    // full. A caller has to compare it with what it offered.
    EXPECT_EQ(writer.write(big.data(), 5000), 4096);
    EXPECT_EQ(writer.write("y", 1), 0);
    std::string taken(5000, '\0');
    EXPECT_EQ(writer.take(taken.data(), 5000), 4096) << "never beyond what was written";
    EXPECT_EQ(writer.take(taken.data(), 5), 0);
    EXPECT_EQ(writer.write("y", 1), 1) << "taken bytes free the buffer";
    // Unlike write(), deliver() reports the whole 5000 although 904 bytes are lost, so its result
    // does not show an overflow.
    EXPECT_EQ(reader.deliver(big.data(), 5000), 5000);
    EXPECT_EQ(reader.available(), 4096) << "a delivery keeps what fits";
}

TEST_F(UartPointTest, NgModuleAnswersItsTableWithItsDelays) {
    make("EmbroideryModuleNGOutputPoint", {{"Connected", 1}, {"HoopType", 13}, {"EFControl", 0}});
    send(b({'D', 1, 2, 3, 4}));
    EXPECT_EQ(answer(), "") << "nothing inside the writer's call";
    // One step of advance() is 10 ms. Nothing may come after 40 ms, and the acknowledgement must
    // be there after 60 ms.
    threads_.advance(4);
    EXPECT_EQ(answer(), "");
    threads_.advance(2);
    EXPECT_EQ(answer(), b({6})) << "the acknowledgement after at least 50 ms";
    // 150 ms after the command is still too early, 170 ms is enough: the second delay runs from
    // the acknowledgement and not from the command.
    threads_.advance(9);
    EXPECT_EQ(answer(), "");
    threads_.advance(2);
    // The answer is the command in lower case, the four position bytes, two zeros and an XOR over
    // the letter and the position. Here 1 ^ 2 ^ 3 ^ 4 is 4, so the last byte is 'd' ^ 4 = 0x60.
    EXPECT_EQ(answer(), b({'d', 1, 2, 3, 4, 0, 0, 'd' ^ 1 ^ 2 ^ 3 ^ 4})) << "the position 100 ms later";

    // The entries run in order against one module and depend on each other: "V" answers 1, 2
    // before "C" and 1671 (bytes 6 and 0x87) after it. The check byte of "v" and "w" covers the
    // letter and the first value byte only. That of "i" covers all six digits, which XOR to 1.
    struct Case {
        std::string command;
        std::string expected;
    } cases[] = {
        {"V", b({'v', 1, 2, 'v' ^ 1})},
        {"W", b({'w', 3, 4, 'w' ^ 3})},
        {"F", b({'f', 13})},
        {"I", std::string("i010011") + static_cast<char>('i' ^ '0' ^ '1' ^ '0' ^ '0' ^ '1' ^ '1')},
        {"S", b({'s', 6, 'G'})},
        {"X", b({6})},
        {"E", ""},
        {"Q", ""},
        {"U1X", b({6, 'u', 0, 0, 'v', 1, 2, 'v' ^ 1})},
        {"U5s", b({6, 'v', 1, 2, 'v' ^ 1})},
        {"U9X", ""},
        {b({'D', 1, 2}), ""},
        {"L", ""},
        {"C", b({6, 'c', 0, 0})},
        {"V", b({'v', 1671 >> 8, 1671 & 0xFF, 'v' ^ (1671 >> 8)})},
    };
    for (const Case& c : cases) EXPECT_EQ(exchange(c.command), c.expected) << c.command;
    // A full move would have given both of its answers within 170 ms. After 300 ms of silence the
    // "D" with two position bytes has started neither.
    threads_.advance(30);
    EXPECT_EQ(answer(), "") << "a short move is no move";

    std::string three = b({6, 'l', 3}) + "1966.03.08";
    char sum = 0;
    // The sum starts behind the acknowledgement, the letter and the number 3, so it covers the
    // text alone. For "1966.03.08" the dots and the high halves of the digits cancel out and 3
    // remains.
    for (size_t i = 3; i < three.size(); ++i) sum = static_cast<char>(sum ^ three[i]);
    EXPECT_EQ(exchange(b({'L', 3})), three + sum);
    // This form has a '.' before the number, which moves the 5 to index 3 and so into the sum. The
    // digits "0123" XOR to 0, which makes the sum 5.
    std::string five = b({6, 'l', '.', 5}) + "0123";
    sum = 0;
    for (size_t i = 3; i < five.size(); ++i) sum = static_cast<char>(sum ^ five[i]);
    EXPECT_EQ(exchange(b({'L', 5})), five + sum);
    EXPECT_EQ(exchange(b({'L', 11})), "");
}

TEST_F(UartPointTest, NgModuleHoldsThePositionWhileTheHoopMoves) {
    // With EFControl at 1 the position answer is held back, however long the wait, while the
    // acknowledgement still comes.
    make("EmbroideryModuleNGOutputPoint", {{"Connected", 1}, {"HoopType", 0}, {"EFControl", 1}});
    send(b({'M', 0, 5, 0, 6}));
    threads_.advance(30);
    EXPECT_EQ(answer(), b({6})) << "only the acknowledgement";
    set("EFControl", 0);
    // Releasing the hold does not send the answer at once: a delay starts with the change of the
    // input, and the answer comes between 40 and 60 ms after it.
    threads_.advance(4);
    EXPECT_EQ(answer(), "");
    threads_.advance(2);
    // The answer to "M" has three zeros before the check byte, one more than the answer to "D".
    EXPECT_EQ(answer(), b({'m', 0, 5, 0, 6, 0, 0, 0, 'm' ^ 5 ^ 6}));

    set("Connected", 0);
    EXPECT_EQ(exchange("V"), "") << "a module that is not plugged in never answers";
}

// A move's position answer goes out once, held or not: a later change of an input (the module
// switched off and on, a hoop fitted) sends nothing again, where a second answer would end the
// next request's read early.
TEST_F(UartPointTest, NgModuleAnswersEachMoveOnce) {
    make("EmbroideryModuleNGOutputPoint", {{"Connected", 1}, {"HoopType", 0}, {"EFControl", 0}});
    // The hoop goes from 0 to 13, then to 5, so each call of the lambda changes the input's value
    // and the module really sees an update.
    double hoop = 0;
    const auto switchedOffAndOn = [&] {
        set("Connected", 0);
        set("Connected", 1);
        set("HoopType", hoop = hoop == 13 ? 5 : 13);
        // 300 ms is longer than both delays together, so an answer started again by one of the
        // three changes would have arrived.
        threads_.advance(30);
        return answer();
    };
    send(b({'D', 0, 5, 0, 6}));
    threads_.advance(30);
    EXPECT_EQ(answer(), b({6, 'd', 0, 5, 0, 6, 0, 0, 'd' ^ 5 ^ 6}));
    EXPECT_EQ(switchedOffAndOn(), "") << "a move's answer sent again";
    set("EFControl", 1);
    // The second round sends the same kind of move while it is held, since the held answer goes
    // out on a change of an input and not simply after its delay.
    send(b({'D', 0, 7, 0, 8}));
    threads_.advance(30);
    set("EFControl", 0);
    threads_.advance(30);
    EXPECT_EQ(answer(), b({6, 'd', 0, 7, 0, 8, 0, 0, 'd' ^ 7 ^ 8}));
    EXPECT_EQ(switchedOffAndOn(), "") << "a held answer sent again";
}

TEST_F(UartPointTest, AnsModuleAnswersItsTable) {
    make("EmbroideryModuleANSOutputPoint",
         {{"Connected", 1}, {"HoopType", 13}, {"EFControl", 0}, {"FreearmAttached", 1}});
    EXPECT_EQ(exchange("A"), "") << "no status before the handshake";
    // "C" and then "4" make the handshake. Until then the status command "A" gets no answer, which
    // is why these lines must come before the table.
    EXPECT_EQ(exchange("C"), b({0xCD}));
    EXPECT_EQ(exchange("4"), b({6}));
    // These answers carry no check byte. The known "E" requests end in 'O', while a missing or
    // unknown sub-command gets nothing. The four zero bytes of "E8" need the counted string, since
    // a literal would end at the first one.
    struct Case {
        std::string command;
        std::string expected;
    } cases[] = {
        {"A", b({0xCD})},   {"E3", "08.03.1966O"},
        {"EB", "O"},        {"E8", std::string(4, '\0') + "O"},
        {"E", ""},          {"EZ", ""},
        {"PB20", "PB20OE"}, {"P", b({6})},
        {"S", "SBOS"},      {"V", "V15"},
        {"H", "O"},         {"q", b({6})},
    };
    for (const Case& c : cases) EXPECT_EQ(exchange(c.command), c.expected) << c.command;
    EXPECT_EQ(exchange("D"), b({6}));
    threads_.advance(12);
    EXPECT_EQ(answer(), b({6})) << "the drive at rest: a second acknowledgement 100 ms later";

    set("HoopType", 4);
    EXPECT_EQ(exchange("F"), b({0xC0})) << "hoop 4 is not one of the ANS module's";
    set("Connected", 0);
    EXPECT_EQ(exchange("4"), "");
    set("Connected", 1);
    EXPECT_EQ(exchange("A"), "") << "the handshake went with the module";
}

TEST_F(UartPointTest, DqpFootAnswersInBothModes) {
    // The modes are reset through a static call and are not tied to one point. Without the reset
    // here and at the end, a test could start in the mode the one before it left behind.
    PFE::CDqpOutputPoint::resetModes();
    make("DqpOutputPoint", {{"Connected", 1},
                            {"PositionX", 1.0},
                            {"PositionY", 0.0},
                            {"ResolutionX", 10},
                            {"ResolutionY", 0.5},
                            {"Behavior", 0}});
    // The expected texts include info messages, so the threshold is set before the commands that
    // trace them.
    PFE::pfeTrace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture trace;
    EXPECT_EQ(exchange("J"), "p") << "the foot starts in boot-loader mode";
    EXPECT_EQ(exchange("H"), "H0030");
    // In boot-loader mode "Z" starts the application and is acknowledged. In application mode the
    // same letter asks for the position increments, as the next lines use it.
    EXPECT_EQ(exchange("Z"), b({6}));
    EXPECT_EQ(exchange("J"), "a");
    EXPECT_EQ(exchange("H"), "H0030");
    EXPECT_TRUE(trace.contains("DQP_FOOT: getHwVersion"));
    EXPECT_EQ(exchange("Y"), b({'Y', 0x3F, 0, 0, 0})) << "0.5 as a float, most significant byte first";
    EXPECT_EQ(exchange("Z"), b({'Z', 0, 0, 0, 0})) << "the first increments are taken against the start";
    set("PositionX", 1.5);
    // Half a unit of PositionX gives 50 increments, that is 100 to a unit. Each axis takes two
    // bytes, the high one first.
    EXPECT_EQ(exchange("Z"), b({'Z', 0, 50, 0, 0}));
    set("PositionX", 1.0);
    // This reads away the step back to 1.0, so that the next "Z" measures the move of 0.02 alone.
    exchange("Z");
    set("PositionX", 1.02);
    // 1.02 as a float lies just below 1.02, so the move comes to about 1.99999 increments and is
    // cut to 1.
    EXPECT_EQ(exchange("Z"), b({'Z', 0, 1, 0, 0})) << "single precision, truncated";
    EXPECT_EQ(exchange(b({'l', 1})), b({6}));
    EXPECT_EQ(exchange("L"), b({'L', 1}));
    EXPECT_EQ(top("line")->getLastValue(), 1.0) << "the LED is the point's value";
    // An unknown command is refused with 0x15 here, while the boot loader below acknowledges it
    // with 6 and only traces it.
    EXPECT_EQ(exchange("?"), b({0x15}));
    EXPECT_TRUE(trace.contains("DQP-Foot im Applikationsmodus, unbekanntes Kommando: ?"));

    // Measurement frames every 10 ms until "0".
    EXPECT_EQ(exchange("1"), "");
    set("PositionX", 1.52);
    threads_.advance(1);
    // The frame has one byte for each axis. The move from 1.02 to 1.52 gives the 50.
    EXPECT_EQ(answer(), b({'s', 50, 0}));
    threads_.advance(2);
    // Two steps give two frames, both zero: increments are counted from the previous frame, and
    // the position has not changed since.
    EXPECT_EQ(answer(), b({'s', 0, 0, 's', 0, 0}));
    EXPECT_EQ(exchange("0"), b({6}));
    // Three more steps would bring three frames if "0" had not stopped them.
    threads_.advance(3);
    EXPECT_EQ(answer(), "");

    // Boot loader: a page written and read back; reads outside it answer 0xFF.
    EXPECT_EQ(exchange("P"), b({6}));
    EXPECT_EQ(exchange("R"), b({0xFF, 0xFF})) << "before any page write";
    // Sets the address for the page, high byte first: 0x0100.
    EXPECT_EQ(exchange(b({0x40, 1, 0})), b({6}));
    // The count is in words, so 2 stands for four bytes. The answer repeats the count and gives
    // the start address 0x0100 and the end address 0x0102.
    EXPECT_EQ(exchange(b({'M', 2, 0xA1, 0xA2, 0xA3, 0xA4})), b({2, 1, 0, 1, 2}));
    EXPECT_EQ(exchange("m"), b({6}));
    // After "m" the reads begin at the first word. Each "R" gives one word with its second byte
    // first, hence 0xA2 before 0xA1.
    EXPECT_EQ(exchange("R"), b({0xA2, 0xA1}));
    EXPECT_EQ(exchange("R"), b({0xA4, 0xA3}));
    EXPECT_EQ(exchange("R"), b({0xFF, 0xFF})) << "past the end";
    // 0xC8 is 200 words, which a signed char would turn negative. Only two bytes follow, so one
    // word is taken and the end address is 0x0101.
    EXPECT_EQ(exchange(b({'M', 0xC8, 1, 2})), b({1, 1, 0, 1, 1})) << "an unsigned count, at most what came";
    EXPECT_EQ(exchange("S"), b({'S', 0x20}));
    EXPECT_EQ(exchange("?"), b({6}));
    EXPECT_TRUE(
        trace.contains("DQP-Foot im Bootloadermodus, unbekanntes Kommando, Firmware-Download is not yet emulated."));

    set("Connected", 0);
    EXPECT_EQ(exchange("H"), "");
    EXPECT_TRUE(trace.contains("DQP_FOOT: getHwVersion - DQPFoot not adjusted"));
    // The threshold belongs to a trace source shared by the whole program and would otherwise stay
    // changed for later tests.
    PFE::pfeTrace.source().resetThreshold();
    PFE::CDqpOutputPoint::resetModes();
}

TEST_F(UartPointTest, DqpFootTakesAWholeFirmware) {
    PFE::CDqpOutputPoint::resetModes();
    make("DqpOutputPoint", {{"Connected", 1},
                            {"PositionX", 0},
                            {"PositionY", 0},
                            {"ResolutionX", 1},
                            {"ResolutionY", 1},
                            {"Behavior", 0}});
    // 0x20 words make a page of 64 bytes. Filled with 0 to 63, no word of it can look like the
    // 0xFF, 0xFF that ends the reading loop below.
    std::string page = b({'M', 0x20});
    for (int i = 0; i < 64; ++i) page.push_back(static_cast<char>(i));
    const size_t pages = PFE::CDqpOutputPoint::kProgramMemory / 64;
    // Two pages more than the memory holds are sent. They are still answered with the usual five
    // bytes, so only the read count can show that they were not kept.
    for (size_t i = 0; i < pages + 2; ++i) ASSERT_EQ(exchange(page).size(), 5u);
    EXPECT_EQ(exchange("m"), b({6}));
    size_t reads = 0;
    while (exchange("R") != b({0xFF, 0xFF})) ++reads;
    // Each "R" takes two bytes, hence half the memory size.
    EXPECT_EQ(reads, PFE::CDqpOutputPoint::kProgramMemory / 2) << "capped at the program memory";
    PFE::CDqpOutputPoint::resetModes();
}

TEST_F(NetworkTest, LowerThreadControllerAnswersOnI2C) {
    Source* counter = nullptr;
    PFE::CExpression* point = nullptr;
    on([&] {
        counter = new Source(5);
        point = expr("NgAtmelOutputPoint", {{"PointId", str("iicLowerThread")}, {"Description", str("d")}},
                     {{"BobbinCaseCover", constant(0)},
                      {"HookSwingPosition", constant(0)},
                      {"LtoAbCounter", counter},
                      {"LtoCSignal", constant(0)}});
    });
    build({{"lto", point}});
    auto* device = dynamic_cast<IOPI::IIicDevice*>(top("lto"));
    ASSERT_NE(device, nullptr);
    I2cDone done;
    // 5 and 7 come back as 10000 plus the value, but 3 and 4 give 10255 and 10259, so the raw
    // count is not simply shifted by one offset.
    for (const auto& [raw, expected] :
         std::vector<std::pair<double, uint32_t>>{{5, 10005}, {7, 10007}, {3, 10255}, {4, 10259}}) {
        // The structured binding is copied into a capture of its own, since C++17 does not let a
        // lambda capture the binding itself.
        on([&, raw = raw] { counter->changeValue(raw); });
        char record[10];
        // The fill pattern shows any byte the read leaves untouched. The zeros expected at the
        // front and the end must really have been written.
        std::memset(record, 0x55, sizeof record);
        ASSERT_TRUE(device->read(0, record, 10, &done));
        EXPECT_EQ(std::string(record, 4), b({0, 0, 0x10, 5}));
        uint32_t value = 0;
        // The value is stored low byte first: 10005 is 0x2715 and arrives as 15 27 00 00. The cast
        // to uint8_t keeps a byte above 0x7F from spreading its sign over the upper bits.
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(record[4 + i])) << (8 * i);
        EXPECT_EQ(value, expected) << raw;
        EXPECT_EQ(std::string(record + 8, 2), b({0, 0}));
    }
    EXPECT_EQ(done.reads, 4);
    char small[3] = {9, 9, 9};
    // Count is one less than the array, so the last element tells whether the device wrote too
    // far. The callback may be null.
    device->read(0, small, 2, nullptr);
    EXPECT_EQ(small[2], 9) << "never more than count bytes";

    // One buffer carries the command in and the answer out. It is padded to at least eight bytes
    // so that a five-byte answer fits behind a one-letter command, and the padding is part of the
    // size the device sees.
    const auto exchange = [&](const std::string& command, size_t answerSize) {
        std::string buffer = command;
        buffer.resize(std::max<size_t>(buffer.size(), 8), '\0');
        device->exchange(buffer.data(), static_cast<int32_t>(buffer.size()), nullptr);
        return buffer.substr(0, answerSize);
    };
    EXPECT_EQ(exchange("R", 2), b({0, 0})) << "no page selected";
    EXPECT_EQ(exchange(b({0x40, 0x34, 0x12}), 1), b({6}));
    // Here the address comes low byte first and the count is in bytes: 0x1234 plus 2 gives the end
    // address 0x1236. The foot's boot loader uses the high byte first and counts words.
    EXPECT_EQ(exchange(b({'M', 2, 0xAA, 0xBB}), 5), b({2, 0x34, 0x12, 0x36, 0x12}));
    EXPECT_EQ(exchange("R", 2), b({0xAA, 0xBB}));
    EXPECT_EQ(exchange("A", 5), "A0100");
    EXPECT_EQ(exchange("S", 2), b({'S', 0x40}));
    EXPECT_EQ(exchange(b({0x7F, 1, 2}), 3), b({0x7F, 1, 2})) << "unknown: unchanged";
    std::string big = b({'M', 200});
    big.append(200, '\x11');
    EXPECT_EQ(static_cast<uint8_t>(exchange(big, 1)[0]), 64) << "at most one page";
    // The read of 0xAA, 0xBB above took two bytes and these thirty take 60 more, which puts the
    // last read at byte 62.
    for (int i = 1; i < 31; ++i) exchange("R", 2);
    EXPECT_EQ(exchange("R", 2), b({0, 0})) << "past byte 62";

    testsupport::TraceCapture trace;
    // The temporary string lives until the end of this statement, so its data is valid only during
    // the call.
    device->write(0, b({1}).data(), 1, nullptr);
    EXPECT_TRUE(trace.contains("(TODO) Reset on LTO Counter"));
}

}  // namespace

}  // namespace pfe_tests
