#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "link/frames/downlink_frames.h"

namespace tarsel {

// Where reply frames go: the windows that consume them register here with
// their open flag, which is true only while they run modally. A frame is handed
// to every consumer of its tag whose flag is set, in the order they registered;
// a frame nobody takes is dropped.
class ReplyConsumers {
 public:
  using Handler = std::function<void(std::span<const uint8_t> frame)>;

  // Unregisters on destruction; keep it no longer than the open flag lives.
  class Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept : owner_(other.owner_), id_(other.id_) { other.owner_ = nullptr; }
    Registration& operator=(Registration&& other) noexcept;
    ~Registration() { reset(); }
    void reset();

   private:
    friend class ReplyConsumers;
    Registration(ReplyConsumers* owner, uint64_t id) : owner_(owner), id_(id) {}
    ReplyConsumers* owner_ = nullptr;
    uint64_t id_ = 0;
  };

  ReplyConsumers() = default;
  ReplyConsumers(const ReplyConsumers&) = delete;
  ReplyConsumers& operator=(const ReplyConsumers&) = delete;

  [[nodiscard]] Registration add(DownlinkTag tag, const bool& openFlag, Handler handler);

  // Returns how many consumers took the frame. A consumer may unregister
  // itself or another from inside its handler.
  size_t deliver(DownlinkTag tag, std::span<const uint8_t> frame);

 private:
  struct Entry {
    uint64_t id;
    DownlinkTag tag;
    const bool* openFlag;  // null once unregistered
    Handler handler;
  };
  void remove(uint64_t id);

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int delivering_ = 0;
};

}  // namespace tarsel
