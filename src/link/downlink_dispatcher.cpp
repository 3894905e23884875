/*
 * Turns each length-checked downlink frame into the station's reaction. Position and status frames
 * go to the state publisher, reply frames to the reply consumers, photo frames to the map and the
 * hooks, and the parameter block to a file. Confirmations set capture flags. The message from
 * downlinkMessage is shown after the switch, and only frames that leave it by break reach that
 * step. The serial parser reaches handle through onFrame as Serial, while WiFi callers pass the
 * origin themselves, which changes only the steadicam flags and "$DIN".
 */
#include "link/downlink_dispatcher.h"
#include "link/frames/wire_bytes.h"
#include "map/page_number.h"

#include "link/frames/command_frame.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/text_catalogue.h"
#include "config/parameter_file.h"
#include "link/frames/nmea.h"

namespace tarsel {
namespace {

using T = DownlinkTag;

// A map page argument as the page reads it ("%f"), with a point whatever the
// user's locale.
}  // namespace

// Tags without a case here return nullopt, so handle shows nothing for them.
std::optional<std::string_view> downlinkMessage(DownlinkTag tag) {
  switch (tag) {
    case T::Doymm:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "Steadicam Pitch captured successfully");
    case T::Doyma:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "Steadicam Roll captured successfully");
    case T::Doyms:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "THR Hold Position captured successfully");
    case T::Docap:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", " Neutral Position captured successfully");
    case T::Docut:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "GIMBALTilt Start captured successfully");
    case T::Docnc:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "GIMBALTilt End captured successfully");
    case T::Docag:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "Parachute close position captured successfully");
    case T::Docka:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "Parachute open  position captured successfully");
    case T::Docs1:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "GIMBALPAN Start Point captured successfully");
    case T::Docs2:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "GIMBALPAN End Point captured successfully");
    case T::Docs3:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "More Options captured successfully");
    case T::T2pok:
      return TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "AP parameter updateed successfully!!!");
    case T::Stsat:
      return "姿态对准已经启动，请保持飞机加速度不动，并保持到姿态角显示出来为止，整个过程大约10秒";
    case T::P2t:
      return kParameterSavedMessage;
    case T::OneMin:
      return kOneMinuteDataMessage;
    default:
      return std::nullopt;
  }
}

DownlinkDispatcher::DownlinkDispatcher(Dialogs& dialogs, MapPage& map, StatePublisher& publisher,
                                       ReplyConsumers& consumers, std::string dataFolder, DownlinkHooks hooks)
    : dialogs_(dialogs),
      map_(&map),
      publisher_(publisher),
      consumers_(consumers),
      dataFolder_(std::move(dataFolder)),
      hooks_(std::move(hooks)) {}

void DownlinkDispatcher::handle(DownlinkTag tag, std::span<const uint8_t> frame, LinkOrigin origin) {
  // The minimum length depends on the tag's kind: an NMEA sentence needs at least its text's
  // length, any other frame its fixed length, and a shorter frame is dropped with no message.
  const DownlinkFrameKind& kind = downlinkFrameKind(tag);
  // The links hand over whole frames; anything shorter is not one.
  if (frame.size() < (kind.isNmea() ? kind.text.size() : kind.length)) return;
  const bool serial = origin == LinkOrigin::Serial;

  switch (tag) {
    case T::Gpgga:
    case T::Gprmc:
      // A sentence that does not decode publishes nothing.
      if (auto state = decodeNmeaSentence(tag, frame)) publisher_.publishState(*state);
      return;

    case T::Stp:
      publisher_.logState(AircraftState::fromBytes(frame));
      return;

    case T::Paed: {
      // The photo number is read at byte 5 and the two floats at 7 and 11; setPic gets them as
      // first, second, photo. The hook runs even when no mark is placed.
      const uint16_t photo = readU16(frame, 5);
      const float first = readF32(frame, 7), second = readF32(frame, 11);
      // Over WiFi the frame comes without a sum: a damaged one has no place to mark.
      if (std::isfinite(first) && std::isfinite(second))
        map_->call("setPic", {pageNumber(first), pageNumber(second), pageNumber(photo)});
      if (hooks_.photoTaken) hooks_.photoTaken(photo);
      return;
    }

    case T::Par:
    case T::Mg1:
    case T::Mg2:
    case T::Mg3:
    case T::Pur:
    case T::Setd:
      // These replies only feed their consumers and show no message.
      consumers_.deliver(tag, frame);
      return;

    case T::Quza:
      consumers_.deliver(tag, frame);
      // The consumers get the frame before the hook sees the photo number at byte 5.
      if (hooks_.photoDataReceived) hooks_.photoDataReceived(readU16(frame, 5));
      return;

    case T::P2t:
      // Returning here keeps the generic step from showing "Parameter is successfuly Saved!" a
      // second time, since saveParameters shows its own result.
      saveParameters(frame);
      return;

    case T::OneMin:
      // The hook runs first, then the break lets "Read 1 minutes data, OK!" be shown.
      if (hooks_.oneMinuteDataEnded) hooks_.oneMinuteDataEnded();
      break;

    case T::Satel:
      // This frame shows no message of its own; the question is shown instead.
      offerAttitudeAlignment();
      return;

    case T::Din:
      // Over the serial link "$DIN" is ignored here.
      if (!serial && hooks_.wifiClickPoint) hooks_.wifiClickPoint(frame);
      return;

    // Over WiFi the steadicam confirmations only show their message.
    case T::Doymm:
      // The message is shown from either link; only the flag depends on the origin.
      if (serial) flags_.steadicamPitch = true;
      break;
    case T::Doyma:
      if (serial) flags_.steadicamRoll = true;
      break;
    case T::Doyms:
      // These three flags are set whichever link the confirmation came on.
      flags_.throttleHold = true;
      break;
    case T::Docag:
      flags_.parachuteClose = true;
      break;
    case T::Docka:
      flags_.parachuteOpen = true;
      break;

    default:
      break;  // the rest only show their message, if any
  }
  // The text is looked up in the catalogue at display time, so the shown message follows the
  // current translation.
  if (auto message = downlinkMessage(tag))
    dialogs_.showMessage(lookUpText("tarsel::DownlinkDispatcher", std::string(*message).c_str()));
}

void DownlinkDispatcher::saveParameters(std::span<const uint8_t> frame) {
  // The flag is set before the write, so it stays true even when the file cannot be written.
  parameterBlockReceived_ = true;
  const std::string path = dataFolder_ + std::string(kParameterFileName);
  // The table is the kParameterTableSize bytes that follow the frame's first four; on failure the
  // error message names the full path.
  if (writeParameterFile(path, frame.subspan<4, kParameterTableSize>()))
    dialogs_.showMessage(lookUpText("tarsel::DownlinkDispatcher", kParameterSavedMessage.data()));
  else
    dialogs_.showMessage(
        formatText(translatedText("tarsel::DownlinkDispatcher", "Parameter is not saved: cannot write %s"),
                   path.c_str()),
        MessageIcon::Error);
}

void DownlinkDispatcher::offerAttitudeAlignment() {
  // No, or no writeSerial hook, sends nothing.
  if (!dialogs_.askYesNo(kAttitudeAlignmentQuestion)) return;
  if (!hooks_.writeSerial) return;
  // The bare tag, repeated, on the serial link only.
  const auto request =
      std::span(reinterpret_cast<const uint8_t*>(kAttitudeAlignmentTag.data()), kAttitudeAlignmentTag.size());
  // Each repeat is a separate write of the whole tag.
  for (int i = 0; i < kBareTagRepeat; ++i) hooks_.writeSerial(request);
}

}  // namespace tarsel
