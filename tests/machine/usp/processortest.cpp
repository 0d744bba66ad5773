// The processor: life cycle, refusals and the split command road over a
// combination of the real element classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/cpattern.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/uspregistration.h"

using namespace USP;

namespace processortest {

// A zigzag of the given number of stitches, width 2 mm, feed 0.4 mm.
MMU::CRcPtr<AElement> zigzag(int32_t stitches, float feed = 0.4F) {
    MMU::CRcPtr<AElement> combination(new CCombination(0.0F, 0.0F));
    auto* pattern = new CPattern(0.0F, 0.0F);
    combination->addChild(pattern);
    auto* segment = new CSegment(0.0F, 0.0F);
    pattern->addChild(segment);
    segment->addChild(new CAction(0.0F, 0.0F, false));
    for (int32_t i = 0; i < stitches; ++i) segment->addChild(new CAction(i % 2 == 0 ? 2.0F : -2.0F, feed, false));
    return combination;
}

class ProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        usptest::registerTestLevels();
        registerCreators();
        CProcessor::setGlobalProcessingFlag(true);  // nothing is published here
        processor_ = CProcessor::getInstance();
    }
    void TearDown() override {
        CProcessor::deleteInstance();
        CProcessor::setGlobalProcessingFlag(false);
    }
    CProcessor* processor_ = nullptr;
};

TEST_F(ProcessorTest, OneInstanceUntilDeleted) {
    EXPECT_EQ(processor_, CProcessor::createInstance());
    EXPECT_EQ(processor_, CProcessor::getInstance());
}

TEST_F(ProcessorTest, RequestsOutOfOrderAreRefused) {
    testsupport::TraceCapture capture;
    EXPECT_FALSE(processor_->setCombination(zigzag(4)));
    EXPECT_TRUE(capture.contains("error 24: CProcessor::initialize()"));
    EXPECT_FALSE(processor_->process(false));
    EXPECT_TRUE(capture.contains("error 25: CProcessor::process()"));
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(zigzag(4)));
    EXPECT_TRUE(processor_->getNextSplitCommand(false).isNull());
    EXPECT_TRUE(capture.contains("error 26: CProcessor::getNextCommand()"));
    EXPECT_FALSE(processor_->rewind(0, 0, 0));
    EXPECT_TRUE(capture.contains("error 26: CProcessor::rewind()"));
    // A combination without patterns counts as none.
    EXPECT_FALSE(processor_->setCombination(MMU::CRcPtr<AElement>(new CCombination(0.0F, 0.0F))));
    EXPECT_TRUE(processor_->getCombination().isNull());
}

TEST_F(ProcessorTest, AProcessedZigzagYieldsOneCommandPerStitch) {
    processor_->setUp(false);
    ASSERT_TRUE(processor_->setCombination(zigzag(6)));
    ASSERT_TRUE(processor_->process(false));
    std::vector<RcCommandPtr> commands;
    for (int32_t i = 0; i < 6; ++i) {
        RcCommandPtr command = processor_->getNextSplitCommand(false);
        ASSERT_FALSE(command.isNull()) << i;
        commands.push_back(command);
    }
    double sumY = 0.0;
    for (const RcCommandPtr& c : commands) {
        EXPECT_EQ(eSewDualLayered, c->getMyType());
        EXPECT_LE(c->getMyAbsoluteX(), 4.5);
        EXPECT_GE(c->getMyAbsoluteX(), -4.5);
        sumY += c->getMyFFY();
    }
    EXPECT_NEAR(6 * 0.4, sumY, 1e-9);
    // Each stitch starts where the previous one ended.
    for (size_t i = 1; i < commands.size(); ++i) {
        EXPECT_NEAR(commands[i - 1]->getMyAbsoluteX() + commands[i - 1]->getMyXDistanceToNextAbsX(),
                    commands[i]->getMyAbsoluteX(), 1e-9)
            << i;
    }
}

TEST_F(ProcessorTest, LongFeedsAreCutOnTheCommandRoad) {
    processor_->setUp(false);
    MMU::CRcPtr<AElement> combination = zigzag(3);
    static_cast<CAction*>(combination->getChild(0)->getChild(0)->getChild(2))->setFFX(2.5F);
    ASSERT_TRUE(processor_->setCombination(combination));
    ASSERT_TRUE(processor_->process(false));
    // A sideways feed of 2.5 with the default limit 1: three pieces, the
    // first two moves.
    std::vector<int32_t> kinds;
    std::vector<double> feeds;
    for (int32_t i = 0; i < 4; ++i) {
        RcCommandPtr command = processor_->getNextSplitCommand(false);
        ASSERT_FALSE(command.isNull());
        kinds.push_back(command->getMyType());
        feeds.push_back(command->getMyFFX());
    }
    EXPECT_EQ((std::vector<int32_t>{eSewDualLayered, eMoveDualLayered, eMoveDualLayered, eSewDualLayered}), kinds);
    EXPECT_EQ((std::vector<double>{0.0, 0.833, 0.833, 0.833}), feeds);
}

}  // namespace processortest
