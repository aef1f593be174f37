#pragma once
// Names for a screen reader where a control's caption does not say what it is: the three Add
// buttons, the editable lists with the edit field and drop-down inside each, the SURB lists and
// the body.
#include <QString>

class QComboBox;

namespace velk::ui {

struct Form;

void nameMainWindowControls(const Form& form);

// Before the first window: list boxes given a name are called by it. Qt on Linux calls a list
// box by its current text ("Auto", "6"), so the two hop lists were both "Auto" and none said what
// it was; the text stays the box's value.
void installListBoxNames();

// Names a list box `name`, its edit field "`name` entry" and its drop-down "`name` list".
void nameListBox(QComboBox& box, const QString& name);

}  // namespace velk::ui
