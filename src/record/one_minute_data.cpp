/*
 * Handles the one-minute dump. request asks the operator, sends code 201 and points the recorder
 * at the dump's fixed file. dumpEnded takes a name from newName_ or recordingNameNow, hands it to
 * the log-name sink and then to the recorder.
 */
#include "record/one_minute_data.h"

#include "record/recording_name.h"

namespace tarsel {

OneMinuteData::OneMinuteData(CSaveData& recorder, Dialogs& dialogs, SendCommand send, NameSource newName)
    : recorder_(recorder), dialogs_(dialogs), send_(std::move(send)), newName_(std::move(newName)) {}

bool OneMinuteData::request() {
  if (!dialogs_.askYesNo(lookUpText("tarsel::OneMinuteData", kOneMinuteDataQuestion.data()))) return false;
  // With no sender set, the recorder is still redirected and true is still returned.
  if (send_) send_(plainCommand(kOneMinuteDataCode));
  recorder_.setFileName(std::string(kOneMinuteFileName));
  return true;
}

std::string OneMinuteData::dumpEnded() {
  std::string name = newName_ ? newName_() : recordingNameNow();
  if (logNameSink_) logNameSink_(name);
  recorder_.setFileName(name);
  if (showsDoneMessage_) dialogs_.showMessage(lookUpText("tarsel::OneMinuteData", kOneMinuteDataDoneMessage.data()));
  return name;
}

}  // namespace tarsel
