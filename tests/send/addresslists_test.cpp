/*
 * Clicks the three add buttons on one model and checks the lists in memory or in the velk.ini that
 * each save writes to a temporary directory.
 */
#include "send/addresslists.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "core/settings.h"
#include "support/fakes.h"

namespace velk {
namespace {

TEST(AddressLists, EveryClickAppendsAsTypedAndSaves) {
    test::TempDir prog;
    test::Fakes f;
    MainModel model;
    model.progdir = prog.path() + kSep;
    auto saved = [&] {
        std::string text, error;
        EXPECT_TRUE(readFile(prog.file("velk.ini"), text, error));
        SettingsRecord r;
        readSettingsText(text, r);
        return r;
    };

    model.to_addr.text = "a@b.example";
    cmdtoClick(model, f.services);
    cmdtoClick(model, f.services);
    // The second click adds the same address again, so duplicates are kept.
    EXPECT_EQ((std::vector<std::string>{"a@b.example", "a@b.example"}), saved().to);
    EXPECT_EQ("a@b.example", model.to_addr.text);  // the box keeps its text

    // Three blanks are stored untrimmed, while the empty newsgroup text below adds no entry yet
    // still saves.
    model.from_addr.text = "   ";
    cmdfromClick(model, f.services);
    EXPECT_EQ(std::vector<std::string>{"   "}, model.from_addr.entries);

    model.newsgroup.text = "";
    model.cbom2n.text = "changed since";
    cmdnewsaddClick(model, f.services);
    EXPECT_TRUE(model.newsgroup.entries.empty());
    EXPECT_EQ("changed since", saved().gateway);  // written though nothing was added
}

}  // namespace
}  // namespace velk
