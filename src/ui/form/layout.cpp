/*
 * Holds the main window's design as two constant tables, one of controls and one of menu entries,
 * and converts their twips to pixels. buildForm walks both tables in row order, so the order
 * decides parents, menus and Qt's default tab order. The names are the keys by which built widgets
 * and actions are found again, and the resize code reads its design sizes from the same control
 * rows.
 */
#include "ui/form/layout.h"

#include <cmath>

namespace velk::ui {
namespace {

using K = ControlKind;
using F = FontStyle;
using C = Colours;

// A frame's row must precede its children: the builder looks the parent up among the controls
// already made, and a name not yet there yields a null parent, leaving the child outside the
// window. Names must be unique too, since a second insert under one name replaces the first.
// Offsets inside a frame add to the frame's own: cbofirsthop at 120, 240 in Frame4 at 120, 1080
// lands at 240, 1320 of the inner area.
constexpr ControlDef kControls[] = {
    {"cmdreplyclip", K::Button, "Reply To Clipboard", {1680, 0, 1095, 495}, ""},
    {"Label3", K::Label, "From", {2880, 60, 570, 255}, "", F::LabelBold},
    {"from_addr", K::Combo, "", {3600, 0, 5655, 360}, "", F::Courier975},
    {"cmdfrom", K::Button, "Add", {9360, 0, 735, 315}, "", F::Sans975},
    {"Label5", K::Label, "To:", {3075, 480, 375, 255}, "", F::LabelBold},
    {"to_addr", K::Combo, "", {3600, 405, 5655, 360}, "", F::Courier975},
    {"cmdto", K::Button, "Add", {9360, 405, 735, 315}, "", F::Sans975},
    {"Label1", K::Label, "NewsGroup", {2235, 885, 1215, 255}, "", F::LabelBold},
    {"newsgroup", K::Combo, "", {3600, 810, 5655, 360}, "", F::Courier975},
    {"cmdnewsadd", K::Button, "Add", {9360, 809, 735, 315}, "", F::Sans975},
    {"Label2", K::Label, "Subject", {2595, 1305, 855, 255}, "", F::LabelBold},
    {"subject", K::TextBox, "", {3600, 1215, 5655, 360}, "", F::Courier975},
    {"Label4", K::Label, "References", {2235, 1725, 1215, 255}, "", F::LabelBold},
    {"refer", K::TextBox, "", {3600, 1620, 5655, 360}, "", F::Courier975},
    {"Frame4", K::Frame, "First Hop Select", {120, 1080, 1935, 615}, ""},
    {"cbofirsthop", K::Combo, "", {120, 240, 1695, 315}, "Frame4"},
    {"Frame3", K::Frame, "Last Hop Select", {120, 1800, 1935, 615}, ""},
    {"cbolasthop", K::Combo, "", {120, 240, 1695, 315}, "Frame3"},
    {"Frame1", K::Frame, "Number of Hops", {120, 2520, 1455, 735}, ""},
    {"cbohopselect", K::Combo, "", {240, 240, 855, 315}, "Frame1"},
    {"Frame2", K::Frame, "Mail2News Gateway", {1680, 2535, 2415, 735}, ""},
    {"cbom2n", K::Combo, "", {120, 240, 2175, 315}, "Frame2"},
    {"chkdebug", K::CheckBox, "Debug", {2160, 2040, 855, 255}, ""},
    {"Chksig", K::CheckBox, "Use .sig", {3120, 2040, 975, 255}, ""},
    {"chksurb", K::CheckBox, "SURB Reply", {4080, 2040, 1215, 255}, "", F::Default, C::LightCyan},
    {"surbfile", K::FileList, "", {4200, 2400, 975, 870}, "", F::Default, C::LightCyan},
    {"chkincsurb",
     K::CheckBox,
     "Include SURB",
     {5400, 2040, 1335, 255},
     "",
     F::Default,
     C::LightBlue},
    {"includefile", K::FileList, "", {5400, 2400, 975, 870}, "", F::Default, C::LightBlueBlackText},
    {"cmddelsurbfile", K::Button, "Delete SURBFILE", {6480, 2400, 1935, 255}, "", F::SansBold825},
    {"cmdmakesurb", K::Button, "Create SURB", {6480, 2760, 855, 495}, ""},
    {"cmddecodesurb", K::Button, "Decode SURB Msg", {7440, 2760, 975, 495}, ""},
    {"kill_temp", K::PushCheck, "Kill Temp File", {8760, 2400, 1335, 375}, ""},
    {"cmdupdateservers", K::Button, "Update Servers", {8760, 2880, 1335, 375}, ""},
    {"msg_body", K::RichText, "", {120, 3360, 9975, 4455}, "", F::Body},
    {"resetform", K::Button, "Reset form", {120, 8040, 1215, 495}, ""},
    {"cmdclrmsg", K::Button, "Clear Message", {1440, 8040, 1215, 495}, ""},
    {"chkqueueonly", K::PushCheck, "Queue Msg Only", {6360, 8040, 1215, 495}, ""},
    {"chkclearonsend", K::PushCheck, "Clear Form when Sending", {7680, 8040, 1195, 495}, ""},
    {"sendmsg", K::Button, "Send Message", {9000, 8040, 1095, 495}, ""},
};

using E = EntryKind;

// Keep the rows of one menu together. The builder opens a new menu whenever the title differs from
// the row before, so a stray "&Mixminion" row after "&Options" would add a second menu of that
// title. Separators are skipped before names are stored, which lets them share the empty name.
constexpr MenuEntryDef kMenus[] = {
    {"&File", "E&xit", "exit", E::Command},
    {"&Mixminion", "Edit mixminonrc", "mnueditmmrc", E::Command},
    {"&Mixminion", "Update Servers", "updservers", E::Command},
    {"&Mixminion", "", "", E::Separator},
    {"&Mixminion", "Inspect Queue", "inspectqueue", E::Command},
    {"&Mixminion", "Flush Queue", "flushqueue", E::Command},
    {"&Mixminion", "Clean Queue", "cleanqueue", E::Command},
    {"&Mixminion", "", "", E::Separator},
    {"&Mixminion", "Inspect SURB", "inspectsurb", E::Command},
    {"&Mixminion", "", "", E::Separator},
    {"&Mixminion", "Create Dummy Packet", "createdummymsgs", E::Command},
    {"&Options", "Quiet Wipe", "mnuqwipe", E::CheckMark},
    {"&Options", "Autokill Sent Surbs", "mnuakillsent", E::CheckMark},
    {"&Options", "No SURB Lifetime Reminder", "mnunoremind", E::CheckMark},
    {"&Options", "Auto Update Servers", "mnuautoupdateservers", E::CheckMark},
    {"&Options", "Update Servers at Startup", "mnuupdatestartup", E::CheckMark},
    {"&Options", "Message body Font Size", "mnusetfont", E::Command},
    {"&Help", "Using Velk", "helpusing", E::Command},
    {"&Help", "Config", "helpconfig", E::Command},
    {"&Help", "About", "helpabout", E::Command},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and takes its length from the
// table.
std::span<const ControlDef> controlTable() { return kControls; }
std::span<const MenuEntryDef> menuTable() { return kMenus; }

// Rounds to the nearest pixel, halves away from zero. At 96 dpi a pixel is 15 twips, so 5655 gives
// 377, and tops of 809 and 810 both give 54. Negative positions, which a very narrow window can
// produce, convert the same way.
int twipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

}  // namespace velk::ui
