#include "link/reply_consumers.h"

#include <algorithm>

namespace tarsel {

ReplyConsumers::Registration& ReplyConsumers::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    reset();
    owner_ = other.owner_;
    id_ = other.id_;
    other.owner_ = nullptr;
  }
  return *this;
}

void ReplyConsumers::Registration::reset() {
  if (owner_) owner_->remove(id_);
  owner_ = nullptr;
}

ReplyConsumers::Registration ReplyConsumers::add(DownlinkTag tag, const bool& openFlag, Handler handler) {
  const uint64_t id = nextId_++;
  entries_.push_back({id, tag, &openFlag, std::move(handler)});
  return Registration(this, id);
}

void ReplyConsumers::remove(uint64_t id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return;
  if (delivering_)
    it->openFlag = nullptr;  // erased once the delivery is over
  else
    entries_.erase(it);
}

size_t ReplyConsumers::deliver(DownlinkTag tag, std::span<const uint8_t> frame) {
  ++delivering_;
  size_t taken = 0;
  // Consumers added by a handler wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].tag != tag || !entries_[i].openFlag || !*entries_[i].openFlag) continue;
    // A copy: the handler may add consumers, which can move the entries.
    const Handler handler = entries_[i].handler;
    handler(frame);
    ++taken;
  }
  if (--delivering_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.openFlag == nullptr; });
  return taken;
}

}  // namespace tarsel
