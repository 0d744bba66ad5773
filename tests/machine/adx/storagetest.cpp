// The storage requests over an in-memory port 4, served by the real service,
// factory, device manager and card devices on a temporary working folder:
// paths, case rules, codes and record layouts, the refusals of hostile names,
// and the stitch-out reader read, dropped and outliving its command.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "adx/adxlimits.h"
#include "adx/adxtrace.h"
#include "adx/cadxemmreader.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/ccmdgetdevicelist.h"
#include "adx/ccmdstorefile.h"
#include "adx/ccmdstorefolder.h"
#include "adx/ccmdstoreobject.h"
#include "adx/ccommandfactory.h"
#include "adx/cservice.h"
#include "adx/cstoragecmd.h"
#include "adx/iadxdonecallback.h"
#include "adxrecords.h"
#include "bti/itypedreader.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pari/creadparamset.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pla/cclasscatalog.h"
#include "pla/cclassclass.h"
#include "pla/cfilebaseddevice.h"
#include "pla/cstoragehandler.h"
#include "sdd/cdevicemgr.h"
#include "sddwin32/cwin32fsdevice.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/iinputstreamer.h"
#include "support/protocolport.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace adx_tests {

using namespace ADX;
using namespace adxtest;

namespace storagetest {

// A working folder with the three cards, the device manager and the service.
class Storage : public testing::Test {
protected:
    // Puts the service into the state the tests need. The process-wide factory and device manager
    // come first, then the card devices, then the client and service on their own thread. The
    // closing Status exchange must succeed, because the tests send requests only to a service in
    // AcceptCommand.
    void SetUp() override {
        char buf[PATH_MAX];
        // A failed getcwd yields null, and "." is kept instead, which turns the chdir in TearDown
        // into a step that goes nowhere.
        oldCwd_ = getcwd(buf, sizeof buf) ? buf : ".";
        // Parents stand before their children, because mkdir makes one level at a time.
        for (const char* folder : {"AppData", "AppData/PC_CARD", "AppData/PC_CARD/Backup", "AppData/EBY_PC_CARD"})
            ::mkdir(dir_.file(folder).c_str(), 0755);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        SDDWin32::createWin32Devices();
        adx = threads.thread("ADX", 20);
        // The client and the service are built on the ADX thread, where TearDown also destroys
        // them. A failed ASSERT in here leaves the lambda only, not SetUp.
        threads.runOn(adx, [this] {
            client = std::make_unique<CADXMsgBusClient>(adx);
            ASSERT_TRUE(client->startBehavior());
            service = std::make_unique<CService>(*client, adx, &protocol);
            service->setRunMode(0, 0);
            service->notifyMachineState(0);
            service->start();
        });
        port = protocol.port(4);
        threads.drain();
        // What the service wrote while starting is dropped, so that a later takeWritten returns
        // answers to requests and the "exactly one answer" checks hold.
        port->takeWritten();
        feed(record("Status", {{"Result", "true"}}));
        ASSERT_STREQ("AcceptCommand", service->getStateName());
    }
    // Takes down in the reverse order of SetUp. The first drain lets queued work finish while the
    // service still exists, and the second does the same between the end of the devices and that
    // of the manager.
    void TearDown() override {
        threads.drain();
        threads.runOn(adx, [this] {
            // The service goes first, as it was built on a reference to the client.
            service.reset();
            client.reset();
        });
        SDDWin32::deleteWin32Devices();
        threads.drain();
        SDDI::IDeviceMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
        if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE();
    }

    // Frames one body and runs the threads until they are idle, so on return the whole exchange is
    // over and the answer waits in the port.
    void feed(const std::string& body) {
        port->feed(frame(body));
        threads.drain();
    }
    // The bodies of the answers to one request.
    std::vector<std::string> ask(const std::string& body) {
        // Several answers come back in the order written, and a request without an answer gives an
        // empty list, so callers check the size before they use an element.
        feed(body);
        std::vector<std::string> bodies;
        for (const std::string& f : port->takeWritten()) bodies.push_back(adxtest::body(f));
        return bodies;
    }
    // The single record answered.
    Parsed answer(const std::string& body) {
        // A wrong number of answers is reported but does not stop the test: the first body is
        // parsed if there is one, otherwise an empty record is returned, whose fields then fail
        // the caller's comparison.
        const std::vector<std::string> bodies = ask(body);
        EXPECT_EQ(1u, bodies.size());
        return bodies.empty() ? Parsed() : parse(bodies[0]);
    }
    // "Result"/"Message" of a status answer as "true/0".
    std::string status(const std::string& body) {
        // Message is a four-byte number, so Result "false" with u32(14) reads "false/14". For
        // another kind of record the name is returned, so a mismatch shows what came instead of a
        // status.
        const Parsed p = answer(body);
        if (p.name != "Status") return p.name;
        return p.get("Result") + "/" + std::to_string(readU32(p.get("Message"), 0));
    }
    // Stores through the service, not on the disk directly. The file's bytes simply follow the
    // record's fields and have no tag of their own; the extra fields come after Path.
    std::string store(const std::string& path, const std::string& bytes, const Fields& more = {}) {
        Fields fields{{"Path", path}};
        fields.insert(fields.end(), more.begin(), more.end());
        return status(record("StoreFile", fields) + bytes);
    }

    void crowd(int n);
    // These helpers go straight to the disk below AppData and do not change case. A file that was
    // stored as "hello.bin" therefore has to be looked up as "HELLO.BIN".
    std::string file(const std::string& path) const { return dir_.file("AppData/" + path); }
    void write(const std::string& path, const std::string& bytes) const { dir_.write("AppData/" + path, bytes); }
    std::string read(const std::string& path) const { return dir_.read("AppData/" + path); }
    bool exists(const std::string& path) const { return std::filesystem::exists(file(path)); }
    // Every path below the working folder, to see that nothing changed.
    std::vector<std::string> tree() const {
        // Regular files carry their size, as in "…/x.bin:1", so a file that grew or was cut shows
        // up as well as one that came or went. The list is sorted because the directory iterator
        // promises no order.
        std::vector<std::string> paths;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.path()))
            paths.push_back(e.path().string() + (e.is_regular_file() ? ":" + std::to_string(e.file_size()) : ""));
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Members are destroyed from the last to the first, so the folder declared here outlives the
    // threads, the port and the service that use it.
    testsupport::TempDir dir_;
    std::string oldCwd_;
    msgitest::Threads threads;
    OMThread* adx = nullptr;
    testsupport::FakeSerialProtokollMGR protocol;
    testsupport::ProtocolPort* port = nullptr;
    std::unique_ptr<CADXMsgBusClient> client;
    std::unique_ptr<CService> service;
};

TEST_F(Storage, StoreLoadAndTheSameStoreAgain) {
    // The name is sent in lower case and arrives on the card in upper case.
    EXPECT_EQ("true/0", store("PC_CARD/hello.bin", "\x01\x02\x03\x04\x05"));
    EXPECT_EQ("\x01\x02\x03\x04\x05", read("PC_CARD/HELLO.BIN"));
    // The name is taken, which is answered with 14. The read after it shows that the refusal came
    // before the old content was touched.
    EXPECT_EQ("false/14", store("PC_CARD/hello.bin", "\x09"));
    EXPECT_EQ("\x01\x02\x03\x04\x05", read("PC_CARD/HELLO.BIN"));
    // Content of many file blocks, after fields of every kind.
    std::string large(300001, '\0');
    // The factor 13 is odd, so the pattern runs through all 256 byte values, zero included, and
    // content handled as text would come back different. The odd length of 300001 leaves a last
    // block that is not full.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 13 + 5);
    // The two extra fields stand between the path and the content; none of their bytes may end up
    // in the file.
    EXPECT_EQ("true/0", store("PC_CARD/large.bin", large, {{"DesignInfo", "info"}, {"Bitmap", "bmp"}}));
    EXPECT_TRUE(read("PC_CARD/LARGE.BIN") == large) << "the stored bytes differ";

    std::string big(5000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    write("PC_CARD/sub/big.dat", "");
    write("PC_CARD/sub/big.dat", big);
    // The path mixes both slashes, a doubled one and another case of the file name. The folder
    // "sub" is spelt as on the disk, since folder names are compared with their case. The answer
    // carries the name as the disk has it, "big.dat".
    const std::vector<std::string> bodies = ask(record("LoadFile", {{"Path", "PC_CARD\\sub//BIG.dat"}}));
    ASSERT_EQ(1u, bodies.size());
    const std::string head =
        record("LoadResult", {{"FileName", "big.dat"}, {"Valid", "true"}, {"Type", "unknown"}, {"ReadOnly", "false"}});
    // The sizes are compared first and the bytes with EXPECT_TRUE, so a failure prints two numbers
    // or a short text and not thousands of binary characters.
    ASSERT_EQ(head.size() + big.size(), bodies[0].size());
    EXPECT_TRUE(bodies[0] == head + big) << "the file's bytes differ";
    // An empty file, and an XML-named one, whose bytes come back as stored.
    write("PC_CARD/empty.exp", "");
    // This is not well-formed XML, so it could not come back unchanged if the name's ending made
    // the service parse it.
    write("PC_CARD/set.xml", "<not really xml");
    EXPECT_EQ(
        record("LoadResult", {{"FileName", "empty.exp"}, {"Valid", "true"}, {"Type", "design"}, {"ReadOnly", "false"}}),
        ask(record("LoadFile", {{"Path", "PC_CARD/EMPTY.EXP"}}))[0]);
    const std::string xml = ask(record("LoadFile", {{"Path", "PC_CARD/set.xml"}}))[0];
    // "<not really xml" has 15 characters, so this compares the tail of the answer, behind the
    // record's fields.
    EXPECT_EQ("<not really xml", xml.substr(xml.size() - 15));
    // Above the limit a file is not sent.
    write("PC_CARD/huge.bin", std::string(kMaxFileBytes + 1, 'h'));
    // One byte above the limit is enough. Loading answers 10 here, while storing a file of that
    // size answers 8.
    EXPECT_EQ("false/10", status(record("LoadFile", {{"Path", "PC_CARD/huge.bin"}})));
}

// The sizes a host chooses are refused before any work, each with one Error
// line: a file to store above the limit is answered "too large" before an
// entry is made; a request whose frame announces more than the limit, of which
// only the head arrives (the protocol keeps no more of such a record), is
// answered the same whatever it asks. A file of the limit's size is stored.
TEST_F(Storage, SizesAboveTheLimitsAreRefusedBeforeTheWork) {
    const std::string path = "PC_CARD/big.bin";
    // Frames a body and then overwrites only the announced length, which stands in bytes 4 to 7
    // with the lowest byte first. For 4456449, which is 0x440001, these become 01 00 44 00, while
    // the bytes that follow stay as few as they were.
    const auto announcing = [](const std::string& body, uint32_t length) {
        std::string out = frame(body);
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        return out;
    };
    // The two limits differ by 262144 bytes, which leaves room for the fields around a file. The
    // first case therefore still fits the frame limit and is refused by the command itself, and
    // the other two are refused for their frame, whatever they ask.
    const struct {
        const char* what;
        std::string record;
        const char* line;
    } cases[] = {
        {"a file above the limit", frame(record("StoreFile", {{"Path", path}}) + std::string(kMaxFileBytes + 1, 'b')),
         "CCmdStoreFile::execute: <PC_CARD/big.bin> of 4194305 bytes is above the limit of 4194304 bytes"},
        {"a frame above the limit", announcing(record("StoreFile", {{"Path", path}}) + "bytes", kMaxFrameBytes + 1),
         "StoreFile: a request of 4456449 bytes is above the limit of 4456448 bytes; refused"},
        {"a rename in such a frame",
         announcing(record("RenameFile", {{"SourcePath", "PC_CARD/x.bin"}, {"DestinationName", "y.bin"}}), 0xFFFFFFFFu),
         "RenameFile: a request of 4294967295 bytes is above the limit of 4456448 bytes; refused"},
    };
    // The file that the third case wants to rename exists, so its unchanged content can be checked
    // at the end.
    write("PC_CARD/x.bin", "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case makes the count of Error lines below belong to that case
        // alone.
        testsupport::TraceCapture capture;
        // Fed to the port directly and not through ask, which would frame the body again with its
        // true length.
        port->feed(c.record);
        threads.drain();
        const std::vector<std::string> written = port->takeWritten();
        ASSERT_EQ(1u, written.size());
        const Parsed p = parse(adxtest::body(written[0]));
        EXPECT_EQ("false/8", p.get("Result") + "/" + std::to_string(readU32(p.get("Message"), 0)));
        EXPECT_EQ(1, capture.count("/Error/")) << capture.text();
        EXPECT_TRUE(capture.contains(c.line)) << capture.text();
    }
    EXPECT_FALSE(exists("PC_CARD/BIG.BIN"));
    EXPECT_EQ("x", read("PC_CARD/x.bin"));
    // The limit itself is allowed: exactly 4194304 bytes are stored, under the same name that was
    // refused above, so the refusals left no entry that would now answer 14.
    const std::string limit(kMaxFileBytes, 'l');
    EXPECT_EQ("true/0", store(path, limit));
    EXPECT_TRUE(read("PC_CARD/BIG.BIN") == limit);
}

TEST_F(Storage, FailuresAnswerTheirCodes) {
    // The upper-case folder lets the cases ask for it in the wrong case, and the entry "file"
    // stands where some of them expect a folder.
    write("PC_CARD/SEW_DATA/x.txt", "x");
    write("PC_CARD/file", "x");
    // Each request here fails, so no case changes what a later one finds. The codes tell how far a
    // path got: "NO_CARD/x" has no such device and gives 20, "PC_CARD/NOFOLDER/X" stops at the
    // folder with 17, and "PC_CARD/SEW_DATA/y.txt" finds the folder but not the entry and gives
    // 16.
    struct Case {
        std::string request;
        std::string expected;
    } cases[] = {
        {record("LoadFile", {}), "false/0"},
        {record("LoadFile", {{"Path", "NO_CARD/x"}}), "false/20"},
        {record("LoadFile", {{"Path", "PC_CARD/NOFOLDER/X"}}), "false/17"},
        {record("LoadFile", {{"Path", "PC_CARD/sew_data/x.txt"}}), "false/17"},  // folders keep their case
        {record("LoadFile", {{"Path", "PC_CARD/SEW_DATA/y.txt"}}), "false/16"},
        {record("LoadFile", {{"Path", "PC_CARD/SEW_DATA"}}), "false/16"},  // a folder is no entry
        {record("LoadIcon", {{"Path", "PC_CARD/SEW_DATA/X.TXT"}}), "false/18"},
        {record("StoreFile", {{"Path", "/leaf.exp"}}), "false/21"},
        {record("StoreFile", {{"Path", "PC_CARD/A/leaf.exp"}}), "false/17"},
        {record("StoreFile", {{"Path", "PC_CARD/file/leaf.exp"}}), "false/17"},
        {record("StoreFile", {{"Path", "PC_CARD/big.exp"}, {"Bitmap", std::string(65536, 'b')}}), "false/8"},
        {record("StoreFile", {{"Path", "PC_CARD/big.exp"}, {"DesignInfo", std::string(65536, 'c')}}), "false/8"},
        {record("StoreFolder", {{"Path", "PC_CARD/Flowers"}}), "false/25"},
        {record("StoreFolder", {{"Path", "/Flowers"}}), "false/21"},
        {record("StoreFolder", {{"Path", "EBY_PC_CARD/A/Flowers"}}), "false/17"},
        {record("DeleteFile", {{"Path", "PC_CARD/SEW_DATA/none.txt"}}), "false/16"},
        {record("DeleteFile", {{"Path", "leaf.exp"}}), "false/20"},
        {record("DeleteFolder", {{"Path", "PC_CARD/SEW_DATA"}}), "false/25"},
        {record("DeleteFolder", {{"Path", "Flowers"}}), "false/25"},
        {record("DeleteFolder", {{"Path", "EBY_PC_CARD/Nothing"}}), "false/23"},
        {record("RenameFile", {{"SourcePath", "PC_CARD/NOFOLDER/x.txt"}, {"DestinationName", "y.txt"}}), "false/23"},
        {record("RenameFile", {{"SourcePath", "PC_CARD/SEW_DATA/none.txt"}, {"DestinationName", "y.txt"}}), "false/16"},
        {record("RenameFile", {{"SourcePath", "PC_CARD/sew_data"}, {"DestinationName", "y"}}), "false/16"},
        // Card entries keep their names: the device refuses.
        {record("RenameFile", {{"SourcePath", "PC_CARD/sew_data/x.txt"}, {"DestinationName", "y.txt"}}), "false/15"},
        {record("DirectoryRequest", {}), "false/20"},
        {record("DirectoryRequest", {{"Path", "PC_CARD/sew_data"}}), "false/17"},
        {record("LoadObject", {{"ClassName", "PC_CARD"}, {"ObjectId", "\x01\x00"}}), "false/5"},
        // Card nodes have id 0: an id that no node has.
        {record("LoadObject", {{"ClassName", "PC_CARD"}, {"ObjectName", "file"}, {"ObjectId", u32(0xFFFF)}}),
         "false/7"},  // an entry
        {record("LoadObject", {{"ClassName", "PC_CARD"}, {"ObjectName", "sew_data"}, {"ObjectId", u32(0xFFFF)}}),
         "false/7"},
        {record("StoreObject", {{"ClassName", "PC_CARD"}, {"ObjectName", "file"}}), "false/7"},
        {record("StoreObject", {{"ClassName", "NO_CARD"}, {"ObjectName", "x"}}), "false/20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, status(c.request)) << parse(c.request).name << " " << parse(c.request).get("Path");
    // The two stores with a field of 65536 bytes were refused and must leave no entry; it would
    // bear the upper-case name.
    EXPECT_FALSE(exists("PC_CARD/BIG.EXP"));
    EXPECT_EQ("x", read("PC_CARD/SEW_DATA/x.txt"));
}

TEST_F(Storage, HostilePathsAndNamesChangeNothing) {
    // The entry is the valid source of the renames below, so that there only the new name can be
    // at fault.
    write("PC_CARD/keep.txt", "k");
    // Two of the program's own files in the folder that holds the cards. Their sizes are part of
    // the tree that is compared.
    write("EEPROM", "own");
    write("ClassCatalog.oba", "own");
    // Taken after the files above are written, so it is the state that the whole loop must leave
    // as it is.
    const std::vector<std::string> before = tree();
    // Names that are empty, climb out of a folder, hold characters Windows reserves or a control
    // character, are too long, or mean the program's own files. The literal with \x01 is split
    // because a hex escape takes all hex digits that follow: "\x01b" would be the single character
    // 0x1B.
    const std::string paths[] = {"",
                                 "/",
                                 "a/../b",
                                 "PC_CARD/..",
                                 "PC_CARD/../EEPROM",
                                 "PC_CARD/../../x",
                                 "PC_CARD/a:b",
                                 "PC_CARD/a*b",
                                 "PC_CARD/a?b",
                                 "PC_CARD/a\x01"
                                 "b",
                                 "PC_CARD/" + std::string(200, 'n'),
                                 "MyDesign/EEPROM",
                                 "MyDesign/ClassCatalog.oba",
                                 "mydesign/classcatalog.OBA",
                                 "EBY_PC_CARD/.."};
    for (const std::string& path : paths) {
        // Only the first five characters are compared, since the code differs with the path and
        // the kind of request, and a success would begin with "true/".
        EXPECT_EQ("false", status(record("StoreFile", {{"Path", path}}) + "bytes").substr(0, 5)) << path;
        EXPECT_EQ("false", status(record("StoreFolder", {{"Path", path}})).substr(0, 5)) << path;
        EXPECT_EQ("false", status(record("DeleteFile", {{"Path", path}})).substr(0, 5)) << path;
        EXPECT_EQ("false", status(record("DeleteFolder", {{"Path", path}})).substr(0, 5)) << path;
        // Here the path serves as the new name of an existing entry, so the source is found and
        // the name is what has to be refused.
        EXPECT_EQ(
            "false",
            status(record("RenameFile", {{"SourcePath", "PC_CARD/keep.txt"}, {"DestinationName", path}})).substr(0, 5))
            << path;
    }
    // The tree starts above AppData, so an escape is seen too: "PC_CARD/../../x" taken literally
    // would create x beside AppData, still inside the compared folder.
    EXPECT_EQ(before, tree());
}

TEST_F(Storage, FoldersAreMadeListedAndDeletedOnTheEmbroideryCard) {
    // This card takes folders, whereas the same request for PC_CARD is answered with 25 in the
    // table of failures.
    EXPECT_EQ("true/0", status(record("StoreFolder", {{"Path", "EBY_PC_CARD/Flowers"}})));
    EXPECT_TRUE(std::filesystem::is_directory(file("EBY_PC_CARD/FLOWERS")));
    // The capture starts after the first creation, so a "creating." line in it could come only
    // from the second request.
    testsupport::TraceCapture capture;
    // A folder of that name is there: success, and no second creation.
    EXPECT_EQ("true/0", status(record("StoreFolder", {{"Path", "EBY_PC_CARD/flowers"}, {"Bitmap", "bmp"}})));
    EXPECT_FALSE(capture.contains("creating."));

    // The files are put on the disk directly: one inside the folder, so that it is not empty, and
    // a design with an .inf file of the same name beside it.
    write("EBY_PC_CARD/FLOWERS/rose.exp", "r");
    write("EBY_PC_CARD/rose.exp", "design");
    write("EBY_PC_CARD/rose.inf", "\x03\x01\x02");
    write("EBY_PC_CARD/notes.txt", "n");
    // A folder with content is kept and answered with 24. The next request names an entry, which
    // is not found as a folder and gives 23.
    EXPECT_EQ("false/24", status(record("DeleteFolder", {{"Path", "EBY_PC_CARD/Flowers"}})));
    EXPECT_EQ("false/23", status(record("DeleteFolder", {{"Path", "EBY_PC_CARD/rose.exp"}})));  // an entry

    const Parsed listing = answer(record("DirectoryRequest", {{"Path", "EBY_PC_CARD/"}}));
    ASSERT_EQ("DirectoryInfo", listing.name);
    std::vector<std::string> seen;
    // The value of each listed field is itself a run of fields. It is flattened to the tag and the
    // inner values, such as "Directory FLOWERS false", so the whole listing can be compared at
    // once, order included.
    for (const auto& [tag, value] : listing.fields) {
        bool ok = false;
        const Fields inner = parseFields(value, 0, value.size(), ok);
        ASSERT_TRUE(ok);
        std::string line = tag;
        for (const auto& [t, v] : inner) line += " " + v;
        seen.push_back(line);
    }
    // The listing covers one level: the rose.exp inside FLOWERS is not in it, and neither are the
    // .inf file nor notes.txt. The folder asked for comes first, as ".".
    EXPECT_EQ(
        (std::vector<std::string>{"Directory . false", "Directory FLOWERS false", "File rose.exp 0 design false"}),
        seen);
    const std::vector<std::string> loaded = ask(record("LoadFile", {{"Path", "EBY_PC_CARD/ROSE.EXP"}}));
    ASSERT_EQ(1u, loaded.size());
    // The last six characters are the file's content, "design", and are cut off before the fields
    // are parsed. The DesignInfo field holds the bytes of rose.inf.
    EXPECT_EQ(parse(loaded[0].substr(0, loaded[0].size() - 6)).get("DesignInfo"), "\x03\x01\x02");

    // The entry is found although its case differs from the disk's. With it gone the folder is
    // empty, so the DeleteFolder that was refused with 24 above now succeeds.
    EXPECT_EQ("true/0", status(record("DeleteFile", {{"Path", "EBY_PC_CARD/FLOWERS/ROSE.exp"}})));
    EXPECT_EQ("true/0", status(record("DeleteFolder", {{"Path", "EBY_PC_CARD/Flowers"}})));
    EXPECT_FALSE(exists("EBY_PC_CARD/FLOWERS"));
}

TEST_F(Storage, ObjectsAreLoadedAsTextAndStoredBackPerEntry) {
    // Written in the order c, a, b, so that the sorted order expected in the text cannot come from
    // the order of creation.
    for (const char* f : {"obj/c.txt", "obj/a.txt", "obj/b.txt"}) write(std::string("PC_CARD/") + f, "x");
    ::mkdir(file("PC_CARD/obj/empty").c_str(), 0755);
    // Card nodes have id 0: an id that no node has, so the name decides.
    const Fields object{{"ClassName", "PC_CARD"}, {"ObjectName", "obj"}, {"ObjectId", u32(0xFFFF)}};
    const std::vector<std::string> bodies = ask(record("LoadObject", object));
    ASSERT_EQ(1u, bodies.size());
    const std::string head = record("LoadResult", {{"Valid", "true"}});
    ASSERT_EQ(head, bodies[0].substr(0, head.size()));
    const std::string text = bodies[0].substr(head.size());
    // Compared byte for byte, with the space after the id and the lone carriage return behind
    // FolderEntries. This opening stands once for the object and once more for the empty folder in
    // it.
    const std::string open =
        "<OBJECT>\r\n<SRC_INFO ID=\"0 \">\r\n<FolderEntries SIZE=\"0\">\r<Element TYPE=\"CatalogEntry\">\r\n";
    const std::string close = "</Element>\r\n</FolderEntries>\r\n</SRC_INFO>\r\n</OBJECT>\r\n";
    ASSERT_EQ(open, text.substr(0, open.size()));
    EXPECT_EQ(close + close, text.substr(text.size() - 2 * close.size()));  // the empty folder ends last
    std::vector<std::size_t> items;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        items.push_back(text.find(std::string("<DataItem name=\"") + name + "\">\r\n"));
    // A name that is not found gives npos, the largest value there is. A missing a.txt or b.txt
    // thus breaks the rising order, and only the last position needs a check of its own.
    EXPECT_TRUE(items[0] < items[1] && items[1] < items[2] && items[2] != std::string::npos);
    // The opening directly followed by the closing is the empty folder, placed behind the last
    // data item and not left out.
    EXPECT_NE(std::string::npos, text.find("</DataItem>\r\n" + open + close));

    // Stored back: every entry with a readable data item is changed; a broken
    // one stays as it was.
    testsupport::TraceCapture capture;
    // The threshold belongs to the shared trace source, so it is changed only for this part and
    // set back at the end of the test, before others run.
    ADX::trace.source().setThreshold(4);
    std::string edited = text;
    const std::size_t b = edited.find("<DataItem name=\"b.txt\">");
    // Breaks only the first Content tag after b.txt starts. Both spellings have eight characters,
    // so the rest of the text does not move, and the items a.txt and c.txt stay readable.
    edited.replace(edited.find("<Content", b), 8, "<Kontent");
    // One unreadable item does not fail the request: the answer is a success, two of the three
    // entries are changed and the third is named in the trace.
    EXPECT_EQ("true/0", status(record("StoreObject", {{"ClassName", "PC_CARD"}, {"ObjectName", "obj"}}) + edited));
    EXPECT_EQ(2, capture.count("changeCatalogEntry called for <"));
    EXPECT_TRUE(capture.contains("cannot load new parameters <b.txt>"));
    ADX::trace.source().resetThreshold();
}

TEST_F(Storage, FileExistNamesThePathItChecked) {
    // The answer names the path in its normal form: slashes are unified and doubled ones merged,
    // and the last part is put in upper case. A path of a single part counts as the device and
    // gets a slash at its end. Without a Path the result is "/", even if a FileName is given.
    struct Case {
        Fields fields;
        std::string fileName;
    } cases[] = {
        {{{"Path", "PC_CARD\\SEW_DATA\\\\x.txt"}}, "PC_CARD/SEW_DATA/X.TXT"},
        {{{"Path", "EmbroideryUserDesigns"}}, "EmbroideryUserDesigns/"},
        {{{"FileName", "A.EXP"}}, "/"},
        {{}, "/"},
    };
    for (const Case& c : cases) {
        const Parsed p = answer(record("FileExist", c.fields));
        EXPECT_EQ("FileExistResult", p.name);
        EXPECT_EQ(c.fileName, p.get("FileName"));
        EXPECT_EQ("false", p.get("FileFound"));
    }
}

TEST_F(Storage, TheDeviceListHasIntegerFigures) {
    const Parsed list = answer(record("GetDeviceList", {}));
    ASSERT_EQ("DeviceList", list.name);
    std::vector<std::string> names;
    // A device is again a run of fields, four of them: its name, a flag and a figure are checked
    // here.
    for (const auto& [tag, value] : list.fields) {
        bool ok = false;
        const Fields device = parseFields(value, 0, value.size(), ok);
        ASSERT_EQ(4u, device.size());
        names.push_back(device[0].second);
        EXPECT_EQ("true", device[1].second);
        // No character other than a digit may occur, so a decimal point, a sign or an exponent
        // would fail.
        EXPECT_EQ(std::string::npos, device[2].second.find_first_not_of("0123456789"));
    }
    // The backup folder is listed as a device of its own and not as a folder of PC_CARD.
    EXPECT_EQ((std::vector<std::string>{"PC_CARD", "PC_CARD/Backup", "EBY_PC_CARD"}), names);
    // Figures are rounded to the nearest whole number. The last value is larger than 32 bits can
    // hold, so it shows that the number is neither cut to that size nor written with an exponent.
    const std::pair<double, const char*> rounding[] = {
        {1.6, "2"}, {1.4, "1"}, {0, "0"}, {123456789012.6, "123456789013"}};
    for (const auto& [value, text] : rounding) EXPECT_EQ(text, CCmdGetDeviceList::spaceText(value));
}

TEST_F(Storage, AFailedStoreLeavesNoEntryBehind) {
    // The writer cannot open a file where a folder of that name stands (made
    // after the catalogue was read, as another program might).
    ::mkdir(file("PC_CARD/sub").c_str(), 0755);
    ::mkdir(file("PC_CARD/sub/X.BIN").c_str(), 0755);
    const std::vector<std::string> before = tree();
    // The name is put in upper case and so meets the folder X.BIN. The folder "sub" is found and
    // the store begins, but then the file cannot be written, which gives 8.
    EXPECT_EQ("false/8", store("PC_CARD/sub/x.bin", "abc"));
    EXPECT_EQ(before, tree());
}

// Names that are taken, each followed by n nodes: the entry AAA.BIN on the
// card, the folder FLOWERS on the embroidery card, and the object OBJ whose
// first folder A holds an entry.
void Storage::crowd(int n) {
    // The taken names sort before the others: AAA before B0000, FLOWERS before G0000, and A before
    // Z0000. A walk in sorted order therefore meets the match first and would go on through n more
    // nodes if nothing ended it.
    write("PC_CARD/AAA.BIN", "kept");
    write("PC_CARD/OBJ/A/ITEM.TXT", "i");
    ::mkdir(file("EBY_PC_CARD/FLOWERS").c_str(), 0755);
    for (int i = 0; i < n; ++i) {
        char name[16];
        // Four digits with leading zeros keep the names in the order of their numbers: 1000 nodes
        // run from 0000 to 0999.
        std::snprintf(name, sizeof name, "%04d", i);
        write("PC_CARD/B" + std::string(name) + ".BIN", "");
        write("EBY_PC_CARD/G" + std::string(name) + ".EXP", "");
        std::filesystem::create_directories(file("PC_CARD/OBJ/Z" + std::string(name)));
    }
}

// Requests with the whole body of the answer expected. They rely on crowd having made the taken
// names: the file is refused with 14, while for the folder and the object the existing name is a
// success.
const struct TakenName {
    const char* what;
    std::string request;
    std::string answer;
} kTakenNames[] = {
    {"StoreFile", record("StoreFile", {{"Path", "PC_CARD/aaa.bin"}}) + "new",
     record("Status", {{"Result", "false"}, {"Message", u32(14)}})},
    {"StoreFolder", record("StoreFolder", {{"Path", "EBY_PC_CARD/flowers"}}),
     record("Status", {{"Result", "true"}, {"Message", u32(0)}})},
    {"StoreObject", record("StoreObject", {{"ClassName", "PC_CARD"}, {"ObjectName", "OBJ"}}),
     record("Status", {{"Result", "true"}, {"Message", u32(0)}})},
};

TEST_F(Storage, AStoreOnATakenNameWithARequestRightBehindAnswersBoth) {
    crowd(1000);
    const std::string behind = record("FileExist", {{"Path", "PC_CARD/AAA.BIN"}});
    const std::string behindAnswer =
        record("FileExistResult", {{"FileName", "PC_CARD/AAA.BIN"}, {"FileFound", "false"}});
    for (const TakenName& c : kTakenNames) {
        // Both frames are in the port before the threads run, so the second request waits while
        // the first command still has its walk ahead. The two answers must come in the order of
        // the requests, and neither may be lost.
        port->feed(frame(c.request));
        port->feed(frame(behind));
        threads.drain();
        std::vector<std::string> bodies;
        for (const std::string& f : port->takeWritten()) bodies.push_back(adxtest::body(f));
        EXPECT_EQ((std::vector<std::string>{c.answer, behindAnswer}), bodies) << c.what;
    }
    // The refused store carried the bytes "new"; the old content is still there.
    EXPECT_EQ("kept", read("PC_CARD/AAA.BIN"));
}

// The visits of a storage command, and those made before its end was reported.
struct Counts {
    // The counters are atomic because the test reads them from its own thread, while visits and
    // the report may come on another.
    std::atomic<int> visits{0};
    std::atomic<int> reports{0};
    // Starts at -1, so a report that never came cannot be taken for one that came before the first
    // visit.
    std::atomic<int> visitsAtReport{-1};
    // In the order of the test's expectation: reports, visits at the report, visits in the end.
    // The last two are equal only if no visit followed the report.
    std::vector<int> seen() const { return {reports.load(), visitsAtReport.load(), visits.load()}; }
};

// Wraps a real command and counts before handing each visit on, so the command behaves as usual.
// It is also its own done callback. The using lines keep the other overloads of the visit methods
// in view, which the overrides would otherwise hide.
template <class Command>
class Counting : public Command, public IAdxDoneCallback, public Counts {
public:
    template <typename... Args>
    explicit Counting(Args&&... args) : Command(std::forward<Args>(args)...) {
        // The base class depends on the template's argument, so its method is found only through
        // "this".
        this->setDoneCallback(this);
    }
    using Command::visitEntry;
    using Command::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override {
        ++visits;
        Command::visitEntry(entry);
    }
    void visitFolder(const PCC::FolderPtr& folder) override {
        ++visits;
        Command::visitFolder(folder);
    }
    void onCommandDone(bool, uint32_t) override {
        ++reports;
        // The number of visits is copied at the moment of the report; visits made later raise only
        // the running count.
        visitsAtReport = visits.load();
    }
};

TEST_F(Storage, AStoreStopsItsWalkWhenItFinishesAndReportsOnceAfterIt) {
    constexpr int kAfter = 50;
    crowd(kAfter);
    // Visits until the store ends: the root and the match; for the object also
    // the object folder, its first folder with its entry, and the folders after it.
    const int walked[] = {2, 2, 4 + kAfter};
    // The index ties the requests to the walks above. For the object the count is the root, OBJ, A
    // and ITEM.TXT, then the folders Z0000 to Z0049: 54 visits. The other two end after 2,
    // although 50 more nodes follow the match.
    for (std::size_t i = 0; i < std::size(kTakenNames); ++i) {
        const TakenName& c = kTakenNames[i];
        // The request as the factory hands it on: the fields and what follows them.
        const Parsed p = parse(c.request);
        // Skips a four-byte number, the name and another four-byte number: 17 characters for
        // "StoreFile". What is left begins with the fields.
        const std::string text = c.request.substr(8 + p.name.size());
        // The reader gets a pointer into the text. The text is declared before the reader and the
        // command, and so outlives both.
        MMU::CGenericRcPtr<BTI::ITypedReader> request(
            new SERI::CStringBufferReader(text.data(), static_cast<int32_t>(text.size())));
        CCmdBase::Ptr command;
        Counts* counts = nullptr;
        // Takes the command while its full type is still known: the pointer that owns it knows
        // only the base class, from which the counters could not be reached.
        auto hold = [&](auto* made) {
            command.reset(made);
            counts = made;
        };
        if (p.name == "StoreFile") hold(new Counting<CCmdStoreFile>(request, p.fieldsLength, *client));
        if (p.name == "StoreFolder") hold(new Counting<CCmdStoreFolder>(request, p.fieldsLength));
        if (p.name == "StoreObject") hold(new Counting<CCmdStoreObject>(request, p.fieldsLength));
        // The true result says only that the command is under way; its end comes through the
        // callback once the threads have run.
        ASSERT_TRUE(command->execute()) << c.what;
        threads.drain();
        EXPECT_EQ((std::vector<int>{1, walked[i], walked[i]}), counts->seen())
            << c.what << ": reports, visits before the report, visits";
        std::string answer;
        EXPECT_EQ(c.answer, command->getResult(answer)) << c.what;
    }
}

// Reaches the command's link as the storage side does.
class Probe : public CCmdStoreFile {
public:
    using CCmdStoreFile::CCmdStoreFile;
    using CStorageCmd::client;
};

// Keeps every report in order, so a comparison with a list of one value checks both the outcome
// and that there was no second report.
class Done : public IAdxDoneCallback {
public:
    void onCommandDone(bool success, uint32_t) override { results.push_back(success); }
    std::vector<bool> results;
};

// Reads whatever the reader hands it.
class Sink : public SERI::ISerializable {
public:
    // Reads up to 64 bytes at a time until nothing more comes. It does not know the design's
    // length, so bytes in front of the design or behind it would show up in the result.
    SERI::IInputStreamer& read(SERI::IInputStreamer& in) override {
        char buf[64];
        for (int32_t n; (n = in.readBytes(buf, sizeof buf)) > 0;) bytes.append(buf, n);
        return in;
    }
    const char* getName() override { return "Sink"; }
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& out) override { return out; }
    std::string bytes;
};

TEST_F(Storage, TheStitchOutReaderTellsItsCommandOnceAndNeverAfterIt) {
    // Without a message bus the design is never read: false/25, and the
    // request's design bytes are passed over.
    EXPECT_EQ("false/25", store("EBY_PC_CARD/x.exp", "design", {{"Action", "stitchout"}}));
    EXPECT_EQ("true/0", store("PC_CARD/a.bin", "a", {{"Action", "Stitchout"}}));  // another case stores
    EXPECT_EQ("a", read("PC_CARD/A.BIN"));

    // The reader as the embroidery side holds it: read, dropped, and outliving the command.
    const std::string body = record("StoreFile", {{"Path", "x.exp"}, {"Action", "stitchout"}});
    // 4 + 9 + 4 skips the two numbers and the nine letters of "StoreFile", which leaves the fields
    // as the command's constructor expects them.
    const std::string fields = body.substr(4 + 9 + 4);
    const std::string design = "the design";
    auto stream = [&] {
        // Static, because the reader points into this text after the lambda has returned. Each
        // call fills it anew, so only the newest reader may be used; the loop makes one per round
        // and is done with it before the next.
        static std::string text;
        text = fields + design;
        return MMU::CGenericRcPtr<BTI::ITypedReader>(
            new SERI::CStringBufferReader(text.data(), static_cast<int32_t>(text.size())));
    };
    for (const char* way : {"read", "dropped", "command gone"}) {
        const std::string w = way;
        // Declared before the command, so it is still there should the command report while it is
        // being destroyed.
        Done done;
        auto request = stream();
        auto command = std::make_unique<Probe>(request, static_cast<uint32_t>(fields.size()), *client);
        command->setDoneCallback(&done);
        // The size counts the fields and the design together, so that what follows the fields is
        // the design.
        command->setMessageSize(static_cast<uint32_t>(fields.size() + design.size()));
        // The reader knows the command only through its link, not by a direct pointer. That link
        // is what lets it be used after the command has gone.
        auto* reader = new CAdxEmmReader(request, command->client());
        reader->addRef();
        Sink sink;
        // The command ends while the reader still holds the request, so the read that follows must
        // find out for itself that nobody is left to tell.
        if (w == "command gone") command.reset();
        // For "dropped" the right side is not evaluated, so the reader is released without ever
        // having been read.
        const bool read = w != "dropped" && reader->readObject(sink);
        reader->release();
        if (w == "read") {
            EXPECT_TRUE(read);
            EXPECT_EQ(design, sink.bytes);
            // The release after the read adds no second report: the list holds the one success.
            EXPECT_EQ(std::vector<bool>{true}, done.results);
            std::string answer;
            EXPECT_EQ("true/0", [&] {
                const Parsed p = parse(command->getResult(answer));
                return p.get("Result") + "/" + std::to_string(readU32(p.get("Message"), 0));
            }());
        } else if (w == "dropped") {
            // Letting go of an unread reader counts as a failure, reported once and answered with
            // 25.
            EXPECT_EQ(std::vector<bool>{false}, done.results);
            EXPECT_EQ(25, command->getMessage());
        } else {
            // Without its command the reader hands on no bytes, and the callback, which still
            // exists, is not called.
            EXPECT_FALSE(read);
            EXPECT_TRUE(sink.bytes.empty());
            EXPECT_TRUE(done.results.empty());
        }
    }
}

// The three cards and "MyDesign", a file-based device whose files are the
// working folder's; its store serves on the command's thread.
class FileDevice : public Storage {
protected:
    // Adds the file-based device to the finished Storage fixture, whose thread and device manager
    // it needs. The files that describe the device are written to the disk first, and only then
    // are the handler and the device made.
    void SetUp() override {
        Storage::SetUp();
        const std::string eby = "INTERN_EBY_DESIGNS";
        // The classes are created with new and freed below, after the streaming, since the loader
        // works on a pointer to this list.
        std::vector<PLA::IClassClass*> classes{new PLA::CClassClass(nullptr, 4, eby, "Catalog.oba", eby, ".xml")};
        PLA::CStorageHandler::CCatalogLoader loader(&classes);
        std::string catalogue = "<root>";
        {
            // The block ends the streamer and the writer before the text is used. The flush comes
            // first, so that nothing is still held back in the streamer.
            SERI::CStringBufferWriter writer(&catalogue, nullptr, 0x7FFFFFFF);
            SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
            streamer.streamComplexType(&loader);
            streamer.flush();
        }
        for (auto* c : classes) delete c;
        // The file name is built from the version string of the catalogue class, so the test
        // follows when that string changes.
        write(PLA::CClassCatalog::getVersionString() + "_1.xml", catalogue + "</root>");
        // List 2 holds the device's folder (list 3, empty).
        auto list = [&](int id, const std::string& items) {
            // For id 2 this writes INTERN_EBY_DESIGNS2.xml with ID="2"; the number in the name and
            // the one in the text have to agree.
            write(eby + std::to_string(id) + ".xml", "<root><" + eby + " ID=\"" + std::to_string(id) +
                                                         "\" VERSION=\"0\"><FolderEntries>" + items +
                                                         "</FolderEntries></" + eby + "></root>");
        };
        // FolderId 3 refers to the list written next, which is where the folder's entries belong.
        list(2,
             "<Element v=\"CatalogFolder\"><Name>MyDesign</Name><Properties v=\"ParameterSet\"><Content></Content>"
             "</Properties><FolderId>3</FolderId></Element>");
        list(3, "");
        threads.runOn(adx, [this, eby] {
            handler = std::make_unique<PLA::CStorageHandler>(adx);
            ASSERT_TRUE(handler->startBehavior());
            // The name and the number 2 repeat those of the list above. The device takes a plain
            // pointer to the handler, so the handler is made before it.
            device = new PLA::CFileBasedDevice(eby, "MyDesign", 2, handler.get(), "EBY_DATA\\" + eby);
            // The fixture's own reference keeps the device alive after it is unregistered, until
            // TearDown releases it.
            device->addRef();
            SDDI::IDeviceMGR::getInstance()->registerDevice(device);
        });
        threads.drain();
    }
    // The device is taken out of the manager and released before the handler it points to goes,
    // and all of that before the base class deletes the manager.
    void TearDown() override {
        threads.drain();
        threads.runOn(adx, [this] {
            SDDI::IDeviceMGR::getInstance()->unregisterDevice(device);
            device->release();
            handler.reset();
        });
        Storage::TearDown();
    }

    std::unique_ptr<PLA::CStorageHandler> handler;
    PLA::CFileBasedDevice* device = nullptr;
};

TEST_F(FileDevice, FilesAreStoredAndLoadedAsTheirBytes) {
    // The length is given because the zero byte would otherwise end the string after its first
    // character.
    const std::string bytes("\x01\x00\x02\xFF\x03", 5);
    EXPECT_EQ("true/0", store("MyDesign/hello.bin", bytes));
    // The device's files lie in AppData itself, with no folder named after the device, and their
    // names are in upper case here too.
    EXPECT_EQ(bytes, read("HELLO.BIN"));
    EXPECT_EQ("false/14", store("MyDesign/hello.bin", "\x09"));
    EXPECT_EQ(bytes, read("HELLO.BIN"));

    const std::vector<std::string> bodies = ask(record("LoadFile", {{"Path", "MyDesign/HELLO.BIN"}}));
    ASSERT_EQ(1u, bodies.size());
    EXPECT_EQ(record("LoadResult",
                     {{"FileName", "HELLO.BIN"}, {"Valid", "true"}, {"Type", "unknown"}, {"ReadOnly", "false"}}) +
                  bytes,
              bodies[0]);

    // Never outside the device's folder, never one of the program's own files.
    write("EEPROM", "own");
    const std::vector<std::string> before = tree();
    // Loading is tried as well as storing, since the content of the program's own files must not
    // be sent out either.
    for (const char* path :
         {"MyDesign/EEPROM", "MyDesign/classcatalog.OBA", "MyDesign/../x.bin", "MyDesign/a\\..\\b"}) {
        EXPECT_EQ("false", store(path, "bytes").substr(0, 5)) << path;
        EXPECT_EQ("false", status(record("LoadFile", {{"Path", path}})).substr(0, 5)) << path;
    }
    EXPECT_EQ(before, tree());
}

TEST_F(FileDevice, EntriesAreRenamedWithinTheirFolder) {
    const std::string bytes("\x01\x00\x02", 3);
    ASSERT_EQ("true/0", store("MyDesign/hello.bin", bytes));
    ASSERT_EQ("true/0", store("MyDesign/other.bin", "o"));
    auto rename = [this](const std::string& source, const std::string& name) {
        return status(record("RenameFile", {{"SourcePath", source}, {"DestinationName", name}}));
    };
    // The file moves on the disk and in the device's catalogue: the new name loads with the same
    // bytes, and the old one is answered with 16.
    EXPECT_EQ("true/0", rename("MyDesign/hello.bin", "world.bin"));
    EXPECT_EQ(bytes, read("WORLD.BIN"));
    EXPECT_FALSE(exists("HELLO.BIN"));
    EXPECT_EQ(record("LoadResult",
                     {{"FileName", "WORLD.BIN"}, {"Valid", "true"}, {"Type", "unknown"}, {"ReadOnly", "false"}}) +
                  bytes,
              ask(record("LoadFile", {{"Path", "MyDesign/world.bin"}}))[0]);
    EXPECT_EQ("false/16", status(record("LoadFile", {{"Path", "MyDesign/HELLO.BIN"}})));
    // Taken names (the device refuses them), the program's own files and names
    // that leave the folder change nothing.
    write("EEPROM", "own");
    const std::vector<std::string> before = tree();
    // The source exists in each case, so the 15 is due to the new name. Both spellings of
    // other.bin count as taken, because the stored name is OTHER.BIN.
    const struct {
        const char* name;
        const char* expected;
    } refused[] = {
        {"other.bin", "false/15"},        {"OTHER.BIN", "false/15"}, {"EEPROM", "false/15"},
        {"ClassCatalog.oba", "false/15"}, {"../up.bin", "false/15"}, {"sub/down.bin", "false/15"},
        {"a\\b.bin", "false/15"},         {"", "false/15"},
    };
    for (const auto& r : refused) EXPECT_EQ(r.expected, rename("MyDesign/world.bin", r.name)) << r.name;
    EXPECT_EQ(before, tree());
}

TEST_F(FileDevice, AStoredThumbnailIsLoadedAsTheIcon) {
    // Twelve bytes, with a zero in the middle that would cut the thumbnail short if it were
    // treated as text. The space after \xFF also ends that escape.
    const std::string thumbnail("\x89PNG\x00\xFF thumb", 12);
    ASSERT_EQ("true/0", store("MyDesign/pic.exp", "design", {{"Bitmap", thumbnail}}));
    ASSERT_EQ("true/0", store("MyDesign/plain.exp", "design"));
    // The icon comes back in the DesignInfo field. A design stored without a Bitmap has none, and
    // the request for it is answered with 18.
    EXPECT_EQ(record("LoadResult", {{"Valid", "true"}, {"DesignInfo", thumbnail}}),
              ask(record("LoadIcon", {{"Path", "MyDesign/PIC.EXP"}}))[0]);
    EXPECT_EQ("false/18", status(record("LoadIcon", {{"Path", "MyDesign/plain.exp"}})));
}

TEST(StorageText, PreviewsAndParameterText) {
    // Up to 39 characters a text stays as it is. From 40 on, the first 20 and the last 20 are kept
    // with " ... " between them, even where, as here, nothing is left out.
    EXPECT_EQ(std::string(39, 'a'), CStorageCmd::shortened(std::string(39, 'a')));
    EXPECT_EQ(std::string(20, 'a') + " ... " + std::string(20, 'b'),
              CStorageCmd::shortened(std::string(20, 'a') + std::string(20, 'b')));
    EXPECT_EQ("AQID", CStorageCmd::base64Preview("\x01\x02\x03"));
    // The two ends are coded separately: 25 bytes give 34 letters and "==", which is why padding
    // also stands before the dots. The 50 bytes are the first 25 and the last 25.
    EXPECT_EQ(std::string(34, 'A') + "== ... " + std::string(34, 'A') + "==",
              CStorageCmd::base64Preview(std::string(50, '\0')));

    // A set written as "LoadObject" writes it reads back from its data item's text.
    PARI::CRwParamSet set;
    set.addParameter(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(45, new PARI::CVariant(int32_t{77}))));
    std::string xml;
    set.toXml(xml);
    const std::size_t content = xml.find("<Content");
    const std::size_t last = xml.rfind("</ParameterSet>");
    // Both positions are checked before they are used to compute a length; with npos the cut below
    // would make no sense.
    ASSERT_NE(std::string::npos, content);
    ASSERT_NE(std::string::npos, last);
    PARI::CReadParamSet read;
    // The cut runs from the Content tag up to and including the "<" of the closing ParameterSet
    // tag, so the method must cope with text that ends in the opening of the next tag.
    ASSERT_TRUE(CCmdStoreObject::readParameterText(xml.substr(content, last - content + 1), read)) << xml;
    ASSERT_TRUE(read.contains(45));
    EXPECT_EQ(77, read.getParameter(45)->getValue(PARI::CParameter::TEMP, true)->asLong());
    PARI::CReadParamSet broken;
    // The text breaks off inside a tag and must be refused rather than taken as a set with fewer
    // parameters.
    EXPECT_FALSE(CCmdStoreObject::readParameterText("<Content SIZE=\"1\"><Element", broken));
}

}  // namespace storagetest

}  // namespace adx_tests
