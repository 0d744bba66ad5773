// The foot initialisation on a scripted line: its request sequences for a foot
// in its application, in its boot loader, one that stays there and one that
// needs new firmware, its failures and a prepare-terminate in the middle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "asl/cdownload.h"
#include "asl/cdqpversionelement.h"
#include "asl/cdqpversions.h"
#include "asl/cgetmode.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetversion.h"
#include "asl/cinitdqpfoot.h"
#include "asl/cstartapplication.h"
#include "asl/cupdatetable.h"
#include "footfixture.h"
#include "support/tracecapture.h"

namespace asl_tests {

namespace {

// The length 4 keeps the two trailing zero bytes. The value is 1.0f, most significant byte first.
std::string resolution(char letter) { return std::string(1, letter) + std::string("\x3f\x80\0\0", 4); }

// The requests in order, a repeat of the same request counted once.
std::string requests(const std::vector<std::string>& written) {
    // Only neighbouring repeats are merged, so E, E, B, H, J becomes "EBHJ" while J, E, Z, J keeps
    // both J. Retries and the several readings of one resolution therefore do not show in the
    // result. Testing for an empty text first protects the call to back().
    std::string text;
    for (const std::string& w : written) {
        if (text.empty() || text.back() != w[0]) text += w[0];
    }
    return text;
}

}  // namespace

// Joins a real initialisation procedure and its commands to a scripted foot. A test picks the
// foot's behaviour with foot(), may change it through the flags or by wrapping the responder, then
// runs init_ and checks the report, the request letters and the state.
class InitDqpFootTest : public FootTest {
protected:
    // wire() takes plain pointers out of the base fixture's members, so it comes after the base
    // set-up and the scripted line.
    void SetUp() override {
        FootTest::SetUp();
        scriptedLine();
        wire();
    }
    void wire() {
        CDqpVersions* versions = versions_.get();
        download_ = procedure<CDownload>([&] { return new CDownload(reader_.get(), writer_.get(), versions, asl_); });
        init_ = procedure<CInitDqpFoot>([&] { return new CInitDqpFoot(reader_.get(), writer_.get(), asl_); });
        auto* mode = command<CGetMode>();
        auto* x = identity<CGetResolutionX>();
        auto* y = identity<CGetResolutionY>();
        auto* version = identity<CGetVersion>();
        auto* start = command<CStartApplication>();
        // The lambda refers to local variables of wire(), so it has to finish before wire()
        // returns.
        threads_.runOn(asl_, [&] {
            init_->setDqpVersions(versions);
            init_->setDownload(download_);
            init_->setGetMode(mode);
            init_->setGetResolutionX(x);
            init_->setGetResolutionY(y);
            init_->setGetVersion(version);
            init_->setStartApplication(start);
        });
    }
    // A foot that answers every request; modes are taken in turn for "J".
    void foot(std::string modes, const std::string& application = "E0033") {
        // The modes and the application answer are copied into the responder, and mutable lets it
        // use up its own copy of the modes. The two flags are read through this at each request,
        // so changing them after foot() still takes effect.
        scripted_.respond = [this, modes, application](const std::string& c) mutable -> std::string {
            switch (c[0]) {
                case 'E':
                    return application;
                case 'B':
                    return "B0027";
                case 'H':
                    return "H0030";
                case 'J': {
                    // The last mode is kept and repeated: "ppa" answers p, p and then a for every
                    // later request. The modes must not be empty, because back() is called on
                    // them.
                    const char mode = modes.size() > 1 ? modes[0] : modes.back();
                    if (modes.size() > 1) modes.erase(0, 1);
                    return std::string(1, mode);
                }
                case 'Z':
                    return "\x06";
                case 'K':
                    // The letter Q does not match the request K, so each such reading is a wrong
                    // answer although the value itself is fine.
                    return failX ? resolution('Q') : resolution('K');
                case 'Y':
                    return silentY ? "" : resolution('Y');
                default:
                    return "";
            }
        };
    }
    void offer(const char* application) {
        auto* row = new CDqpVersionElement;
        // The first two versions agree with the answers H0030 and B0027 of the scripted foot, so
        // rows differ only in the application version.
        row->set("00.30", "00.27", application);
        download_->getUpdateTable().addVersion(row);
    }

    CDownload* download_ = nullptr;
    CInitDqpFoot* init_ = nullptr;
    bool failX = false;
    bool silentY = false;
};

TEST_F(InitDqpFootTest, StartsTheApplicationAndReadsTheResolutions) {
    traceInfo();
    struct Case {
        const char* modes;
        const char* requests;
    };
    // Each p adds the round E, Z, J before the resolutions are read: "pa" gives EBHJ, EZJ, KY. The
    // same init_ serves all three cases, so every run must leave it ready for the next.
    for (const Case& c : {Case{"a", "EBHJKY"}, Case{"pa", "EBHJEZJKY"}, Case{"ppa", "EBHJEZJEZJKY"}}) {
        SCOPED_TRACE(c.modes);
        foot(c.modes);
        scripted_.written.clear();
        testsupport::TraceCapture trace;
        EXPECT_EQ(run({init_}), (Lines{"application started"}));
        EXPECT_EQ(requests(scripted_.written), c.requests);
        EXPECT_EQ(init_->getState(), CInitDqpFoot::idle);
        EXPECT_FLOAT_EQ(versions_->getResolutionY(), 1.0f);
        const std::string& text = trace.text();
        size_t at = 0;
        for (const char* step : {"gettingApplicationVersion", "getBootloaderVersion", "getHardwareVersion",
                                 "gettingResolutionX", "gettingResolutionY", "applicationStarted", "initDqpFootIdle"}) {
            // Each search starts at the previous hit, so the steps must appear in this order, with
            // other trace text allowed between them. The check below stops the test at the first
            // step that is missing.
            at = text.find(step, at);
            ASSERT_NE(at, std::string::npos) << step;
        }
        EXPECT_EQ(trace.contains("startingApplication"), std::strchr(c.modes, 'p') != nullptr);
    }
}

TEST_F(InitDqpFootTest, AFootThatStaysInItsBootLoaderIsAskedUntilACommandFails) {
    foot("p");
    int starts = 0;
    // Takes a copy before the responder is replaced; the new one passes on to it every request
    // that it does not refuse.
    auto answer = scripted_.respond;
    scripted_.respond = [&](const std::string& c) -> std::string {
        // The counter moves only on Z. Starts one to three are accepted, and the refusals at
        // counts 4, 5 and 6 use up the command's three tries. Those repeats merge into a single Z,
        // which gives EBHJ followed by four rounds of EZJ.
        if (c == "Z" && ++starts > 3) return "x";  // the fourth start is refused three times
        return answer(c);
    };
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({init_}), (Lines{"failed"}));
    // The mode request queued behind the failing start still goes out; its answer is dropped.
    EXPECT_EQ(requests(scripted_.written), "EBHJEZJEZJEZJEZJ");
    EXPECT_EQ(init_->getState(), CInitDqpFoot::sendingCommandFailed);
    EXPECT_FALSE(init_->isResolutionRequestFailed());
}

// The foot reports 0033, so of the two offered rows only 00.34 is newer, and its file is the one
// chosen. The procedure ends after H without asking for the mode.
TEST_F(InitDqpFootTest, NewerFirmwareIsReportedAfterTheHardwareVersion) {
    offer("00.33");
    offer("00.34");
    foot("a");
    EXPECT_EQ(run({init_}), (Lines{"download"}));
    EXPECT_EQ(requests(scripted_.written), "EBH");
    EXPECT_EQ(download_->getUpdateTable().getUpdateFileName(), "DQPApplication0034.hex");
    EXPECT_EQ(init_->getState(), CInitDqpFoot::idle);
    // The runner is free again.
    foot("a", "E0034");
    EXPECT_EQ(run({init_}), (Lines{"application started"}));
}

TEST_F(InitDqpFootTest, ResolutionFailuresAndTimeOuts) {
    foot("a");
    failX = true;
    EXPECT_EQ(run({init_}), (Lines{"failed"}));
    EXPECT_TRUE(init_->isResolutionRequestFailed());
    // Wrong answers leave the versions already read in place, in contrast to the time-outs below.
    EXPECT_EQ(versions_->getApplicationVersion(), "0033");
    // Y times out three times: the version record is emptied, the flag is clear.
    failX = false;
    silentY = true;
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({init_}, 1600), (Lines{"failed"}));
    // The previous run left this flag set, so the check also shows that a new run clears it.
    EXPECT_FALSE(init_->isResolutionRequestFailed());
    EXPECT_EQ(versions_->getApplicationVersion(), "");
    EXPECT_EQ(published(CDqpVersions::DQP_APPLICATIONVERSION), "");
    EXPECT_EQ(init_->getState(), CInitDqpFoot::sendingCommandFailed);
    // A time-out of the first request also empties it.
    silentY = false;
    foot("a", "");
    // The initialisation does not ask for the serial number, and the application version is
    // already empty from the run before. A serial number set by hand is thus what shows that the
    // whole record is emptied.
    threads_.runOn(asl_, [&] { versions_->setSerialNumber("1"); });
    EXPECT_EQ(run({init_}, 40), (Lines{"failed"}));
    EXPECT_EQ(versions_->getSerialNumber(), "");
}

TEST_F(InitDqpFootTest, APrepareTerminateReturnsToIdleWithoutAReport) {
    foot("a");
    auto answer = scripted_.respond;
    // Leaving H unanswered holds the procedure in the middle of its sequence, so that the
    // terminate call meets it in a known state.
    scripted_.respond = [&](const std::string& c) -> std::string { return c == "H" ? "" : answer(c); };
    EXPECT_TRUE(run({init_}).empty());
    EXPECT_EQ(init_->getState(), CInitDqpFoot::gettingHardwareVersion);
    threads_.runOn(asl_, [&] { init_->prepareTerminate(token()); });
    threads_.drain();
    EXPECT_EQ(init_->getState(), CInitDqpFoot::idle);
    // The same call has a different effect from idle: the first one broke off the running
    // sequence, and this one moves on to terminationPrepared.
    threads_.runOn(asl_, [&] { init_->prepareTerminate(token()); });
    // No command is handed over; the run only collects reports, to show that the abandoned request
    // does not produce one afterwards.
    EXPECT_TRUE(run({}, 40).empty());
    EXPECT_EQ(init_->getState(), CInitDqpFoot::terminationPrepared);
}

}  // namespace asl_tests
