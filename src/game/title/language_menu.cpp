/*
 * Builds the title's language panel from one table of locales and turns its button presses into
 * calls on the host through the optional seams. The table's order ties everything together: a
 * button's index in `language_buttons` is its language's index in the table, and captions are
 * rewritten by that index. The two pickers hold the current candle colours themselves, so each
 * change is written to a picker first and then reported as a pair. `build` has to run before the
 * handlers, `mark_languages` or `set_colors`, which use its widgets without a null check.
 */
#include "game/title/language_menu.h"

#include <cstdio>

#include "engine/io/translation.h"
#include "engine/text/color_names.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker_button.h"
#include "engine/ui/label.h"
#include "game/title/title_panel_frame.h"

namespace qm {

namespace {

constexpr const char* NO_TABLE_NOTE =
    "* NO TRANSLATION YET: THE TEXTS STAY IN ENGLISH, NUMBERS AND FONT FOLLOW THE LANGUAGE.";

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Reordering rows moves the buttons, and also the pad's first focus, which goes to the
// first row.
const std::vector<LanguageMenu::Language>& LanguageMenu::languages() {
  static const std::vector<Language> table = {
      {"english_button", "en", "English"},
      {"korean_button", "ko", "Korean"},
      {"chn_simp_button", "zh_CN", "Simplified Chinese"},
      {"japanese_button", "ja", "Japanese"},
      {"de_button", "de", "German"},
      {"spa_button", "es_419", "Latin-American Spanish"},
      {"ita_button", "it", "Italian"},
      {"fra_button", "fr", "French"},
      {"por_button", "pt_BR", "Brazilian Portuguese"},
      {"pol_button", "pl", "Polish"},
      {"rus_button", "ru", "Russian"},
  };
  return table;
}

std::string LanguageMenu::to_html(eng::Color color) {
  // Four channels of two hex digits each plus the terminating zero fill the nine bytes exactly.
  // The default (178, 34, 34) starts "b22222", followed by two digits of alpha.
  char text[9];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", color.r8(), color.g8(), color.b8(),
                color.a8());
  return text;
}

// The star is added before the arrows, so a current language without a table reads "> Polish * <".
std::string LanguageMenu::button_text(const Language& language, bool current, bool has_table) {
  std::string text = language.label;
  if (!has_table) text += " *";
  return current ? "> " + text + " <" : text;
}

void LanguageMenu::mark_languages() {
  const std::vector<Language>& table = languages();
  bool any_untranslated = false;
  // The second bound stops the loop at the buttons that exist, so a call before `build` has filled
  // the list cannot index past it.
  for (std::size_t i = 0; i < table.size() && i < language_buttons.size(); ++i) {
    const bool has_table = eng::has_translation_table(table[i].locale);
    any_untranslated = any_untranslated || !has_table;
    language_buttons[i]->set_text(button_text(table[i], table[i].locale == eng::locale(), has_table));
  }
  no_table_note->set_visible(any_untranslated);
}

void LanguageMenu::build(eng::Control& screen) {
  panel = add_title_panel(screen, "TranslationMenu", {560, 170}, {800, 740});
  auto* heading = panel->add_child_new<eng::Label>(eng::tr("LANGUAGE"), "Heading");
  heading->set_position({0, 20});
  heading->set_size({800, 50});
  heading->set_font_size(36);
  heading->set_horizontal_alignment(eng::HORIZONTAL_ALIGNMENT_CENTER);

  const std::vector<Language>& table = languages();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Language& l = table[i];
    auto* b = panel->add_child_new<eng::Button>(l.label, l.button);
    // Two columns, filled left to right: index 3 lands at x 410, y 154. The eleventh language
    // (index 10) sits at y 410 and ends at 464, above the colour row at 490; a twelfth would share
    // its row, but a thirteenth would start at 474 and overlap the colours.
    b->set_position({40.0f + 370.0f * static_cast<float>(i % 2),
                     90.0f + 64.0f * static_cast<float>(i / 2)});
    b->set_size({350, 54});
    b->set_font_size(24);
    const std::string code = l.locale;
    // The handler owns its copy of the code but holds a plain `this`, so the menu object must stay
    // at the same address while its buttons can be pressed.
    b->pressed.connect(panel, [this, code] { choose_locale(code); });
    language_buttons.push_back(b);
  }

  // The colour row: a picker per colour (its face is the thumbnail) and a reset.
  auto* colors = panel->add_child_new<eng::Label>(eng::tr("CANDLE COLOURS"), "ColorsLabel");
  colors->set_position({40, 490});
  colors->set_size({300, 54});
  colors->set_font_size(24);
  posi_bar_color_select =
      panel->add_child_new<eng::ColorPickerButton>(DEFAULT_POSI, "PosiBarColorSelect");
  nega_bar_color_select =
      panel->add_child_new<eng::ColorPickerButton>(DEFAULT_NEGA, "NegaBarColorSelect");
  posi_bar_color_select->set_position({340, 490});
  nega_bar_color_select->set_position({440, 490});
  for (eng::ColorPickerButton* p : {posi_bar_color_select, nega_bar_color_select})
    p->set_size({80, 54});
  posi_bar_color_select->color_changed.connect(
      panel, [this](eng::Color c) { _on_posi_bar_color_select_color_changed(c); });
  nega_bar_color_select->color_changed.connect(
      panel, [this](eng::Color c) { _on_nega_bar_color_select_color_changed(c); });
  reset_bar_color = panel->add_child_new<eng::Button>(eng::tr("RESET"), "ResetBarColor");
  reset_bar_color->set_position({560, 490});
  reset_bar_color->set_size({200, 54});
  reset_bar_color->set_font_size(24);
  reset_bar_color->pressed.connect(panel, [this] { _on_reset_bar_color_pressed(); });

  close_translation_button =
      panel->add_child_new<eng::Button>(eng::tr("CLOSE"), "CloseTranslationButton");
  // Choosing such a language still switches the numbers and the font: the menu says
  // beforehand that the words stay as they are.
  no_table_note = panel->add_child_new<eng::Label>(eng::tr(NO_TABLE_NOTE), "NoTableNote");
  no_table_note->set_position({40, 560});
  no_table_note->set_size({720, 60});
  no_table_note->set_font_size(20);
  no_table_note->set_autowrap(true);
  no_table_note->set_horizontal_alignment(eng::HORIZONTAL_ALIGNMENT_CENTER);

  close_translation_button->set_position({300, 650});
  close_translation_button->set_size({200, 60});
  close_translation_button->set_font_size(28);
  close_translation_button->pressed.connect(panel,
                                            [this] { _on_close_translation_button_pressed(); });
  // Runs last because it needs both the finished button list and the note; until here the captions
  // are bare labels.
  mark_languages();
}

// Each colour falls back on its own, so one unreadable code leaves the other as given. No seam is
// called from here.
void LanguageMenu::set_colors(const std::string& posi_html, const std::string& nega_html) {
  posi_bar_color_select->set_pick_color(eng::parse_hex_color(posi_html).value_or(DEFAULT_POSI));
  nega_bar_color_select->set_pick_color(eng::parse_hex_color(nega_html).value_or(DEFAULT_NEGA));
}

// False before `build` too, while `panel` is still null.
bool LanguageMenu::is_open() const {
  return panel && panel->is_visible();
}

void LanguageMenu::_on_translate_button_pressed() {
  if (seams.play_sound) seams.play_sound("click");
  if (seams.hide_main_buttons) seams.hide_main_buttons();
  mark_languages();  // a table may have been added since the screen was built
  panel->show();
  // With a pad the focus starts on the first language, whichever one is current.
  if (seams.is_controller && seams.is_controller()) language_buttons.front()->grab_focus();
}

void LanguageMenu::_on_close_translation_button_pressed() {
  panel->hide();
  if (seams.show_main_buttons) seams.show_main_buttons();
}

// The locale is switched before the rebuild because `build` looks up its texts through `eng::tr`
// as it creates them. The rebuild comes last, so nothing here touches the old widgets afterwards.
void LanguageMenu::choose_locale(std::string_view code) {
  if (code == eng::locale()) return;
  eng::set_locale(code);
  if (seams.rebuild_screen) seams.rebuild_screen();
}

// The colour is stored in the picker first, since `report_colors` reads the pickers and not the
// argument.
void LanguageMenu::_on_posi_bar_color_select_color_changed(eng::Color color) {
  posi_bar_color_select->set_pick_color(color);
  report_colors();
}

void LanguageMenu::_on_nega_bar_color_select_color_changed(eng::Color color) {
  nega_bar_color_select->set_pick_color(color);
  report_colors();
}

void LanguageMenu::_on_reset_bar_color_pressed() {
  posi_bar_color_select->set_pick_color(DEFAULT_POSI);
  nega_bar_color_select->set_pick_color(DEFAULT_NEGA);
  // Reported once both pickers are reset, so this call passes the two defaults together.
  report_colors();
}

// Sends both colours even when one changed, so the host can store the pair without knowing which
// picker moved.
void LanguageMenu::report_colors() {
  if (seams.colors_changed)
    seams.colors_changed(to_html(posi_bar_color_select->get_pick_color()),
                         to_html(nega_bar_color_select->get_pick_color()));
}

}  // namespace qm
