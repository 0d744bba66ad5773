/*
 * Checks the edit commands from the inside out: arguments and their map, a single command, the
 * undo history, the command factory, and finally the editor that joins them. The first tests use
 * these classes on their own. Those of the Editor fixture send commands by name through run and
 * then look at the tree, the undo state, the error log and the observer calls. Reference counts
 * are compared with exact numbers in several places, so one more pointer held in such a test
 * changes the expected value. Tests that use the singleton of the command factory or the editor
 * delete it before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editfixture.h"
#include "usp/cconstantoperation.h"
#include "usp/cecsetelementid.h"
#include "usp/csegment.h"
#include "usp/cundoredomanager.h"
#include "usp/ielementtreeeditorobserver.h"

namespace usp_tests {

using namespace USP;
using usptest::ArgumentPtr;
using usptest::ElementPtr;

namespace editortest {

using CommandPtr = AEditCommand::CCommandPtr;

TEST(ArgumentMap, AddInsertFindUpdateAndRemove) {
    CArgumentMap map;
    // A null argument is ignored instead of being stored or failing.
    map.add(ArgumentPtr());
    EXPECT_EQ(map.size(), 0);

    ArgumentPtr first(new CArgument("Position", int32_t{1}));
    ArgumentPtr second(new CArgument("Position", int32_t{2}));
    map.add(first);
    map.add(second);
    EXPECT_EQ(map.find("Position").get(), second.get());
    // insert keeps an entry that already has the name, whereas add has just replaced first by
    // second.
    map.insert("Position", first);
    EXPECT_EQ(map.find("Position").get(), second.get());

    // Names are compared with their case, and a name that is not found gives a null pointer.
    EXPECT_TRUE(map.find("position").isNull());
    EXPECT_FALSE(map.contains("position"));
    EXPECT_EQ(map.size(), 1);

    CArgumentMap caller;
    ArgumentPtr given(new CArgument("Position", int32_t{7}));
    caller.add(given);
    caller.add(ArgumentPtr(new CArgument("Other", true)));
    // update takes over values only for names the map already has: Position changes, Other is left
    // out.
    map.update(caller);
    EXPECT_EQ(map.find("Position").get(), given.get());
    EXPECT_FALSE(map.contains("Other"));
    // The entry is shared, not copied: this variable, the caller's map and the updated map make 3.
    // Removing it from one map below brings the count to 2.
    EXPECT_EQ(given->getUseCount(), 3);

    // Removing a name that is not there changes nothing.
    map.remove("Absent");
    map.remove("Position");
    EXPECT_EQ(map.size(), 0);
    EXPECT_EQ(given->getUseCount(), 2);
}

TEST(Argument, KindsAndValues) {
    ElementPtr combination = usptest::buildTree(1, 1, 1);
    CElementVector vector;
    vector.add(combination.get());
    // The constructor overload alone decides the kind. The operand and parameter cases therefore
    // use typed null pointers, which still get a kind of their own.
    const std::vector<std::pair<ArgumentPtr, int32_t>> cases = {
        {ArgumentPtr(new CArgument("b", true)), CArgument::BOOL},
        {ArgumentPtr(new CArgument("d", 1.5)), CArgument::DOUBLE},
        {ArgumentPtr(new CArgument("i", int32_t{3})), CArgument::INTEGER},
        {ArgumentPtr(new CArgument("s", "text")), CArgument::STRING},
        {ArgumentPtr(new CArgument("e", combination)), CArgument::ELEMENT},
        {ArgumentPtr(new CArgument("v", vector)), CArgument::ELEMENT_VECTOR},
        {ArgumentPtr(new CArgument("o", MMU::CRcPtr<IOperand>())), CArgument::OPERAND},
        {ArgumentPtr(new CArgument("p", CArgument::CParameterPtr())), CArgument::PARAMETER},
    };
    for (const auto& [argument, kind] : cases) EXPECT_EQ(argument->getKind(), kind) << argument->getName();
    EXPECT_TRUE(cases[0].first->getBool());
    EXPECT_EQ(cases[1].first->getDouble(), 1.5);
    EXPECT_EQ(cases[2].first->getInt(), 3);
    EXPECT_EQ(cases[3].first->getString(), "text");
    EXPECT_EQ(cases[4].first->getElement(), combination.get());
    EXPECT_EQ(cases[5].first->getElementVector().getAt(0), combination.get());
    EXPECT_EQ(cases[6].first->getOperand(), nullptr);
    EXPECT_EQ(cases[7].first->getParameter(), nullptr);
    // Held by the tree pointer, the vector, the element argument and the vector argument's copy.
    EXPECT_EQ(combination->getUseCount(), 4);

    // A copy takes the value but not the count. It starts at 0 because no counted pointer holds
    // this local object.
    CArgument copy(*cases[3].first);
    EXPECT_EQ(copy.getString(), "text");
    EXPECT_EQ(copy.getUseCount(), 0);
}

TEST(ArgumentDeathTest, WrongKindAndBrokenCountsAreFatal) {
    EXPECT_DEATH(
        {
            CArgument argument("s", "text");
            argument.getInt();
        },
        "");
    // One argument must not take 65536 references. The test leaves open which of the calls ends
    // the process, as long as one does.
    EXPECT_DEATH(
        {
            auto* argument = new CArgument("b", true);
            for (int i = 0; i < 65536; ++i) argument->addReference();
        },
        "");
    // No pointer has counted these new objects yet, so there is no reference to give back and
    // release has to stop the process.
    EXPECT_DEATH(CArgument::release(new CArgument("b", true)), "");
    EXPECT_DEATH(AEditCommand::release(new CECsetElementId()), "");
}

TEST(EditCommand, ScopeMergeAndClone) {
    CECsetElementId command;
    EXPECT_TRUE(command.getCombination().isNull());
    EXPECT_TRUE(command.getSelection().isEmpty());

    CArgumentMap given;
    ArgumentPtr newId(new CArgument("NewId", int32_t{5}));
    given.add(newId);
    given.add(ArgumentPtr(new CArgument("Undeclared", true)));
    // A command takes only the arguments it declares itself, so Undeclared is dropped without an
    // error, while NewId is shared with the caller's map.
    command.mergeArguments(given);
    EXPECT_EQ(command.getArgument("NewId").get(), newId.get());
    EXPECT_FALSE(command.hasArgument("Undeclared"));

    ArgumentPtr old = command.getArgument("NewId");
    // A null argument leaves the present one in place.
    command.setArgument(ArgumentPtr());
    EXPECT_EQ(command.getArgument("NewId").get(), newId.get());
    // setArgument puts another object into the entry and does not write into the old one, so old
    // and newId still hold 5.
    command.setArgument(ArgumentPtr(new CArgument("NewId", int32_t{6})));
    EXPECT_EQ(command.getArgument("NewId")->getInt(), 6);
    EXPECT_EQ(newId->getUseCount(), 3);  // newId, old and the caller's map

    ElementPtr tree = usptest::buildTree(1, 1, 1);
    CElementVector selection;
    selection.add(tree.get());
    command.setScope(tree, selection);
    // A clone has the same type and scope but fresh arguments: NewId is back at 0, not 6, while
    // the combination and the selected element are the same objects.
    CommandPtr clone = command.clone();
    EXPECT_EQ(clone->getName(), "set element id");
    EXPECT_NE(dynamic_cast<CECsetElementId*>(clone.get()), nullptr);
    EXPECT_EQ(clone->getArgument("NewId")->getInt(), 0);
    EXPECT_EQ(clone->getCombination().get(), tree.get());
    EXPECT_EQ(clone->getSelection().getAt(0), tree.get());
}

TEST(UndoRedoManager, MovesTheSameCommandBetweenStacks) {
    CUndoRedoManager history;
    // With nothing recorded, both calls return a null command, which callers have to check.
    EXPECT_TRUE(history.undo().isNull());
    EXPECT_TRUE(history.redo().isNull());
    // A null command is not recorded, so undo cannot hand one out by that way.
    history.addCommand(CommandPtr());
    EXPECT_FALSE(history.canUndo());

    CommandPtr command(new CECsetElementId());
    history.addCommand(command);
    // undo returns the very command that was added and moves it to the redo stack; redo moves it
    // back.
    EXPECT_EQ(history.undo().get(), command.get());
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.redo().get(), command.get());
    EXPECT_TRUE(history.canUndo());
    history.clearUndoStack();
    // Only the local pointer is left, so the cleared stack has given up its reference.
    EXPECT_EQ(command->getUseCount(), 1);
}

TEST(EditCommandFactory, SeventeenPrototypesByExactName) {
    // Starts from a new singleton, so that nothing an earlier test registered or changed can show.
    CEditCommandFactory::deleteInstance();
    CEditCommandFactory* factory = CEditCommandFactory::instance();
    const char* const names[] = {"reset",
                                 "add element",
                                 "remove element",
                                 "transfer element",
                                 "reverse element",
                                 "select element",
                                 "select indexed element",
                                 "track selection",
                                 "track point selection",
                                 "rotate selection",
                                 "mirror selection",
                                 "add property",
                                 "remove property",
                                 "add reference",
                                 "remove reference",
                                 "set element title",
                                 "set element id"};
    for (const char* name : names) {
        CommandPtr command = factory->createCommand(name);
        ASSERT_FALSE(command.isNull()) << name;
        EXPECT_EQ(command->getName(), name);
        // The command must be a copy. Handing out the prototype would let a caller change every
        // command created later.
        EXPECT_NE(command.get(), factory->findCommand(name).get());
    }
    EXPECT_TRUE(factory->createCommand("Set element id").isNull());
    EXPECT_TRUE(factory->createCommand("unknown").isNull());

    CommandPtr one = factory->createCommand("set element id");
    CommandPtr two = factory->createCommand("set element id");
    EXPECT_NE(one.get(), two.get());
    one->setArgument(ArgumentPtr(new CArgument("NewId", int32_t{9})));
    // The 9 given to one reaches neither its sibling nor the prototype, which both stay at 0.
    EXPECT_EQ(two->getArgument("NewId")->getInt(), 0);
    EXPECT_EQ(factory->findCommand("set element id")->getArgument("NewId")->getInt(), 0);

    CommandPtr prototype = factory->findCommand("set element id");
    // A name that is taken is refused, as is a null command, and the first prototype stays.
    EXPECT_FALSE(factory->registerCommand(CommandPtr(new CECsetElementId())));
    EXPECT_FALSE(factory->registerCommand(CommandPtr()));
    EXPECT_EQ(factory->findCommand("set element id").get(), prototype.get());

    CEditCommandFactory::deleteInstance();
    // The singleton comes back with its default commands in place, unlike the fixture's own
    // factory, for which SetUp calls registerDefaultCommands.
    EXPECT_FALSE(CEditCommandFactory::instance()->createCommand("reset").isNull());
    CEditCommandFactory::deleteInstance();
}

// Writes each observer call as one line, for example "undone reset 1", where the last digit is the
// flag the editor was given.
class Recorder : public IElementTreeEditorObserver {
public:
    void onCommandApplied(AEditCommand::CCommandPtr command, bool flag) override {
        events.push_back("applied " + command->getName() + (flag ? " 1" : " 0"));
    }
    void onCommandUndone(AEditCommand::CCommandPtr command, bool flag) override {
        events.push_back("undone " + command->getName() + (flag ? " 1" : " 0"));
    }
    std::vector<std::string> events;
};

// TEST_F names the suite after the fixture class, so the shared fixture gets a type of its own
// here.
class Editor : public usptest::EditFixture {};

TEST_F(Editor, UnknownNamesAndRecordingOff) {
    ASSERT_TRUE(select(0));
    EXPECT_FALSE(run("no such command"));
    EXPECT_FALSE(editor.canApplyCommand("no such command"));
    EXPECT_TRUE(editor.canApplyCommand("set element id"));
    // The refused name has changed neither the combination nor the selection.
    EXPECT_EQ(editor.getCombination().get(), tree.get());
    EXPECT_EQ(editor.getSelection().getAt(0), at(0));

    // Recording is off until enableUndo(true). The command still changes the tree but leaves
    // nothing to undo.
    EXPECT_TRUE(run("set element id", {new CArgument("NewId", int32_t{3})}));
    EXPECT_EQ(at(0)->getObjectId(), 3);
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.undo(false));
    EXPECT_FALSE(editor.redo(false));
}

TEST_F(Editor, HistoryWithRecordingOn) {
    editor.enableUndo(true);
    ASSERT_TRUE(select(0));
    EXPECT_FALSE(editor.canUndo());  // selecting is never recorded

    ASSERT_TRUE(run("add property", {new CArgument("SelectedProperty", usptest::makeParameter(70, 1.0F, 0.0F, 2.0F))}));
    EXPECT_TRUE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
    EXPECT_TRUE(editor.undo(false));
    EXPECT_FALSE(at(0)->hasProperty(70));
    EXPECT_TRUE(editor.canRedo());

    // P1 is selected when redo runs, yet the property comes back on P0. A recorded command works
    // on the scope it was applied to, not on the current selection.
    ASSERT_TRUE(select(1));
    EXPECT_TRUE(editor.canRedo());  // a selection leaves the redo stack
    EXPECT_TRUE(editor.redo(false));
    EXPECT_TRUE(at(0)->hasProperty(70));
    EXPECT_TRUE(editor.undo(false));

    // A new recorded command empties the redo stack, because the undone one no longer fits the
    // tree it would be applied to.
    ASSERT_TRUE(run("set element id", {new CArgument("NewId", int32_t{8})}));
    EXPECT_FALSE(editor.canRedo());
    EXPECT_TRUE(editor.canUndo());

    // Switching recording off drops the history, and switching it on again does not bring it back.
    editor.enableUndo(false);
    EXPECT_FALSE(editor.canUndo());
    editor.enableUndo(true);
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
    EXPECT_TRUE(errors.take().empty());
}

TEST_F(Editor, ResetAndSetCombination) {
    editor.enableUndo(true);
    ASSERT_TRUE(select(0));
    ASSERT_TRUE(run("set element id", {new CArgument("NewId", int32_t{8})}));

    // Setting the combination that is already there is no change: history and selection both stay.
    editor.setCombination(tree);
    EXPECT_TRUE(editor.canUndo());
    EXPECT_EQ(editor.getSelection().getAt(0), at(0));

    ElementPtr other = usptest::buildTree(1, 1, 1);
    // Another tree clears the history, since the recorded commands belong to the former one. The
    // selection stays: at(0) reads the fixture's tree, so this is still P0 of the tree just
    // replaced.
    editor.setCombination(other);
    EXPECT_FALSE(editor.canUndo());
    EXPECT_EQ(editor.getSelection().getAt(0), at(0));
    editor.setCombination(tree);
    ASSERT_TRUE(run("set element id", {new CArgument("NewId", int32_t{9})}));
    // A null combination clears the history too.
    editor.setCombination(ElementPtr());
    EXPECT_FALSE(editor.canUndo());
    EXPECT_TRUE(editor.getCombination().isNull());

    editor.setCombination(tree);
    ASSERT_TRUE(run("set element id", {new CArgument("NewId", int32_t{9})}));
    // Off and on empties the history, so the next command is the only one in it. Undoing it leaves
    // a redo entry, and reset then has something to clear on that side.
    editor.enableUndo(false);
    editor.enableUndo(true);
    ASSERT_TRUE(run("set element id", {new CArgument("NewId", int32_t{10})}));
    ASSERT_TRUE(editor.undo(false));
    ASSERT_TRUE(run("reset", {new CArgument("NewCombination", other)}));
    EXPECT_EQ(editor.getCombination().get(), other.get());
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());

    editor.enableUndo(false);
    // Without NewCombination, reset builds a new tree itself: one pattern with one segment that
    // has no actions.
    ASSERT_TRUE(run("reset"));
    ElementPtr fresh = editor.getCombination();
    ASSERT_FALSE(fresh.isNull());
    EXPECT_NE(fresh.get(), other.get());
    EXPECT_EQ(fresh->getType(), AElement::COMBINATION);
    ASSERT_EQ(fresh->getChildCount(), 1);
    ASSERT_EQ(fresh->getChild(0)->getChildCount(), 1);
    EXPECT_EQ(fresh->getChild(0)->getChild(0)->getChildCount(), 0);
}

TEST_F(Editor, AFailedUndoOrRedoLeavesTheCommandWhereItWas) {
    editor.enableUndo(true);
    auto* segment = new CSegment(0.0F, 0.0F);
    // P0 already has the segments 0 and 1, so the new one is found at index 2.
    at(0)->addChild(segment);
    ASSERT_TRUE(select(0, 2));
    MMU::CRcPtr<IOperand> reference(new CConstantOperation(1.0));
    ASSERT_TRUE(
        run("add reference", {new CArgument("NewReference", reference), new CArgument("ReferenceName", "Extent X")}));
    // The undo would have to put back a null reference, which is reported as error 5. The command
    // therefore stays undoable and the segment keeps the new reference.
    EXPECT_FALSE(editor.undo(false));  // there was no reference to go back to
    EXPECT_TRUE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
    EXPECT_EQ(segment->getRefExtX().get(), reference.get());
    EXPECT_EQ(errors.take(), std::vector<std::string>{"5 pOldReference.isNull()"});

    ASSERT_TRUE(select(0, 0));
    ASSERT_TRUE(run("add element", {new CArgument("Position", int32_t{3})}));
    ASSERT_TRUE(editor.undo(false));
    while (at(0, 0)->getChildCount() > 1) at(0, 0)->removeChild(at(0, 0, 0));
    // The loop above has left one action, so the insertion fails with error 6. The command stays
    // on the redo stack and the segment is not changed.
    EXPECT_FALSE(editor.redo(false));  // position 3 no longer exists
    EXPECT_TRUE(editor.canRedo());
    EXPECT_EQ(at(0, 0)->getChildCount(), 1);
    EXPECT_EQ(errors.take(), std::vector<std::string>{"6 CECaddElement::apply()"});
    EXPECT_TRUE(editor.canUndo());  // the reference command stays below it
}

TEST_F(Editor, ObserversGetTheFlagOnce) {
    Recorder recorder;
    editor.addObserver(&recorder);
    // A second registration and a null observer are both ignored; otherwise the list below would
    // show calls twice.
    editor.addObserver(&recorder);
    editor.addObserver(nullptr);
    EXPECT_TRUE(editor.hasObserver(&recorder));
    editor.enableUndo(true);
    ASSERT_TRUE(run("select indexed element", {new CArgument("PatternIndex", int32_t{0})}, true));
    ASSERT_TRUE(run("set element id", {new CArgument("NewId", int32_t{2})}, false));
    ASSERT_TRUE(editor.undo(true));
    ASSERT_TRUE(editor.redo(false));
    ASSERT_TRUE(run("set element id", {new CArgument("NewId", int32_t{2})}));
    // A redo reaches observers as "applied", like a first run. The flag is that of the current
    // call: the id command was run with false, but undo(true) reports 1.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"applied select indexed element 1", "applied set element id 0",
                                                         "undone set element id 1", "applied set element id 0",
                                                         "applied set element id 0"}));
    // One removal is enough after two additions. It is needed because the editor got a raw pointer
    // and, as a fixture member, outlives the local recorder.
    editor.removeObserver(&recorder);
    EXPECT_FALSE(editor.hasObserver(&recorder));
}

TEST(EditorDeathTest, NoCommandFactoryOrEditorSingleton) {
    CElementTreeEditor::deleteInstance();
    CElementTreeEditor* editor = CElementTreeEditor::instance();
    EXPECT_EQ(editor, CElementTreeEditor::instance());
    CArgumentMap none;
    // A new editor singleton has no command factory, so it cannot look up even a known name, and
    // the call has to end the process.
    EXPECT_DEATH(editor->applyCommand("reset", none, false), "");
    CElementTreeEditor::deleteInstance();
    // The second call finds no instance and must do nothing.
    CElementTreeEditor::deleteInstance();
}

}  // namespace editortest

}  // namespace usp_tests
