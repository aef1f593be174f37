#pragma once
// Everything outside the program goes through these, so that a handler runs the same in the
// window and in a test.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velk {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Critical };
enum class Answer { Ok, Cancel, Yes, No };

inline constexpr const char* kProgramTitle = "Velk";

struct RunSignal;

// The button that Return presses. A box whose first button removes, replaces or sends
// something names Cancel, or none at all where it has no Cancel.
enum class DefaultButton { First, Cancel, None };

struct Box {
    std::string text;
    std::string title = kProgramTitle;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First;
    // The box comes up without the user's action (a run's end, the timer): it takes no key for
    // its first second, so that keys being typed into the window cannot answer it.
    bool unbidden = false;
};

// The same box, raised without the user's action.
inline Box unbidden(Box box) {
    box.unbidden = true;
    return box;
}

class Prompter {
  public:
    virtual ~Prompter() = default;
    // A modal message box. Closing a box that has Cancel answers Cancel; an OK box closes as
    // OK; a Yes and No box cannot be closed without an answer.
    virtual Answer message(const Box& box) = 0;
    // A modal input box: the typed text, empty on Cancel.
    virtual std::string input(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) = 0;
    // An input box that tells Cancel (nothing) from an empty answer, for a prompt where an
    // empty answer means something. A prompter that cannot tell them apart gives the text.
    virtual std::optional<std::string> ask(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) {
        return input(prompt, title, defaultText);
    }
    // A box that waits for a run: it closes itself, as if OK were pressed, once `end` is
    // raised; a run already over shows no box at all. A prompter that cannot close a box
    // itself shows it as message() does.
    virtual Answer awaitRun(const Box& box, RunSignal& end);
};

// Raises every message box of a handler that the user did not start (the timer's) as
// unbidden; input boxes pass as they are.
class UnbiddenPrompter : public Prompter {
  public:
    explicit UnbiddenPrompter(Prompter& inner) : inner_(inner) {}
    Answer message(const Box& box) override { return inner_.message(unbidden(box)); }
    Answer awaitRun(const Box& box, RunSignal& end) override {
        return inner_.awaitRun(unbidden(box), end);
    }
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override {
        return inner_.input(prompt, title, defaultText);
    }
    std::optional<std::string> ask(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
        return inner_.ask(prompt, title, defaultText);
    }

  private:
    Prompter& inner_;
};

enum class WindowStyle { Hidden = 0, NormalFocus = 1 };

struct LaunchResult {
    bool ok = true;
    std::string error;  // the system's reason when !ok
    // A run meant to be seen started with no terminal to show it in (a desktop without a
    // terminal emulator): the user cannot answer the client's passphrase prompt.
    bool unseen = false;
    // A run meant to be watched whose end the launcher cannot tell (see watchShown).
    bool unheard = false;
    // The run is watched: its end will be known, and a signal given for it raised.
    bool watched = false;
};

enum class RunEnd {
    Exited,  // ended by itself; `exitCode` holds its status
    Killed,  // ended by a signal or terminated from outside
    // Its terminal emulator ended without running it (one that cannot take its command line)
    NeverStarted,
};

// How a watched run ended, and what Velk kept of what it printed on both streams: each line
// is judged as it arrives and only the last ones are kept (client/outcome.h).
struct ClientRun {
    RunEnd end = RunEnd::Exited;
    int exitCode = 0;
    std::vector<std::string> lastLines;  // the last lines that hold text, oldest first
    std::string failureLine;             // the first line that says the run failed, if any
    bool leftInQueue = false;            // a line said packets stayed in the client's queue
};

using RunEnded = std::function<void(const ClientRun&)>;

// Raised by the launcher the moment a watched run has ended and all it printed is read, ahead
// of any report: a handler waiting in a box hears of it there.
struct RunSignal {
    bool ended = false;
    ClientRun run;
    std::function<void()> onEnd;  // set by a box while it waits
    void raise(const ClientRun& how) {
        ended = true;
        run = how;
        if (onEnd) onEnd();
    }
};

inline Answer Prompter::awaitRun(const Box& box, RunSignal& end) {
    return end.ended ? Answer::Ok : message(box);
}

class Launcher {
  public:
    virtual ~Launcher() = default;
    // Starts the command line in the working folder and returns at once.
    virtual LaunchResult launch(const std::string& commandLine, const std::string& workDir,
                                WindowStyle style) = 0;

    // What a watched program printed when it ended with a failure status.
    using FailureReport = std::function<void(const std::string& output)>;
    // Starts a program whose exit status says whether it did its job (the desktop's opener)
    // and returns at once; when it ends with a failure, `failed` is called later from the
    // window's event loop. A launcher without an event loop starts it as launch() does.
    virtual LaunchResult launchWatched(const std::string& commandLine, const std::string& workDir,
                                       WindowStyle style, FailureReport failed) {
        (void)failed;
        return launch(commandLine, workDir, style);
    }
    // Starts the command line hidden and returns at once, keeping the process: once it has
    // ended and all it printed is read, `ended` is called from the program's event loop. A
    // launcher that cannot watch starts it as a hidden launch and never calls `ended`. A
    // `signal` given is raised at the run's end, before `ended` is called.
    virtual LaunchResult watch(const std::string& commandLine, const std::string& workDir,
                               RunEnded ended, std::shared_ptr<RunSignal> signal = nullptr) {
        (void)ended;
        (void)signal;
        return launch(commandLine, workDir, WindowStyle::Hidden);
    }
    // Starts the command line where the user sees it (a terminal emulator or a console, with
    // focus), so the client can ask for its passphrase, and watches it as watch() does: what
    // it prints reaches Velk as well as the window. Where there is no window to show it in, it
    // runs as watch() runs it, and the result says it went unseen. A launcher that cannot
    // watch such a run starts it as launch() does, says so in `unheard`, and never calls
    // `ended` nor raises `signal`.
    virtual LaunchResult watchShown(const std::string& commandLine, const std::string& workDir,
                                    RunEnded ended, std::shared_ptr<RunSignal> signal = nullptr) {
        (void)ended;
        (void)signal;
        LaunchResult result = launch(commandLine, workDir, WindowStyle::NormalFocus);
        result.unheard = true;
        return result;
    }

    // The signal of a watched client run that has not ended yet, the oldest first; nullptr when
    // none is under way. Exit and Kill Temp File wait for these before they wipe what a run
    // reads.
    virtual std::shared_ptr<RunSignal> runUnderWay() { return nullptr; }
    // Waits up to `limit`, with no box, for every watched client run to end; true when none is
    // left. For the session's end, when nobody answers a box.
    virtual bool awaitRuns(std::chrono::milliseconds limit) {
        (void)limit;
        return true;
    }
    // Ends the watched run of `signal` with every program it started (its process group, or
    // its job object on Windows) and waits for its end; true once the signal has been raised.
    virtual bool endRun(RunSignal& signal) { return signal.ended; }
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual std::string text() = 0;
};

struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int secondsSinceMidnight = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
};

struct Services {
    Prompter& prompter;
    Launcher& launcher;
    Clipboard& clipboard;
    Clock& clock;
};

}  // namespace velk
