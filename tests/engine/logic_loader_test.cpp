#include "engine/logic_loader.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/session.h"
#include "formula/example_logic.h"
#include "formula/parser.h"
#include "platform/files_temp_folder.h"

namespace vtx::testing {
namespace {

// A program's core over a temporary folder.
class LoaderTest : public vtx::test::FilesTest, public Session {
protected:
    std::vector<int> shown;
    LogicLoadReport report;

    void SetUp() override {
        FilesTest::SetUp();
        errors.showNow = [this](int n) { shown.push_back(n); };
    }

    // Writes the logic (UTF-8 in the test, code page 866 with CR LF on disk) and loads it.
    void load(std::string_view utf8, std::string_view name = "logic.vtx") {
        std::string bytes;
        for (char c : utf8ToInternal(utf8)) {
            if (c == '\n') bytes += '\r';
            bytes += c;
        }
        put(name, bytes);
        report = LogicLoadReport{};
        report = loadLogic(*files, name);
    }

    NameKind classOf(std::string_view utf8) { return fc.symbols.classOf(utf8ToInternal(utf8)); }

    std::string parsed(std::string_view utf8) {
        Result<FormulaTree> t = parseFormula(fc, utf8ToInternal(utf8), fc.symbols.names.currentNameCount, true,
                                             SyntacticCategory::Formula);
        return t.value ? shape(t.value) : "error " + std::to_string(t.error ? t.error->code : 0);
    }

    const NameEntry* name(std::string_view internal) {
        NameTable& t = fc.symbols.names;
        for (int i = 3; i <= t.currentNameCount; ++i)
            if (t[i].text.view() == internal) return &t[i];
        return nullptr;
    }

    std::vector<std::string> axioms() {
        std::vector<std::string> out;
        for (DerivationLine* l = engine.derivation.firstLine(); l; l = l->next) {
            EXPECT_EQ(l->justification.text.view(), "axiom");
            out.push_back(std::to_string(l->number) + " " + shape(l->formula));
        }
        return out;
    }
};

constexpr std::string_view kImplication =
    "[Title]\nName=Implication\nSaveID=IMPL1\nDescription=Исчисление импликаций\n"
    "[Letter Sort]\nMETAFORMULA=A,B,C\nLOGICAL CONNECTIVE=\\supset,\\lnot\n"
    "[Name Table]\n\\supset,7,2,1,0\n\\lnot,7,1,1,5\n"
    "[Rule1]\nNumber=1\nName=MP\nAnal=mp\nRule=A; A \\supset B \\Rightarrow B\n"
    "[Axioms]\nA \\supset (B \\supset A)\n";

TEST_F(LoaderTest, TheImplicationExample) {
    load(kImplication);
    EXPECT_TRUE(report.fileFound);
    EXPECT_EQ(engine.title.name, "Implication");
    EXPECT_EQ(engine.title.saveId, "IMPL1");
    EXPECT_EQ(engine.title.description, utf8ToInternal("Исчисление импликаций"));
    EXPECT_EQ(classOf("⊃"), NameKind::Connective);
    EXPECT_EQ(classOf("A"), NameKind::MetaFormula);
    EXPECT_EQ(name("\xFF\x84")->priority, 25);
    ASSERT_NE(engine.rules[1], nullptr);
    EXPECT_EQ(engine.rules[1]->name.view(), "MP");
    EXPECT_EQ(engine.rules[1]->anal.view(), "mp");
    EXPECT_EQ(engine.rules[1]->kind, RuleKind::Forward);
    EXPECT_EQ(axioms(), std::vector<std::string>{"1 ⊃(A,{⊃(B,A)})"});
    EXPECT_EQ(engine.derivation.lineCounter, 2);
    EXPECT_TRUE(report.rules.empty());
    EXPECT_TRUE(report.messages.empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(LoaderTest, LetterSort) {
    load("[Letter Sort]\n indiv var = xyz, \\nosuchsymbol ,, $w$\nDUMMY VAR=t,u\nSCOLEM FUNCTION=\\Gamma\n"
         "Predicate.=P\nNO SUCH KIND=q\n");
    EXPECT_EQ(classOf("x"), NameKind::IndivVar);
    EXPECT_EQ(classOf("y"), NameKind::NoMeaning);  // only an item's first character counts
    EXPECT_EQ(classOf("w"), NameKind::IndivVar);
    EXPECT_EQ(classOf("n"), NameKind::NoMeaning);
    EXPECT_EQ(classOf("q"), NameKind::NoMeaning);
    EXPECT_EQ(classOf("P"), NameKind::Predicate);
    EXPECT_EQ(fc.symbols.tempVarLetter, 'u');
    EXPECT_EQ(fc.symbols.tempFunctionLetter, 0x93);
    EXPECT_TRUE(fc.symbols.tempFunctionLetterIsSymbol);
}

TEST_F(LoaderTest, NameTable) {
    std::string table = "[Letter Sort]\nPREDICATE=P\n[Name Table]\nP,6,1,1,5\n\\forall,8,2,2,0\n\\nosuch,6,1,1,0\n"
                        "Q,x,1,1,0\nR,6,1\nS,15,0,0,0\n$T$,6,2,2,-5\n";
    for (int i = 0; i < 400; ++i) table += "N" + std::to_string(i) + ",2,0,0,0\n";
    load(table);
    NameTable& t = fc.symbols.names;
    EXPECT_EQ(t[3].text.view(), "P");
    EXPECT_EQ(t[3].priority, 45);
    EXPECT_EQ(t[4].text.view(), "\xFF\x85");
    EXPECT_EQ(t[4].kind, NameKind::Quantifier);
    EXPECT_EQ(t[5].text.view(), "\\nosu");  // taken as written, cut to five bytes
    EXPECT_EQ(t[6].text.view(), "T");       // the lines with bad fields are skipped
    EXPECT_EQ(t[6].priority, 35);
    EXPECT_EQ(t[7].text.view(), "N0");
    EXPECT_EQ(t.logicNameCount, kNameCapacity);
    EXPECT_EQ(t[kNameCapacity].text.view(), "N293");
}

TEST_F(LoaderTest, RuleSections) {
    load("[Letter Sort]\nMETAFORMULA=A,B\nINDIV VAR=x,y\nLOGICAL CONNECTIVE=\\supset\n[Name Table]\n\\supset,7,2,1,0\n"
         "[Rule2]\nNumber=2\nName=Second\nRule=A \\Rightarrow A\n"
         "[Rule1]\nNumber=1\nName=First\nRule=A \\supset B \\Rightarrow B\nStrongVar=x\nNonFree=A,y\nNonFree=x,\n"
         "[Rule3]\nNumber=3\nName=No text\n"
         "[RULE 4]\nNumber=0\nRule=A \\Rightarrow A\n"
         "[Rules]\nNumber=49\nRule=A \\Rightarrow A\n"
         "[Rule6]\nNumber=x\nRule=A \\Rightarrow A\n"
         "[Rule7]\nNumber=7\nRule=A A\n"
         "[Rule8]\nNumber=2\nName=Again\nRule=B \\Rightarrow B\n"
         "[Rule9]\nNumber=9\nRule=A \\Rightarrow A\nStrongVar=x\nStrongVar=y\nStrongVar=x1\nStrongVar=x2\nStrongVar=x3\n");
    ASSERT_NE(engine.rules[1], nullptr);
    EXPECT_EQ(engine.rules[1]->name.view(), "First");
    EXPECT_EQ(engine.rules[1]->strongVars[0]->text.view(), "x");
    EXPECT_EQ(engine.rules[1]->strongVars[1], nullptr);
    EXPECT_EQ(engine.rules[1]->nonFreeFormulas[0]->text.view(), "A");
    EXPECT_EQ(engine.rules[1]->nonFreeVars[0]->text.view(), "y");
    EXPECT_EQ(engine.rules[1]->nonFreeFormulas[1], nullptr);
    ASSERT_NE(engine.rules[2], nullptr);
    EXPECT_EQ(engine.rules[2]->name.view(), "Again");
    for (int slot : {3, 7, 49}) EXPECT_EQ(engine.rules[slot], nullptr) << slot;
    ASSERT_NE(engine.rules[9], nullptr);
    EXPECT_NE(engine.rules[9]->strongVars[3], nullptr);

    std::vector<std::string> problems;
    for (const auto& p : report.rules) problems.push_back(p.header + " " + std::to_string(p.error) + " " + p.reason);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "[RULE3] 0 no rule text",
                            "[RULE 4] 0 number 0 out of range",
                            "[RULES] 0 number 49 out of range",
                            "[RULE6] 0 number x is not a decimal number",
                            "[RULE7] 12 ",
                            "[RULE8] 0 number 2 used again; the earlier rule is replaced",
                        }));
    // The errors the program shows, with their sections; nothing was shown while loading.
    std::vector<std::string> messages;
    for (const Diagnostic& m : report.messages) messages.push_back(m.where.section + " " + std::to_string(m.code));
    EXPECT_EQ(messages, (std::vector<std::string>{"[RULE7] 12", "[RULE9] 19"}));
    EXPECT_TRUE(shown.empty());
}

// A formula of a rule that does not parse stops the rule with the parser's
// error, and the report says where in the rule's text it lies, whichever
// element of which side it is in.
TEST_F(LoaderTest, AFormulaFaultInARuleReachesTheReportWithItsPlace) {
    load("[Letter Sort]\nMETAFORMULA=A,B\nLOGICAL CONNECTIVE=\\supset\n[Name Table]\n\\supset,7,2,1,0\n"
         "[Rule1]\nNumber=1\nRule=A; @ \\Rightarrow A\n"
         "[Rule2]\nNumber=2\nRule=A \\Rightarrow A / (A \\supset B\n");
    EXPECT_EQ(engine.rules[1], nullptr);
    EXPECT_EQ(engine.rules[2], nullptr);
    std::vector<std::string> messages;
    for (const Diagnostic& m : report.messages)
        messages.push_back(m.where.section + " " + std::to_string(m.code) + " at " +
                           (m.offset ? std::to_string(*m.offset) : "-"));
    // "A; @ ⇒ A": the unknown name is byte 3. "A ⇒ A / (A ⊃ B" (⇒ two bytes):
    // the bracket at byte 9, never closed, is left over, and no formula.
    EXPECT_EQ(messages, (std::vector<std::string>{"[RULE1] 1 at 3", "[RULE2] 4 at 9"}));
    std::vector<std::string> problems;
    for (const auto& p : report.rules) problems.push_back(p.header + " " + std::to_string(p.error));
    EXPECT_EQ(problems, (std::vector<std::string>{"[RULE1] 1", "[RULE2] 4"}));
}

TEST_F(LoaderTest, AxiomsThatDoNotParseAreSkipped) {
    load("[Letter Sort]\nPREDICATE=P\nINDIV VAR=x\n[Axioms]\nP(x)\nP(w)\n\nP(x) P(x)\n$P$(x)\n");
    EXPECT_EQ(axioms(), (std::vector<std::string>{"1 P({x})", "2 P({x})"}));
    ASSERT_EQ(report.axioms.size(), 2u);
    EXPECT_EQ(report.axioms[0].line, "P(w)");
    EXPECT_EQ(report.axioms[0].error, err::NameKindUnknown);
    EXPECT_TRUE(report.messages.empty());
    EXPECT_TRUE(shown.empty());
}

// Nothing of the logic before is left, its character classes and the
// letters of fresh temporary names neither: what is typed in the new logic
// is what a run that loads it first reads back.
TEST_F(LoaderTest, ALogicSwitchLeavesNothingOfTheLogicBefore) {
    load("[Title]\nName=Implication\n[Letter Sort]\nMETAFORMULA=A,B,C\nDUMMY VAR=t\n");
    ASSERT_EQ(fc.symbols.tempVarLetter, 't');
    load("[Title]\nName=Other\n[Letter Sort]\nPREDICATE=P\n[Axioms]\nP\n", "other.vtx");
    EXPECT_EQ(engine.title.name, "Other");
    EXPECT_EQ(engine.title.saveId, "");
    EXPECT_EQ(engine.rules[1], nullptr);
    EXPECT_EQ(classOf("A"), NameKind::NoMeaning);  // a metaformula of the first logic only
    EXPECT_EQ(classOf("t"), NameKind::NoMeaning);
    EXPECT_EQ(fc.symbols.tempVarLetter, 0);
    EXPECT_EQ(parsed("A"), "error " + std::to_string(err::NameKindUnknown));
    EXPECT_EQ(parsed("P"), "P");
    EXPECT_EQ(axioms(), std::vector<std::string>{"1 P"});
}

TEST_F(LoaderTest, MissingFileLoadsNothing) {
    report = loadLogic(*files, "nothere.vtx");
    EXPECT_FALSE(report.fileFound);
    EXPECT_EQ(engine.derivation.firstLine(), nullptr);
    EXPECT_EQ(fc.symbols.names.currentNameCount, 2);
}

TEST_F(LoaderTest, DecodingEscapes) {
    EXPECT_EQ(decodeLogicText("$a$\\_b\\forall x\\nosuch\\\\supset"), "a_b\xFF\x85 x\\nosuch\\\xFF\x82");
    EXPECT_EQ(decodeLogicText("\\"), "\\");
}

TEST_F(LoaderTest, ReadTitleOnly) {
    put("t.vtx", "[Title]\r\nName=123456789012345678901234\r\nDescription=d\r\n[Rule1]\r\nRule=junk\r\n");
    LogicTitle t = readTitle(*files, "t.vtx");
    EXPECT_EQ(t.name, "12345678901234567890");
    EXPECT_EQ(t.description, "d");
}

TEST_F(LoaderTest, EnglishTitleKeysStandBesideTheRussianOnes) {
    // Written before the keys they translate, cut like them, and kept
    // apart: a file without them reads as it did.
    const std::string longName(30, 'n'), longDescription(70, 'd');
    put("t.vtx", "[Title]\nName.en=" + longName + "\nDescription.en=" + longDescription +
                     "\nName=Имя\nSaveID=S\nDescription=Описание\nDescription.fr=x\n");
    LogicTitle t = readTitle(*files, "t.vtx");
    EXPECT_EQ(t.name, utf8ToInternal("Имя"));
    EXPECT_EQ(t.description, utf8ToInternal("Описание"));
    EXPECT_EQ(t.saveId, "S");
    EXPECT_EQ(t.englishName, std::string(20, 'n'));
    EXPECT_EQ(t.englishDescription, std::string(50, 'd'));
    load(kImplication);
    EXPECT_EQ(engine.title.englishName, "");
    EXPECT_EQ(engine.title.englishDescription, "");
}

TEST_F(LoaderTest, JunkLogicFilesLoadWithoutHarm) {
    std::mt19937 rng(5);
    const std::string pieces[] = {"[Title]",     "[Letter Sort]", "[Name Table]", "[Rule1]",     "[Axioms]",
                                  "Number=",     "Rule=",         "StrongVar=",   "NonFree=",    "\\Rightarrow",
                                  "\\vdash",     "\\forall",      "A",            "x",           ";",
                                  "/",           "|",             "(",            ")",           ",",
                                  "INDIV VAR=x", "METAFORMULA=A", "A,13,100,100,0", "\n",       "$",
                                  "\\",          "7",             "=",            std::string(300, 'x'),
                                  std::string("\0\xFF\x80", 3)};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        int n = int(rng() % 200);
        for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
        put("junk.vtx", text);
        report = LogicLoadReport{};
        report = loadLogic(*files, "junk.vtx");
        ASSERT_LE(fc.symbols.names.currentNameCount, kNameCapacity);
        for (DerivationLine* l = engine.derivation.firstLine(); l; l = l->next) ASSERT_NE(l->formula, nullptr);
    }
}

}  // namespace
}  // namespace vtx::testing
