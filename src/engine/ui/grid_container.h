// Children in a grid of `columns` columns, filled row by row. Each column is as wide as
// its widest child's minimum, each row as tall as its tallest; columns (rows) holding a
// child that expands horizontally (vertically) share the space left over equally.
#pragma once

#include "engine/ui/container.h"

namespace eng {

class GridContainer : public Container {
 public:
  explicit GridContainer(std::string name = "GridContainer") : Container(std::move(name)) {}

  // Layout
  int get_columns() const { return columns_; }
  void set_columns(int columns);
  float get_h_separation() const;  // the set ones, else the theme's
  float get_v_separation() const;
  void set_h_separation(float separation);
  void set_v_separation(float separation);

  Vec2 get_minimum_size() const override;
  void sort_children() override;

 private:
  struct Tracks {
    std::vector<float> widths, heights;
    std::vector<bool> expand_col, expand_row;
  };
  Tracks measure(const std::vector<Control*>& children) const;

  int columns_ = 1;
  float h_separation_ = -1.0f;
  float v_separation_ = -1.0f;
};

}  // namespace eng
