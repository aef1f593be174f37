#pragma once
// Test doubles for the services: a prompter that plays a script of expected boxes, a launcher
// that records, a fixed clock and a clipboard holding a set text.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/services.h"

namespace velk::test {

// One expected box and the answer to give. For an input box, `input` is the reply.
struct Expect {
    bool isInput = false;
    Box box;  // message box: text, title, buttons, icon; input box: text=prompt, title
    Answer answer = Answer::Ok;
    std::string input;        // reply of an input box
    std::string defaultText;  // expected default text of an input box
    bool cancel = false;      // an input box left with Cancel
};

inline Expect msg(std::string text, std::string title = kProgramTitle, Buttons b = Buttons::Ok,
                  Icon i = Icon::None, Answer a = Answer::Ok) {
    Expect e;
    e.box = Box{std::move(text), std::move(title), b, i};
    e.answer = a;
    return e;
}

// The same expected box with another button that Return presses.
inline Expect defaulting(Expect e, DefaultButton button) {
    e.box.defaultButton = button;
    return e;
}

// The same expected box, raised without the user's action.
inline Expect unbiddenBox(Expect e) {
    e.box.unbidden = true;
    return e;
}

inline Expect inputBox(std::string prompt, std::string title, std::string reply,
                       std::string defaultText = "") {
    Expect e;
    e.isInput = true;
    e.box.text = std::move(prompt);
    e.box.title = std::move(title);
    e.input = std::move(reply);
    e.defaultText = std::move(defaultText);
    return e;
}

// An input box the user leaves with Cancel.
inline Expect cancelInput(std::string prompt, std::string title, std::string defaultText = "") {
    Expect e = inputBox(std::move(prompt), std::move(title), "", std::move(defaultText));
    e.cancel = true;
    return e;
}

// Fails the test on any box it did not expect, and (at destruction) on any expected box that
// never came.
class ScriptedPrompter : public Prompter {
  public:
    ScriptedPrompter() = default;
    explicit ScriptedPrompter(std::vector<Expect> script) : script_(script.begin(), script.end()) {}
    ~ScriptedPrompter() override {
        EXPECT_TRUE(script_.empty()) << "boxes never shown: " << pending();
    }

    void expect(Expect e) { script_.push_back(std::move(e)); }
    void expectAll(std::vector<Expect> es) {
        for (auto& e : es) script_.push_back(std::move(e));
    }
    bool done() const { return script_.empty(); }
    std::string pending() const {
        std::string s;
        for (const auto& e : script_) s += "[" + e.box.title + ": " + e.box.text + "] ";
        return s;
    }
    // Every box shown, in order, for tests that only want to look.
    std::vector<Box> shown;

    // Runs as each box comes, before it is answered (a test ends a watched run there).
    std::function<void(const Box&)> atBox;

    Answer message(const Box& box) override {
        if (atBox) atBox(box);
        shown.push_back(box);
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected box [" << box.title << "]: " << box.text;
            return box.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        Expect e = script_.front();
        script_.pop_front();
        EXPECT_FALSE(e.isInput) << "expected input box [" << e.box.title
                                << "], got message: " << box.text;
        EXPECT_EQ(e.box.text, box.text);
        EXPECT_EQ(e.box.title, box.title);
        EXPECT_EQ(e.box.buttons, box.buttons) << box.text;
        EXPECT_EQ(e.box.icon, box.icon) << box.text;
        EXPECT_EQ(e.box.defaultButton, box.defaultButton) << box.text;
        EXPECT_EQ(e.box.unbidden, box.unbidden) << "raised without the user's action: " << box.text;
        return e.answer;
    }

    // The test ends the run in atBox, or the box is answered as scripted.
    Answer awaitRun(const Box& box, RunSignal& end) override {
        if (atBox) atBox(box);
        if (end.ended) return Answer::Ok;  // closed itself: never shown
        auto keep = std::move(atBox);
        atBox = nullptr;
        const Answer answer = message(box);
        atBox = std::move(keep);
        return answer;
    }

    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override {
        return ask(prompt, title, defaultText).value_or("");
    }

    std::optional<std::string> ask(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
        shown.push_back(Box{prompt, title, Buttons::OkCancel, Icon::None});
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected input box [" << title << "]: " << prompt;
            return std::nullopt;
        }
        Expect e = script_.front();
        script_.pop_front();
        EXPECT_TRUE(e.isInput) << "expected message [" << e.box.title
                               << "], got input box: " << prompt;
        EXPECT_EQ(e.box.text, prompt);
        EXPECT_EQ(e.box.title, title);
        EXPECT_EQ(e.defaultText, defaultText);
        if (e.cancel) return std::nullopt;
        return e.input;
    }

  private:
    std::deque<Expect> script_;
};

struct Launch {
    std::string commandLine;
    std::string workDir;
    WindowStyle style;
};

class RecordingLauncher : public Launcher {
  public:
    std::vector<Launch> launches;
    LaunchResult result;  // what every launch returns
    LaunchResult launch(const std::string& commandLine, const std::string& workDir,
                        WindowStyle style) override {
        launches.push_back({commandLine, workDir, style});
        return result;
    }
    // A watched launch is recorded the same; its report of a failure is kept for the test to
    // call, as the event loop would.
    FailureReport failed;
    LaunchResult launchWatched(const std::string& commandLine, const std::string& workDir,
                               WindowStyle style, FailureReport report) override {
        failed = std::move(report);
        return launch(commandLine, workDir, style);
    }
};

class FixedClock : public Clock {
  public:
    LocalTime time{2026, 12, 21, 3600};
    LocalTime now() override { return time; }
};

class FakeClipboard : public Clipboard {
  public:
    std::string value;
    std::string text() override { return value; }
};

// A set of services over the doubles above.
struct Fakes {
    ScriptedPrompter prompter;
    RecordingLauncher launcher;
    FakeClipboard clipboard;
    FixedClock clock;
    Services services{prompter, launcher, clipboard, clock};
};

// A path for std::filesystem from Velk's UTF-8 text (a plain std::string is not taken as UTF-8
// on Windows).
inline std::filesystem::path u8path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A fresh empty folder for one test, removed afterwards. Paths in it are UTF-8 text with the
// system's separator, as Velk builds them.
class TempDir {
  public:
    TempDir() {
        namespace fs = std::filesystem;
        std::random_device seed;
        std::mt19937 gen(seed());
        for (;;) {
            fs::path p =
                fs::temp_directory_path() / ("velk-test-" + std::to_string(gen() % 1000000));
            std::error_code ec;
            if (fs::create_directory(p, ec)) {
                const std::u8string u8 = p.u8string();
                path_.assign(u8.begin(), u8.end());
                break;
            }
            if (ec) {
                ADD_FAILURE() << "cannot make a temporary folder: " << ec.message();
                break;
            }
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(
            std::filesystem::path(std::u8string(path_.begin(), path_.end())), ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return inFolder(path_, name); }

  private:
    std::string path_;
};

}  // namespace velk::test
