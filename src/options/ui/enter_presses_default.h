#pragma once

class QComboBox;

namespace tarsel {

// An editable combo box keeps Enter for itself; in a dialog it should press
// the default button as every other field does. The list, while open, still
// takes Enter to pick its entry.
void enterPressesDefault(QComboBox* box);

}  // namespace tarsel
