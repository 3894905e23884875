#include "link/serial/serial_link.h"

#include "base/dialogs.h"
#include "link/frames/downlink_parser.h"

namespace tarsel {

namespace {

std::unique_ptr<SerialPort> makePortFor(const SerialPortFactory& makePort, SerialPortEvents& events) {
  std::unique_ptr<SerialPort> port = makePort ? makePort(events) : nullptr;
  return port ? std::move(port) : std::make_unique<NoSerialPort>();
}

}  // namespace

SerialLink::SerialLink(const SerialPortFactory& makePort, DownlinkParser& parser, Dialogs& dialogs)
    : parser_(parser), dialogs_(dialogs), port_(makePortFor(makePort, *this)), queue_(*port_) {}

bool SerialLink::open(const std::string& devicePath, const SerialLineSettings& settings) {
  if (port_->isOpen()) close();
  if (!port_->open(devicePath, settings)) return false;
  parser_.reset();
  queue_.reset();
  inbox_.clear();
  inboxStart_ = 0;
  readArmed_ = false;
  failed_ = false;
  return true;
}

void SerialLink::close() {
  readArmed_ = false;
  inbox_.clear();
  inboxStart_ = 0;
  port_->close();
}

void SerialLink::armRead() {
  if (readArmed_ || !port_->isOpen()) return;
  parser_.applySkip();
  readArmed_ = true;
  if (heldInput() > 0) drainInbox();
}

void SerialLink::write(std::span<const uint8_t> bytes) {
  if (!port_->isOpen()) return;
  if (queue_.write(bytes) == TransmitQueue::WriteResult::Failed) failWrite();
}

void SerialLink::onBytesReceived(std::span<const uint8_t> bytes) {
  if (!port_->isOpen() || failed_) return;
  size_t room = bytes.size();
  if (heldInput() + room > kHeldInputLimit) {
    room = kHeldInputLimit > heldInput() ? kHeldInputLimit - heldInput() : 0;
    droppedInput_ += bytes.size() - room;
  }
  inbox_.insert(inbox_.end(), bytes.begin(), bytes.begin() + room);
  drainInbox();
}

void SerialLink::drainInbox() {
  // Bytes that arrive inside a pass are appended; this loop takes them after it.
  if (draining_) return;
  draining_ = true;
  while (readArmed_ && !failed_ && inboxStart_ < inbox_.size()) {
    // The one-byte read completes; the byte is copied out because the pass may
    // append to the inbox.
    readArmed_ = false;
    const uint8_t byte = inbox_[inboxStart_++];
    if (parser_.pass({&byte, 1}) == 0) {
      // Never expected here: the link runs no pass inside another.
      --inboxStart_;
      break;
    }
    armRead();
  }
  if (inboxStart_ >= inbox_.size()) {
    inbox_.clear();
    inboxStart_ = 0;
  } else if (inboxStart_ > 0) {
    inbox_.erase(inbox_.begin(), inbox_.begin() + std::ptrdiff_t(inboxStart_));
    inboxStart_ = 0;
  }
  draining_ = false;
}

void SerialLink::onWriteCompleted(size_t written) {
  // A completion after the port closed belongs to the cancelled write.
  if (!port_->isOpen()) return;
  if (!queue_.onWriteCompleted(written)) failWrite();
}

void SerialLink::onReadFailed(IoFailure failure) {
  if (failure == IoFailure::Aborted || !port_->isOpen()) return;
  fail(kSerialReadFailedText);
}

void SerialLink::onWriteFailed(IoFailure failure) {
  if (failure == IoFailure::Aborted || !port_->isOpen()) return;
  fail(kSerialWriteFailedText);
}

void SerialLink::failWrite() { fail(kSerialWriteFailedText); }

void SerialLink::fail(std::string_view text) {
  if (failed_) return;
  failed_ = true;
  // Closed before the box: a dead device left open goes on taking keep-alives,
  // and the port retries each write as fast as it fails while the box waits
  // for the operator. Writes from now on go nowhere.
  close();
  dialogs_.reportFatal(text);
}

}  // namespace tarsel
