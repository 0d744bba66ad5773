// The emulated IO points: reading and writing through the IO-point manager,
// interrupts, the latching inputs, clones, the machine position's walks and
// the emulated EEPROM's file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/ianaloginput.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiicdevice.h"
#include "iopi/iinterruptcb.h"
#include "iopi/imachineposition.h"
#include "iopi/istreamerclientcb.h"
#include "iopmgr/ciopointmgr.h"
#include "pfe/csimiicdevice.h"
#include "pfetestsupport.h"
#include "platform/registrystore.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace pfe_tests {

using namespace pfetest;
using PFE::CExpression;

namespace {

class Interrupts : public IOPI::IInterruptCB {
public:
    void onInterrupt() override { ++count; }
    void onInterruptData(int32_t value, bool flag) override { data.push_back({value, flag}); }
    int count = 0;
    std::vector<std::pair<int32_t, bool>> data;
};

class IOPointsTest : public NetworkTest {
protected:
    // The manager has to be in place before a namespace is resolved, because the tests look their
    // points up through it as soon as that is done.
    void SetUp() override {
        NetworkTest::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    }
    // The base class destroys the namespace on the PFE thread first, so the points go while the
    // manager still exists.
    void TearDown() override {
        NetworkTest::TearDown();
        IOPI::IIOPointMGR::deleteInstance();
    }
    IOPI::IIOPoint* point(const std::string& name) { return IOPI::IIOPointMGR::getInstance()->getIOPoint(name); }

    // Description is filled in because a digital input without one ends the process in resolve(),
    // as the first death case shows. Each call makes new attribute objects.
    static Attributes numeric(const std::string& id, uint32_t max = 1) {
        return {{"PointId", str(id)}, {"Description", str("test point")}, {"RangeMin", uns(0)}, {"RangeMax", uns(max)}};
    }
};

}  // namespace

TEST_F(IOPointsTest, InputsReadTheirValueTruncated) {
    Source* source = nullptr;
    CExpression *digital = nullptr, *analog = nullptr;
    on([&] {
        source = new Source(0);
        digital = expr("DigitalInputPoint", numeric("diTest"), {{"Value", ref("Src")}});
        analog = expr("AnalogInputPoint", numeric("aiTest", 4095), {{"Value", ref("Src")}});
    });
    build({{"Src", source}, {"diTest", digital}, {"aiTest", analog}});
    IOPI::IDigitalInput* di = IOPI::IDigitalInput::fromIOPoint(point("diTest"));
    IOPI::IAnalogInput* ai = IOPI::IAnalogInput::fromIOPoint(point("aiTest"));
    ASSERT_NE(di, nullptr);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->getRangeMax(), 4095u);
    EXPECT_STREQ(di->getDescription(), "");
    struct Case {
        double value;
        uint32_t read;
    };
    // Fractions are cut off toward zero and the result is then taken as unsigned: -1.5 becomes -1
    // and reads as 0xFFFFFFFF. The digital input returns 2916 as well, although its RangeMax is 1,
    // so the range does not limit what is read.
    for (const Case& c : {Case{1.7, 1}, Case{0.4, 0}, Case{-1.5, 0xFFFFFFFFu}, Case{2916.9, 2916}}) {
        on([&] { source->changeValue(c.value); });
        uint32_t d = 7, a = 7;
        EXPECT_TRUE(di->getValue(d));
        EXPECT_TRUE(ai->getValue(a, 1));
        EXPECT_EQ(d, c.read) << c.value;
        EXPECT_EQ(a, c.read) << c.value;
    }
}

TEST_F(IOPointsTest, AWrittenOutputPropagatesAndRaisesInterruptsUntilTheCallbackGoes) {
    CExpression *output = nullptr, *input = nullptr;
    on([&] {
        auto attributes = numeric("doTest", 9);
        attributes.push_back({"InitialValue", flt(1)});
        output = expr("DigitalOutputPoint", attributes);
        input = expr("DigitalInputPoint", numeric("diTest", 9), {{"Value", ref("doTest")}});
    });
    // A value stored under the expression's key by an earlier run could replace the InitialValue
    // of 1 that the first read expects, so it is removed before the namespace is built.
    platform::RegistryStore::instance().deleteValue("Software\\Corvane\\Tqx\\PFE\\Expressions\\doTest", "Value");
    build({{"doTest", output}, {"diTest", input}});
    IOPI::IDigitalOutput* out = IOPI::IDigitalOutput::fromIOPoint(point("doTest"));
    IOPI::IDigitalInput* in = IOPI::IDigitalInput::fromIOPoint(point("diTest"));
    ASSERT_NE(out, nullptr);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(IOPI::IDigitalInput::fromIOPoint(point("doTest")), nullptr);
    uint32_t value = 0;
    in->getValue(value);
    EXPECT_EQ(value, 1u);
    Interrupts interrupts;
    in->setInterruptCB(&interrupts);
    EXPECT_TRUE(out->setValue(5));  // on the test's own thread: the writer's thread
    EXPECT_DOUBLE_EQ(output->getLastValue(), 5.0);
    in->getValue(value);
    EXPECT_EQ(value, 5u);
    out->setValue(5);
    EXPECT_EQ(interrupts.count, 1);
    // Removal needs the pointer that was set. A different one is refused and the callback stays;
    // after the right one is removed, the write of 6 leaves the count alone.
    EXPECT_FALSE(in->removeInterruptCB(nullptr));
    EXPECT_TRUE(in->removeInterruptCB(&interrupts));
    out->setValue(6);
    EXPECT_EQ(interrupts.count, 1);
}

TEST_F(IOPointsTest, TheThreadPreloadInputLatchesLevelsAndEdges) {
    Source* source = nullptr;
    on([&] {
        source = new Source(0);
        auto* p = expr("DigitalInputPointThreadPreload", numeric("diLatch"), {{"Value", ref("Src")}});
        space_ = std::make_unique<PFE::CExpressionNamespace>();
        space_->addExpression("Src", source);
        space_->addExpression("diLatch", p);
        space_->resolve();
    });
    IOPI::IDigitalInput* in = IOPI::IDigitalInput::fromIOPoint(point("diLatch"));
    ASSERT_NE(in, nullptr);
    uint32_t value = 0;
    in->getValue(value);  // leaves the latch at 4 (low now)
    struct Step {
        std::vector<double> values;
        uint32_t read;
    };
    // Bit 0 is the level now, bits 1 and 2 say that high and low were seen, bits 3 and 4 mark a
    // rising and a falling edge. Each read empties the latch down to the current level, so the
    // steps depend on their order: after 1 and 0 the read gives 0x1E, the next one 0x04, and a
    // change to 1 then adds 1, 2 and 8 to make 0x0F.
    const Step steps[] = {
        {{1, 0}, 0x1E},  // high and low seen, both edges, low now
        {{}, 0x04},
        {{1}, 0x0F},
        {{}, 0x03},
    };
    for (const Step& s : steps) {
        on([&] {
            for (double v : s.values) source->changeValue(v);
        });
        in->getValue(value);
        EXPECT_EQ(value, s.read);
    }
}

TEST_F(IOPointsTest, TheAutoDeleteInputReadsMaskedBitsOnce) {
    Source* source = nullptr;
    on([&] {
        source = new Source(0);
        auto attributes = numeric("diAuto", 7);
        attributes.push_back({"AutoDeleteMask", uns(4)});
        auto* p = expr("DigitalInputPointWithAutoDelete", attributes, {{"Value", ref("Src")}});
        space_ = std::make_unique<PFE::CExpressionNamespace>();
        space_->addExpression("Src", source);
        space_->addExpression("diAuto", p);
        space_->resolve();
    });
    IOPI::IDigitalInput* in = IOPI::IDigitalInput::fromIOPoint(point("diAuto"));
    ASSERT_NE(in, nullptr);
    Interrupts interrupts;
    in->setInterruptCB(&interrupts);
    uint32_t value = 0;
    // Both changes happen before the read, so the source is back at 0 when the point is asked. The
    // 4 survives in the latch, is handed out once and is then gone.
    on([&] {
        source->changeValue(4);
        source->changeValue(0);
    });
    in->getValue(value);
    EXPECT_EQ(value, 4u);
    in->getValue(value);
    EXPECT_EQ(value, 0u);
    on([&] { source->changeValue(5); });
    in->getValue(value);
    EXPECT_EQ(value, 5u);
    on([&] { source->changeValue(1); });
    in->getValue(value);
    EXPECT_EQ(value, 1u);  // bit 0 is outside the mask: the current level
    EXPECT_EQ(interrupts.count, 0);
}

TEST_F(IOPointsTest, ACloneRegistersTheSamePointUnderItsName) {
    CExpression* clone = nullptr;
    on([&] {
        // PointId is the new name to register, while CloneOf is the namespace key of the original
        // and not its point id.
        clone = expr("ClonedIOPoint", {{"PointId", str("diSecond")}, {"CloneOf", str("diFirst")}});
        auto* p = expr("DigitalInputPoint", numeric("diFirstId"), {{"Value", constant(1)}});
        space_ = std::make_unique<PFE::CExpressionNamespace>();
        // "A" sorts before the point: clones are activated last all the same.
        space_->addExpression("A", clone);
        space_->addExpression("diFirst", p);
        space_->resolve();
    });
    ASSERT_NE(point("diFirstId"), nullptr);
    EXPECT_EQ(point("diSecond"), point("diFirstId"));
    // The clone does not take over the value: it stays at 0 although the original is a constant 1.
    // It reports the original's point id, diFirstId, not the key it was given.
    EXPECT_EQ(clone->getLastValue(), 0.0);
    EXPECT_EQ(clone->getClonedPointId(), "diFirstId");
}

TEST_F(IOPointsTest, BrokenPointsStopTheStartAfterTheirTrace) {
    // The fixture already has threads running, and a child made by a bare fork would keep just the
    // calling one. The threadsafe style starts the program anew for each death test and runs this
    // test again up to the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::function<void(PFE::CExpressionNamespace&)> fill;
        const char* trace;
    };
    const Case cases[] = {
        {[](PFE::CExpressionNamespace& space) {
             space.addExpression(
                 "diX", expr("DigitalInputPoint", {{"PointId", str("diX")}, {"RangeMin", uns(0)}, {"RangeMax", uns(1)}},
                             {{"Value", constant(1)}}));
         },
         "unknown attribute 'Description' requested!"},
        {[](PFE::CExpressionNamespace& space) {
             // Fake has a PointId attribute but is no IO point. The clone finds the expression and
             // reads diNone from it, then fails because the manager has no point of that id.
             space.addExpression("Fake", expr("ConstantExpression", {{"Value", flt(1)}, {"PointId", str("diNone")}}));
             space.addExpression("diClone",
                                 expr("ClonedIOPoint", {{"PointId", str("diClone")}, {"CloneOf", str("Fake")}}));
         },
         "cloned point 'diClone' copies 'diNone', which is not registered"},
        {[](PFE::CExpressionNamespace& space) {
             space.addExpression("diClone",
                                 expr("ClonedIOPoint", {{"PointId", str("c")}, {"CloneOf", str("diClone")}}));
         },
         "you must not use cloned expression 'diClone' !"},
    };
    for (const Case& c : cases) {
        // EXPECT_DEATH looks at stderr alone, so stdout is flushed and pointed at stderr before
        // the trace starts. It is also made unbuffered, since text still in a buffer could be lost
        // when the process ends abruptly.
        EXPECT_DEATH(
            {
                std::fflush(stdout);
                dup2(2, 1);
                std::setvbuf(stdout, nullptr, _IONBF, 0);
                testsupport::ConsoleTrace console;
                on([&] {
                    auto* space = new PFE::CExpressionNamespace();
                    c.fill(*space);
                    space->resolve();
                });
            },
            c.trace);
    }
}

namespace {

class MachinePositionTest : public IOPointsTest {
protected:
    // Positions run from 0 to rangeMax inclusive, so 1023 gives a turn of 1024. The result goes
    // into members because ASSERT_NE needs a function that returns void.
    void make(double initial, uint32_t rangeMax) {
        on([&] {
            shaft_ = new Source(initial);
            auto* p = expr("MachinePositionInputPoint",
                           {{"Description", str("shaft")}, {"RangeMin", uns(0)}, {"RangeMax", uns(rangeMax)}},
                           {{"Value", ref("Shaft")}});
            space_ = std::make_unique<PFE::CExpressionNamespace>();
            space_->addExpression("Shaft", shaft_);
            space_->addExpression("IO_MachinePosition", p);
            space_->resolve();
        });
        position_ = IOPI::IMachinePosition::fromIOPoint(point("IO_MachinePosition"));
        ASSERT_NE(position_, nullptr);
    }

    Source* shaft_ = nullptr;
    IOPI::IMachinePosition* position_ = nullptr;
};

}  // namespace

TEST_F(MachinePositionTest, WalksTheShorterWayAndReportsArmedPositions) {
    struct Case {
        double from, to;
        std::vector<int32_t> armed;
        std::vector<std::pair<int32_t, bool>> events;
    };
    // From 1020 to 5 is 9 steps up across the wrap and 1015 down, so the walk goes up: 1021, 1022,
    // 1023, 0 and on to 5. The start is not reported, the end is, and the flag is true for upward.
    // At 512 steps either way the walk does not wrap: 0 to 512 goes up, 512 to 0 goes down. 10.9
    // to 11.2 counts as one step from 10 to 11.
    const Case cases[] = {
        {1020, 5, {1019, 1020, 1022, 0, 5, 6}, {{1022, true}, {0, true}, {5, true}}},
        {5, 1020, {5, 4, 0, 1023, 1020, 1019}, {{4, false}, {0, false}, {1023, false}, {1020, false}}},
        {0, 512, {0, 1, 512, 1000}, {{1, true}, {512, true}}},
        {512, 0, {0, 511, 513}, {{511, false}, {0, false}}},
        {10.9, 11.2, {10, 11}, {{11, true}}},
    };
    for (const Case& c : cases) {
        make(c.from, 1023);
        Interrupts interrupts;
        position_->setPositionCB(&interrupts);
        for (int32_t p : c.armed) position_->enablePositionEvent(p);
        on([&] { shaft_->changeValue(c.to); });
        EXPECT_EQ(interrupts.data, c.events) << c.from << " -> " << c.to;
        int32_t at = -1;
        position_->getPosition(at);
        EXPECT_EQ(at, static_cast<int32_t>(c.to)) << c.from << " -> " << c.to;
        position_->setPositionCB(nullptr);
        // Same order as in TearDown: the namespace on its own thread, then the manager. The fresh
        // manager starts without the old point, whose id the next make() uses again, and TearDown
        // deletes the last one.
        on([&] { space_.reset(); });
        IOPI::IIOPointMGR::deleteInstance();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    }
}

TEST_F(MachinePositionTest, AnswersQueriesAtOnceAndRefusesWhatItLacks) {
    make(72, 143);
    Interrupts interrupts;
    EXPECT_TRUE(position_->queryPosition(&interrupts));
    EXPECT_EQ(interrupts.data, (std::vector<std::pair<int32_t, bool>>{{72, true}}));
    bool valid = false;
    EXPECT_TRUE(position_->isPositionValid(valid));
    EXPECT_TRUE(valid);
    EXPECT_FALSE(position_->setSyncLostCB(&interrupts));
    position_->setCallbackThread(nullptr);
    // Without a callback the position follows silently.
    on([&] { shaft_->changeValue(100); });
    int32_t at = 0;
    position_->getPosition(at);
    EXPECT_EQ(at, 100);
    // With RangeMax 143 the first position past the end is 144. The empty pattern accepts whatever
    // the process prints as it dies.
    EXPECT_DEATH(position_->enablePositionEvent(144), "");
    EXPECT_DEATH(position_->disablePositionEvent(-1), "");
}

namespace {

class Transfer : public IOPI::IStreamerClientCB {
public:
    void onError(int32_t code) override { errors.push_back(code); }
    void onReadDone() override { ++reads; }
    void onWriteDone() override { ++writes; }
    std::vector<int32_t> errors;
    int reads = 0;
    int writes = 0;
};

class SimIIcDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir(dir_.file("AppData").c_str(), 0700);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
    }
    void TearDown() override { FSAI::IAbstractFactory::deleteInstance(); }
    std::string image() { return dir_.read("AppData/EEPROM"); }

    testsupport::TempDir dir_;
    // Constructed before SetUp installs the file factory and destroyed after TearDown removes it,
    // so neither its constructor nor its destructor may need that factory.
    PFE::CSimIIcDevice device_;
    Transfer transfer_;
};

}  // namespace

TEST_F(SimIIcDeviceTest, KeepsItsBytesInTheFileAtTheirAddresses) {
    EXPECT_EQ(device_.getSize(), 4096u);
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_TRUE(device_.read(0, buffer, 16, &transfer_));  // no file: a blank EEPROM
    EXPECT_EQ(std::string(buffer, 16), std::string(16, '\xFF'));
    EXPECT_EQ(transfer_.reads, 1);

    EXPECT_TRUE(device_.write(100, "abcd", 4, &transfer_));
    EXPECT_EQ(transfer_.writes, 1);
    EXPECT_EQ(image(), std::string(100, '\xFF') + "abcd" + std::string(4096 - 104, '\xFF'));
    // Bytes 4094 and 4095 are the last two: a transfer that ends exactly at 4096 is allowed. The
    // callback may be null, and the return value alone then tells the result.
    EXPECT_TRUE(device_.write(4094, "zz", 2, nullptr));
    EXPECT_TRUE(device_.read(4090, buffer, 6, nullptr));
    EXPECT_EQ(std::string(buffer, 6), "\xFF\xFF\xFF\xFFzz");
    EXPECT_EQ(image().size(), 4096u);
    EXPECT_TRUE(transfer_.errors.empty());
}

TEST_F(SimIIcDeviceTest, AFileThatIsNoImageIsKeptAsideOnce) {
    dir_.write("AppData/EEPROM", std::string(100, 'd'));
    char buffer[4];
    // Offsets 96 to 99 lie inside the 100 bytes of the bad file, so a device that used it would
    // return d. The blank bytes show that its content was not served.
    std::string trace = testsupport::captureTrace([&] { EXPECT_TRUE(device_.read(96, buffer, 4, &transfer_)); });
    EXPECT_NE(trace.find("kept as \"EEPROM.damaged\""), std::string::npos) << trace;
    EXPECT_EQ(std::string(buffer, 4), std::string(4, '\xFF'));
    EXPECT_EQ(dir_.read("AppData/EEPROM.damaged"), std::string(100, 'd'));
    EXPECT_TRUE(device_.write(0, "ok", 2, &transfer_));
    EXPECT_EQ(image().size(), 4096u);
}

// A write to a missing image, at 100, makes the whole image, blank around the bytes written, which
// the next start reads back without a word; a file of only offset + count bytes, zero before the
// offset, would be no image to the next start: kept aside, its bytes not read.
TEST_F(SimIIcDeviceTest, AWriteToAMissingImageMakesAWholeImageThatTheNextStartReads) {
    EXPECT_TRUE(device_.write(0, "old", 3, nullptr));
    // The device has already used the image when it disappears. The new file is blank at 0, so the
    // device does not bring back "old" from memory.
    std::filesystem::remove(dir_.file("AppData/EEPROM"));  // removed at run time
    EXPECT_TRUE(device_.write(100, "abc", 3, &transfer_));
    EXPECT_EQ(transfer_.writes, 1);
    EXPECT_EQ(image(), std::string(100, '\xFF') + "abc" + std::string(4096 - 103, '\xFF'));

    char buffer[3] = {};
    std::string trace = testsupport::captureTrace([&] {
        PFE::CSimIIcDevice next;
        EXPECT_TRUE(next.read(100, buffer, 3, &transfer_));
    });
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_TRUE(trace.empty()) << trace;

    // 100 zeros and 3 letters are 103 bytes. The buffer still holds abc from the read before, so
    // the 0xFF bytes expected below must come from this read.
    dir_.write("AppData/EEPROM", std::string(100, '\0') + "abc");
    trace = testsupport::captureTrace([&] {
        PFE::CSimIIcDevice next;
        EXPECT_TRUE(next.read(100, buffer, 3, &transfer_));
    });
    EXPECT_NE(trace.find("has 103 bytes, not 4096; kept as \"EEPROM.damaged\""), std::string::npos) << trace;
    EXPECT_EQ(std::string(buffer, 3), std::string(3, '\xFF'));
    EXPECT_TRUE(transfer_.errors.empty());
}

TEST_F(SimIIcDeviceTest, RefusesTransfersOutsideTheDevice) {
    char buffer[16] = {};
    struct Case {
        int32_t offset, count;
    };
    // 4090 + 16 passes the end at 4096. 0x7FFFFFF0 + 16 is 0x80000000, more than an int32_t holds,
    // so a bounds check cannot simply add the two in 32 bits.
    for (const Case& c : {Case{-1, 4}, Case{4090, 16}, Case{0x7FFFFFF0, 16}, Case{0, -1}}) {
        testsupport::ConsoleTrace quiet;
        EXPECT_FALSE(device_.write(c.offset, buffer, c.count, &transfer_)) << c.offset;
        EXPECT_FALSE(device_.read(c.offset, buffer, c.count, &transfer_)) << c.offset;
    }
    // Four cases with a write and a read each give eight errors: a refusal both returns false and
    // calls onError. It does not create a blank image either.
    EXPECT_EQ(transfer_.errors.size(), 8u);
    EXPECT_EQ(transfer_.reads + transfer_.writes, 0);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("AppData/EEPROM")));
}

}  // namespace pfe_tests
