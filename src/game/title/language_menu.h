// The title screen's language menu: one button per offered locale, and the row that
// chooses the chart's candle colours (a picker per colour and a reset). Choosing another
// language switches the lookup at once and rebuilds the title screen, whose leaving
// stores the new locale; the colours stay in the host's fields until it leaves.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "game/core/seam_list.h"

namespace eng {
class Button;
class ColorPickerButton;
class Control;
class Label;
}  // namespace eng

namespace qm {

class LanguageMenu {
 public:
  static constexpr eng::Color DEFAULT_POSI = eng::Color::rgb8(0, 255, 0);
  static constexpr eng::Color DEFAULT_NEGA = eng::Color::rgb8(178, 34, 34);

  struct Language {
    const char* button;
    const char* locale;
    const char* label;  // in its own language, so anyone finds theirs
  };
  static const std::vector<Language>& languages();

  struct Seams {
    std::function<void(const std::string& sound)> play_sound;  // none: silent
    std::function<void()> hide_main_buttons;
    std::function<void()> show_main_buttons;
    std::function<bool()> is_controller;  // none: pointer mode
    // The candle colours as HTML codes (rrggbbaa) after a pick or a reset.
    std::function<void(const std::string& posi, const std::string& nega)> colors_changed;
    // Rebuilds the title screen after the locale switched.
    std::function<void()> rebuild_screen;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{NamedSeam{"play_sound", &Seams::play_sound},
                                       NamedSeam{"hide_main_buttons", &Seams::hide_main_buttons},
                                       NamedSeam{"show_main_buttons", &Seams::show_main_buttons},
                                       NamedSeam{"is_controller", &Seams::is_controller},
                                       NamedSeam{"colors_changed", &Seams::colors_changed},
                                       NamedSeam{"rebuild_screen", &Seams::rebuild_screen}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };

  // Adds the menu (hidden) to `screen`, its pickers at the default colours.
  void build(eng::Control& screen);
  // The pickers take the host's colours (HTML codes; an unreadable one: the default).
  void set_colors(const std::string& posi_html, const std::string& nega_html);

  void _on_translate_button_pressed();
  void _on_close_translation_button_pressed();
  // A language button; the current locale does nothing.
  void choose_locale(std::string_view code);
  void _on_posi_bar_color_select_color_changed(eng::Color color);
  void _on_nega_bar_color_select_color_changed(eng::Color color);
  void _on_reset_bar_color_pressed();
  bool is_open() const;

  // "rrggbbaa" of a colour.
  static std::string to_html(eng::Color color);
  // A language button's caption: "> " and " <" round the current language, " *" after
  // one without a translation table.
  static std::string button_text(const Language& language, bool current, bool has_table);
  // Writes every language button's caption and shows the note when any lacks a table.
  void mark_languages();

  Seams seams;
  eng::Control* panel = nullptr;
  std::vector<eng::Button*> language_buttons;
  eng::ColorPickerButton* posi_bar_color_select = nullptr;
  eng::ColorPickerButton* nega_bar_color_select = nullptr;
  eng::Button* reset_bar_color = nullptr;
  eng::Button* close_translation_button = nullptr;
  eng::Label* no_table_note = nullptr;  // what the " *" mark means

 private:
  void report_colors();
};

}  // namespace qm
