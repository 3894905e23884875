#pragma once

namespace tarsel {

// Set by the AP's "captured successfully" confirmations on the serial link and
// read by the configuration steps of the installation wizard and the
// calibrations, which clear them before they ask for a capture.
struct CaptureFlags {
  bool steadicamPitch = false;  // "$DOYMM"
  bool steadicamRoll = false;   // "$DOYMA"
  bool throttleHold = false;    // "$DOYMS"
  bool parachuteOpen = false;   // "$DOCKA"
  bool parachuteClose = false;  // "$DOCAG"
};

}  // namespace tarsel
