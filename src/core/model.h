#pragma once
// Everything the main window owns, as plain values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velk {

class FolderLock;

// An editable drop-down list: its entries and its current text, which need not be an entry.
struct ComboState {
    std::vector<std::string> entries;
    std::string text;
};

// A file list: folder, pattern, the names it lists and the selected one (-1 for none).
struct FileListState {
    std::string folder;
    std::string pattern = "*.srb";
    std::vector<std::string> names;
    int selected = -1;
    bool enabled = true;

    std::string selectedName() const {
        return selected >= 0 && selected < static_cast<int>(names.size()) ? names[selected] : "";
    }
};

struct MainModel {
    // Composition fields.
    ComboState to_addr;
    ComboState from_addr;
    ComboState newsgroup;
    std::string subject;
    std::string refer;
    std::string msg_body;
    double bodyFontSize = 9;

    // Routing and gateway choices.
    ComboState cbohopselect;
    ComboState cbofirsthop;
    ComboState cbolasthop;
    ComboState cbom2n{{}, "Mail2News"};

    // Reply block controls.
    bool chksurb = false;
    FileListState surbfile;
    bool chkincsurb = false;
    FileListState includefile;

    // Sending switches.
    bool Chksig = false;
    bool chkdebug = false;
    bool chkqueueonly = false;
    bool chkclearonsend = true;
    bool kill_temp = false;

    // Options menu check marks and the timer.
    bool mnuqwipe = false;
    bool mnuakillsent = false;
    bool mnunoremind = false;
    bool mnuautoupdateservers = false;
    bool mnuupdatestartup = false;
    bool timerupdateserver = true;  // enabled state; the period is fixed at one minute

    // Window-level variables.
    std::string progdir;  // always ends in the separator
    std::string mmdir;    // never does; always absolute once set
    // The Mixminion folder as velk.ini's first line or the start-up prompt gave it, perhaps
    // relative to `progdir`; velk.ini keeps this form (see mmdirLine in mixminionfolder.h).
    std::string mmdirGiven;
    int16_t updinterval = 0;
    int16_t updticks = 0;
    std::string hopcount;
    std::string pathargs;
    std::string destaddr;
    std::string bodytext;
    // The body as it was last handed to the client: leaving over it loses nothing unsent.
    std::string sentbody;
    std::string replysurb;
    std::string incsurb;
    int autokill = 0;
    std::string newsline;
    std::string xpostgroups;
    int16_t groupcount = 0;
    std::string m2naddr;
    std::string replyfrom;
    std::string sigline1;
    std::string sigline2;
    std::string sigline3;
    std::string wipename;
    int exiting = 0;
    // The session is ending (logout, a termination signal): nobody is there to answer a box.
    bool leaving = false;

    // The process's current folder, which bare file names are taken in. Kept here rather
    // than in the process so that handlers stay testable side by side.
    std::string curdir;
    // A batch capture is open: its files have fixed names, so only one may run at a time.
    bool capturing = false;
    // The user has been told once that the desktop has no terminal to show the client in.
    bool toldunseen = false;
    // velk.ini stood there at start-up but could not be read, or only in part: the first write
    // keeps it as velk.ini.bak, so what it held is not lost.
    bool keepIniAsBak = false;
    // The client's capability listing as Update Servers last read it ("nickname:words" a line),
    // kept for what the hop lists do not say; none before a first refresh or a saved one.
    std::optional<std::string> serverlisting;
    // The control that has the keyboard focus, by name ("" when the window leaves it alone).
    std::string focus;
    // Held while this copy runs over `mmdir`: another copy that starts over the same folder
    // leaves the scratch files there to it.
    std::shared_ptr<FolderLock> mmdirlock;

    // The newsgroups box's change event copies its text into `newsline`.
    void setNewsgroupText(const std::string& text) {
        newsgroup.text = text;
        newsline = text;
    }
};

}  // namespace velk
