// The plain record reader shows its bytes and moves past them as reading them would.
#include <gtest/gtest.h>

#include "pla/crecordreader.h"

namespace pla_tests {

namespace {

TEST(RecordReader, ShownBytesAreSkippedAsReadingThemWould) {
    const char six[6] = {1, 2, 3, 4, 5, 6};
    struct Case {
        int32_t start;
        int32_t length;
    };
    for (const Case& c : {Case{0, 2}, Case{0, 6}, Case{0, 9}, Case{4, 2}, Case{5, 2}, Case{6, 1}, Case{2, 0}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << ", " << c.length << " bytes");
        PLA::CRecordReader read(six, 6);
        PLA::CRecordReader skipped(six, 6);
        char buf[16];
        read.readRaw(buf, c.start);
        skipped.readRaw(buf, c.start);
        int32_t shown = -1;
        const char* bytes = skipped.peekRaw(shown);
        EXPECT_EQ(shown, 6 - c.start);
        EXPECT_EQ(bytes, c.start < 6 ? six + c.start : nullptr);
        EXPECT_EQ(skipped.skipRaw(c.length), read.readRaw(buf, c.length));
        EXPECT_EQ(skipped.getCurrentPos(), read.getCurrentPos());
        EXPECT_EQ(skipped.isValid(), read.isValid());
        // A reader turned bad shows nothing more.
        if (!skipped.isValid()) {
            EXPECT_EQ(skipped.peekRaw(shown), nullptr);
        }
    }
}

}  // namespace

}  // namespace pla_tests
