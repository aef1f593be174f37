// A link that someone else plants in the SURB folder never brings one of the user's files into
// a message: it is not listed, and including it anyway (a name swapped after the list was read)
// reads nothing through it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "send/sendmsg.h"
#include "support/anotheruser_posix.h"
#include "support/fakes.h"
#include "support/gateways.h"
#include "support/readytosend.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

const std::string kPrivate = "the user's own notes which are never to be sent";

TEST(SurbLinks, APlantedLinkIsNotListedAndNeverIncluded) {
    test::GatewayDomains gateways;
    test::TempDir prog, mix, home;
    const std::string surbs = prog.file("surbs");
    fs::create_directory(surbs);
    // The setting that matters: others may make new names there, not touch Velk's files.
    fs::permissions(surbs, fs::perms::all | fs::perms::sticky_bit);
    const std::string victim = home.file("private.txt");
    std::ofstream(victim, std::ios::binary) << kPrivate;
    std::ofstream(inFolder(surbs, "real.srb"), std::ios::binary) << "BLOCK\r\n";
    ASSERT_TRUE(test::inUnprivilegedChild([&] {
        ::symlink(victim.c_str(), inFolder(surbs, "private.srb").c_str());
        ::symlink(inFolder(surbs, "real.srb").c_str(), inFolder(surbs, "again.srb").c_str());
    }));
    ASSERT_TRUE(fs::is_symlink(inFolder(surbs, "private.srb")));

    test::Fakes f;
    MainModel m = test::readyToSend(prog.path(), mix.path());
    rereadSurbLists(m);
    EXPECT_EQ(std::vector<std::string>{"real.srb"}, m.surbfile.names);
    EXPECT_EQ(std::vector<std::string>{"real.srb"}, m.includefile.names);

    for (const char* name : {"private.srb", "again.srb"}) {
        SCOPED_TRACE(name);
        m.msg_body = "Hi";
        m.chkincsurb = true;
        m.incsurb = name;
        f.prompter.expect(test::msg(
            "Once this message is successfully sent\r\nYou should delete the SURB file: " +
            std::string(name)));
        sendmsgClick(m, f.services);

        std::string body, error;
        ASSERT_TRUE(readFile(mix.file("tmsg.txt"), body, error)) << error;
        EXPECT_EQ(std::string::npos, body.find(kPrivate)) << body;
        EXPECT_EQ(std::string::npos, body.find("BLOCK"));
    }
    std::string kept, error;
    ASSERT_TRUE(readFile(victim, kept, error)) << error;
    EXPECT_EQ(kPrivate, kept);
}

}  // namespace
}  // namespace velk
