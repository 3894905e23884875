#pragma once

#include <QIcon>

namespace tarsel {

// The station's icon: a four-rotor airframe seen from above, drawn at the
// sizes the desktop and the about box ask for.
QIcon stationIcon();

}  // namespace tarsel
