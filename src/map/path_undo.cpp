/*
 * Keeps bounded undo and redo stacks of whole paths: edited pushes the path as last drawn, while
 * undo and redo move current onto the opposite stack.
 */
#include "map/path_undo.h"

#include <utility>

namespace tarsel {
namespace {

void pushBounded(std::deque<SkywayPath>& steps, SkywayPath path) {
  // Past kMostUndoSteps the oldest step, at the front, is dropped, and the newest stays at the
  // back.
  steps.push_back(std::move(path));
  while (steps.size() > kMostUndoSteps) steps.pop_front();
}

}  // namespace

void PathUndo::edited(const SkywayPath& current) {
  pushBounded(undo_, std::move(lastDrawn_));
  lastDrawn_ = current;
  redo_.clear();
}

bool PathUndo::undo(SkywayPath& current) {
  return step(undo_, redo_, current);
}

bool PathUndo::redo(SkywayPath& current) {
  return step(redo_, undo_, current);
}

bool PathUndo::step(std::deque<SkywayPath>& from, std::deque<SkywayPath>& to, SkywayPath& current) {
  if (from.empty()) return false;
  SkywayPath popped = std::move(from.back());
  from.pop_back();
  pushBounded(to, current);
  current.replaceAll(popped);
  lastDrawn_ = current;
  return true;
}

}  // namespace tarsel
