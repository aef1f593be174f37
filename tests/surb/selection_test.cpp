/*
 * Checks how the two lists of reply block files are filled and how clicks turn a selected row into
 * the model's replysurb or incsurb. The fixture makes a real folder, points both lists at it and
 * reads them once; after that the cases set fields as the controls would and call the click
 * handlers directly. A last case, apart from the fixture, covers the option marks in the menu.
 */
#include "surb/selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/options.h"
#include "support/fakes.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

class Selection : public ::testing::Test {
  protected:
    test::TempDir prog;
    MainModel model;

    void SetUp() override {
        model.progdir = prog.path() + kSep;
        std::filesystem::create_directory(prog.file("surbs"));
        // The last two names must stay out of the lists: one has no extension, and the other has
        // .srb only in the middle.
        for (const char* n : {"a.srb", "b.srb", "placeholder", "c.srb.txt"})
            std::ofstream(prog.file(std::string("surbs/") + n)) << "BLOCK";
        model.surbfile.folder = model.includefile.folder = surbFolder(model);
        rereadSurbLists(model);
    }
};

TEST_F(Selection, ListsOnlySurbFiles) {
    EXPECT_EQ((std::vector<std::string>{"a.srb", "b.srb"}), model.surbfile.names);
    std::ofstream(prog.file("surbs/c.srb")) << "BLOCK";
    EXPECT_EQ(2u, model.includefile.names.size());  // not before the next re-read
    model.includefile.selected = 1;
    rereadList(model.includefile);
    EXPECT_EQ((std::vector<std::string>{"a.srb", "b.srb", "c.srb"}), model.includefile.names);
    EXPECT_EQ("b.srb", model.includefile.selectedName());
}

TEST_F(Selection, SurbReplyChoice) {
    model.chksurb = true;
    chksurbClick(model);
    EXPECT_EQ("", model.replysurb);  // ticked with nothing selected

    model.surbfile.selected = 1;
    surbfileClick(model);
    EXPECT_EQ("b.srb", model.replysurb);

    model.chksurb = false;
    chksurbClick(model);
    EXPECT_EQ("b.srb", model.replysurb);  // unticking keeps the choice
    model.surbfile.selected = 0;
    surbfileClick(model);
    EXPECT_EQ("b.srb", model.replysurb);  // a click while unticked changes nothing

    // Ticking takes the row selected by now, a.srb at index 0, with no further click in the list.
    model.chksurb = true;
    chksurbClick(model);
    EXPECT_EQ("a.srb", model.replysurb);
}

TEST_F(Selection, IncludeChoiceIsTakenOnEveryClickOfItsBox) {
    model.includefile.selected = 0;
    includefileClick(model);
    EXPECT_EQ("", model.incsurb);  // unticked: no choice
    model.includefile.enabled = false;
    // chkincsurb is still false here, yet the handler stores a.srb and enables the list again.
    chkincsurbClick(model);  // a click that unticks still takes the selection
    EXPECT_EQ("a.srb", model.incsurb);
    EXPECT_TRUE(model.includefile.enabled);
    model.chkincsurb = true;
    model.includefile.selected = 1;
    includefileClick(model);
    EXPECT_EQ("b.srb", model.incsurb);
    EXPECT_EQ("", model.replysurb);
}

TEST(Options, EachMarkTogglesOnItsOwn) {
    MainModel m;
    mnuqwipeClick(m);
    EXPECT_TRUE(m.mnuqwipe);
    EXPECT_FALSE(m.mnuakillsent || m.mnunoremind || m.mnuupdatestartup);
    mnuakillsentClick(m);
    mnunoremindClick(m);
    mnuupdatestartupClick(m);
    EXPECT_TRUE(m.mnuakillsent && m.mnunoremind && m.mnuupdatestartup);
    // A second click clears this mark alone.
    mnuqwipeClick(m);
    EXPECT_FALSE(m.mnuqwipe);
    EXPECT_TRUE(m.mnuakillsent);
}

}  // namespace
}  // namespace velk
