/*
 * Reads zip archives back through the handler, container and reader classes and compares the bytes
 * with generated content. The fixture writes source files into a working folder, packs them with
 * the zip command or Python's zipfile module, and opens the result by a relative name, so that
 * folder must also be where openContainer looks. Damaged archives are made by patching single
 * header fields of a good one, at offsets taken from its central directory. Containers are cached
 * by archive name and the size limits are static, so tests that rewrite an archive or change a
 * limit have to undo that state themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "archivefixture.h"
#include "fsai/ireader.h"
#include "pla/czipfilecontainer.h"
#include "pla/czipfilehandler.h"
#include "pla/czipfilereader.h"
#include "seri/ifilecontainer.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace pla_tests {

using PLA::CZIPFileContainer;
using PLA::CZIPFileHandler;
using PLA::CZIPFileReader;

namespace {

// The same n, seed and kind give the same bytes on every run, so a failure can be repeated.
// Unsigned arithmetic makes the generator wrap at 32 bits without undefined behaviour.
std::string patterned(std::size_t n, uint32_t seed, bool text) {
    std::string s(n, '\0');
    uint32_t x = seed;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        // The high half of x is used. The table has 14 characters, so % 14 never reaches its
        // terminating null. With seed 1 the first x is 1103527590, its high half 16838, and 16838
        // % 14 = 10 picks '<'.
        s[i] = text ? static_cast<char>("abcdefgh \n<>/="[(x >> 16) % 14]) : static_cast<char>(x >> 16);
    }
    return s;
}

class Zip : public testing::Test {
protected:
    // Declaration order matters: members are destroyed in reverse, so the handler goes first,
    // while the trace still collects and the folder still exists. The static openContainer gives a
    // container only while a handler lives.
    platest::WorkingFolder folder;
    testsupport::TraceCapture trace;
    CZIPFileHandler handler;
    const std::string text = patterned(10000, 1, true);
    const std::string binary = patterned(10000, 2, false);

    // Each call starts a new shell, so a "cd" inside one command does not carry over to the next.
    // The assertion leaves only this helper when the command fails; the calling test continues.
    void run(const std::string& command) {
        const std::string full = "cd '" + folder.path("") + "' && " + command + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(full.c_str()), 0) << command;
    }

    // Source files below "src": Data/A.XML, b.bin, empty.txt.
    void makeSources() {
        run("mkdir -p src/Data");
        folder.write("src/Data/A.XML", text);
        folder.write("src/b.bin", binary);
        folder.write("src/empty.txt", "");
    }

    // The compression text is pasted into the script as a Python expression, so it has to be
    // something like "zipfile.ZIP_STORED". Member names are given explicitly and therefore carry
    // no "src/" prefix.
    void makePythonZip(const std::string& archive, const char* compression) {
        const std::string script = std::string("import zipfile,sys\n") + "z=zipfile.ZipFile(sys.argv[1],'w'," +
                                   compression +
                                   ")\n"
                                   "z.write('src/Data/A.XML','Data/A.XML')\n"
                                   "z.write('src/b.bin','b.bin')\n"
                                   "z.write('src/empty.txt','empty.txt')\n"
                                   "z.close()\n";
        folder.write("mk.py", script);
        run("python3 mk.py " + archive);
    }

    // Ends at the first read that returns 0 and never asks isGood, so short reads in between are
    // simply appended. A step of 10000 on a 10000 byte member takes two reads, the second
    // returning 0.
    static std::string readAll(FSAI::IReader& r, uint32_t step) {
        std::string out;
        std::vector<char> buf(step);
        for (;;) {
            const uint32_t n = r.read(buf.data(), step);
            out.append(buf.data(), n);
            if (n == 0) break;
        }
        return out;
    }

    // Failures come back as marker texts, which keeps an empty member ("") apart from a missing
    // one. The reader and this reference to the container are gone on return, so calls can follow
    // one another freely.
    std::string member(const std::string& archive, const std::string& name, uint32_t step = 100) {
        auto c = CZIPFileHandler::openContainer(archive);
        if (c.isNull() || !c->open()) return "<no archive>";
        auto r = c->openReader(name.c_str());
        if (r.isNull()) return "<no member>";
        return readAll(*r, step);
    }
};

// The central directory record of the named member, as an offset into the file.
std::size_t centralRecord(const std::string& zip, const std::string& name) {
    // The signature bytes may also occur by chance inside member data. Such a hit is passed over
    // because the name stored at offset 46 must match too, and the search then resumes one byte
    // further on.
    for (std::size_t p = zip.find("PK\x01\x02"); p != std::string::npos; p = zip.find("PK\x01\x02", p + 1)) {
        // The name length is a little-endian 16 bit value at offset 28: for "Data/A.XML" the bytes
        // 10 and 0 give 10. The casts keep a byte above 127 from being sign-extended.
        const std::size_t n = static_cast<unsigned char>(zip[p + 28]) | (static_cast<unsigned char>(zip[p + 29]) << 8);
        if (zip.compare(p + 46, n, name) == 0 && n == name.size()) return p;
    }
    return std::string::npos;
}

// Stores v little-endian, as zip headers hold their numbers: 9999 (0x270F) becomes 0F 27 00 00. It
// overwrites in place without a range check, so at + 4 must not exceed the size of s.
void put32(std::string& s, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
// Counterpart of put32 with the same precondition on the offset. Without the unsigned char cast a
// byte such as 0xFF would sign-extend and set all higher bits of the result.
uint32_t get32(const std::string& s, std::size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

}  // namespace

TEST_F(Zip, ReadsArchivesOfCommonWriters) {
    makeSources();
    run("cd src && zip -q -r ../info.zip Data b.bin empty.txt");
    // The -X option leaves out the extra file attributes, so the headers have other lengths than
    // in info.zip; -0 below stores the data uncompressed.
    run("cd src && zip -q -r -X ../infox.zip Data b.bin empty.txt");
    run("cd src && zip -q -r -0 ../stored.zip Data b.bin empty.txt");
    makePythonZip("py.zip", "zipfile.ZIP_DEFLATED");
    makePythonZip("pystored.zip", "zipfile.ZIP_STORED");
    for (const char* archive : {"info.zip", "infox.zip", "stored.zip", "py.zip", "pystored.zip"}) {
        SCOPED_TRACE(archive);
        // Names are found whatever their case: the file was packed as "Data/A.XML". The steps vary
        // the last read as well: 100 ends exactly at 10000, 333 leaves 10 bytes and 4096 leaves
        // 1808.
        EXPECT_EQ(member(archive, "data/a.xml"), text);
        EXPECT_EQ(member(archive, "DATA/a.Xml", 333), text);
        EXPECT_EQ(member(archive, "b.bin", 4096), binary);
        EXPECT_EQ(member(archive, "empty.txt"), "");
        EXPECT_EQ(member(archive, "missing.txt"), "<no member>");
        auto c = CZIPFileHandler::openContainer(archive);
        EXPECT_EQ(c->getFileSize("B.BIN"), 10000);
        EXPECT_EQ(c->getFileSize("nothing"), 0);
        // The star also spans the folder separator, since "*.xml" finds a member inside Data. The
        // listing gives names in lower case, not as they were packed.
        auto listing = c->enumerate("*.xml");
        ASSERT_FALSE(listing.isNull());
        const FSAI::CFileEntry e = listing->next();
        EXPECT_EQ(e.name, "data/a.xml");
        EXPECT_EQ(e.attributes, FSAI::CFileEntry::eReadOnly);
        EXPECT_EQ(e.size, 10000u);
        EXPECT_FALSE(listing->isValid());
    }
    EXPECT_FALSE(trace.contains("PLA/")) << trace.text();
}

// Reads of any step deliver the whole member, also where the compressed data
// is used up while inflating still holds output (a long match at the end of a
// small member) and where a step ends exactly at the member's end.
TEST_F(Zip, StepwiseReadsDeliverWholeMembers) {
    makeSources();
    // Appends whole units until n is reached, then cuts. The unit must not be empty, or the loop
    // would not end. The 10 character unit of ids fits 84 times into 840, while params is cut
    // within its twelfth 62 character unit.
    auto repeat = [](const std::string& unit, std::size_t n) {
        std::string s;
        while (s.size() < n) s += unit;
        return s.substr(0, n);
    };
    const std::string params = repeat("<Element v=\"Parameter\">\n<ID>45 </ID>\n<Def>0 </Def>\n</Element>\n", 720);
    const std::string ids = repeat("<e>1 </e>\n", 840);
    folder.write("src/params.xml", params);
    folder.write("src/ids.xml", ids);
    run("cd src && zip -q ../info.zip params.xml ids.xml Data/A.XML b.bin");
    const std::string script =
        "import zipfile,sys\n"
        "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
        "for n in ['params.xml','ids.xml','Data/A.XML','b.bin']: z.write('src/'+n,n)\n"
        "z.close()\n";
    folder.write("mk.py", script);
    run("python3 mk.py py.zip");
    const std::vector<std::pair<const char*, const std::string*>> members{
        {"params.xml", &params}, {"ids.xml", &ids}, {"data/a.xml", &text}, {"b.bin", &binary}};
    for (const char* archive : {"info.zip", "py.zip"}) {
        // A step of 1 crosses every internal buffer boundary, and a step of the full size asks for
        // the whole member in one read.
        for (const auto& [name, content] : members) {
            // 120 divides 720 and 840, 100 divides 10000: those steps end at the member's end.
            for (uint32_t step : {1u, 100u, 120u, 333u, static_cast<uint32_t>(content->size())}) {
                SCOPED_TRACE(std::string(archive) + " " + name + " step " + std::to_string(step));
                auto c = CZIPFileHandler::openContainer(archive);
                ASSERT_TRUE(!c.isNull() && c->open());
                auto r = c->openReader(name);
                ASSERT_FALSE(r.isNull());
                std::string got;
                std::vector<char> buf(step);
                // Callers may loop on isGood alone, so it has to turn false together with the last
                // byte. The check for 0 only keeps a broken reader from looping forever; the size
                // comparison then reports the loss.
                while (r->isGood()) {
                    const uint32_t n = r->read(buf.data(), step);
                    if (n == 0) break;
                    got.append(buf.data(), n);
                }
                EXPECT_EQ(got.size(), content->size());
                EXPECT_TRUE(got == *content);
                EXPECT_FALSE(r->isGood());
                EXPECT_EQ(r->read(buf.data(), step), 0u);
            }
        }
    }
    EXPECT_FALSE(trace.contains("PLA/")) << trace.text();
}

// Two members of one archive, each much longer than one read-ahead, read alternately: the
// readers share the archive's file, so each read-ahead seeks to its own member's data.
TEST_F(Zip, MembersReadAlternatelyFromOneArchive) {
    const std::string longText = patterned(300000, 3, true);
    const std::string longBinary = patterned(300000, 4, false);
    run("mkdir -p src");
    folder.write("src/long.txt", longText);
    folder.write("src/long.bin", longBinary);
    run("cd src && zip -q ../deflated.zip long.txt long.bin");
    run("cd src && zip -q -0 ../stored.zip long.txt long.bin");
    for (const char* archive : {"deflated.zip", "stored.zip"}) {
        SCOPED_TRACE(archive);
        auto c = CZIPFileHandler::openContainer(archive);
        ASSERT_TRUE(!c.isNull() && c->open());
        auto first = c->openReader("long.txt");
        // The second reader is opened on the same thread while the first is still alive, which
        // must work although an open reader keeps other threads out.
        auto second = c->openReader("long.bin");
        ASSERT_FALSE(first.isNull() || second.isNull());
        std::string gotFirst, gotSecond;
        std::vector<char> buf(5000);
        // The unequal steps make the readers drift apart: 60 reads exhaust the first member and
        // 100 the second. From round 61 the first only returns 0, and the loop ends in round 101,
        // when both do.
        for (bool more = true; more;) {
            const uint32_t a = first->read(buf.data(), 5000);
            gotFirst.append(buf.data(), a);
            const uint32_t b = second->read(buf.data(), 3000);
            gotSecond.append(buf.data(), b);
            more = a != 0 || b != 0;
        }
        EXPECT_TRUE(gotFirst == longText);
        EXPECT_TRUE(gotSecond == longBinary);
    }
    EXPECT_FALSE(trace.contains("PLA/")) << trace.text();
}

TEST_F(Zip, SelfExtractingStubInFront) {
    makeSources();
    run("cd src && zip -q -r ../plain.zip Data b.bin");
    // Offsets inside the archive still count from its old start, so a local header recorded at 0
    // now lies at 777. The reader has to work out this shift to find any member.
    folder.write("sfx.zip", std::string(777, '\x90') + folder.read("plain.zip"));
    EXPECT_EQ(member("sfx.zip", "data/a.xml"), text);
    EXPECT_EQ(member("sfx.zip", "b.bin"), binary);
}

TEST_F(Zip, StreamingSeekingAndEnd) {
    makeSources();
    run("cd src && zip -q -r ../a.zip Data b.bin empty.txt");
    // openReader is called below without a call of open before it, unlike in member().
    auto c = CZIPFileHandler::openContainer("a.zip");
    {
        auto r = c->openReader("b.bin");
        char buf[100];
        // After 99 reads 100 bytes are left and the reader is still good. The hundredth read is
        // complete and yet ends the stream, so the end shows without a further, empty read.
        for (int i = 0; i < 99; ++i) ASSERT_EQ(r->read(buf, 100), 100u);
        EXPECT_TRUE(r->isGood());
        ASSERT_EQ(r->read(buf, 100), 100u);
        EXPECT_EQ(std::string(buf, 100), binary.substr(9900));
        EXPECT_FALSE(r->isGood());
        EXPECT_EQ(r->read(buf, 100), 0u);
        // Back to the start after the end: the stream begins again.
        r->seek(0, 0);
        EXPECT_EQ(readAll(*r, 1000), binary);
    }
    {
        auto r = c->openReader("b.bin");
        // The second argument of seek is the origin: 0 start, 1 current position, 2 end. Going to
        // the end and asking tell is a way to get the size, and the stream must be readable from
        // the start afterwards.
        r->seek(0, 2);
        EXPECT_EQ(r->tell(), 10000);
        r->seek(0, 0);
        std::string all(10000, '\0');
        EXPECT_EQ(r->read(all.data(), 10000), 10000u);
        EXPECT_EQ(all, binary);
    }
    {
        auto r = c->openReader("data/a.xml");
        r->seek(5000, 0);
        char buf[100];
        ASSERT_EQ(r->read(buf, 100), 100u);
        EXPECT_EQ(std::string(buf, 100), text.substr(5000, 100));
        // The position is 5100 after the read, so -4100 leads to 1000. This covers a backward move
        // into data already passed, not just a return to the start.
        r->seek(-4100, 1);
        ASSERT_EQ(r->read(buf, 100), 100u);
        EXPECT_EQ(std::string(buf, 100), text.substr(1000, 100));
    }
    auto empty = c->openReader("empty.txt");
    ASSERT_FALSE(empty.isNull());
    // An empty member has a reader, unlike a missing one, but it is at its end from the beginning.
    EXPECT_FALSE(empty->isGood());
}

TEST_F(Zip, PatternListing) {
    run("mkdir -p l && cd l && touch a.bmp b.bmp.txt c.bmp x.bmp.bmp Ab.txt");
    run("cd l && zip -q ../l.zip a.bmp b.bmp.txt c.bmp x.bmp.bmp Ab.txt");
    auto c = CZIPFileHandler::openContainer("l.zip");
    auto names = [&](const std::string& pattern) {
        std::vector<std::string> out;
        auto e = c->enumerate(pattern);
        while (!e.isNull() && e->isValid()) out.push_back(e->next().name);
        return out;
    };
    // Besides b.bmp.txt, x.bmp.bmp is expected to be left out although it ends in .bmp: the star
    // does not reach past an earlier .bmp. A matcher with the usual wildcard rules would change
    // this list.
    EXPECT_EQ(names("*.bmp"), (std::vector<std::string>{"a.bmp", "c.bmp"}));
    EXPECT_EQ(names("A*"), (std::vector<std::string>{"a.bmp", "ab.txt"}));
    EXPECT_EQ(names("*").size(), 5u);
    EXPECT_EQ(names("").size(), 5u);
    EXPECT_EQ(names("C.BMP"), (std::vector<std::string>{"c.bmp"}));
    // No match gives a null listing rather than an empty one, so callers must check isNull before
    // isValid, as names does.
    EXPECT_TRUE(c->enumerate("*.gif").isNull());
    auto none = c->enumerate("*.gif");
    EXPECT_TRUE(none.isNull());
}

TEST_F(Zip, ReleaseRereadsTheArchive) {
    makeSources();
    run("cd src && zip -q ../r.zip b.bin");
    EXPECT_EQ(member("r.zip", "b.bin"), binary);
    // The old archive is removed first because zip adds to an existing one, which would leave
    // b.bin in it.
    run("cd src && rm ../r.zip && zip -q ../r.zip Data/A.XML");
    EXPECT_EQ(member("r.zip", "b.bin"), binary);  // still the cached directory
    CZIPFileHandler::releaseContainer("r.zip");
    EXPECT_EQ(member("r.zip", "b.bin"), "<no member>");
    EXPECT_EQ(member("r.zip", "data/a.xml"), text);
}

TEST_F(Zip, AnOpenMemberReaderHoldsTheLock) {
    makeSources();
    run("cd src && zip -q ../a.zip b.bin");
    auto c = CZIPFileHandler::openContainer("a.zip");
    auto r = c->openReader("b.bin");
    // Starts as true so that the first expectation holds only if the thread really ran and was
    // refused.
    bool lockedElsewhere = true;
    // The attempt is made on another thread because the lock may admit the thread that already has
    // it. It is unlocked where it was taken, and join makes the result visible here before it is
    // read.
    std::thread([&] {
        lockedElsewhere = handler.tryLock();
        if (lockedElsewhere) handler.unlock();
    }).join();
    EXPECT_FALSE(lockedElsewhere);
    // Dropping the reader alone frees the lock; the container c stays alive, so merely holding a
    // container does not block others.
    r = MMU::CGenericRcPtr<FSAI::IReader>();
    std::thread([&] {
        lockedElsewhere = handler.tryLock();
        if (lockedElsewhere) handler.unlock();
    }).join();
    EXPECT_TRUE(lockedElsewhere);
}

TEST_F(Zip, DamagedArchivesAreRefusedWithoutEndingTheProgram) {
    makeSources();
    run("cd src && zip -q -r ../good.zip Data b.bin");
    const std::string good = folder.read("good.zip");
    const std::size_t cdA = centralRecord(good, "Data/A.XML");
    ASSERT_NE(cdA, std::string::npos);
    // The end record is searched from the back because it closes the archive; the same bytes could
    // occur earlier in member data.
    const std::size_t eocd = good.rfind("PK\x05\x06");
    const uint32_t localA = get32(good, cdA + 42);
    // Member data follows the 30 byte local header, the name and the extra field. Both lengths are
    // read from the local header, as its extra field may differ from the one in the directory. A
    // 10 character name without extra field would put the data at localA + 40.
    const uint32_t dataA = localA + 30 + (static_cast<unsigned char>(good[localA + 26]) | (good[localA + 27] << 8)) +
                           (static_cast<unsigned char>(good[localA + 28]) | (good[localA + 29] << 8));

    struct Case {
        const char* name;
        std::string bytes;
        bool opens;  // the directory can be read
    };
    std::vector<Case> cases;
    // Each patch works on a fresh copy of the good archive, so every case has exactly one kind of
    // damage.
    auto with = [&](const char* name, bool opens, auto patch) {
        std::string b = good;
        patch(b);
        cases.push_back({name, b, opens});
    };
    with("flipped deflate data", true, [&](std::string& b) { b[dataA + 20] ^= 0x55; });
    // Only the directory's copy of the checksum is changed, the local header keeps the right one.
    // The size patches below work the same way, so the directory's values have to be the ones that
    // count.
    with("wrong CRC", true, [&](std::string& b) { put32(b, cdA + 16, get32(b, cdA + 16) ^ 1); });
    with("declared size too large", true, [&](std::string& b) { put32(b, cdA + 24, 10001); });
    with("declared size too small", true, [&](std::string& b) { put32(b, cdA + 24, 9999); });
    with("compressed size past the directory", true, [&](std::string& b) { put32(b, cdA + 20, 0x7FFFFFF0); });
    with("local header offset into nowhere", true, [&](std::string& b) { put32(b, cdA + 42, 0x40000000); });
    with("local header without signature", true, [&](std::string& b) { b[localA] = 'X'; });
    // Method 9 is neither stored (0) nor deflated (8). The next case sets bit 0 of the flags,
    // which marks an encrypted member.
    with("unknown method", true, [&](std::string& b) { b[cdA + 10] = 9; });
    with("encrypted flag", true, [&](std::string& b) { b[cdA + 8] |= 1; });
    with("truncated archive", false, [&](std::string& b) { b.resize(b.size() / 2); });
    with("not a zip file", false, [&](std::string& b) { b = std::string(5000, 'n'); });
    with("directory offset past the end record", false, [&](std::string& b) { put32(b, eocd + 16, 0x7FFFFF00); });
    with("huge directory size", false, [&](std::string& b) { put32(b, eocd + 12, 0xFFFFFFF0); });
    // Sets both 16 bit entry counts of the end record to 0xFFFF, the value that refers to a zip64
    // record for the real count.
    with("zip64 marker", false,
         [&](std::string& b) { b[eocd + 8] = b[eocd + 10] = '\xff', b[eocd + 9] = b[eocd + 11] = '\xff'; });
    with("directory record without signature", false, [&](std::string& b) { b[cdA + 2] = 9; });
    // The name really has 10 characters, so the record following this one is looked for 190 bytes
    // too far on. One bad length therefore spoils the whole directory, not only its own member.
    with("name length of 200", false, [&](std::string& b) { b[cdA + 28] = static_cast<char>(200); });

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        // All cases use the name bad.zip, so the container cached for the previous one must go
        // first, or its directory would be used with the new bytes.
        CZIPFileHandler::releaseContainer("");
        folder.write("bad.zip", c.bytes);
        auto container = CZIPFileHandler::openContainer("bad.zip");
        ASSERT_FALSE(container.isNull());
        // openContainer succeeds even for a file that is no archive; open is what reports an
        // unreadable directory. Damage to a single member shows up only when that member is read.
        EXPECT_EQ(container->open(), c.opens);
        const std::string got = member("bad.zip", "data/a.xml");
        // Any result but the full text is accepted, be it a marker or a part of the data. The
        // trace check then makes sure that the refusal was also recorded.
        EXPECT_TRUE(got != text);
        EXPECT_TRUE(trace.contains("PLA/"));
        if (c.opens) {
            EXPECT_TRUE(member("bad.zip", "b.bin") == binary);  // the other member is intact
        }
    }
}

TEST_F(Zip, SizeAndRatioCaps) {
    folder.write("zeros.bin", std::string(4 * 1024 * 1024, '\0'));
    run("zip -q bomb.zip zeros.bin");
    // Four megabytes of zeros deflate at roughly 1000 to 1, which the default ratio limit refuses
    // before a reader is handed out.
    EXPECT_EQ(member("bomb.zip", "zeros.bin", 65536), "<no member>");
    EXPECT_TRUE(trace.contains("expands beyond the ratio limit"));
    // The first limit is the member size, the second the ratio. With 100000 the ratio no longer
    // matters and the size of 1 MiB decides. Nothing is released in between, so new limits apply
    // to an archive that is already known.
    CZIPFileContainer::setLimits(1024 * 1024, 100000);
    EXPECT_EQ(member("bomb.zip", "zeros.bin", 65536), "<no member>");
    EXPECT_TRUE(trace.contains("larger than the member size limit"));
    CZIPFileContainer::setLimits(CZIPFileContainer::DEFAULT_MAX_MEMBER_SIZE, 100000);
    EXPECT_EQ(member("bomb.zip", "zeros.bin", 65536).size(), 4u * 1024 * 1024);
    // The limits are static and outlive the fixture, so the defaults are put back for the tests
    // that follow.
    CZIPFileContainer::setLimits(CZIPFileContainer::DEFAULT_MAX_MEMBER_SIZE, CZIPFileContainer::DEFAULT_MAX_RATIO);
}

// Uses no fixture on purpose, so no handler exists: opening gives null, and releasing must simply
// do nothing.
TEST(ZipHandler, NoHandlerNoContainer) {
    EXPECT_TRUE(CZIPFileHandler::openContainer("a.zip").isNull());
    CZIPFileHandler::releaseContainer("");
}

TEST_F(Zip, MembersByCombinedPathThroughTheContainerRegistry) {
    makeSources();
    run("cd src && zip -q -r ../Res.ZIP Data b.bin");
    auto reader = SERI::IFileContainer::CFactory::getInstance().open("Res.ZIP|Data/A.XML");
    ASSERT_FALSE(reader.isNull());
    EXPECT_EQ(readAll(*reader, 512), text);
    // Gives up the reader, and with it the handler's lock, before the next lookups. These return
    // null both for a missing member and for a missing archive.
    reader = MMU::CGenericRcPtr<FSAI::IReader>();
    EXPECT_TRUE(SERI::IFileContainer::CFactory::getInstance().open("Res.ZIP|missing").isNull());
    EXPECT_TRUE(SERI::IFileContainer::CFactory::getInstance().open("nothing.zip|b.bin").isNull());
}

}  // namespace pla_tests
