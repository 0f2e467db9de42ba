#pragma once
// The picture of a slot that may stand empty (a pill slot, a passive slot). An empty
// slot is drawn as a bare frame, the look of the hand's empty card slots: the icon
// registry would otherwise draw a picture for the empty slot's image path.

#include <string>
#include <utility>

#include "engine/ui/control.h"
#include "engine/ui/texture_rect.h"

namespace qm {

class SlotPicture : public eng::TextureRect {
 public:
  explicit SlotPicture(std::string empty_path) : empty_path_(std::move(empty_path)) {}

  void _draw(eng::Renderer& renderer) override;

 private:
  std::string empty_path_;
};

// A part of a slot's face: named, sized, shown or hidden, and letting the pointer through
// to the slot itself.
template <class T, class... Args>
T* add_slot_part(eng::Control& owner, std::string name, eng::Vec2 size, bool visible,
                 Args&&... args) {
  T* part = owner.add_child_new<T>(std::forward<Args>(args)...);
  part->set_name(std::move(name));
  part->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  part->set_size(size);
  part->set_visible(visible);
  return part;
}

}  // namespace qm
