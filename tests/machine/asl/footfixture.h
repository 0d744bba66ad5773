/*
 * Builds the foot's serial link on a thread of its own and gives the tests simple calls to drive
 * it. A test first chooses the line, emulatedFoot() or scriptedLine(), and both end in open(),
 * which makes writer, reader, callback and two command runners. command(), identity() and
 * procedure() then make the objects under test, and run() queues them, lets time pass and returns
 * the reports as text. Objects of the link are made, used and destroyed on "ASL"; TearDown first
 * lets them prepare for termination and then destroys the users before what they use.
 */
#pragma once
// The stitch-regulator foot's link as its controller opens it, on the thread
// "ASL": against the emulated foot of the authored machine or a line whose
// answers the test scripts, with a requester that logs every report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "asl/asltrace.h"
#include "asl/ccommandrunner.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpversions.h"
#include "asl/cdqpwriter.h"
#include "asl/cpage.h"
#include "asl/cstopmeasurement.h"
#include "asl/cuartdevicecb.h"
#include "asl/idqpfootcb.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/iiopointmgr.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pfe/cdqpoutputpoint.h"
#include "platform/registrystore.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "seri/textfilemode.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cinputexpression.h"
#include "support/nullsystem.h"
#include "support/poolcheck.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"

namespace asl_tests {

using namespace ASL;
using Lines = std::vector<std::string>;

// Receives the confirmation of the tokens made over it. The counts add up over several tokens, so
// one object can watch a whole start.
struct Outcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// Logs every report it gets.
class Requester : public IDQPFootCB, public msgitest::Log<std::string> {
public:
    void applicationStarted() override { add("application started"); }
    void commandDone() override { add("done"); }
    void downloadIsNecessary() override { add("download"); }
    void fabricNotMoved() override { add("fabric not moved"); }
    void commandFailed() override { add("failed"); }
    void commandTimeout() override { add("timeout"); }
    void ledIsOn(bool on) override { add(on ? "led on" : "led off"); }
    void modeIs(char mode) override { add(std::string("mode ") + mode); }
    // to_string() takes the byte as a number, so 32 gives "32" and not the character with that
    // code.
    void pageSizeIs(uint8_t words) override { add("page size " + std::to_string(words)); }
    // to_string() writes six decimals, so a resolution of 0.01 is expected as "0.010000".
    void resolutionIs(float resolution) override { add("resolution " + std::to_string(resolution)); }
    void xyDataIs(int32_t x, int32_t y) override { add("xy " + std::to_string(x) + "," + std::to_string(y)); }
};

// A line whose answers the test scripts: each write takes the next answer
// (none: silence), and the answer fills the pending read or waits for one.
class ScriptedLine : public IOPI::IUartDevice, public IOPI::IStreamReader, public IOPI::IStreamWriter {
public:
    bool stop() override { return true; }
    // Forgets received bytes and a pending read, as a newly opened line would. The scripted
    // answers and the log of writes are kept, so a test may prepare answers before the start.
    bool start() override {
        ++starts;
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        buffered_.clear();
        pending_ = nullptr;
        return true;
    }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 255; }
    uint32_t getRangeMin() override { return 0; }
    IOPI::IStreamReader* getStreamReader() override { return this; }
    IOPI::IStreamWriter* getStreamWriter() override { return this; }
    // The callback is kept as a plain pointer and used without a check in write(), fill() and
    // error(). It has to be set before the first of them and must not be null while the line is in
    // use.
    bool setCB(IOPI::IUartDeviceCB* callback) override {
        callback_ = callback;
        return true;
    }
    bool setSettings(const IOPI::CUartSettings&) override { return true; }
    int32_t getPos() override { return 0; }
    bool isReady() override { return true; }
    // Notes the buffer and returns at once; the bytes arrive with onDataReceived(), at the latest
    // when enough of them are there. The buffer has to stay valid until then. There is one pending
    // read, and a second call replaces the first.
    int32_t read(char* buffer, uint32_t count) override {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        pending_ = buffer;
        wanted_ = count;
        fill();
        return 0;
    }
    // Logs the request and puts its answer into the receive buffer. The sender hears onDataSent()
    // before fill() can report the answer, so the two callbacks come in the order of a real
    // exchange, though both run inside this call.
    int32_t write(const char* data, int32_t count) override {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        written.emplace_back(data, static_cast<size_t>(count));
        if (respond) {
            buffered_ += respond(written.back());
        } else if (!answers.empty()) {
            // An empty answer is used up like any other but adds no bytes, which lets a script
            // place a time-out between answers.
            buffered_ += answers.front();
            answers.pop_front();
        }
        callback_->onDataSent();
        // Delivers right away if a read is pending. If not, the bytes stay in the buffer and the
        // next read() picks them up.
        fill();
        return count;
    }
    // Calls back on the caller's thread without taking the lock, so tests call it through runOn()
    // on "ASL".
    void error(int32_t kind) { callback_->onError(kind); }
    // Bytes that arrive unasked (a late answer).
    void arrive(const std::string& bytes) {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        buffered_ += bytes;
        fill();
    }

    // Used up from the front, one entry for a write, retries included.
    std::deque<std::string> answers;
    // When set, answers every write in place of the queue.
    std::function<std::string(const std::string&)> respond;
    std::vector<std::string> written;
    int starts = 0;

private:
    void fill() {
        // A read is served whole or not at all: with 2 bytes wanted and one in the buffer it goes
        // on waiting. Bytes beyond the wanted number stay for the next read.
        if (pending_ == nullptr || buffered_.size() < wanted_) return;
        std::copy(buffered_.begin(), buffered_.begin() + wanted_, pending_);
        buffered_.erase(0, wanted_);
        // Cleared before the callback, which may ask for the next bytes at once. Clearing it
        // afterwards would wipe out that new read and the line would fall silent.
        pending_ = nullptr;
        callback_->onDataReceived();
    }
    // Recursive because the callbacks run with the lock held and may call read() or write() again
    // on the same thread.
    std::recursive_mutex mutex_;
    IOPI::IUartDeviceCB* callback_ = nullptr;
    std::string buffered_;
    char* pending_ = nullptr;
    uint32_t wanted_ = 0;
};

// The message bus: logs what is sent on it ("box <text>", "response <n>", else the name).
class BusLog : public MSBI::IMsgBus, public MSBI::IMsgBusMGR {
public:
    // Holds a reference while the message is turned into text. After release() the message may be
    // gone, so the log keeps a string and not the pointer.
    bool sendMsg(MSBI::IMsg* message) override {
        message->addRef();
        std::string line = message->getName();
        // The name stands for messages of other classes; a failed cast gives null and leaves the
        // line as it was.
        if (auto* box = dynamic_cast<MSBI::CMsgUIMessageBox*>(message)) line = "box " + box->getText();
        if (auto* response = dynamic_cast<MSBI::CMsgSrcResponse*>(message)) {
            line = "response " + std::to_string(response->getResponse());
        }
        {
            std::lock_guard<std::mutex> guard(mutex_);
            lines_.push_back(line);
        }
        message->release();
        return true;
    }
    // Subscribers are not stored and sendMsg() passes nothing on, so a test sees what was sent but
    // gets no reaction to it.
    void subscribeMsgHandler(MSBI::IMsgHandler*, int32_t) override {}
    void unsubscribeMsgHandler(MSBI::IMsgHandler*) override {}
    MSBI::IMsgBus* getMsgBus() override { return this; }
    uint32_t getDefaultPriority() const override { return 1; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<std::string> lines;
        // Swaps the lines out under the lock, so a second call returns only what was sent in
        // between.
        lines.swap(lines_);
        return lines;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The link as the regulator's controller opens it, on the thread "ASL".
class FootTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        // The manager must be there before a line is registered or looked up, which happens in
        // scriptedLine() and open().
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        asl_ = threads_.thread("ASL", 9);
    }
    void TearDown() override {
        // The procedures prepare for termination first, while the second runner and their commands
        // still work.
        threads_.runOn(asl_, [&] {
            for (auto& end : ends_) end();
        });
        threads_.drain();
        // Without open() there is no link to end: a test that only reads files or the update table
        // skips this part.
        if (runner_) {
            threads_.runOn(asl_, [&] {
                runner_->doPrepareTerminate(token());
                procedureRunner_->doPrepareTerminate(token());
                stop_->doPrepareTerminate(token());
                reader_->doPrepareTerminate(token());
                writer_->doPrepareTerminate(token());
            });
            threads_.drain();
            // The states are checked after the drain, once the events of the preparation have been
            // worked off.
            EXPECT_EQ(runner_->getState(), CCommandRunner::terminationPrepared);
            EXPECT_EQ(reader_->getState(), CDQPReader::terminationPrepared);
        }
        threads_.runOn(asl_, [&] {
            // Users go before what they use: procedures before the commands and the runner they
            // were given, commands before the identity record they store into and before reader
            // and writer.
            procedures_.clear();
            commands_.clear();
            stop_.reset();
            runner_.reset();
            procedureRunner_.reset();
            versions_.reset();
            // The line outlives the callback, so its pointer is taken back before the callback is
            // deleted. line_ is null when the link was not opened.
            if (line_ != nullptr) line_->setCB(nullptr);
            callback_.reset();
            reader_.reset();
            writer_.reset();
        });
        if (space_) {
            // The expressions are deleted on the thread that made them, and only after the link
            // that talked to the emulated foot is gone.
            threads_.runOn(pfe_, [&] { space_.reset(); });
            PFE::CDqpOutputPoint::resetModes();
        }
        threads_.drain();
        IOPI::IIOPointMGR::deleteInstance();
        // The threshold is shared by the whole process; without this a call of traceInfo() would
        // carry over to the next test.
        ASL::trace.source().setThreshold(TCSI::TL_WARNING);
        if (busRegistered_) MSBI::IMsgBusMGR::clearInstance();
        system_.reset();
        if (folder_) {
            FSAI::IAbstractFactory::deleteInstance();
            // The old working folder is restored before the temporary one is deleted, so the
            // process is not left in a folder that is gone.
            EXPECT_EQ(chdir(savedFolder_.c_str()), 0);
            folder_.reset();
        }
    }
    // The bus log is the message bus until the test ends.
    void messageBus() {
        // The system manager is made before the bus is registered and, in TearDown, goes after the
        // bus has been cleared.
        system_ = std::make_unique<testsupport::NullSystemMGR>();
        MSBI::IMsgBusMGR::registerInstance(&bus_);
        busRegistered_ = true;
    }
    // A working folder "AppData" of its own, published through the file facade;
    // the files are copied from tests/machine/asl/firmware.
    void workingFolder(std::initializer_list<const char*> files = {}) {
        folder_ = std::make_unique<testsupport::TempDir>();
        // Remembered before the file access factory is set, so TearDown can return to the folder
        // the test program was started in.
        savedFolder_ = std::filesystem::current_path().string();
        std::filesystem::create_directory(folder_->file("AppData"));
        for (const char* file : files) copyFirmware(file);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder_->file("prog")));
    }
    // Needs workingFolder() first. The second name lets a test put one firmware file in the place
    // of another, and an existing file is replaced.
    void copyFirmware(const std::string& file, const std::string& as = "") {
        std::filesystem::copy_file(std::string(TQX_SOURCE_DIR) + "/tests/machine/asl/firmware/" + file,
                                   folder_->file("AppData/" + (as.empty() ? file : as)),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The package's Info records are printed until the test ends.
    static void traceInfo() { ASL::trace.source().setThreshold(TCSI::TL_INFO); }
    // Makes a new token over the shared outcome, so the confirmations of the whole link add up in
    // outcome_.
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)); }

    // The authored machine with the foot attached; no stored values: the shaft
    // stands at top dead centre, the fabric under the foot at 0.
    // edit: changes the authored text before it is loaded.
    void emulatedFoot(const std::function<void(std::string&)>& edit = {}) {
        // The output modes and the stored values outlast a test, so they are reset before the
        // machine is loaded and reads its starting values.
        PFE::CDqpOutputPoint::resetModes();
        for (const char* item : {"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "doMainMotorDirection",
                                 "DqpFabricX_In", "DqpFabricY_In"})
            platform::RegistryStore::instance().deleteValue(
                std::string("Software\\Corvane\\Tqx\\PFE\\Expressions\\") + item, "Value");
        pfe_ = threads_.thread("PFE", 15);
        threads_.runOn(pfe_, [&] {
            space_ = std::make_unique<PFE::CExpressionNamespace>();
            std::string text = testsupport::authoredText("EmulatedMachine1.xml");
            if (edit) edit(text);
            space_->loadText(text, "EmulatedMachine1.xml");
            space_->resolve();
            // The input is switched on after resolve(), when the expressions are linked, and
            // before open(), so the line is looked up with the foot already attached. A missing
            // item makes at() throw.
            dynamic_cast<PFE::CInputExpression*>(space_->getExpressions().at("DqpFootConnected_In"))->changeValue(1);
        });
        open();
    }
    void scriptedLine() {
        // Registers the scripted line under the name that the link looks up, so open() runs the
        // same way for both kinds of line.
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartDqp", &scripted_);
        open();
    }
    // The authored machine, its foot not attached and its "uartDqp" not opened.
    void emulatedMachine() {
        // Does not call open(), so runner_ and line_ stay null. The stored values are left as they
        // are, unlike in emulatedFoot().
        PFE::CDqpOutputPoint::resetModes();
        pfe_ = threads_.thread("PFE", 15);
        threads_.runOn(pfe_, [&] {
            space_ = std::make_unique<PFE::CExpressionNamespace>();
            space_->loadText(testsupport::authoredText("EmulatedMachine1.xml"), "EmulatedMachine1.xml");
            space_->resolve();
        });
    }
    // Sets the emulated machine's item "DqpFootConnected".
    void attachFoot(bool attached) {
        // Needs the expressions from emulatedFoot() or emulatedMachine(). The value is changed on
        // "PFE", the thread that made them.
        threads_.runOn(pfe_, [&] {
            dynamic_cast<PFE::CInputExpression*>(space_->getExpressions().at("DqpFootConnected_In"))
                ->changeValue(attached ? 1 : 0);
        });
    }
    void open() {
        threads_.runOn(asl_, [&] {
            // The callback is built from reader and writer, so both come first. They are connected
            // before the device can be asked from the writer.
            writer_ = std::make_unique<CDQPWriter>(asl_);
            reader_ = std::make_unique<CDQPReader>(asl_);
            callback_ = std::make_unique<CUartDeviceCB>(reader_.get(), writer_.get());
            ASSERT_TRUE(writer_->connect());
            ASSERT_TRUE(reader_->connect());
            line_ = writer_->getUartDevice();
            ASSERT_TRUE(line_->initialize());
            // Set before start(), so that no event of the running line finds the callback missing.
            ASSERT_TRUE(line_->setCB(callback_.get()));
            ASSERT_TRUE(line_->start());
            ASSERT_TRUE(writer_->isStreamReady() && reader_->isStreamReady());
            runner_ = std::make_unique<CCommandRunner>(asl_);
            // A procedure occupies runner_ until it reports. Its own commands would wait behind it
            // there, so they get a runner of their own.
            procedureRunner_ = std::make_unique<CCommandRunner>(asl_);
            stop_ = std::make_unique<CStopMeasurement>(reader_.get(), writer_.get(), asl_);
            versions_ = std::make_unique<CDqpVersions>();
            writer_->start(token());
            reader_->start(token());
            runner_->start(token());
            procedureRunner_->start(token());
            stop_->start(token());
        });
        threads_.drain();
        // The starts confirm through tokens, which may come only with the drain; before it a zero
        // would prove nothing.
        ASSERT_EQ(outcome_.failed, 0);
    }
    template <class T, class... Args>
    T* command(Args... args) {
        // Filled inside the job and valid on return, because runOn() waits for the job. The
        // fixture keeps the command until TearDown, so callers must not delete it.
        T* made = nullptr;
        threads_.runOn(asl_, [&] {
            auto owned = std::make_unique<T>(reader_.get(), writer_.get(), args...);
            made = owned.get();
            commands_.push_back(std::move(owned));
        });
        return made;
    }
    // A command that stores into the identity record.
    template <class T>
    T* identity() {
        T* made = command<T>();
        // The record comes from open(), or is made by the test itself, and has to exist at this
        // point; it is destroyed after the commands.
        threads_.runOn(asl_, [&] { made->setDqpVersions(versions_.get()); });
        return made;
    }
    // A procedure made on "ASL" by make(), wired to the second runner and started;
    // prepared for termination when the test ends.
    template <class T, class Make>
    T* procedure(Make make) {
        T* made = nullptr;
        threads_.runOn(asl_, [&] {
            // A shared pointer, because procedures_ stores different classes as shared_ptr<void>,
            // and that keeps the right destructor for each.
            std::shared_ptr<T> owned(make());
            made = owned.get();
            made->setCommandRunner(procedureRunner_.get());
            // Decided at compile time: a class with initialize() is brought up through it, the
            // others through start(). The runner is set before either.
            if constexpr (requires { made->initialize(token()); }) {
                made->initialize(token());
            } else {
                made->start(token());
            }
            procedures_.push_back(owned);
        });
        // Captures the plain pointer, which is still good when it is used: TearDown runs these
        // calls before it clears procedures_.
        ends_.push_back([this, made] { made->prepareTerminate(token()); });
        threads_.drain();
        return made;
    }
    // Queues the commands for the requester and lets them run (ticks for the time-outs).
    Lines run(std::initializer_list<CDqpCommand*> commands, uint32_t ticks = 0) {
        // The commands are queued in one job, so their order is fixed before the first of them can
        // report.
        threads_.runOn(asl_, [&] {
            for (CDqpCommand* c : commands) runner_->addToCmdList(c, &requester_);
        });
        threads_.drain();
        // Draining after a single tick lets the events of that tick finish before the next one.
        // With 0 ticks no time-out can run off, so a silent line gives an empty result.
        for (uint32_t i = 0; i < ticks; ++i) {
            threads_.advance(1);
            ++ticks_;
            threads_.drain();
        }
        // Returns whatever was reported since the last call, so reports left over from an earlier
        // run would show up here.
        return requester_.take();
    }

    // Declared first and so destroyed last: the members below may still need the threads when they
    // go.
    msgitest::Threads threads_;
    OMThread* asl_ = nullptr;
    OMThread* pfe_ = nullptr;
    Outcome outcome_;
    std::unique_ptr<PFE::CExpressionNamespace> space_;
    ScriptedLine scripted_;
    // Borrowed from the writer in open(), not owned.
    IOPI::IUartDevice* line_ = nullptr;
    std::unique_ptr<CDQPWriter> writer_;
    std::unique_ptr<CDQPReader> reader_;
    std::unique_ptr<CUartDeviceCB> callback_;
    std::unique_ptr<CCommandRunner> runner_;
    // The second runner: the procedures' own commands.
    std::unique_ptr<CCommandRunner> procedureRunner_;
    std::unique_ptr<CStopMeasurement> stop_;
    std::unique_ptr<CDqpVersions> versions_;
    std::vector<std::unique_ptr<CDqpCommand>> commands_;
    // Deleted on "ASL" before the commands; ends_ run there first (a procedure's prepare-terminate).
    std::vector<std::shared_ptr<void>> procedures_;
    std::vector<std::function<void()>> ends_;
    std::unique_ptr<testsupport::TempDir> folder_;
    std::string savedFolder_;
    Requester requester_;
    uint32_t ticks_ = 0;  // advanced by run()
    BusLog bus_;
    std::unique_ptr<testsupport::NullSystemMGR> system_;
    bool busRegistered_ = false;
};

// The value last published for a parameter ("none" when none was).
inline std::string published(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    // "none" stands for a parameter without a published value and differs from a value that was
    // published as an empty string, as after a reset.
    return !p ? std::string("none") : p->getValue(PARI::CParameter::TEMP, true)->asString();
}

// One Intel HEX record with its checksum and CR LF.
inline std::string hexRecord(uint16_t address, const std::vector<uint8_t>& data, uint8_t type = 0) {
    // The fields after the colon: number of data bytes, address high byte, low byte, type. The
    // number has one byte, so data is limited to 255 bytes.
    std::vector<uint8_t> fields{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                                static_cast<uint8_t>(address & 0xFF), type};
    fields.insert(fields.end(), data.begin(), data.end());
    uint32_t sum = 0;
    std::string text = ":";
    char digits[3];
    for (uint8_t b : fields) {
        sum += b;
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
    }
    // The checksum brings the sum of the bytes to a multiple of 256: a sum of 1E gives E2. The
    // outer modulo covers a sum that is already one; without it 256 would need three digits where
    // the buffer has room for two.
    std::snprintf(digits, sizeof digits, "%02X", (256 - sum % 256) % 256);
    return text + digits + "\r\n";
}

// A page read from the records, its first ":" taken as the file's reading takes it.
inline std::unique_ptr<CPage> pageOf(const std::string& records) {
    // The reader works on the text of the caller, which has to live until this function returns.
    // The page size is static and must be set before the call.
    SERI::CTextFileInput input(MMU::CGenericRcPtr<BTI::ITypedReader>(
                                   new SERI::CStringBufferReader(records.data(), static_cast<int32_t>(records.size()))),
                               SERI::kFileModeText);
    char colon = 0;
    input.readChar(colon);
    auto page = std::make_unique<CPage>();
    page->read(input);
    return page;
}

// The long last published for a parameter (-1 when none was).
inline int32_t publishedLong(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    // A parameter whose value really is -1 cannot be told from a missing one; published() can tell
    // them apart.
    return !p ? -1 : p->getValue(PARI::CParameter::TEMP, true)->asLong();
}

// The float last published for a parameter (-1 when none was).
inline float publishedFloat(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    // As with the long, -1 is only a usable sign for values that cannot be negative.
    return !p ? -1.0f : p->getValue(PARI::CParameter::TEMP, true)->asFloat();
}

}  // namespace asl_tests
