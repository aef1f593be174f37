/*
 * Checks leaving the program, wiping the scratch files and clearing the compose form, against real
 * files in two temporary folders. velk.ini is expected under progdir and the scratch files under
 * mmdir, so saving and wiping can be told apart by folder. Boxes are queued on the fake prompter
 * before the call that should show them; the outcome is then read from the model's fields and from
 * the disk.
 */
#include "session/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/settings.h"
#include "support/fakes.h"

namespace velk {
namespace {

using test::msg;

class Scratch : public ::testing::Test {
  protected:
    test::TempDir prog;
    test::TempDir mix;
    test::Fakes f;
    MainModel model;

    void SetUp() override {
        // progdir ends in a separator and mmdir does not: filledForm, for one, appends a bare
        // "surbs" to progdir.
        model.progdir = prog.path() + kSep;
        model.mmdir = mix.path();
    }
    test::Expect notFound(const char* name) {
        return msg("Cannot Wipe File " + mix.file(name) + "\r\n\r\nFile Not found.",
                   "Wipefile Error");
    }
};

// No box is queued here: with mnuqwipe set, exit neither asks before a wipe nor reports an absent
// name. The address entry has to reach velk.ini, whose text is compared with one built from the
// model.
TEST_F(Scratch, ExitSavesWipesQuietlyAboutMissingFilesAndEnds) {
    std::ofstream(mix.file("velkout.txt")) << "decoded";
    std::ofstream(mix.file("dolist.bat")) << "exit";
    model.mnuqwipe = true;
    model.to_addr.entries = {"kept@example.org"};
    EXPECT_TRUE(exitProgram(model, f.services));
    EXPECT_EQ(1, model.exiting);
    for (const char* name : kScratchFiles) EXPECT_FALSE(fileExists(mix.file(name))) << name;
    std::string text, error;
    ASSERT_TRUE(readFile(prog.file("velk.ini"), text, error));
    EXPECT_EQ(settingsText(recordFromModel(model)), text);
}

// A file that exists brings three boxes: the question, its size and the confirmation. Nothing is
// queued for the absent names, which exit passes over although killTempFile reports them.
TEST_F(Scratch, ExitAsksBeforeEachWipeInTableOrder) {
    std::ofstream(mix.file("tms1.txt")) << "ab";
    std::ofstream(mix.file("dolist.bat")) << "x";
    for (const char* name : {"tms1.txt", "dolist.bat"}) {
        const std::string p = mix.file(name);
        // The second letter of the name picks the size: tms1.txt has an m there and holds "ab", 2
        // bytes; dolist.bat has an o and holds "x", 1 byte.
        f.prompter.expectAll(
            {msg("File selected is " + p + "\r\n\r\nSure to wipe??", "Velk", Buttons::YesNo,
                 Icon::Critical, Answer::Yes),
             msg(std::string("file is  ") + (name[1] == 'm' ? "2" : "1") + " bytes long"),
             msg(p + " Wiped")});
    }
    EXPECT_TRUE(exitProgram(model, f.services));
}

TEST_F(Scratch, ExitWithoutAFolderTouchesNothingOutsideIt) {
    model.mmdir = "";
    // The folder with tmsg.txt is also curdir, so an empty mmdir taken to mean the current folder
    // would cost that file.
    model.curdir = prog.path();
    std::ofstream(prog.file("tmsg.txt")) << "not ours";
    EXPECT_TRUE(exitProgram(model, f.services));
    EXPECT_TRUE(fileExists(prog.file("tmsg.txt")));
    EXPECT_TRUE(fileExists(prog.file("velk.ini")));
}

// File | Exit and the close button do not throw away a message being written unasked; Cancel
// leaves everything as it is.
TEST_F(Scratch, ExitAsksBeforeDiscardingATypedMessage) {
    const test::Expect discard = test::defaulting(
        msg(kDiscardOnExitText, kProgramTitle, Buttons::OkCancel, Icon::Information),
        DefaultButton::Cancel);
    // The box is due when the body holds more than blanks and equals neither bodytext nor
    // sentbody. "listing" alone matches bodytext and passes; "listing\r\nDear Bob" does not match
    // it, so one line typed below is enough to ask.
    struct Case {
        const char* name;
        std::string body, bodytext, sentbody;
        bool asks;
    } cases[] = {
        {"nothing in the body", "", "", "", false},
        {"blanks only", " \r\n\t", "", "", false},
        {"a listing Velk put there", "listing", "listing", "", false},
        {"a message already handed to the client", "sent", "", "sent", false},
        {"typed", "Dear Bob", "", "", true},
        {"typed below a listing", "listing\r\nDear Bob", "listing", "", true},
        {"typed on after a send", "sent\r\nmore", "", "sent", true},
    };
    for (const Case& c : cases) {
        for (Answer answer : {Answer::Cancel, Answer::Ok}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Ok ? ", OK" : ", Cancel"));
            // Without a box there is nothing to cancel, so these cases run once, under Ok, and the
            // exit must go through.
            if (!c.asks && answer == Answer::Cancel) continue;
            test::Fakes fx;
            MainModel m = model;
            m.mnuqwipe = true;
            m.msg_body = c.body;
            m.bodytext = c.bodytext;
            m.sentbody = c.sentbody;
            std::ofstream(mix.file("tmsg.txt")) << "the last message";
            if (c.asks) {
                test::Expect e = discard;
                e.answer = answer;
                fx.prompter.expect(e);
            }
            const bool ends = userExit(m, fx.services);
            EXPECT_EQ(answer == Answer::Ok, ends);
            EXPECT_EQ(ends, !fileExists(mix.file("tmsg.txt")));
            EXPECT_EQ(ends, fileExists(prog.file("velk.ini")));
            EXPECT_EQ(c.body, m.msg_body);
            // A velk.ini left by an accepted round would make a later cancelled round look as if
            // it had saved. After a cancelled round there is no file, and remove then returns
            // false without throwing.
            std::filesystem::remove(test::u8path(prog.file("velk.ini")));
        }
    }
}

// The first call clears kill_temp, and the second finds it clear and returns without a box. Wiping
// this way does not save the settings, so no velk.ini may appear.
TEST_F(Scratch, KillTempFileReportsEachMissingFileThenPopsOut) {
    model.kill_temp = true;
    for (const char* name : kScratchFiles) f.prompter.expect(notFound(name));
    killTempFile(model, f.services);
    EXPECT_FALSE(model.kill_temp);
    killTempFile(model, f.services);  // the uncheck's own click does nothing
    EXPECT_FALSE(fileExists(prog.file("velk.ini")));
}

TEST_F(Scratch, KillTempFileQuietWipesWhatIsThere) {
    std::ofstream(mix.file("tmsg.txt")) << "secret body";
    model.kill_temp = true;
    model.mnuqwipe = true;
    killTempFile(model, f.services);
    EXPECT_FALSE(fileExists(mix.file("tmsg.txt")));
    EXPECT_FALSE(model.kill_temp);
}

TEST_F(Scratch, KillTempFileWithoutAFolderSaysSoOnce) {
    // Quiet Wipe silences reports of missing files, not a folder that was never set.
    model.mmdir = "";
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        model.kill_temp = true;
        model.mnuqwipe = quiet;
        f.prompter.expect(msg(kNoMixminionFolder));
        killTempFile(model, f.services);
        EXPECT_FALSE(model.kill_temp);
        killTempFile(model, f.services);  // the uncheck's own click says nothing more
    }
}

// Fills the form with values that differ from the cleared ones, so that a missed clear shows as
// well as a needless one. The SURB folders are named, but their lists of names start empty.
MainModel filledForm(const std::string& progdir) {
    MainModel m;
    m.progdir = progdir;
    m.surbfile.folder = m.includefile.folder = progdir + "surbs";
    m.subject = "s";
    m.to_addr = {{"a@b.example"}, "to@x.example"};
    m.from_addr = {{"Nym"}, "Nym"};
    m.setNewsgroupText("alt.test");
    m.destaddr = "dest";
    m.msg_body = "body";
    m.bodytext = "bodytext";
    m.refer = "<id@x>";
    m.replysurb = "r.srb";
    m.incsurb = "i.srb";
    m.chkincsurb = true;
    m.chksurb = m.Chksig = m.chkqueueonly = m.chkdebug = true;
    m.chkclearonsend = true;
    m.cbom2n.text = "@gw.invalid";
    m.cbohopselect.text = " 3";
    m.cbofirsthop.text = "frell";
    m.cbolasthop.text = "cassandra";
    m.sigline1 = "sig";
    m.mnuqwipe = true;
    return m;
}

TEST_F(Scratch, ClearformEmptiesTheCompositionAndLeavesTheRest) {
    std::filesystem::create_directory(prog.file("surbs"));
    // The model has not listed this file yet, so its name can reach both lists only if clearform
    // reads the folder again.
    std::ofstream(prog.file("surbs/new.srb")) << "BLOCK";
    MainModel m = filledForm(model.progdir);
    clearform(m);
    for (const std::string* s : {&m.subject, &m.to_addr.text, &m.newsgroup.text, &m.newsline,
                                 &m.destaddr, &m.msg_body, &m.bodytext, &m.refer, &m.replysurb})
        EXPECT_EQ("", *s);
    EXPECT_FALSE(m.chksurb || m.Chksig || m.chkqueueonly);
    EXPECT_EQ("to_addr", m.focus);
    EXPECT_EQ(std::vector<std::string>{"new.srb"}, m.surbfile.names);
    EXPECT_EQ(std::vector<std::string>{"new.srb"}, m.includefile.names);

    const MainModel before = filledForm(model.progdir);
    EXPECT_EQ(before.to_addr.entries, m.to_addr.entries);
    EXPECT_EQ(before.from_addr.text, m.from_addr.text);
    EXPECT_EQ(before.cbom2n.text, m.cbom2n.text);
    EXPECT_EQ(before.cbohopselect.text, m.cbohopselect.text);
    EXPECT_EQ(before.cbofirsthop.text, m.cbofirsthop.text);
    EXPECT_EQ(before.cbolasthop.text, m.cbolasthop.text);
    EXPECT_EQ(before.incsurb, m.incsurb);
    EXPECT_TRUE(m.chkincsurb && m.chkdebug && m.chkclearonsend && m.mnuqwipe);
    EXPECT_EQ(before.sigline1, m.sigline1);
}

// resetform also puts cbom2n back to "None" but keeps the sender and the first hop; clearMessage
// empties msg_body and leaves even bodytext alone.
TEST_F(Scratch, ResetFormAlsoResetsTheGatewayAndClearMessageOnlyTheBody) {
    MainModel m = filledForm(model.progdir);
    resetform(m);
    EXPECT_EQ("None", m.cbom2n.text);
    EXPECT_EQ("Nym", m.from_addr.text);
    EXPECT_EQ("frell", m.cbofirsthop.text);

    MainModel c = filledForm(model.progdir);
    clearMessage(c);
    EXPECT_EQ("", c.msg_body);
    EXPECT_EQ("bodytext", c.bodytext);
    EXPECT_EQ("s", c.subject);
    EXPECT_EQ("to@x.example", c.to_addr.text);
}

}  // namespace
}  // namespace velk
