#include "game/ui/tooltip_text.h"

#include <string>

#include "engine/io/translation.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/keyword_colors.h"
#include "game/catalogue/korean_wrap.h"

namespace qm {

void set_tooltip_description(eng::RichTextLabel& label, std::string_view desc,
                             KeywordScreen screen) {
  // Coloured first so that the wrap measures the words as shown. Colouring the wrapped
  // text again would wrap every keyword in a second tag of its own colour.
  label.set_text(format_text(desc, screen));
  label.set_text(wrap_text(label, eng::locale()));
}

}  // namespace qm
