#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "aodi/aodiregistration.h"
#include "aodi/cmsgaodplayingwavefilestatechanged.h"
#include "aodi/cmsgaodstartplayingwavefile.h"
#include "aodi/cmsgaodstopplayingwavefile.h"
#include "msgi/imessage.h"
#include "msgi/imsgfactory.h"
#include "support/attributexml.h"
#include "support/servicetable.h"

namespace aodi_tests {

using namespace AODI;

using testsupport::attributeXmlOf;

TEST(AodiMessages, FieldsInStreamingOrder) {
    CMsgAODStartPlayingWaveFile sound(std::string(), 1, 3);
    EXPECT_EQ("<FileName>\"\"</FileName>\r\n<SoundEnum>1 </SoundEnum>\r\n<Repeat>3 </Repeat>\r\n",
              attributeXmlOf(sound));
    CMsgAODPlayingWaveFileStateChanged state(true, "a.wav", 12, 5);
    EXPECT_EQ(
        "<Playing>1 </Playing>\r\n<FileName>\"a.wav\"</FileName>\r\n<SecondsTotal>12 </SecondsTotal>\r\n"
        "<SecondsPlayed>5 </SecondsPlayed>\r\n",
        attributeXmlOf(state));
    CMsgAODStopPlayingWaveFile stop;
    EXPECT_EQ("", attributeXmlOf(stop));
}

TEST(AodiMessages, MadeByNameWithEveryFieldDefined) {
    registerCreators();
    for (const char* name :
         {"CMsgAODStartPlayingWaveFile", "CMsgAODPlayingWaveFileStateChanged", "CMsgAODStopPlayingWaveFile"}) {
        EXPECT_NE(nullptr, MSGI::IMsgFactory::instance().findCreator(name)) << name;
    }
    // Built in storage full of ones, so that a field the constructor leaves unset shows.
    auto* start = static_cast<CMsgAODStartPlayingWaveFile*>(
        MSGI::IMsgFactory::instance().findCreator("CMsgAODStartPlayingWaveFile")(false));
    EXPECT_EQ("", start->getFileName());
    EXPECT_EQ(0, start->getSoundEnum());
    EXPECT_EQ(0u, start->getRepeat());
    start->addRef();
    start->release();
    auto* state = static_cast<CMsgAODPlayingWaveFileStateChanged*>(
        MSGI::IMsgFactory::instance().findCreator("CMsgAODPlayingWaveFileStateChanged")(true));
    EXPECT_FALSE(state->isPlaying());
    EXPECT_EQ(0u, state->getSecondsTotal());
    EXPECT_EQ(0u, state->getSecondsPlayed());
    state->addRef();
    state->release();
}

}  // namespace aodi_tests
