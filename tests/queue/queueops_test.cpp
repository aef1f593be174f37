// Inspect, Flush and Clean Queue and Create Dummy Packet.
#include "queue/queueops.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "client/commandline.h"
#include "client/commands.h"
#include "client/launcher.h"
#include "client/runner.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "support/fakes.h"
#include "support/patientprompter.h"

namespace velk {
namespace {

using test::cancelInput;
using test::inputBox;
using test::msg;
using Args = std::vector<std::string>;

// The capture is read as comma-separated fields that are joined without their commas and line
// ends; a line break is added only after ')'. Blanks at the start of a field are lost, those
// inside one stay: in "a) b)c" the blank after the first ')' is kept and opens the next line.
// Quotes protect a comma and are themselves dropped.
TEST(QueueReport, FieldsRunTogetherWithABreakAfterEachParenthesis) {
    const struct {
        const char* what;
        std::string capture, text;
    } cases[] = {
        {"empty", "", ""},
        {"the empty queue", "(No packets in queue)\n", "(No packets in queue)\r\n"},
        {"commas and the blanks after them are lost",
         " 2 packets for 'frell' at 1.2.3.4:48099 (oldest is <1 days, old)\n",
         "2 packets for 'frell' at 1.2.3.4:48099 (oldest is <1 daysold)\r\n"},
        {"a line without ')' runs on", "one\ntwo (x)\n", "onetwo (x)\r\n"},
        {"')' inside a line breaks it there", "a) b)c\n", "a)\r\n b)\r\nc"},
        {"a quoted field keeps its commas", "\"a, b)\"\n", "a, b)\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(queueReportText(c.capture), c.text) << c.what;
}

// An age is made of digits only, with blanks around it allowed, and must fit 0 to 32767. 32768 is
// refused and does not wrap to a negative number. Signs, fractions and exponents are refused too,
// even where the value would be in range, as in "+5".
TEST(QueueReport, AgeAnswers) {
    const struct {
        const char* answer;
        std::optional<int16_t> days;
    } cases[] = {
        {"60", 60},
        {" 30 ", 30},
        {"0", 0},
        {"32767", 32767},
        {"00012", 12},
        {"32768", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-1", std::nullopt},
        {"1e3", std::nullopt},
        {"7.5", std::nullopt},
        {"30 days", std::nullopt},
        {"999999999999", std::nullopt},
        {"+5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ageFromAnswer(c.answer), c.days) << c.answer;
}

// Runs the handlers against fakes: the launcher only records command lines, so no client has to
// exist in the folder. The folder's name holds a blank, which makes the quoting of the program
// part of what is compared.
class QueueBoxes : public ::testing::Test {
  protected:
    QueueBoxes() { m.mmdir = m.curdir = "/opt/Mix Minion"; }
    // Collects the recorded command lines and checks on the way that each was started in a normal
    // window, so the flush and clean tests cover the style without a check of their own. The
    // hidden dummy packet cannot use it and reads the launches directly.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : f.launcher.launches) {
            EXPECT_EQ(l.style, WindowStyle::NormalFocus);
            out.push_back(l.commandLine);
        }
        return out;
    }
    test::Fakes f;
    MainModel m;
    // The start of the expected command lines comes from clientProgram itself; the tables below
    // spell out only what follows it.
    const std::string client = clientProgram("/opt/Mix Minion");
};

// Only the answer varies; wording, buttons and icon are pinned here for the rows that use it.
test::Expect flushBox(Answer a) {
    return msg(kFlushText, kFlushTitle, Buttons::YesNo, Icon::None, a);
}
test::Expect cleanBox(Answer a) {
    return msg(kCleanText, kCleanTitle, Buttons::YesNo, Icon::None, a);
}

// Yes flushes at once. No asks for a server, and the trimmed reply is added after one more blank,
// so "  frell\t " gives " flush  frell" with two blanks. An empty reply, blanks alone and Cancel
// all leave the name out, which flushes the whole queue: Cancel here does not call the command
// off, unlike in Clean Queue.
TEST_F(QueueBoxes, FlushAnswers) {
    const struct {
        const char* what;
        std::vector<test::Expect> boxes;
        std::string tail;
    } cases[] = {
        {"yes flushes all", {flushBox(Answer::Yes)}, " flush "},
        {"a server",
         {flushBox(Answer::No), inputBox(kFlushServerPrompt, kFlushServerTitle, "frell")},
         " flush  frell"},
        {"an empty name flushes all",
         {flushBox(Answer::No), inputBox(kFlushServerPrompt, kFlushServerTitle, "")},
         " flush  "},
        {"cancel flushes all",
         {flushBox(Answer::No), cancelInput(kFlushServerPrompt, kFlushServerTitle)},
         " flush  "},
        {"a name with a blank stays one argument",
         {flushBox(Answer::No), inputBox(kFlushServerPrompt, kFlushServerTitle, "a b")},
         " flush  \"a b\""},
        {"only blanks flush all",
         {flushBox(Answer::No), inputBox(kFlushServerPrompt, kFlushServerTitle, "   ")},
         " flush  "},
        {"blanks around a name are not part of it",
         {flushBox(Answer::No), inputBox(kFlushServerPrompt, kFlushServerTitle, "  frell\t ")},
         " flush  frell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is shared by the rows, so earlier launches must go or lines() would return
        // them as well.
        f.launcher.launches.clear();
        f.prompter.expectAll(c.boxes);
        flushqueueClick(m, f.services);
        // Compares the whole list, so a second launch fails the row just as a wrong line does.
        EXPECT_EQ(lines(), Args{client + c.tail});
    }
}

// Yes cleans with 60 days. No asks for a server and then for an age, and the run starts only if
// the server is left blank and the age is accepted. A named server ends in a notice before the age
// is asked. Cancel at either prompt starts nothing, and a refused age is told and not asked again.
TEST_F(QueueBoxes, CleanAnswers) {
    const auto server = [](const std::string& reply) {
        return inputBox(kCleanServerPrompt, kCleanTitle, reply);
    };
    // The last argument is the text already in the prompt. An emptied field is therefore an answer
    // of its own and is refused, not turned back into the default.
    const auto age = [](const std::string& reply) {
        return inputBox(kAgePrompt, kAgeTitle, reply, kAgeDefault);
    };
    // The client cleans the queue of every server or of none.
    const test::Expect oneServer =
        msg(kCleanOneServerText, kCleanTitle, Buttons::Ok, Icon::Information);
    const struct {
        const char* what;
        std::vector<test::Expect> boxes;
        // Kept apart from an empty string, which would mean a launch of the client with nothing
        // after its name.
        std::optional<std::string> tail;  // nothing: no launch
    } cases[] = {
        {"yes cleans all after 60 days", {cleanBox(Answer::Yes)}, " clean-queue -d 60 "},
        {"the pre-filled 60 for all servers",
         {cleanBox(Answer::No), server(""), age("60")},
         " clean-queue -d  60 "},
        {"30 days for all servers",
         {cleanBox(Answer::No), server(""), age("30")},
         " clean-queue -d  30 "},
        {"one server runs nothing",
         {cleanBox(Answer::No), server("frell"), oneServer},
         std::nullopt},
        {"a typed 0 is meant", {cleanBox(Answer::No), server(""), age("0")}, " clean-queue -d  0 "},
        {"only blanks clean all servers",
         {cleanBox(Answer::No), server("   "), age("60")},
         " clean-queue -d  60 "},
        {"a name between blanks is one server too",
         {cleanBox(Answer::No), server(" frell  "), oneServer},
         std::nullopt},
        {"cancel at the server",
         {cleanBox(Answer::No), cancelInput(kCleanServerPrompt, kCleanTitle)},
         std::nullopt},
        {"cancel at the age",
         {cleanBox(Answer::No), server(""), cancelInput(kAgePrompt, kAgeTitle, kAgeDefault)},
         std::nullopt},
        {"an emptied age",
         {cleanBox(Answer::No), server(""), age(""), msg(kAgeRefused)},
         std::nullopt},
        {"no number",
         {cleanBox(Answer::No), server(""), age("sixty"), msg(kAgeRefused)},
         std::nullopt},
        {"negative", {cleanBox(Answer::No), server(""), age("-5"), msg(kAgeRefused)}, std::nullopt},
        {"beyond 16 bits",
         {cleanBox(Answer::No), server(""), age("40000"), msg(kAgeRefused)},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.launcher.launches.clear();
        f.prompter.expectAll(c.boxes);
        cleanqueueClick(m, f.services);
        // A row without a tail expects an empty list, which proves that nothing was launched.
        EXPECT_EQ(lines(), c.tail ? Args{client + *c.tail} : Args{});
    }
}

// The hop count covers the whole path, named servers included: 4 hops with both ends on Auto give
// "*4", while a first hop of frell leaves three to choose, "frell,*3". The queue box adds --queue,
// and the debug box turns the hidden run into a shown one.
TEST_F(QueueBoxes, DummyPacketFollowsThePathTheQueueBoxAndDebug) {
    const struct {
        const char* first;
        const char* last;
        bool queue, debug;
        std::string tail;
        WindowStyle style;
    } cases[] = {
        {"Auto", "Auto", true, false, " send -D no -t drop -P \"*4\" --queue", WindowStyle::Hidden},
        {"frell", "Auto", false, true, " send -D no -t drop -P \"frell,*3\"",
         WindowStyle::NormalFocus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        f.launcher.launches.clear();
        // The blank is deliberate: the count is expected back as "4", without it.
        m.cbohopselect.text = " 4";
        m.cbofirsthop.text = c.first;
        m.cbolasthop.text = c.last;
        m.chkqueueonly = c.queue;
        m.chkdebug = c.debug;
        // A leftover value shows that the arguments are replaced and not added to what an earlier
        // send left there.
        m.pathargs = "left over";
        createdummymsgsClick(m, f.services);
        ASSERT_EQ(f.launcher.launches.size(), 1u);
        EXPECT_EQ(f.launcher.launches[0].commandLine, client + c.tail);
        EXPECT_EQ(f.launcher.launches[0].style, c.style);
        // The tail begins with the blank that parts it from the program's name; pathargs holds the
        // arguments without it.
        EXPECT_EQ(m.pathargs, c.tail.substr(1));
        EXPECT_EQ(m.hopcount, "4");
    }
}

TEST_F(QueueBoxes, WithoutAMixminionFolderNothingIsAskedOrStarted) {
    m.mmdir.clear();
    // The four handlers must refuse in the same way. One message is expected per call, so a
    // question asked before the folder is checked would come as an unexpected box.
    for (auto handler :
         {inspectqueueClick, flushqueueClick, cleanqueueClick, createdummymsgsClick}) {
        f.prompter.expect(msg(kNoMixminionFolder));
        handler(m, f.services);
    }
    EXPECT_TRUE(f.launcher.launches.empty());
}

// The stand-in client in a folder whose name holds a blank, started by the real launcher.
class QueueWithClient : public ::testing::Test {
  protected:
    QueueWithClient() {
        std::filesystem::create_directory(mix);
        test::installFakeClient(mix);
        m.mmdir = m.curdir = mix;
        m.mnuqwipe = true;
    }
    // The handler can return before the client has got as far as noting its arguments, so the
    // record is waited for and not read at once.
    std::vector<test::Invocation> callsAfter(const std::string& command) {
        return test::waitForCall(mix, command);
    }
    test::TempDir parent;
    const std::string mix = parent.file("Mix Minion");
    std::unique_ptr<Launcher> launcher = makeSystemLauncher(false);
    test::PatientPrompter prompter{mix};
    test::Fakes f;
    // Built from the prompter, the launcher and the fakes, so it must stay declared after them:
    // members are initialised in the order of their declaration.
    Services s{prompter, *launcher, f.clipboard, f.clock};
    MainModel m;
};

TEST_F(QueueWithClient, HostileServerNamesArriveAsOneArgument) {
    // Holds a quote, an ampersand, a semicolon and a backslash before a closing quote. If the
    // quoting broke, the touch command could run and leave a file in the client's folder, which
    // the last check looks for.
    const std::string name = "frell\" & touch pwned; \\\"";
    prompter.expectAll(
        {flushBox(Answer::No), inputBox(kFlushServerPrompt, kFlushServerTitle, name)});
    flushqueueClick(m, s);
    EXPECT_EQ(callsAfter("flush").back().args, (Args{"flush", name}));
    EXPECT_FALSE(fileExists(inFolder(mix, "pwned")));
}

// With 3 hops and thorn named as the last, two are left to choose: "*2,thorn". The path is quoted
// on the command line, and the client must receive it without those quotes.
TEST_F(QueueWithClient, DummyPacketReachesTheClient) {
    m.cbohopselect.text = "3";
    m.cbofirsthop.text = "Auto";
    m.cbolasthop.text = "thorn";
    m.chkqueueonly = true;
    createdummymsgsClick(m, s);
    EXPECT_EQ(callsAfter("send").back().args,
              (Args{"send", "-D", "no", "-t", "drop", "-P", "*2,thorn", "--queue"}));
}

TEST_F(QueueWithClient, TwoInspectionsFollowEachOtherInTheBody) {
    std::string error;
    ASSERT_TRUE(
        writePrivateFile(inFolder(mix, "queue.txt"),
                         " 2 packets for 'frell' at 18.244.0.188:48099 (oldest is <1 days old)\n"
                         " 1 packets for 'nyx' at 18.244.0.1:48099 (oldest is 3 days old)\n",
                         error));
    // The two start out different, so the check that they are equal afterwards shows that msg_body
    // was set from the new body.
    m.bodytext = "before\r\n";
    m.msg_body = "typed since";
    // The wait prompt opens inside the click, so the command to wait for has to be named
    // beforehand. Otherwise the prompt could be answered before the capture is written.
    prompter.awaitCommand("inspect-queue");
    prompter.expectAll({msg(kWaitText, kWaitTitle), msg(kWaitText, kWaitTitle)});

    inspectqueueClick(m, s);
    inspectqueueClick(m, s);

    // The leading blank of both lines is gone, the second one too, because after a line end it
    // stands at the start of a field.
    const std::string report =
        "2 packets for 'frell' at 18.244.0.188:48099 (oldest is <1 days old)\r\n"
        "1 packets for 'nyx' at 18.244.0.1:48099 (oldest is 3 days old)\r\n";
    // The second report follows the first, and the text that was there before stays in front: an
    // inspection adds to the body and does not replace it.
    EXPECT_EQ(m.bodytext, "before\r\n" + report + report);
    EXPECT_EQ(m.msg_body, m.bodytext);
    std::vector<test::Invocation> calls = test::readInvocations(mix);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, Args{"inspect-queue"});
    EXPECT_EQ(calls[0].cwd, mix);
    EXPECT_FALSE(fileExists(inFolder(mix, kCaptureFile)));
}

}  // namespace
}  // namespace velk
