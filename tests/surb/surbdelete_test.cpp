/*
 * Runs the delete action on real files in a temporary SURB folder, with its boxes scripted. A
 * click asks for confirmation and then wipes the reply SURB, or the included one if no reply SURB
 * is chosen. The automatic path asks nothing and takes the included one even when both are chosen.
 * The tests compare the files on disk, the two choices in the model and the lists, which change
 * only when they are re-read.
 */
#include "surb/surbdelete.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "support/fakes.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

using test::msg;

const test::Expect kConfirmYes =
    msg("This will Delete the selected SURB file.  Are you Certain you want to delete it and that "
        "you have the right one?  This command CANNOT be reversed.",
        "Confirm SURBfile Delete", Buttons::YesNo, Icon::Information, Answer::Yes);

// Changes a copy, so the shared constant keeps its Yes for the other tests.
test::Expect confirm(Answer a) {
    test::Expect e = kConfirmYes;
    e.answer = a;
    return e;
}

class Delete : public ::testing::Test {
  protected:
    test::TempDir prog;
    test::Fakes f;
    MainModel model;

    void SetUp() override {
        model.progdir = prog.path() + kSep;
        // Quiet wiping is the default here; only tests that turn it off meet the second question.
        model.mnuqwipe = true;
        std::filesystem::create_directory(prog.file("surbs"));
        for (const char* n : {"r.srb", "i.srb"})
            std::ofstream(prog.file(std::string("surbs/") + n)) << "block";
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
        rereadSurbLists(model);
        // Ticked so that expectReplyChoiceCleared can see the tick go; no click handler runs, so
        // replysurb stays empty until a test sets it.
        model.chksurb = true;
    }
    bool exists(const char* name) { return fileExists(prog.file(std::string("surbs/") + name)); }
    void expectReplyChoiceCleared() {
        EXPECT_EQ("", model.replysurb);
        EXPECT_FALSE(model.chksurb);
    }
};

TEST_F(Delete, NothingChosen) {
    f.prompter.expect(msg("No Valid SURB selected to delete"));
    model.replysurb = "ab";  // shorter than three characters counts as none
    cmddelsurbfileClick(model, f.services);
    expectReplyChoiceCleared();
    EXPECT_TRUE(exists("r.srb"));
}

// With both choices set, the reply SURB goes and the included one keeps its file and its choice.
// The list without r.srb shows that the folder was read again.
TEST_F(Delete, ConfirmedWipesTheReplySurb) {
    model.replysurb = "r.srb";
    model.incsurb = "i.srb";
    f.prompter.expect(kConfirmYes);
    cmddelsurbfileClick(model, f.services);
    EXPECT_FALSE(exists("r.srb"));
    EXPECT_TRUE(exists("i.srb"));
    EXPECT_EQ("i.srb", model.incsurb);
    EXPECT_EQ(std::vector<std::string>{"i.srb"}, model.surbfile.names);
    expectReplyChoiceCleared();
}

// Yes to the first question and No to the second keeps the file, yet the reply choice is dropped
// all the same.
TEST_F(Delete, TheWipeAsksItsOwnQuestionUnlessQuiet) {
    model.mnuqwipe = false;
    model.replysurb = "r.srb";
    const std::string path = surbPath(model, "r.srb");
    f.prompter.expectAll({kConfirmYes, msg("File selected is " + path + "\r\n\r\nSure to wipe??",
                                           "Velk", Buttons::YesNo, Icon::Critical, Answer::No)});
    cmddelsurbfileClick(model, f.services);
    EXPECT_TRUE(exists("r.srb"));
    expectReplyChoiceCleared();
}

TEST_F(Delete, Canceled) {
    model.replysurb = "r.srb";
    f.prompter.expectAll({confirm(Answer::No), msg("SURBfile Delete Canceled")});
    cmddelsurbfileClick(model, f.services);
    EXPECT_TRUE(exists("r.srb"));
    expectReplyChoiceCleared();
}

TEST_F(Delete, OnlyTheIncludeChoiceSetWipesTheIncludedSurb) {
    model.incsurb = "i.srb";
    f.prompter.expect(kConfirmYes);
    cmddelsurbfileClick(model, f.services);
    EXPECT_FALSE(exists("i.srb"));
    EXPECT_TRUE(exists("r.srb"));
    // An empty reply name joined to the folder would give the folder itself, so this makes sure
    // the wipe took the file alone.
    EXPECT_TRUE(std::filesystem::is_directory(prog.file("surbs")));
    EXPECT_EQ("", model.incsurb);
}

// Unlike the reply choice, the include choice survives a declined wipe.
TEST_F(Delete, IncludeOnlyKeepsTheChoiceWhenTheWipeIsDeclined) {
    model.mnuqwipe = false;
    model.incsurb = "i.srb";
    f.prompter.expectAll(
        {kConfirmYes, msg("File selected is " + surbPath(model, "i.srb") + "\r\n\r\nSure to wipe??",
                          "Velk", Buttons::YesNo, Icon::Critical, Answer::No)});
    cmddelsurbfileClick(model, f.services);
    EXPECT_EQ("i.srb", model.incsurb);
}

TEST_F(Delete, AutomaticPathSkipsTheQuestionAndLeavesTheRestAlone) {
    model.mnuakillsent = true;
    // One run uses this up: it goes from 1 back to 0. Both choices are set, to show that only the
    // included SURB is touched.
    model.autokill = 1;
    model.incsurb = "i.srb";
    model.replysurb = "r.srb";
    // Added after the lists were read. A re-read would bring in late.srb and drop i.srb, so the
    // unchanged list below proves there was none.
    std::ofstream(prog.file("surbs/late.srb")) << "";
    cmddelsurbfileClick(model, f.services);
    EXPECT_FALSE(exists("i.srb"));
    EXPECT_EQ(0, model.autokill);
    EXPECT_EQ("", model.incsurb);
    EXPECT_EQ("r.srb", model.replysurb);
    EXPECT_TRUE(model.chksurb);
    EXPECT_EQ((std::vector<std::string>{"i.srb", "r.srb"}),
              model.includefile.names);  // not re-read
}

}  // namespace
}  // namespace velk
