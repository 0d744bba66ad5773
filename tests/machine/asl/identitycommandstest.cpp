// The foot's identity queries on a scripted line: the texts, the version kind,
// the resolution readings with their retry limit and the refused answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "asl/cdqpversions.h"
#include "asl/cgetchassisnumber.h"
#include "asl/cgetproductiondate.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetserialnumber.h"
#include "asl/cgetversion.h"
#include "footfixture.h"
#include "support/tracecapture.h"

namespace asl_tests {

namespace {

// The explicit count keeps zero bytes inside the text, where building a string from the bare
// pointer would end at the first one.
std::string bytes(const char* text, size_t count) { return std::string(text, count); }

// The letter and the float as the foot sends it, most significant byte first.
std::string resolutionAnswer(char letter, float value) {
    // Copying the bits into an integer lets the shifts fix the byte order by value, so the host's
    // own byte order does not matter. For 1.0f raw is 0x3F800000, and the shifts 24, 16, 8 and 0
    // append 3F 80 00 00 after the letter.
    uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    std::string answer(1, letter);
    for (int shift = 24; shift >= 0; shift -= 8) answer += static_cast<char>(raw >> shift & 0xFF);
    return answer;
}

}  // namespace

// An answer with the right letter completes the command even when its text is unusable: the report
// is "done" and the entry becomes "Invalid". A space, a zero byte and a byte above 0x7F each spoil
// a text here.
TEST_F(FootTest, IdentityTextsAreTheirCharactersOrInvalid) {
    scriptedLine();
    CDqpVersions* v = versions_.get();
    struct Case {
        CDqpCommand* command;
        std::string answer;
        // A callable rather than a value, because the entry must be read after the command has
        // run, not while the table is being built.
        std::function<std::string()> stored;
        std::string expected;
    };
    const auto chassis = [v] { return v->getChassisNumber(); };
    const auto serial = [v] { return v->getSerialNumber(); };
    const auto date = [v] { return v->getProductionDate(); };
    // Two literals are split on purpose. An octal escape takes up to three digits, so "\0006"
    // would swallow two of the zeros, and a hex escape has no length limit, so "\xe46" would be
    // read as one oversized character. The count 9 covers D, 0612, the zero byte and 006.
    const Case cases[] = {
        {identity<CGetChassisNumber>(), "C06aB3355", chassis, "06aB3355"},
        {identity<CGetChassisNumber>(), "C06aB 355", chassis, "Invalid"},
        {identity<CGetProductionDate>(), "D06122006", date, "06122006"},
        {identity<CGetProductionDate>(),
         bytes("D0612\0"
               "006",
               9),
         date, "Invalid"},
        {identity<CGetSerialNumber>(), "N3333335566", serial, "3333335566"},
        {identity<CGetSerialNumber>(),
         "N33333355\xe4"
         "6",
         serial, "Invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        scripted_.answers = {c.answer};
        EXPECT_EQ(run({c.command}), (Lines{"done"}));
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_EQ(scripted_.written.back(), c.answer.substr(0, 1));
    }
    // This depends on the table order: the last case leaves the serial number invalid, and the
    // published value must show the same text as the stored one.
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "Invalid");
}

// Unlike an unusable text, a wrong first letter makes the command ask again. The third wrong
// answer ends it, and the published serial number is still "none" because no entry was written.
TEST_F(FootTest, ThreeWrongSerialNumberAnswersFailWithoutAnnouncement) {
    scriptedLine();
    scripted_.answers = {"C3333335566", "C3333335566", "C3333335566"};
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({identity<CGetSerialNumber>()}), (Lines{"failed"}));
    EXPECT_EQ(scripted_.written, (std::vector<std::string>{"N", "N", "N"}));
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "none");
    EXPECT_TRUE(trace.contains("DQP-Command execution command CGetSerialNumber failed. First character:C"));
}

TEST_F(FootTest, TheVersionAnswersFirstByteChoosesTheEntry) {
    scriptedLine();
    CDqpVersions* v = versions_.get();
    auto* version = identity<CGetVersion>();
    // The kind is set on the class, not on the instance, and stays in force for later runs until
    // it is set again. It selects the letter that is sent, while the answer's first byte selects
    // the entry: asking with E and receiving B0027 fills the boot loader entry and leaves the
    // application entry empty.
    CGetVersion::setVersionKind('E');
    scripted_.answers = {"B0027"};
    EXPECT_EQ(run({version}), (Lines{"done"}));
    EXPECT_EQ(v->getBootloaderVersion(), "0027");
    EXPECT_EQ(v->getApplicationVersion(), "");
    CGetVersion::setVersionKind('H');
    // Both runs ask with H. The first answer has a dot among its digits and makes the hardware
    // revision "Invalid"; the second begins with E and so lands in the application entry.
    scripted_.answers = {"H00.3", "E0033"};
    EXPECT_EQ(run({version, version}), (Lines{"done", "done"}));
    EXPECT_EQ(v->getHardwareRevision(), "Invalid");
    EXPECT_EQ(v->getApplicationVersion(), "0033");
    EXPECT_EQ(scripted_.written, (std::vector<std::string>{"E", "H", "H"}));
    // Any other first byte is a wrong answer.
    scripted_.answers = {"A0033", "A0033", "A0033"};
    EXPECT_EQ(run({version}), (Lines{"failed"}));
}

TEST_F(FootTest, AResolutionIsAcceptedAfterTheRetryLimitsReadings) {
    scriptedLine();
    traceInfo();
    CDqpVersions* v = versions_.get();
    auto* x = identity<CGetResolutionX>();
    auto* y = identity<CGetResolutionY>();
    const std::string one = resolutionAnswer('K', 1.0f);
    const std::string two = resolutionAnswer('K', 2.0f);
    // Pins the helper's byte order first, since the answers built with it below would mean nothing
    // if it were wrong.
    ASSERT_EQ(one, bytes("K\x3f\x80\0\0", 5));
    struct Case {
        uint16_t retryMax;
        std::vector<std::string> answers;
        Lines reports;
        float stored;
    };
    // The cases share one version record that is not cleared between them. The failing last case
    // therefore expects 1.0, the value accepted in the case before it.
    const Case cases[] = {
        // The first reading differs from the cleared one, the next two equal it.
        {2, {one, one, one}, {"resolution 1.000000"}, 1.0f},
        // Limit 0: the first differing reading clears the counts and counts as wrong.
        {0, {one, one}, {"resolution 1.000000"}, 1.0f},
        // Limit 1: a second differing reading clears the counts; then 1.0 twice.
        {1, {one, two, one, one}, {"resolution 1.000000"}, 1.0f},
        // Differing again and again: three wrong answers.
        {0, {one, two, one}, {"failed"}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        // Without the reset, counts left by the previous case could get a reading accepted too
        // early, which would leave scripted answers unused.
        threads_.runOn(asl_, [&] {
            x->reset();
            x->setRetryMax(c.retryMax);
        });
        scripted_.written.clear();
        scripted_.answers.assign(c.answers.begin(), c.answers.end());
        testsupport::TraceCapture trace;
        EXPECT_EQ(run({x}), c.reports);
        // Each reading costs exactly one request, so the number of requests together with the
        // emptied answer list shows at which reading the command stopped.
        EXPECT_EQ(scripted_.written.size(), c.answers.size());
        EXPECT_TRUE(scripted_.answers.empty());
        EXPECT_FLOAT_EQ(v->getResolutionX(), c.stored);
        EXPECT_EQ(trace.contains("DQP-ResolutionX =1"), c.reports.front() != "failed");
    }
    // The counts run on over an accepted reading: the next equal reading is accepted at once.
    threads_.runOn(asl_, [&] {
        x->reset();
        x->setRetryMax(2);
    });
    // With limit 2 the first run uses three readings, as in the first case above, and the second
    // run needs just the fourth.
    scripted_.answers = {one, one, one, one};
    EXPECT_EQ(run({x, x}), (Lines{"resolution 1.000000", "resolution 1.000000"}));
    EXPECT_TRUE(scripted_.answers.empty());
    // Y asks with its own letter and stores its own entry.
    scripted_.written.clear();
    // No limit is set on y here; two equal readings are enough for it, and the readings taken by x
    // do not count towards them.
    scripted_.answers = {resolutionAnswer('Y', 0.5f), resolutionAnswer('Y', 0.5f)};
    EXPECT_EQ(run({y}), (Lines{"resolution 0.500000"}));
    EXPECT_EQ(scripted_.written.front(), "Y");
    EXPECT_FLOAT_EQ(v->getResolutionY(), 0.5f);
}

TEST_F(FootTest, AWrongLetterOrAnImpossibleResolutionAnnouncesZero) {
    scriptedLine();
    CDqpVersions* v = versions_.get();
    auto* x = identity<CGetResolutionX>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const std::string& wrong :
         {resolutionAnswer('Y', 1.0f), resolutionAnswer('K', nan), resolutionAnswer('K', inf),
          resolutionAnswer('K', -1.0f), resolutionAnswer('K', 0.0f)}) {
        // Starting from 3.0 proves that the zero is written by this pass and is not left over from
        // the previous one.
        threads_.runOn(asl_, [&] { v->setResolutionX(3.0f); });
        // Announced 0 before the command asks again.
        scripted_.answers = {wrong};
        // Only one answer is scripted, so the repeated request stays open and the run ends without
        // a report. That pause makes the zero visible before the final failure.
        EXPECT_TRUE(run({x}).empty());
        EXPECT_EQ(v->getResolutionX(), 0.0f);
        EXPECT_EQ(publishedFloat(CDqpVersions::DQP_SENSORRESOLUTION_X), 0.0f);
        // The list must be filled before the arrival. The open request was sent while the list was
        // empty, so its answer, the second wrong one, is delivered by hand; the request that
        // follows takes the third from the list and the command fails.
        scripted_.answers = {wrong, wrong};
        threads_.runOn(asl_, [&] { scripted_.arrive(wrong); });
        threads_.drain();
        EXPECT_EQ(requester_.take(), (Lines{"failed"}));
    }
}

}  // namespace asl_tests
