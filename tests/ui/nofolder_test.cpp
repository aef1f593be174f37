// Before the Mixminion folder is set, an action that would write into it or start the client
// says so in one box and touches nothing: with an empty folder name its files would land in
// the root of the file system.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <functional>

#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "core/scratchfiles.h"
#include "support/fakes.h"
#include "ui/windows/mainwindow.h"
#include "widgetinput.h"

namespace velk::ui {
namespace {

namespace fs = std::filesystem;

// What an empty `mmdir` turns each scratch name into.
std::vector<fs::path> rootScratchPaths() {
    std::vector<fs::path> paths;
    for (const char* name : kScratchFiles) paths.emplace_back(inFolder("", name));
    return paths;
}

std::vector<fs::path> listing(const std::string& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    return names;
}

class WithoutMixminionFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& p : rootScratchPaths())
            if (fs::exists(p)) GTEST_SKIP() << p << " exists already; cannot tell what we wrote";
        model.progdir = prog.path() + "/";
        model.curdir = prog.path();
        model.cbom2n = {{"None"}, "None"};
        model.cbohopselect.text = "6";
        model.cbofirsthop.text = model.cbolasthop.text = "Auto";
        window.showModel();
        window.show();
        // A form that would go out at once if the folder were set.
        keys::type(window.control<QComboBox>("to_addr")->lineEdit(), "bob@example.org");
        keys::type(window.control("msg_body"), "secret body");
    }
    void TearDown() override {
        // Never leave behind what a faulty build wrote.
        for (const auto& p : rootScratchPaths())
            if (fs::exists(p)) {
                ADD_FAILURE() << "written: " << p;
                fs::remove(p);
            }
    }

    test::TempDir prog;
    test::Fakes fakes;
    MainWindow window{fakes.services};
    MainModel& model = window.model();
};

TEST_F(WithoutMixminionFolder, EachActionSaysSoAndTouchesNothing) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> act;
    };
    auto click = [](const char* name) {
        return [name](MainWindow& w) { w.control<QAbstractButton>(name)->click(); };
    };
    auto menu = [](const char* name) {
        return [name](MainWindow& w) { w.action(name)->trigger(); };
    };
    const Case cases[] = {
        {"Send Message", click("sendmsg")},
        {"Update Servers", click("cmdupdateservers")},
        {"Mixminion | Update Servers", menu("updservers")},
        {"Inspect Queue", menu("inspectqueue")},
        {"Flush Queue", menu("flushqueue")},
        {"Clean Queue", menu("cleanqueue")},
        {"Create Dummy Packet", menu("createdummymsgs")},
        {"Edit mixminonrc", menu("mnueditmmrc")},
        {"Reply To Clipboard", click("cmdreplyclip")},
        {"Create SURB", click("cmdmakesurb")},
        {"Decode SURB Msg", click("cmddecodesurb")},
        {"Inspect SURB", menu("inspectsurb")},
        {"Kill Temp File", click("kill_temp")},
        {"Reply To Clipboard", click("cmdreplyclip")},
        {"Decode SURB Msg", click("cmddecodesurb")},
        {"Send with Debug",
         [](MainWindow& w) {
             w.control<QAbstractButton>("chkdebug")->click();
             w.control<QAbstractButton>("sendmsg")->click();
         }},
    };
    fakes.clipboard.value = "Subject: a copied message\n\n" + std::string(100, 'x');
    const auto before = listing(prog.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.prompter.expect(test::msg(kNoMixminionFolder));
        c.act(window);
        EXPECT_TRUE(fakes.prompter.done()) << fakes.prompter.pending();
        EXPECT_TRUE(fakes.launcher.launches.empty());
        EXPECT_EQ(before, listing(prog.path()));
        EXPECT_EQ("bob@example.org", model.to_addr.text);  // the form stays as it was
    }
}

}  // namespace
}  // namespace velk::ui
