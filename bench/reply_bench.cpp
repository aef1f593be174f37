// Reply To Clipboard on a very long message; run.sh times sed on the same file beside it.
//   reply_bench --make FILE          writes a 5 MiB message: one header, 100,000 body lines
//   reply_bench --parse FILE         builds the reply from FILE's text as copied; prints the
//                                    seconds the parse took and the body's size
//   reply_bench --window FILE DIR N  clicks Reply To Clipboard in the window (DIR as the
//                                    Mixminion folder) with FILE on the clipboard, over the
//                                    5 MiB the editor holds, until the editor shows the reply,
//                                    and separately shows the same text in an emptied editor
//                                    with setPlainText alone; prints the best of N of
//                                    each, then the seconds a key typed into the reply takes
//                                    in the window and in a bare editor holding the same text
//   reply_bench --make-long FILE     writes a 2 MiB message: one header, two lines of 1 MiB
//   reply_bench --long FILE DIR N    clicks Reply To Clipboard with FILE on the clipboard over
//                                    an emptied body until the editor shows the reply, and
//                                    shows the same text in a bare editor of the same size and
//                                    font that breaks lines anywhere (the least any wrapping
//                                    editor does with such lines); prints the best of N of each
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/files.h"
#include "core/services.h"
#include "send/replyparse.h"
#include "ui/form/fonts.h"
#include "ui/windows/mainwindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string message() {
    std::string text =
        "From: Alice Example <alice@example.org>\n"
        "To: Bob <bob@example.net>\n"
        "Subject: The whole archive\n"
        "Message-ID: <archive.1@example.org>\n"
        "\n";
    const std::size_t total = 5 * 1024 * 1024, lines = 100000;
    const std::size_t body = total - text.size();
    for (std::size_t i = 0; i < lines; ++i) {
        // Spread the bytes evenly so that the message is exactly 5 MiB.
        std::size_t length = (i + 1) * body / lines - i * body / lines - 1;
        std::string line = "Line " + std::to_string(i + 1) + " of the archive:";
        line.resize(length, 'x');
        text += line + "\n";
    }
    return text;
}

bool read(const char* path, std::string& text) {
    std::string error;
    if (velk::readFile(path, text, error)) return true;
    std::fprintf(stderr, "cannot read %s: %s\n", path, error.c_str());
    return false;
}

class AnswerEverything : public velk::Prompter {
  public:
    int boxes = 0;
    velk::Answer message(const velk::Box& box) override {
        ++boxes;
        return box.buttons == velk::Buttons::YesNo ? velk::Answer::Yes : velk::Answer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string&) override {
        return "";
    }
};

class NoLaunch : public velk::Launcher {
  public:
    velk::LaunchResult launch(const std::string&, const std::string&, velk::WindowStyle) override {
        return {};
    }
};

class Copied : public velk::Clipboard {
  public:
    std::string value;
    std::string text() override { return value; }
};

class Noon : public velk::Clock {
  public:
    velk::LocalTime now() override { return {2026, 12, 21, 43200}; }
};

// Seconds a typed key takes to reach the editor and be shown, over ten keys.
double perKey(QWidget* editor) {
    editor->setFocus();
    const Clock::time_point start = Clock::now();
    for (int k = 0; k < 10; ++k) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(editor, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(editor, &up);
        QApplication::processEvents();
    }
    return since(start) / 10;
}

// The window shown, `folder` as its Mixminion folder, with a copied message on the clipboard.
struct Harness {
    explicit Harness(const char* folder) {
        velk::MainModel& model = win.model();
        model.progdir = std::string(folder) + "/";
        model.mmdir = model.curdir = folder;
        model.mnuqwipe = true;
        win.showModel();
        win.show();
        QApplication::processEvents();
    }
    void empty() {
        velk::MainModel& model = win.model();
        model.msg_body.clear();
        model.bodytext.clear();
        win.showModel();
        QApplication::processEvents();
    }

    AnswerEverything prompter;
    NoLaunch launcher;
    Copied clipboard;
    Noon clock;
    velk::Services services{prompter, launcher, clipboard, clock};
    velk::ui::MainWindow win{services};
    QTextEdit* editor = win.control<QTextEdit>("msg_body");
    QPushButton* button = win.control<QPushButton>("cmdreplyclip");
};

int window(int argc, char** argv) {
    QApplication app(argc, argv);
    velk::ui::installFontSubstitutes();
    Harness h(argv[3]);
    if (!read(argv[2], h.clipboard.value)) return 1;
    AnswerEverything& prompter = h.prompter;
    QTextEdit* editor = h.editor;
    QPushButton* button = h.button;
    auto empty = [&] { h.empty(); };

    const int runs = std::max(1, std::atoi(argv[4]));
    // The reply's text goes into the editor first as the reference puts it there, so that every
    // timed click replaces 5 MiB, as a second reply over a first does (Velk keeps what it
    // replaces for Ctrl+Z); setPlainText fills an editor that Velk has just emptied.
    button->click();
    QApplication::processEvents();
    const QString shown = editor->toPlainText();
    auto alonePuts = [&] {
        const QSignalBlocker block(editor);  // the window's own copy into the model is not Qt's
        editor->setPlainText(shown);
    };
    empty();
    alonePuts();
    QApplication::processEvents();
    double click = 1e9, alone = 1e9;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        button->click();
        QApplication::processEvents();
        click = std::min(click, since(start));
        if (editor->toPlainText() != shown || shown.size() < 5 * 1000 * 1000 ||
            prompter.boxes != 0) {
            std::fprintf(stderr, "the reply did not reach the editor\n");
            return 1;
        }

        empty();
        start = Clock::now();
        alonePuts();
        QApplication::processEvents();
        alone = std::min(alone, since(start));
    }
    // Typing with the reply in the editor, against the same text in a bare editor of the same
    // size and font, so what the window adds to each key shows.
    button->click();
    QApplication::processEvents();
    QTextEdit bare;
    bare.resize(editor->size());
    bare.setFont(editor->font());
    bare.setPlainText(shown);
    bare.show();
    QApplication::processEvents();
    // Turn about, so that a busy moment of the machine does not fall on one side only.
    double typed = 1e9, typedBare = 1e9;
    for (int i = 0; i < runs; ++i) {
        typed = std::min(typed, perKey(editor));
        typedBare = std::min(typedBare, perKey(&bare));
    }
    if (editor->toPlainText().size() != shown.size() + 10 * runs ||
        bare.toPlainText().size() != shown.size() + 10 * runs) {
        std::fprintf(stderr, "the keys did not reach both editors: %lld %lld %lld\n",
                     (long long)editor->toPlainText().size(), (long long)bare.toPlainText().size(),
                     (long long)shown.size());
        return 1;
    }

    std::printf("%.6f %.6f %.6f %.6f\n", click, alone, typed, typedBare);
    return 0;
}

std::string longLines() {
    return "From: Alice Example <alice@example.org>\n"
           "Subject: Two long lines\n"
           "Message-ID: <long.1@example.org>\n"
           "\n" +
           std::string(1024 * 1024, 'x') + "\n" + std::string(1024 * 1024, 'y') + "\n";
}

int longWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    velk::ui::installFontSubstitutes();
    Harness h(argv[3]);
    if (!read(argv[2], h.clipboard.value)) return 1;
    QTextEdit bare;
    bare.resize(h.editor->size());
    bare.setFont(h.editor->font());
    bare.setWordWrapMode(QTextOption::WrapAnywhere);
    bare.show();
    const int runs = std::max(1, std::atoi(argv[4]));
    double click = 1e9, alone = 1e9;
    QString shown;
    for (int i = 0; i < runs; ++i) {
        h.empty();
        Clock::time_point start = Clock::now();
        h.button->click();
        QApplication::processEvents();
        click = std::min(click, since(start));
        shown = h.editor->toPlainText();
        if (shown.size() < 2 * 1024 * 1024 || h.prompter.boxes != 0) {
            std::fprintf(stderr, "the reply did not reach the editor\n");
            return 1;
        }

        bare.clear();
        QApplication::processEvents();
        start = Clock::now();
        bare.setPlainText(shown);
        QApplication::processEvents();
        alone = std::min(alone, since(start));
    }
    std::printf("%.6f %.6f\n", click, alone);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--make" && argc == 3) {
        std::ofstream(argv[2], std::ios::binary) << message();
        return 0;
    }
    if (mode == "--parse" && argc == 3) {
        // The copy reaches the parse from the clipboard, in memory: the file only stands in
        // for the clipboard here, so reading it is not timed.
        std::string text;
        if (!read(argv[2], text)) return 1;
        const Clock::time_point start = Clock::now();
        velk::ReplyFields reply = velk::parseReply(text);
        std::printf("%.6f %zu\n", since(start), reply.body.size());
        return 0;
    }
    if (mode == "--window" && argc == 5) return window(argc, argv);
    if (mode == "--make-long" && argc == 3) {
        std::ofstream(argv[2], std::ios::binary) << longLines();
        return 0;
    }
    if (mode == "--long" && argc == 5) return longWindow(argc, argv);
    std::fprintf(
        stderr,
        "usage: %s --make FILE | --parse FILE | --window FILE DIR RUNS | --make-long FILE | "
        "--long FILE DIR RUNS\n",
        argv[0]);
    return 2;
}
