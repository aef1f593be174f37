// gateways.ini and the domain check its lines and the dialog's boxes go through.
#include "core/gatewayfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/codepage.h"
#include "core/domainname.h"
#include "core/files.h"
#include "support/fakes.h"

namespace velk {
namespace {

// domainFault gives nothing for an acceptable domain and a reason otherwise, so the table needs
// only a yes or no for each name.
TEST(DomainName, TheClientsAtomRulesAndAGatewaysDot) {
    struct Case {
        std::string domain;
        bool fine;
    };
    // The last two rows sit on either side of the length limit: 249 letters plus ".org" make 253
    // characters and pass, 250 letters make 254 and fail. A name made of digits and dots alone is
    // refused even when it is no full address, as "123.45" shows.
    const Case cases[] = {
        {"mail2news.example.org", true},
        {"news-gw.example.co.uk", true},
        {"x_y.example.org", true},
        {"a.b", true},
        {"b~ob!.example", true},
        {"", false},
        {"example", false},                 // no dot
        {"mail2news example.org", false},   // a blank
        {"mail2news\texample.org", false},  // a tab
        {"@example.org", false},
        {"gw@example.org", false},
        {"ex\xc3\xa4mple.org", false},  // not ASCII
        {"example..org", false},
        {".example.org", false},
        {"example.org.", false},
        {"1.2.3.4", false},  // an IP address
        {"123.45", false},
        {"[1.2.3.4]", false},
        {"exa(m)ple.org", false},
        {"exa,mple.org", false},
        {"exa\"mple.org", false},
        {"exa\\mple.org", false},
        {"exa:mple.org", false},
        {"exa\x7fmple.org", false},
        {std::string(250, 'a') + ".org", false},  // longer than a name can be
        {std::string(249, 'a') + ".org", true},
    };
    for (const Case& c : cases) EXPECT_EQ(!domainFault(c.domain), c.fine) << c.domain;
    // The text of a fault is checked only for the three below. The first two names do have a dot,
    // so the character at fault has to be what is reported.
    EXPECT_EQ(*domainFault("a b.org"), "holds a blank.");
    EXPECT_EQ(*domainFault("a@b.org"), "holds \"@\": type only what follows the \"@\".");
    EXPECT_EQ(*domainFault("example"), "has no dot.");
}

TEST(GatewayFile, LinesAreReadUpToFourEachWithoutItsBlanks) {
    // GatewayLines has four places whatever the text holds: short text leaves the rest empty, and
    // a fifth line or more is dropped.
    const GatewayLines full = {"a.org", "b.org", "c.org", "d.org"};
    struct Case {
        std::string text;
        GatewayLines lines;
    };
    // In the mixed row a lone LF, a lone CR and a CR LF each end one line. Were CR LF taken as two
    // ends, an empty line would follow "c.org" and push "d.org" out of the fourth place.
    const Case cases[] = {
        {"", {}},
        {"a.org\r\nb.org\r\nc.org\r\nd.org\r\n", full},
        {"a.org\nb.org\rc.org\r\nd.org", full},        // any line end, none at the end
        {"a.org\r\n", {"a.org", "", "", ""}},          // short
        {"\r\n\r\nc.org\r\n", {"", "", "c.org", ""}},  // empty lines
        {" a.org \r\n\tb.org\r\n", {"a.org", "b.org", "", ""}},
        {"a.org\r\nb.org\r\nc.org\r\nd.org\r\ne.org\r\nf\r\n", full},  // too long
    };
    for (const Case& c : cases) EXPECT_EQ(gatewayLinesFromText(c.text), c.lines) << c.text;
}

TEST(GatewayFile, WrittenAsFourLinesWithCrLfAndReadBack) {
    test::TempDir dir;
    const std::string path = dir.file("gateways.ini");
    GatewayLines lines;
    std::string error;
    // The read has to succeed here, so a caller can't tell a file that isn't there from one with
    // four empty lines.
    ASSERT_TRUE(readGatewayFile(path, lines, error)) << "a missing file is four empty lines";
    EXPECT_EQ(lines, GatewayLines{});

    // The gaps are deliberate: a line's position says which gateway it belongs to, so an empty
    // second line must be written as a bare CR LF. If it were left out, "gw3.example.org" would
    // come back as the second entry.
    const GatewayLines mine = {"gw1.example.org", "", "gw3.example.org", ""};
    ASSERT_TRUE(writeGatewayFile(path, mine, error)) << error;
    std::string bytes;
    ASSERT_TRUE(readFile(path, bytes, error));
    EXPECT_EQ(bytes, "gw1.example.org\r\n\r\ngw3.example.org\r\n\r\n");
    ASSERT_TRUE(readGatewayFile(path, lines, error));
    EXPECT_EQ(lines, mine);
    const auto names = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    EXPECT_EQ(names, 1) << "written beside and renamed over, nothing left beside";
}

TEST(GatewayFile, ALineThatIsNoDomainLeavesItsEntryTheBuiltInOne) {
    const std::array<std::string, 4> builtIn = {"one.invalid", "two.invalid", "three.invalid",
                                                "four.invalid"};
    // Text that is not ASCII arrives from the code page as UTF-8 and fails the check.
    const std::string notAscii = fromCodePage("gw\xe4.example.org", CodePage::Ansi);
    // One line of each kind: a good domain, an empty line, one with a blank and one that isn't
    // ASCII. Only the first replaces its built-in entry; the other three fall back separately,
    // each to the entry at its own position.
    const GatewayLines lines = {"gw1.example.org", "", "two words.org", notAscii};
    EXPECT_EQ(domainsInForce(lines, builtIn),
              (std::array<std::string, 4>{"gw1.example.org", "two.invalid", "three.invalid",
                                          "four.invalid"}));
}

}  // namespace
}  // namespace velk
