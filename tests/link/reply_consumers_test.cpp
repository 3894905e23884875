/*
 * Checks how ReplyConsumers routes a reply frame by tag. Each add registers a handler with an open
 * flag that is read at delivery time, and deliver calls only the open handlers for that tag and
 * returns how many it called. A registration lasts as long as its handle, and handlers may add and
 * remove registrations while a delivery runs.
 */
#include "link/reply_consumers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarsel {
namespace {

const uint8_t kFrame[] = {'$', 'P', 'A', 'R', 1, 2, 3};

TEST(ReplyConsumers, OnlyOpenConsumersOfTheTagTakeTheFrame) {
  ReplyConsumers consumers;
  bool wizardOpen = false, dialogOpen = true, compassOpen = true;
  std::vector<std::string> got;
  auto wizard = consumers.add(DownlinkTag::Par, wizardOpen, [&](auto) { got.push_back("wizard"); });
  auto dialog =
      consumers.add(DownlinkTag::Par, dialogOpen, [&](auto f) { got.push_back("dialog " + std::to_string(f.size())); });
  auto compass = consumers.add(DownlinkTag::Mg1, compassOpen, [&](auto) { got.push_back("compass"); });

  // Of the two consumers of this tag only the dialog is open, so one handler runs and it sees all
  // 7 bytes.
  EXPECT_EQ(consumers.deliver(DownlinkTag::Par, kFrame), 1u);
  EXPECT_EQ(got, (std::vector<std::string>{"dialog 7"}));

  wizardOpen = true;
  dialogOpen = false;
  got.clear();
  consumers.deliver(DownlinkTag::Par, kFrame);
  EXPECT_EQ(got, (std::vector<std::string>{"wizard"}));

  // Nobody open for it: dropped.
  wizardOpen = false;
  EXPECT_EQ(consumers.deliver(DownlinkTag::Par, kFrame), 0u);
  // No consumer is registered for this tag at all.
  EXPECT_EQ(consumers.deliver(DownlinkTag::Pur, kFrame), 0u);
}

TEST(ReplyConsumers, RegistrationEndsWithItsHandle) {
  ReplyConsumers consumers;
  bool open = true;
  int taken = 0;
  {
    auto registration = consumers.add(DownlinkTag::Setd, open, [&](auto) { ++taken; });
    consumers.deliver(DownlinkTag::Setd, kFrame);
    // Moving the handle keeps the registration; it ends when the moved-to handle leaves the scope.
    auto moved = std::move(registration);
    consumers.deliver(DownlinkTag::Setd, kFrame);
  }
  EXPECT_EQ(consumers.deliver(DownlinkTag::Setd, kFrame), 0u);
  // Two deliveries inside the scope were taken, none after it.
  EXPECT_EQ(taken, 2);
}

TEST(ReplyConsumers, HandlerMayUnregisterAndRegisterDuringDelivery) {
  ReplyConsumers consumers;
  bool open = true;
  std::vector<std::string> got;
  ReplyConsumers::Registration second, added;
  auto first = consumers.add(DownlinkTag::Quza, open, [&](auto) {
    got.push_back("first");
    second.reset();  // the next one goes away before its turn
    added = consumers.add(DownlinkTag::Quza, open, [&](auto) { got.push_back("added"); });
  });
  second = consumers.add(DownlinkTag::Quza, open, [&](auto) { got.push_back("second"); });

  consumers.deliver(DownlinkTag::Quza, kFrame);
  // A handler added during a delivery is not called in that delivery, and one removed before its
  // turn is skipped.
  EXPECT_EQ(got, (std::vector<std::string>{"first"}));
  first.reset();
  got.clear();
  consumers.deliver(DownlinkTag::Quza, kFrame);
  // With first gone, only the consumer added inside its handler remains.
  EXPECT_EQ(got, (std::vector<std::string>{"added"}));
}

}  // namespace
}  // namespace tarsel
