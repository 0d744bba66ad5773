/*
 * Gives the editor tests a wired-up element tree editor whose tree, command factory and error log
 * they can look into. SetUp connects the editor to the process-wide error manager and element
 * factory and to the fixture's own command factory, then hands it 2 patterns with 2 segments each
 * and 4 actions per segment. Tests act through run and select, look at the outcome through at, and
 * compare what errors.take() returns. As the error manager outlives the fixture, TearDown takes
 * the log out again before it is destroyed.
 */
#pragma once
// An element tree editor over a test tree "C" (patterns P<i>, segments
// S<i>.<j>, actions at (j, k)), with all commands and the errors it reports.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "testlevels.h"
#include "usp/cargumentmap.h"
#include "usp/ceditcommandfactory.h"
#include "usp/celementfactory.h"
#include "usp/celementtreeeditor.h"
#include "usp/cerrormanager.h"

namespace usp_tests {

namespace usptest {

// The errors reported while it is installed, as "<code> <location>".
class ErrorLog : public USP::IErrorHandler {
public:
    // The other error overloads end here with an empty text, so their entry is the code and a
    // blank, as in "5 ".
    void handleError(int32_t code, const char* info) override { list.push_back(std::to_string(code) + " " + info); }
    void handleError(int32_t code, int32_t, const char* info) override { handleError(code, info); }
    void handleError(int32_t code, int32_t) override { handleError(code, ""); }
    void handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>&) override { handleError(code, ""); }
    void handleError(int32_t code) override { handleError(code, ""); }
    // Warnings are dropped, so an empty log means no errors, not that nothing was reported.
    void handleWarning(int32_t, const char*) override {}
    void handleWarning(int32_t, int32_t, const char*) override {}
    void handleWarning(int32_t, int32_t) override {}
    void handleWarning(int32_t, const MMU::CRcPtr<PARI::CParameter>&) override {}
    void handleWarning(int32_t) override {}
    // The reports since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(list);
        return taken;
    }
    std::vector<std::string> list;
};

using ArgumentPtr = MMU::CRcPtr<USP::CArgument>;
using ElementPtr = MMU::CRcPtr<USP::AElement>;

class EditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestLevels();
        USP::CErrorManager::getInstance()->setErrorHandler(&errors);
        factory.registerDefaultCommands();
        editor.setErrorManager(USP::CErrorManager::getInstance());
        editor.setElementFactory(USP::CElementFactory::getInstance());
        editor.setEditCommandFactory(&factory);
        tree = buildTree(2, 2, 4);
        editor.setCombination(tree);
    }
    void TearDown() override { USP::CErrorManager::getInstance()->setErrorHandler(nullptr); }

    // Applies the command with the given arguments.
    bool run(const char* name, std::initializer_list<USP::CArgument*> arguments = {}, bool flag = false) {
        USP::CArgumentMap map;
        // The map's counted pointers take over the raw arguments, so callers pass new objects and
        // do not delete them.
        for (USP::CArgument* argument : arguments) map.add(ArgumentPtr(argument));
        return editor.applyCommand(name, map, flag);
    }
    // An index left at -1 ends the selection one level higher: select(0) takes pattern P0.
    bool select(int32_t pattern, int32_t segment = -1, int32_t action = -1) {
        return run("select indexed element",
                   {new USP::CArgument("PatternIndex", pattern), new USP::CArgument("SegmentIndex", segment),
                    new USP::CArgument("ActionIndex", action)});
    }
    // A negative index skips its level, so leave out trailing ones only. It reads the fixture's
    // tree, which need not be the editor's combination after a reset or setCombination.
    USP::AElement* at(int32_t pattern, int32_t segment = -1, int32_t action = -1) {
        USP::AElement* e = tree.get();
        if (pattern >= 0) e = e->getChild(pattern);
        if (segment >= 0) e = e->getChild(segment);
        if (action >= 0) e = e->getChild(action);
        return e;
    }

    ErrorLog errors;
    USP::CEditCommandFactory factory;
    USP::CElementTreeEditor editor;
    ElementPtr tree;
};

}  // namespace usptest

}  // namespace usp_tests
