// The build's check of the shipped scripts: a class no source defines, a field its class does not
// have, a variable read that nothing writes and one written that nothing reads, and an exchange with
// the embroidery module outside the module lock stop it, with the file and line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scriptcheck.h"

namespace app_tests {

namespace {

scriptcheck::Known known() {
    scriptcheck::Known known;
    scriptcheck::addKnown(R"(
        class CCmdComposite : public ICmd { static constexpr const char* kClassName = "CCmdComposite"; };
        class CCmdSetVariable : public ICmd { static constexpr const char* kClassName = "CCmdSetVariable"; };
        class CCmdCompareVariable : public ICmd { static constexpr const char* kClassName = "CCmdCompareVariable"; };
        class CCmdCalculateVariable : public ICmd { static constexpr const char* kClassName = "CCmdCalculateVariable"; };
        class CCmdReceiveMsgToVariable : public ICmd {
            static constexpr const char* kClassName = "CCmdReceiveMsgToVariable";
        };
        class CCmdEMMSetHoopPositions : public ICmd { static constexpr const char* kClassName = "CCmdEMMSetHoopPositions"; };
        class CCmdEMMGetAndSetHoopType : public ICmd { static constexpr const char* kClassName = "CCmdEMMGetAndSetHoopType"; };
        class CMsgEBYMoveHoopToPosition : public MSGI::TMessage<CMsgEBYMoveHoopToPosition, "CMsgEBYMoveHoopToPosition", 4> {};
        const char* getClassName() override { return "VARIANT"; }
        void abort() { executer_->setSessionVariable("$abort", 1); }
    )",
                          known);
    scriptcheck::addFields(
        "CCmdComposite Commands\n"
        "CCmdSetVariable Name Value\n"
        "CCmdCompareVariable Comparison Name1 Name2 TimeoutMs\n"
        "CCmdCalculateVariable Calculation Name1 Name2 NameResult\n"
        "CCmdReceiveMsgToVariable Message\n"
        "CMsgEBYMoveHoopToPosition PositionX PositionY\n",
        known);
    return known;
}

// A listener in the shape of the shipped ones: every variable it reads is written by a command or
// received into by a message's alias, or is published ($abort).
const std::string kScript = R"(<root>
<!-- a comment -->
<CCmdComposite>
<Commands>
<Element v="CCmdSetVariable"><Name>MoveX</Name><Value>-100000</Value></Element>
<Element v="CCmdReceiveMsgToVariable">
<Message v="CMsgEBYMoveHoopToPosition"><PositionX alias="MoveX">0</PositionX><PositionY alias="MoveY">0</PositionY></Message>
</Element>
<Element v="CCmdCalculateVariable"><NameResult>Far</NameResult><Name1>2</Name1><Calculation>&gt;</Calculation><Name2>MoveX</Name2></Element>
<Element v="CCmdCompareVariable"><Name1>Far</Name1><Comparison>!=</Comparison><Name2>$abort</Name2></Element>
<Element v="CCmdEMMSetHoopPositions"><PositionX alias="MoveY">0</PositionX></Element>
</Commands>
</CCmdComposite>
</root>
)";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(ScriptCheck, KnownClassesAndWrittenVariablesHold) {
    EXPECT_EQ(scriptcheck::check({{"ok.xml", kScript}}, known()), std::vector<std::string>{});
}

TEST(ScriptCheck, AMisspelledClassOrVariableIsAFaultAtItsLine) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"command",
         R"(<Element v="CCmdCompareVariable">)",
         R"(<Element v="CCmdCompareVariabel">)",
         {R"(s.xml:10: unknown class "CCmdCompareVariabel" (<Element v="CCmdCompareVariabel">))",
          "s.xml:9: variable \"Far\" written by CCmdCalculateVariable is read by no command"}},
        {"message",
         R"(<Message v="CMsgEBYMoveHoopToPosition">)",
         R"(<Message v="CMsgEBYMoveHoopToPositon">)",
         {R"(s.xml:7: unknown class "CMsgEBYMoveHoopToPositon" (<Message v="CMsgEBYMoveHoopToPositon">))"}},
        {"operand",
         "<Name1>Far</Name1>",
         "<Name1>Fra</Name1>",
         {"s.xml:10: variable \"Fra\" read by CCmdCompareVariable is written by no command and not published by "
          "the program",
          "s.xml:9: variable \"Far\" written by CCmdCalculateVariable is read by no command"}},
        {"alias read",
         R"(<PositionX alias="MoveY">)",
         R"(<PositionX alias="MovY">)",
         {"s.xml:11: variable \"MovY\" read by CCmdEMMSetHoopPositions is written by no command and not "
          "published by the program",
          "s.xml:7: variable \"MoveY\" written by CCmdReceiveMsgToVariable is read by no command"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scriptcheck::check({{"s.xml", replaced(kScript, c.from, c.to)}}, known()), c.faults);
    }
}

TEST(ScriptCheck, AFieldItsClassDoesNotHaveIsAFaultAtItsLine) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a command's field",
         "<Name1>Far</Name1>",
         "<Nmae1>Far</Nmae1>",
         {"s.xml:10: <Nmae1> is no field of CCmdCompareVariable (Comparison, Name1, Name2, TimeoutMs)",
          "s.xml:9: variable \"Far\" written by CCmdCalculateVariable is read by no command"}},
        {"a message's field",
         R"(<PositionY alias="MoveY">0</PositionY>)",
         R"(<PositionYY alias="MoveY">0</PositionYY>)",
         {"s.xml:7: <PositionYY> is no field of CMsgEBYMoveHoopToPosition (PositionX, PositionY)"}},
        {"the outermost command's field, named by its tag",
         "<Commands>",
         "<Command>",
         {"s.xml:4: <Command> is no field of CCmdComposite (Commands)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script = replaced(kScript, c.from, c.to);
        if (c.from == "<Commands>") script = replaced(script, "</Commands>", "</Command>");
        EXPECT_EQ(scriptcheck::check({{"s.xml", script}}, known()), c.faults);
    }
    // A class the table does not list (its fields unknown) is not looked into.
    EXPECT_EQ(scriptcheck::check({{"s.xml", replaced(kScript, "<PositionX alias=\"MoveY\">0</PositionX>",
                                                     "<Anything alias=\"MoveY\">0</Anything>")}},
                                 known()),
              std::vector<std::string>{});
    scriptcheck::Known none;
    EXPECT_FALSE(scriptcheck::addFields("\n\n", none)) << "a table that lists no class";
}

TEST(ScriptCheck, AVariableWrittenThatNothingReadsIsAFaultAtItsFirstWrite) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"set",
         "<Element v=\"CCmdSetVariable\"><Name>MoveX</Name>",
         "<Element v=\"CCmdSetVariable\"><Name>MovX</Name>",
         {"s.xml:5: variable \"MovX\" written by CCmdSetVariable is read by no command"}},
        {"calculated",
         "<NameResult>Far</NameResult>",
         "<NameResult>Fra</NameResult>",
         {"s.xml:10: variable \"Far\" read by CCmdCompareVariable is written by no command and not published by "
          "the program",
          "s.xml:9: variable \"Fra\" written by CCmdCalculateVariable is read by no command"}},
        {"received into",
         R"(<PositionY alias="MoveY">)",
         R"(<PositionY alias="MoveYY">)",
         {"s.xml:11: variable \"MoveY\" read by CCmdEMMSetHoopPositions is written by no command and not "
          "published by the program",
          "s.xml:7: variable \"MoveYY\" written by CCmdReceiveMsgToVariable is read by no command"}},
        {"one of a command's results, left unread",
         "<Element v=\"CCmdSetVariable\"><Name>MoveX</Name><Value>-100000</Value></Element>",
         "<Element v=\"CCmdSetVariable\"><Name>MoveX</Name><Value>-100000</Value></Element>"
         "<Element v=\"CCmdEMMGetAndSetHoopType\"><HoopType>Hoop</HoopType></Element>",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scriptcheck::check({{"s.xml", replaced(kScript, c.from, c.to)}}, known()), c.faults);
    }
}

TEST(ScriptCheck, AVariableWrittenByAnotherScriptOfTheSessionHolds) {
    const std::string read =
        R"(<Element v="CCmdCompareVariable"><Name1>Shared</Name1><Comparison>==</Comparison><Name2>1</Name2></Element>)";
    const std::string writer = R"(<Element v="CCmdSetVariable"><Name>Shared</Name><Value>1</Value></Element>)";
    EXPECT_EQ(scriptcheck::check({{"reader.xml", read}, {"writer.xml", writer}}, known()), std::vector<std::string>{});
    EXPECT_EQ(scriptcheck::check({{"reader.xml", read}}, known()).size(), 1U);
    EXPECT_EQ(
        scriptcheck::check({{"writer.xml", writer}}, known()),
        std::vector<std::string>{"writer.xml:1: variable \"Shared\" written by CCmdSetVariable is read by no command"});
}

TEST(ScriptCheck, TheNamesOfAConstantsTableArePublished) {
    scriptcheck::Known withTable = known();
    ASSERT_TRUE(
        scriptcheck::addConstants("value,name,meaning\n0,StopReason.EndOfLayer,the end of a layer\n"
                                  "5,StopReason.OutOfHoop,the next stitch lies outside the hoop\n",
                                  withTable));
    const std::string read =
        R"(<Element v="CCmdCompareVariable"><Name1>StopReason.OutOfHoop</Name1><Comparison>==</Comparison><Name2>1</Name2></Element>)";
    EXPECT_EQ(scriptcheck::check({{"s.xml", read}}, withTable), std::vector<std::string>{});
    EXPECT_EQ(scriptcheck::check({{"s.xml", replaced(read, "OutOfHoop", "OutOfHop")}}, withTable),
              std::vector<std::string>{"s.xml:1: variable \"StopReason.OutOfHop\" read by CCmdCompareVariable is "
                                       "written by no command and not published by the program"});
    EXPECT_FALSE(scriptcheck::addConstants("value,name,meaning\n5\n", withTable)) << "a row without its name";
}

TEST(ScriptCheck, TextThatIsNoElementTreeIsAFault) {
    EXPECT_EQ(scriptcheck::check({{"a.xml", "<root>\n<Commands>\n</root>\n"}}, known()),
              std::vector<std::string>{"a.xml:3: </root> where <Commands> of line 2 is open"});
    EXPECT_EQ(scriptcheck::check({{"b.xml", "<root>\n<!-- open\n"}}, known()),
              std::vector<std::string>{"b.xml:2: a comment without its end"});
}

// The module lock: the exchanges with the embroidery module (commands derived from
// CModuleExchangeCmd, directly or through another base) are held in the lock named
// "Lock.EmbroideryModule", which the program registers as a script constant.
scriptcheck::Known withModuleCommands() {
    scriptcheck::Known known;
    scriptcheck::addKnown(R"(
        class CCmdComposite : public ICmd { static constexpr const char* kClassName = "CCmdComposite"; };
        class CCmdTryCatch : public ICmd { static constexpr const char* kClassName = "CCmdTryCatch"; };
        class CCmdLock : public ICmd, public ICmdCB { static constexpr const char* kClassName = "CCmdLock"; };
        class CCmdEMMGetModulePosition : public EMMCmd::CModuleExchangeCmd,
                                         public EBYI::CMsgEBYHoopPosition::CMsgEBYHoopPositionSender {
            static constexpr const char* kClassName = "CCmdEMMGetModulePosition";
        };
        class CReferenceMoveCmd : public CModuleExchangeCmd {};
        class CCmdEMMMoveModuleToHoopPosition final : public CReferenceMoveCmd {
            static constexpr const char* kClassName = "CCmdEMMMoveModuleToHoopPosition";
        };
        class CCmdEMMSetHoopPositions : public ICmd { static constexpr const char* kClassName = "CCmdEMMSetHoopPositions"; };
        void registerCreators() { CMDI::CScriptConstants::getInstance().add("Lock.EmbroideryModule", 27); }
    )",
                          known);
    return known;
}

const std::string kLockedExchanges = R"(<CCmdTryCatch>
<CommandTry v="CCmdLock">
<Id alias="Lock.EmbroideryModule">0</Id>
<NestedCommands v="CCmdComposite">
<Commands>
<Element v="CCmdEMMGetModulePosition"></Element>
<Element v="CCmdEMMMoveModuleToHoopPosition"></Element>
</Commands>
</NestedCommands>
</CommandTry>
<CommandCatch v="CCmdEMMSetHoopPositions"></CommandCatch>
</CCmdTryCatch>
)";

TEST(ScriptCheck, ExchangesWithTheModuleHeldInTheModuleLockHold) {
    EXPECT_EQ(
        scriptcheck::moduleExchanges(withModuleCommands()),
        (std::set<std::string>{"CCmdEMMGetModulePosition", "CCmdEMMMoveModuleToHoopPosition", "CReferenceMoveCmd"}));
    EXPECT_EQ(scriptcheck::check({{"lock.xml", kLockedExchanges}}, withModuleCommands()), std::vector<std::string>{});
}

TEST(ScriptCheck, AnExchangeWithTheModuleOutsideTheModuleLockIsAFaultAtItsLine) {
    const std::string outside =
        " exchanges with the embroidery module outside the module lock (a CCmdLock with <Id "
        "alias=\"Lock.EmbroideryModule\">)";
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"the lock by its number",
         R"(<Id alias="Lock.EmbroideryModule">0</Id>)",
         "<Id>27</Id>",
         {"lock.xml:6: CCmdEMMGetModulePosition" + outside, "lock.xml:7: CCmdEMMMoveModuleToHoopPosition" + outside}},
        {"another lock",
         R"(<Id alias="Lock.EmbroideryModule">0</Id>)",
         R"(<Id alias="Lock.Other">0</Id>)",
         {"lock.xml:6: CCmdEMMGetModulePosition" + outside, "lock.xml:7: CCmdEMMMoveModuleToHoopPosition" + outside}},
        {"in the catch beside the lock",
         R"(<CommandCatch v="CCmdEMMSetHoopPositions">)",
         R"(<CommandCatch v="CCmdEMMGetModulePosition">)",
         {"lock.xml:11: CCmdEMMGetModulePosition" + outside}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults =
            scriptcheck::check({{"lock.xml", replaced(kLockedExchanges, c.from, c.to)}}, withModuleCommands());
        // "Lock.Other" is also read without a writer.
        std::vector<std::string> lockFaults;
        for (const std::string& fault : faults)
            if (fault.find("module lock") != std::string::npos) lockFaults.push_back(fault);
        EXPECT_EQ(lockFaults, c.faults);
    }
}

}  // namespace

}  // namespace app_tests
