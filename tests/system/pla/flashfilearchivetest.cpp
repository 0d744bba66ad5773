/*
 * Checks the record archive against real files in a working folder, comparing raw bytes as well as
 * what the read calls return. A record is an 8-byte header (class id, object id, total length)
 * followed by a zero-padded payload; a released record has both ids zero. Several tests write
 * files by hand to stage a state such as an interrupted rewrite, then open an archive on them, and
 * others open a second archive on the same name to show that the state comes from the file. Store,
 * read and delete calls take the class id first, while enumeration hands back the object id first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archivefixture.h"
#include "pla/cflashfilearchive.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace pla_tests {

using PLA::CFlashFileArchive;
using platest::header;
using platest::record;

namespace {

// Archives are opened by bare file name and their files are then found through the folder, so the
// folder has to be in place before a test creates its first archive. GoogleTest builds a new
// fixture for each test, so neither files nor captured messages carry over.
class FlashFileArchive : public testing::Test {
protected:
    platest::WorkingFolder folder;
    testsupport::TraceCapture trace;
};

// Builds binary content from integers, because a string made from a plain literal would end at the
// first zero byte. The cast keeps the low 8 bits of a value.
std::string bytesOf(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace

TEST_F(FlashFileArchive, RecordLayoutOnDisk) {
    CFlashFileArchive a("A.oba");
    ASSERT_TRUE(a.writeServiceObject(2, 5, bytesOf({0x0A, 0x0B, 0x0C})));
    // Numbers are little-endian. Class 2, object 5 and length 0x10 take 8 bytes, the payload 3,
    // and 5 zero bytes fill the record to 16. The length counts header and padding too.
    EXPECT_EQ(folder.read("A.oba"), bytesOf({2, 0, 5, 0, 0x10, 0, 0, 0, 0x0A, 0x0B, 0x0C, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(a.deleteObject(2, 5));
    // Deleting clears only the ids in the header; the length stays so that a scan can still step
    // over the released record to the next one.
    EXPECT_EQ(folder.read("A.oba").substr(0, 8), bytesOf({0, 0, 0, 0, 0x10, 0, 0, 0}));
    std::string out;
    EXPECT_FALSE(a.readServiceObject(2, 5, out));
    EXPECT_FALSE(a.deleteObject(2, 5));
}

// Deferred records of a new archive go into it in place: it is there, empty,
// from the first write, and they are synced with the others, not renamed into place.
TEST_F(FlashFileArchive, DeferredRecordsOfANewArchiveAreWrittenInPlace) {
    CFlashFileArchive a("New.oba");
    a.deferSync();
    // Temporary files are recognised by the prefix .tmp_ at position 0 of the name.
    const auto noTemporary = [&] {
        for (const std::string& name : folder.files())
            if (name.rfind(".tmp_", 0) == 0) return false;
        return true;
    };
    ASSERT_TRUE(a.writeServiceObject(2, 5, bytesOf({0x0A, 0x0B, 0x0C})));
    EXPECT_TRUE(folder.exists("New.oba"));
    EXPECT_TRUE(noTemporary());
    // Flushing puts the deferred records into the file, so the bytes can be compared before any
    // sync has been asked for.
    ASSERT_TRUE(a.flushDeferred());
    EXPECT_EQ(folder.read("New.oba"), bytesOf({2, 0, 5, 0, 0x10, 0, 0, 0, 0x0A, 0x0B, 0x0C, 0, 0, 0, 0, 0}));
    // Stored after the flush, so syncDeferred itself has a record left to bring to the file. It
    // also ends the deferring, which flushDeferred is not asked to show here.
    ASSERT_TRUE(a.writeServiceObject(2, 6, bytesOf({1})));
    ASSERT_TRUE(a.syncDeferred());
    EXPECT_FALSE(a.isDeferring());
    EXPECT_TRUE(noTemporary());
    std::string out;
    ASSERT_TRUE(a.readServiceObject(2, 6, out));
    EXPECT_EQ(out.substr(0, 1), bytesOf({1}));
}

TEST_F(FlashFileArchive, RecordLengthsAndLimit) {
    // The length is payload plus 8, rounded up to a multiple of 16: 8 gives exactly 16, 9 gives 17
    // and so 32, 24 gives exactly 32, 25 gives 33 and so 48. An empty payload still takes a full
    // 16.
    const struct {
        uint32_t payload;
        uint32_t length;
    } cases[] = {{0, 16}, {1, 16}, {8, 16}, {9, 32}, {24, 32}, {25, 48}, {CFlashFileArchive::MAX_PAYLOAD, 1048560}};
    for (const auto& c : cases) EXPECT_EQ(CFlashFileArchive::recordLength(c.payload), c.length) << c.payload;

    CFlashFileArchive a("Big.oba");
    EXPECT_TRUE(a.writeServiceObject(1, 1, std::string(CFlashFileArchive::MAX_PAYLOAD, 'x')));
    // One byte over the limit is refused outright rather than cut to fit.
    EXPECT_FALSE(a.writeServiceObject(1, 2, std::string(CFlashFileArchive::MAX_PAYLOAD + 1, 'x')));
    std::string out;
    ASSERT_TRUE(a.readServiceObject(1, 1, out));
    // A read returns the payload with its padding, here 1048560 less the 8 header bytes. The
    // stored size is not kept in the file, which is why other tests compare only the front of what
    // they read.
    EXPECT_EQ(out.size(), 1048552u);
}

TEST_F(FlashFileArchive, RewriteKeepsTheOldCopyUntilTheNewIsWritten) {
    {
        CFlashFileArchive a("R.oba");
        ASSERT_TRUE(a.writeServiceObject(3, 1, "first version"));
        ASSERT_TRUE(a.writeServiceObject(3, 1, "v2"));
        // The new record is appended and the old one released behind it.
        const std::string file = folder.read("R.oba");
        // "first version" is 13 bytes, so 21 with the header and 32 as a record; "v2" takes 16.
        // Together they make 48, with the new record starting at offset 32.
        ASSERT_EQ(file.size(), 48u);
        EXPECT_EQ(file.substr(0, 8), header(0, 0, 32));
        EXPECT_EQ(file.substr(32, 8), header(3, 1, 16));
    }
    CFlashFileArchive reopened("R.oba");
    std::string out;
    ASSERT_TRUE(reopened.readServiceObject(3, 1, out));
    EXPECT_EQ(out.substr(0, 2), "v2");
    // Used and garbage count whole records including header and padding, and a new archive object
    // gets the same totals back by scanning the file.
    EXPECT_EQ(reopened.getUsed(), 16u);
    EXPECT_EQ(reopened.getGarbage(), 32u);
}

TEST_F(FlashFileArchive, InterruptedRewriteLeavesTheLaterCopy) {
    // Both copies live: the release of the old one never reached the file.
    folder.write("D.oba", record(4, 9, "old") + record(4, 9, "new") + record(4, 10, "other"));
    CFlashFileArchive a("D.oba");
    std::string out;
    // When two live records carry the same ids, the one further back in the file wins, since a
    // rewrite appends. The earlier one counts as garbage (16 bytes) and not as damage, leaving 32
    // bytes used by the two remaining objects.
    ASSERT_TRUE(a.readServiceObject(4, 9, out));
    EXPECT_EQ(out.substr(0, 3), "new");
    EXPECT_EQ(a.getUsed(), 32u);
    EXPECT_EQ(a.getGarbage(), 16u);
    EXPECT_FALSE(a.isDamaged());
}

TEST_F(FlashFileArchive, EnumerationRunsByObjectIdThenClassId) {
    CFlashFileArchive a("E.oba");
    a.writeServiceObject(5, 2, "a");
    a.writeServiceObject(4, 7, "b");
    a.writeServiceObject(3, 7, "c");
    std::vector<std::pair<int, int>> seen;
    uint16_t obj = 0, cls = 0;
    // The two ids are both result and cursor: getNextObjectId continues from the values the
    // previous call left in them, so they must not be changed inside the loop.
    for (bool ok = a.getFirstObjectId(obj, cls); ok; ok = a.getNextObjectId(obj, cls)) seen.emplace_back(obj, cls);
    // Object 2 comes first although its class id is the highest; the two objects numbered 7 are
    // then ordered by class, 3 before 4. The order of storing plays no part.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 5}, {7, 3}, {7, 4}}));
    EXPECT_FALSE(a.getNextObjectId(obj, cls));
}

TEST_F(FlashFileArchive, CollectionThreshold) {
    // garbage below 5,000 bytes, or used above four times garbage: nothing happens.
    const struct {
        uint32_t garbage;
        // 20032 is exactly four times 5008 and still collects; one more 16-byte step, 20048, does
        // not. 4992 is the last multiple of 16 below 5,000.
        uint32_t used;
        bool collects;
    } cases[] = {{4992, 4992, false}, {5008, 20032, true}, {5008, 20048, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.garbage + c.used);
        // One released record spans all the garbage and one live record all the used bytes. The 8
        // taken off each body is its header, so the live payload fills its record without padding
        // and can be compared whole.
        std::string file = header(0, 0, c.garbage) + std::string(c.garbage - 8, '\0');
        file += header(1, 1, c.used) + std::string(c.used - 8, 'u');
        folder.write("T.oba", file);
        CFlashFileArchive a("T.oba");
        // Class 0 asks for a plain collection that drops no class. It also succeeds when the
        // threshold leaves the file as it is.
        ASSERT_TRUE(a.collectGarbage(0));
        EXPECT_EQ(folder.read("T.oba").size(), c.collects ? c.used : c.used + c.garbage);
        EXPECT_EQ(a.getGarbage(), c.collects ? 0u : c.garbage);
        std::string out;
        ASSERT_TRUE(a.readServiceObject(1, 1, out));
        EXPECT_EQ(out, std::string(c.used - 8, 'u'));
    }
}

TEST_F(FlashFileArchive, CollectionByClassDropsOnlyThatClass) {
    CFlashFileArchive a("C.oba");
    a.writeServiceObject(1, 1, "one");
    a.writeServiceObject(2, 1, "two");
    a.writeServiceObject(1, 2, "three");
    // Naming a class removes its live records and rewrites the file at once, although the garbage
    // here is far below the threshold of a plain collection.
    ASSERT_TRUE(a.collectGarbage(1));
    std::string out;
    EXPECT_FALSE(a.readServiceObject(1, 1, out));
    EXPECT_FALSE(a.readServiceObject(1, 2, out));
    ASSERT_TRUE(a.readServiceObject(2, 1, out));
    EXPECT_EQ(folder.read("C.oba"), record(2, 1, "two"));
    // The xx and yy companions exist only during the swap of the new file for the old one, so a
    // finished collection leaves neither.
    EXPECT_FALSE(folder.exists("xxC.oba"));
    EXPECT_FALSE(folder.exists("yyC.oba"));

    ASSERT_TRUE(a.collectGarbage(2));
    // An archive emptied by a collection is not a file of zero bytes but a single released header
    // of length 8. A scan accepts that length for a released record, while a live record of 8
    // counts as damage.
    EXPECT_EQ(folder.read("C.oba"), header(0, 0, 8));
    CFlashFileArchive reopened("C.oba");
    EXPECT_EQ(reopened.getUsed(), 0u);
    EXPECT_FALSE(reopened.isDamaged());
}

TEST_F(FlashFileArchive, ManyObjectsWithCollectionsKeepTheirContent) {
    CFlashFileArchive a("M.oba");
    // Payloads run from 20 to 59 bytes and change length from round to round. No collection is
    // called for here, so those that happen are started by the stores themselves.
    for (int round = 0; round < 4; ++round)
        for (uint16_t id = 1; id <= 200; ++id)
            ASSERT_TRUE(
                a.writeServiceObject(7, id, std::string(20 + (id + round) % 40, static_cast<char>('a' + round))));
    CFlashFileArchive reopened("M.oba");
    for (uint16_t id = 1; id <= 200; ++id) {
        std::string out;
        ASSERT_TRUE(reopened.readServiceObject(7, id, out));
        // The last round is 3, hence 'd' and the length with id + 3. Object 1, for example, ends
        // with 20 + 4 = 24 bytes.
        EXPECT_EQ(out.substr(0, 20 + (id + 3) % 40), std::string(20 + (id + 3) % 40, 'd'));
    }
    // Follows from the threshold: garbage stays below 5,000 or below a quarter of the used bytes.
    // Without collections the three replaced rounds would leave 32880 bytes of garbage against
    // 10960 used, and 131520 is far above the 30960 allowed.
    EXPECT_LE(reopened.getGarbage() * 4, reopened.getUsed() + 5000 * 4);
}

TEST_F(FlashFileArchive, InterruptedSwapIsRecovered) {
    // Only the yy copy exists, as when a swap stopped after the old file was moved away and before
    // the new one took its name. It has to become the archive again, or its records would be lost.
    folder.write("yyS.oba", record(1, 3, "kept"));
    CFlashFileArchive a("S.oba");
    std::string out;
    ASSERT_TRUE(a.readServiceObject(1, 3, out));
    EXPECT_TRUE(folder.exists("S.oba"));
    EXPECT_FALSE(folder.exists("yyS.oba"));

    // A completed swap whose old copy was left behind: the old copy goes.
    folder.write("yyS2.oba", record(1, 3, "old"));
    folder.write("S2.oba", record(1, 3, "new"));
    CFlashFileArchive b("S2.oba");
    ASSERT_TRUE(b.readServiceObject(1, 3, out));
    EXPECT_EQ(out.substr(0, 3), "new");
    EXPECT_FALSE(folder.exists("yyS2.oba"));
}

TEST_F(FlashFileArchive, CompanionsStayInTheArchiveFolder) {
    CFlashFileArchive a("sub\\X.oba");
    // The prefix goes in front of the file name, after the last separator, and both the backslash
    // and the slash count as one. Put in front of the whole path it would name a different folder.
    EXPECT_EQ(a.companion("xx"), "sub\\xxX.oba");
    CFlashFileArchive b("dir/Y.oba");
    EXPECT_EQ(b.companion("yy"), "dir/yyY.oba");
}

// What is written between reads (a rewrite, a release, patched ids, a
// collection's new file, deferred records) is read back as written.
TEST_F(FlashFileArchive, ReadsBetweenWritesSeeWhatWasWritten) {
    CFlashFileArchive a("R.oba");
    const auto read = [&a](uint16_t objectId) {
        std::string out;
        // A failed read becomes the word "missing", so one comparison covers both the result and
        // the content.
        return a.readServiceObject(2, objectId, out) ? out.substr(0, 40) : std::string("missing");
    };
    ASSERT_TRUE(a.writeServiceObject(2, 5, std::string(40, 'a')));
    ASSERT_TRUE(a.writeServiceObject(2, 6, std::string(40, 'b')));
    EXPECT_EQ(read(5), std::string(40, 'a'));
    ASSERT_TRUE(a.writeServiceObject(2, 5, std::string(40, 'c')));
    EXPECT_EQ(read(5), std::string(40, 'c'));
    EXPECT_EQ(read(6), std::string(40, 'b'));
    // Pairs run from old id to new id within the given class. The content stays with its record,
    // so object 7 now reads what was stored as 6.
    ASSERT_TRUE(a.patchObjectIds(2, {{6, 7}}));
    EXPECT_EQ(read(6), "missing");
    EXPECT_EQ(read(7), std::string(40, 'b'));
    ASSERT_TRUE(a.deleteObject(2, 7));
    EXPECT_EQ(read(7), "missing");
    ASSERT_TRUE(a.collectGarbage(0));
    EXPECT_EQ(read(5), std::string(40, 'c'));
    a.deferSync();
    ASSERT_TRUE(a.writeServiceObject(2, 5, std::string(40, 'd')));
    ASSERT_TRUE(a.flushDeferred());
    EXPECT_EQ(read(5), std::string(40, 'd'));
    ASSERT_TRUE(a.syncDeferred());
    EXPECT_EQ(read(5), std::string(40, 'd'));
    CFlashFileArchive again("R.oba");
    std::string out;
    ASSERT_TRUE(again.readServiceObject(2, 5, out));
    EXPECT_EQ(out.substr(0, 40), std::string(40, 'd'));
}

// The reader is kept from one read to the next: each kind of write that follows
// a read (which buffered the file up to its end) is seen by the next read.
TEST_F(FlashFileArchive, AReadAfterAWriteSeesTheNewRecords) {
    // The lambdas capture nothing, so they convert to plain function pointers. They return void
    // because the ASSERT macros leave the function with a bare return, which here ends only the
    // lambda and not the test.
    struct Case {
        const char* name;
        void (*write)(CFlashFileArchive&);
        int objectId;
        std::string expected;
    };
    const Case cases[] = {
        {"a new object", [](CFlashFileArchive& a) { ASSERT_TRUE(a.writeServiceObject(2, 9, "new")); }, 9, "new"},
        {"a rewrite", [](CFlashFileArchive& a) { ASSERT_TRUE(a.writeServiceObject(2, 6, "six")); }, 6, "six"},
        {"a release", [](CFlashFileArchive& a) { ASSERT_TRUE(a.deleteObject(2, 6)); }, 6, "missing"},
        {"patched ids",
         [](CFlashFileArchive& a) {
             ASSERT_TRUE(a.patchObjectIds(2, {{5, 8}}));
         },
         8, "five"},
        {"a collection",
         [](CFlashFileArchive& a) {
             ASSERT_TRUE(a.deleteObject(2, 5));
             ASSERT_TRUE(a.collectGarbage(0));
         },
         6, "six?"},
        {"a flushed deferred write",
         [](CFlashFileArchive& a) {
             a.deferSync();
             ASSERT_TRUE(a.writeServiceObject(2, 6, "late"));
             ASSERT_TRUE(a.flushDeferred());
         },
         6, "late"},
        {"a synced deferred rewrite of the object read",
         [](CFlashFileArchive& a) {
             a.deferSync();
             ASSERT_TRUE(a.writeServiceObject(2, 5, "again"));
             ASSERT_TRUE(a.syncDeferred());
         },
         5, "again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same name, so the file of the previous one has to go first, or its
        // records would be loaded.
        folder.remove("K.oba");
        CFlashFileArchive a("K.oba");
        ASSERT_TRUE(a.writeServiceObject(2, 5, "five"));
        ASSERT_TRUE(a.writeServiceObject(2, 6, "six?"));
        std::string out;
        // Object 6 is the last record and is read first; reading 5 then moves the kept reader back
        // to the front before the write under test.
        ASSERT_TRUE(a.readServiceObject(2, 6, out));
        ASSERT_TRUE(a.readServiceObject(2, 5, out));
        c.write(a);
        const bool found = a.readServiceObject(2, static_cast<uint16_t>(c.objectId), out);
        EXPECT_EQ(found ? out.substr(0, c.expected.size()) : std::string("missing"), c.expected);
        // Every record the archive still holds reads back whole.
        uint16_t objectId = 0, classId = 0;
        for (bool more = a.getFirstObjectId(objectId, classId); more; more = a.getNextObjectId(objectId, classId)) {
            EXPECT_TRUE(a.readServiceObject(classId, objectId, out)) << objectId;
        }
        EXPECT_FALSE(trace.contains("failed"));
    }
}

// One archive keeps its reader at a time: archives read in turn, written in
// between and destroyed while keeping it each read their own records.
TEST_F(FlashFileArchive, ArchivesReadInTurnReadTheirOwnRecords) {
    CFlashFileArchive a("A.oba");
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto b = std::make_unique<CFlashFileArchive>("B.oba");
    ASSERT_TRUE(a.writeServiceObject(3, 1, "a-one"));
    ASSERT_TRUE(b->writeServiceObject(3, 1, "b-one"));
    const auto read = [](CFlashFileArchive& archive) {
        std::string out;
        return archive.readServiceObject(3, 1, out) ? out.substr(0, 5) : std::string("missing");
    };
    EXPECT_EQ(read(a), "a-one");
    EXPECT_EQ(read(*b), "b-one");
    // The last read was from b, so this store goes to an archive that does not hold the reader at
    // that moment.
    ASSERT_TRUE(a.writeServiceObject(3, 1, "a-two"));
    EXPECT_EQ(read(*b), "b-one");
    EXPECT_EQ(read(a), "a-two");
    EXPECT_EQ(read(*b), "b-one");
    // Destroyed straight after its own read, while it holds the reader; the next read from a must
    // not depend on anything b owned.
    b.reset();
    EXPECT_EQ(read(a), "a-two");
    CFlashFileArchive c("B.oba");
    EXPECT_EQ(read(c), "b-one");
}

TEST_F(FlashFileArchive, PatchObjectIdsSwapsAndSkipsMissing) {
    CFlashFileArchive a("P.oba");
    a.writeServiceObject(6, 1, "one");
    a.writeServiceObject(6, 2, "two");
    // The pairs apply to the ids as they were before the call. Applied one after the other, 1 to 2
    // and then 2 to 1 would not exchange the objects. The unknown id 9 is only traced and does not
    // fail the call, whereas an empty list does.
    ASSERT_TRUE(a.patchObjectIds(6, {{1, 2}, {2, 1}, {9, 10}}));
    std::string out;
    ASSERT_TRUE(a.readServiceObject(6, 1, out));
    EXPECT_EQ(out.substr(0, 3), "two");
    ASSERT_TRUE(a.readServiceObject(6, 2, out));
    EXPECT_EQ(out.substr(0, 3), "one");
    EXPECT_TRUE(trace.contains("CFlashFileArchive::patchObjectIds object id not found"));
    EXPECT_FALSE(a.patchObjectIds(6, {}));
}

TEST_F(FlashFileArchive, DamagedFilesKeepTheRecordsBeforeTheDamage) {
    // Both records take 16 bytes, so the damage begins at offset 32, the number expected in the
    // message below.
    const std::string good = record(1, 1, "alpha") + record(1, 2, "beta");
    struct Case {
        const char* name;
        std::string tail;
    };
    // Most tails break one rule of the scan. A length of 21 fits the file but is no multiple of
    // 16; zero would never move the scan forward; 0xFFFFFFF0 is a multiple of 16, but added to
    // offset 32 it wraps to 16 in 32-bit arithmetic; 1 MiB is 16 above the longest record. The
    // last tail has an intact record behind the bad one, and it is given up too, because nothing
    // after a bad header can be located reliably.
    const Case cases[] = {
        {"truncated record", record(1, 3, std::string(100, 'g')).substr(0, 50)},
        {"partial header", std::string("\x01\x00\x03", 3)},
        {"odd length", header(1, 3, 21) + std::string(13, 'z')},
        {"zero length", header(1, 3, 0) + std::string(24, '\0')},
        {"huge length", header(1, 3, 0xFFFFFFF0u) + std::string(40, 'z')},
        {"length of 1 MiB", header(1, 3, 1024 * 1024) + std::string(40, 'z')},
        {"length behind the end", header(1, 3, 4096) + std::string(40, 'z')},
        {"live record of 8", header(1, 3, 8) + record(1, 4, "x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message is counted per case, so those of the previous case have to be cleared.
        trace.clear();
        folder.write("Bad.oba", good + c.tail);
        CFlashFileArchive a("Bad.oba");
        std::string out;
        ASSERT_TRUE(a.readServiceObject(1, 1, out));
        EXPECT_EQ(out.substr(0, 5), "alpha");
        ASSERT_TRUE(a.readServiceObject(1, 2, out));
        EXPECT_EQ(out.substr(0, 4), "beta");
        EXPECT_FALSE(a.readServiceObject(1, 3, out));
        // The damaged file is kept aside as it was; the archive is the records before the damage.
        EXPECT_FALSE(a.isDamaged());
        EXPECT_EQ(trace.count("Bad.oba damaged at offset 32; kept as Bad.oba.damaged and rewritten with the 2 "
                              "records before the damage"),
                  1);
        EXPECT_EQ(folder.read("Bad.oba.damaged"), good + c.tail);
        EXPECT_EQ(folder.read("Bad.oba"), good);
        // Later stores work and survive a new scan.
        EXPECT_TRUE(a.writeServiceObject(1, 5, "new"));
        CFlashFileArchive again("Bad.oba");
        ASSERT_TRUE(again.readServiceObject(1, 5, out));
        EXPECT_EQ(out.substr(0, 3), "new");
        EXPECT_FALSE(again.isDamaged());
        // Removed so that the next case has to produce its own copy and cannot pass on this one.
        folder.remove("Bad.oba.damaged");
    }
}

TEST_F(FlashFileArchive, PayloadCutShortAfterLoadingIsRefused) {
    CFlashFileArchive a("Cut.oba");
    a.writeServiceObject(2, 2, std::string(100, 'p'));
    // The record takes 112 bytes (100 + 8, rounded up). Cut to 60, the file keeps the header and
    // 52 payload bytes. The archive already knows the record from storing it, so the shortage
    // shows only when the payload is read, and no partial content may be handed out.
    folder.write("Cut.oba", folder.read("Cut.oba").substr(0, 60));
    std::string out;
    EXPECT_FALSE(a.readServiceObject(2, 2, out));
    EXPECT_TRUE(out.empty());
}

TEST(FlashFileArchiveCreator, KindOneMakesARecordArchive) {
    std::unique_ptr<FSAI::IArchiveAccess> a(CFlashFileArchive::createArchive("K.oba"));
    std::unique_ptr<FSAI::IArchiveAccess> b(FSAI::IArchiveAccess::create(1, "K.oba"));
    // The kind number selects the implementation: 1 gives this class, and 0 gives a null pointer
    // that callers have to check for.
    EXPECT_NE(dynamic_cast<CFlashFileArchive*>(b.get()), nullptr);
    EXPECT_EQ(FSAI::IArchiveAccess::create(0, "K.oba"), nullptr);
}

}  // namespace pla_tests
