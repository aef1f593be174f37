// A file whose reading fails part-way gives what was read before the failure.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/platform.h"
#include "readfault.h"
#include "send/sendmsg.h"
#include "support/fakes.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

// The limit of 7 is the five letters of FIRST with CR and LF, so the failure falls exactly between
// the two lines. readFile must return false with the system's reason and still hand over those
// bytes.
TEST(PartialRead, IsReportedAsAFailureAndGivesWhatWasRead) {
    test::TempDir dir;
    std::ofstream(dir.file("file"), std::ios::binary) << "FIRST\r\nSECOND\r\n";
    std::string contents, error;
    faults::failReadsAfter(7, EIO);
    const bool read = readFile(dir.file("file"), contents, error);
    faults::passReads();
    EXPECT_FALSE(read);
    EXPECT_EQ(std::strerror(EIO), error);
    EXPECT_EQ("FIRST\r\n", contents);
}

// The message still goes out when its reply block can be read only in part: one launch is
// expected.
TEST(PartialRead, AnIncludedSurbThatFailsPartWayContributesWhatWasRead) {
    test::TempDir prog, mix;
    test::Fakes f;
    MainModel m;
    m.progdir = prog.path() + kSep;
    m.mmdir = m.curdir = mix.path();
    m.cbohopselect.text = "6";
    m.cbofirsthop.text = m.cbolasthop.text = "Auto";
    m.cbom2n.text = "None";
    m.chkclearonsend = false;
    m.to_addr.text = "bob@example.org";
    m.msg_body = "Hi";
    std::filesystem::create_directory(prog.file("surbs"));
    std::ofstream(prog.file("surbs/a.srb"), std::ios::binary) << "FIRST\r\nSECOND\r\n";
    m.surbfile.folder = m.includefile.folder = surbFolder(m);
    rereadSurbLists(m);
    m.chkincsurb = true;
    m.incsurb = "a.srb";
    f.prompter.expect(test::msg(
        "Once this message is successfully sent\r\nYou should delete the SURB file: a.srb"));

    faults::failReadsAfter(7, EIO);  // "FIRST\r\n", then the disk gives up
    sendmsgClick(m, f.services);
    // Lifted before tmsg.txt is read back below, since with no bytes left that read would fail
    // too.
    faults::passReads();

    // The body, the blank lines, then the 7 bytes read and a closing line end; nothing of SECOND.
    EXPECT_EQ("Hi\r\n\r\n\r\nFIRST\r\n\r\n", m.msg_body);
    ASSERT_EQ(1u, f.launcher.launches.size());
    std::string body, error;
    ASSERT_TRUE(readFile(mix.file("tmsg.txt"), body, error)) << error;
    // The file handed over has one more line end than the message box.
    EXPECT_EQ(m.msg_body + "\r\n", body);
}

}  // namespace
}  // namespace velk
