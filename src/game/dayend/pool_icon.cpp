/*
 * Shows one card type's picture and reacts to the pointer by lighting and scaling it and showing a
 * tooltip. `myid` and `mainscreen` must be set before `setup_self`, since the picture path and the
 * tooltip text both come from the row that they select.
 */
#include "game/dayend/pool_icon.h"

#include <string>

#include "engine/io/translation.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/dayend/shop_run.h"
#include "game/dayend/shop_widgets.h"

namespace qm {
namespace {

constexpr eng::Color FULL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float TOOLTIP_W = 220.0f;

}  // namespace

poolicon::poolicon() : eng::TextureRect("poolicon") {
  set_size({SIZE, SIZE});
  set_ignore_texture_size(true);
  set_modulate(GREY);
  mouse_entered.connect(this, [this] { _on_mouse_entered(); });
  mouse_exited.connect(this, [this] { _on_mouse_exited(); });
}

// Without a run, the row comes from the shared ItemDic instead of the run's own catalogue.
const TypeRow& poolicon::type_row() const {
  const ItemDic& dic = mainscreen ? mainscreen->catalogue() : ItemDic::instance();
  return dic.type_row(std::to_string(myid));
}

void poolicon::setup_self() {
  // Hover scaling grows the icon around its middle.
  set_pivot_offset({SIZE / 2.0f, SIZE / 2.0f});
  set_texture_path(type_row().thumbnail);
}

void poolicon::build_tooltip() {
  // Below the icon and towards the shop's middle: the strip stands at its right edge.
  tooltip_ = shop_widgets::area<eng::Panel>(*this, "tooltip", {{SIZE - TOOLTIP_W, SIZE + 6.0f}, {TOOLTIP_W, 44.0f}});
  tooltip_->set_mouse_filter(MOUSE_FILTER_IGNORE);
  tooltip_->set_z_index(100);
  tooltip_->hide();
  tooltip_text_ = shop_widgets::label(*tooltip_, "text", {{8.0f, 6.0f}, {TOOLTIP_W - 16.0f, 32.0f}}, 14);
  tooltip_text_->set_text(format_text(
      eng::tr_replace("xxx TYPE CARDS MAY SPAWN", {{"xxx", eng::tr(type_row().short_name)}})));
  // The height can be measured only once the text is set. The panel adds 12 to it, 6 above and 6
  // below: a text 40 high gives a panel of 52.
  const float height = tooltip_text_->get_content_height();
  tooltip_text_->set_size({tooltip_text_->get_size().x, height});
  tooltip_->set_size({TOOLTIP_W, height + 12.0f});
}

void poolicon::_on_mouse_entered() {
  set_modulate(FULL);
  set_scale({HOVER_SCALE, HOVER_SCALE});
  if (!tooltip_) build_tooltip();
  tooltip_->show();
}

void poolicon::_on_mouse_exited() {
  set_modulate(GREY);
  set_scale({1.0f, 1.0f});
  if (tooltip_) tooltip_->hide();
}

}  // namespace qm
