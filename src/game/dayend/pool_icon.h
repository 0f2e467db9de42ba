#pragma once
// `poolicon`: one icon of the shop's type strip, the row of the run's card types in the
// card choice's title bar. It shows the type's picture, dimmed until hovered, and its
// tooltip ("... TYPE CARDS MAY SPAWN") while the pointer is over it. The tooltip is
// built at the first hover: the strip is made anew every night, and most of its icons are
// never hovered.

#include "engine/ui/texture_rect.h"

namespace eng {
class Panel;
class RichTextLabel;
}  // namespace eng

namespace qm {

class ShopRun;
struct TypeRow;

class poolicon : public eng::TextureRect {
 public:
  static constexpr float SIZE = 32.0f;
  static constexpr float HOVER_SCALE = 1.1f;

  poolicon();

  // The card type shown and the run; `setup_self` reads them.
  int myid = 0;
  ShopRun* mainscreen = nullptr;
  void setup_self();
  void _on_mouse_entered();
  void _on_mouse_exited();

  // Null until the first hover.
  eng::Panel* tooltip() const { return tooltip_; }
  eng::RichTextLabel* tooltip_text() const { return tooltip_text_; }

 private:
  const TypeRow& type_row() const;
  void build_tooltip();

  eng::Panel* tooltip_ = nullptr;
  eng::RichTextLabel* tooltip_text_ = nullptr;
};

}  // namespace qm
