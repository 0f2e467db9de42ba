// Children in a row (HBoxContainer) or a column (VBoxContainer), each at its minimum
// size along the line with `separation` between them. Children whose size flag along
// the line has EXPAND share the space left over (by stretch ratio, never below their
// minimum); when none expands, `alignment` places the line at the begin, centre or end.
// Across the line each child fills the box or keeps its size as its flags say.
#pragma once

#include "engine/ui/container.h"

namespace eng {

class BoxContainer : public Container {
 public:
  enum AlignmentMode { ALIGNMENT_BEGIN, ALIGNMENT_CENTER, ALIGNMENT_END };

  BoxContainer(bool vertical, std::string name);

  // Layout
  bool is_vertical() const { return vertical_; }
  float get_separation() const;  // the set one, else the theme's
  void set_separation(float separation);
  AlignmentMode get_alignment() const { return alignment_; }
  void set_alignment(AlignmentMode alignment);

  // Final: the layout reads the box's own size from the same sums.
  Vec2 get_minimum_size() const final;
  void sort_children() override;

 private:
  void place(const std::vector<Control*>& children);

  bool vertical_;
  float separation_ = -1.0f;  // negative: the theme's
  AlignmentMode alignment_ = ALIGNMENT_BEGIN;
};

}  // namespace eng
