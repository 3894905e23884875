#include "app/station.h"

namespace tarsel {

Station::Station(ProgramPaths paths, Dialogs& dialogs, Edition edition)
    : paths_(std::move(paths)), profile_(paths_.configFile), dialogs_(dialogs), edition_(edition) {}

}  // namespace tarsel
