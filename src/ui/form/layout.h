#pragma once
// The main window's controls and menu bar as data: names, captions, design geometry in twips
// and appearance. The builder turns these tables into widgets.
#include <span>

#include "core/version.h"

namespace velk::ui {

enum class ControlKind {
    Button,
    Label,
    Combo,    // editable drop-down list
    TextBox,  // single-line text box
    Frame,    // a captioned frame holding other controls
    CheckBox,
    PushCheck,  // check box drawn as a push button that stays pressed
    FileList,
    RichText,
};

// Fonts the table names; Default is the window's own font.
enum class FontStyle {
    Default,
    LabelBold,    // MS Sans Serif, bold, 9.75 points
    Sans975,      // MS Sans Serif 9.75
    SansBold825,  // MS Sans Serif 8.25 bold
    Courier975,   // Courier New 9.75
    Body,         // Courier New at the model's body font size
};

enum class Colours {
    Default,
    LightCyan,           // back 192, 255, 255
    LightBlue,           // back 192, 192, 255
    LightBlueBlackText,  // back 192, 192, 255, text black
};

struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlDef {
    const char* name;
    ControlKind kind;
    const char* caption;  // "" when the control has none
    Twips geometry;       // from the inner area, or from the frame named below
    const char* frame;    // "" for controls placed on the window itself
    FontStyle font = FontStyle::Default;
    Colours colours = Colours::Default;
};

enum class EntryKind { Command, CheckMark, Separator };

struct MenuEntryDef {
    const char* menu;     // the menu's caption, with its access key
    const char* caption;  // "" for a separator
    const char* name;     // "" for a separator
    EntryKind kind;
};

inline constexpr const char* kWindowName = "Velk";
inline constexpr const char* kWindowCaption = kVersionTitle;
inline constexpr int kInnerWidth = 10260;  // twips, at design size
inline constexpr int kInnerHeight = 8595;
inline constexpr int kTimerPeriodMs = 60000;

inline constexpr const char* kSansFamily = "MS Sans Serif";
inline constexpr const char* kMonoFamily = "Courier New";
inline constexpr double kWindowFontPoints = 8.25;

// Frames come before the controls they hold.
std::span<const ControlDef> controlTable();
// Menus in bar order, each menu's entries in their order.
std::span<const MenuEntryDef> menuTable();

// Twips to pixels at `dpi` dots per inch (1440 twips to the inch).
int twipsToPixels(int twips, double dpi);

}  // namespace velk::ui
