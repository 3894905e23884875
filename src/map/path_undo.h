#pragma once

#include <cstddef>
#include <deque>

#include "path/skyway_path.h"

namespace tarsel {

// Each step keeps a whole path; a page that edits without end must not fill
// memory, so the oldest steps go beyond this many.
inline constexpr size_t kMostUndoSteps = 1000;

// Undo and redo of the path edits made on the map. It keeps the path as last
// drawn: taken at every full redraw and after every edit, so that the step an
// edit pushes is the path the operator last saw before it.
class PathUndo {
 public:
  // The page was given this path in full.
  void drawn(const SkywayPath& path) { lastDrawn_ = path; }
  // The page changed the path to current: the path as last drawn becomes an
  // undo step and current the path as last drawn. Redo steps belong to the
  // history this edit left, so they go.
  void edited(const SkywayPath& current);

  // Ctrl+Z: the last undo step becomes current (and the path as last drawn,
  // as the caller redraws it), current a redo step. False
  // (and nothing changes) with no undo step.
  bool undo(SkywayPath& current);
  // Ctrl+Y: the reverse.
  bool redo(SkywayPath& current);

  size_t undoSteps() const { return undo_.size(); }
  size_t redoSteps() const { return redo_.size(); }
  const SkywayPath& lastDrawn() const { return lastDrawn_; }

 private:
  bool step(std::deque<SkywayPath>& from, std::deque<SkywayPath>& to, SkywayPath& current);

  SkywayPath lastDrawn_;
  std::deque<SkywayPath> undo_;
  std::deque<SkywayPath> redo_;
};

}  // namespace tarsel
