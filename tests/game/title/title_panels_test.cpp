// The title screen's language menu, candle colours, credits and update notice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/io/os.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/text/color_names.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker_button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/events.h"
#include "game/core/scene_library.h"
#include "game/core/the_top.h"
#include "game/market/stock_chart.h"
#include "game/save/global_settings.h"
#include "game/support/title_fixture.h"

namespace qm {
namespace {

class TitlePanelsTest : public testing::TitleFixture {
 protected:
  // Counts the screen changes asked for while the test runs.
  int rebuilds = 0;
  // Counts only requests for the start screen. A request does not replace the screen here, so the
  // tests call open() themselves afterwards.
  void watch_rebuilds() {
    Events::get().change_scene.connect(root_, [this](const std::string& path) {
      if (path == scenes::START_SCREEN) ++rebuilds;
    });
  }
  // Reads the settings file itself and not the values in memory, so it shows what has really been
  // stored. A missing key gives an empty string, which fails a comparison without throwing.
  static std::string stored(const char* key) {
    const global_settings::Json file = global_settings::load_file();
    return file.contains(key) ? file.at(key).get<std::string>() : std::string();
  }
};

TEST_F(TitlePanelsTest, ALanguageSwitchRebuildsTheTitleInTheNewLanguage) {
  start_screen* screen = open();
  watch_rebuilds();
  // Blue is picked before the switch so that the end of the test can check that it survived two
  // new screens.
  screen->language._on_posi_bar_color_select_color_changed(eng::Color::rgb8(0, 0, 255));

  // The current locale does nothing.
  screen->language.choose_locale("en");
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(screen->play_button->get_text(), "PLAY");

  screen->language.choose_locale("ko");
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(eng::locale(), "ko");
  // Loaded before the next open(), because the button captions are checked on a newly built
  // screen.
  eng::load_translation_csv("PLAY,KO PLAY\nHISTORY,KO HISTORY\n");
  screen = open();  // the old screen leaves, storing the locale and colours
  EXPECT_EQ(stored("lang"), "ko");
  EXPECT_EQ(screen->play_button->get_text(), "KO PLAY");
  EXPECT_EQ(screen->history_button->get_text(), "KO HISTORY");
  EXPECT_FALSE(screen->language.is_open()) << "the new screen opens on its main buttons";

  watch_rebuilds();
  screen->language.choose_locale("en");
  screen = open();
  EXPECT_EQ(stored("lang"), "en");
  EXPECT_EQ(screen->play_button->get_text(), "PLAY");
  // Colours are kept as red, green, blue and alpha in hex: (0, 0, 255), fully opaque, gives
  // "0000ffff".
  EXPECT_EQ(screen->posi_bar_col, "0000ffff") << "the colours outlive the switch";
  EXPECT_EQ(screen->language.posi_bar_color_select->get_pick_color().b8(), 255);
}

TEST_F(TitlePanelsTest, CandleColoursReachTheChartAndTheFileAndReset) {
  start_screen* screen = open();
  LanguageMenu& menu = screen->language;
  // Only the falling candles change; the rising ones must keep their default green.
  menu._on_nega_bar_color_select_color_changed(eng::Color::rgb8(255, 0, 255));
  EXPECT_EQ(screen->nega_bar_col, "ff00ffff");
  EXPECT_EQ(screen->posi_bar_col, "00ff00ff");
  ASSERT_NE(screen->chart.bgstock, nullptr);
  // The running chart takes the colour at once, without a new screen.
  EXPECT_EQ(screen->chart.bgstock->nega_bar_col.r8(), 255);
  EXPECT_EQ(screen->chart.bgstock->nega_bar_col.b8(), 255);
  EXPECT_NE(stored("negative_candle_color_new"), "ff00ffff") << "only leaving stores them";

  // The reset has to reach the stored text, the chart and the picker alike. b22222 is red 178 (b2)
  // with green and blue 34 (22).
  menu._on_reset_bar_color_pressed();
  EXPECT_EQ(screen->posi_bar_col, "00ff00ff");
  EXPECT_EQ(screen->nega_bar_col, "b22222ff");
  EXPECT_EQ(screen->chart.bgstock->nega_bar_col.r8(), 178);
  EXPECT_EQ(menu.nega_bar_color_select->get_pick_color().g8(), 34);

  menu._on_posi_bar_color_select_color_changed(eng::Color::rgb8(1, 2, 3));
  // Leaving is the step that writes the colours: (1, 2, 3) becomes "010203ff".
  screen->leave();
  EXPECT_EQ(stored("positive_candle_color_new"), "010203ff");
}

TEST_F(TitlePanelsTest, TheMenuAndTheCreditsHideTheMainButtonsWhileOpen) {
  start_screen* screen = open();
  screen->translate_button->pressed.emit();
  EXPECT_TRUE(screen->language.is_open());
  EXPECT_FALSE(screen->main_menu->is_visible());
  // The cancel action takes the same way as a player's input, so it also proves that the language
  // menu is part of the cancel chain.
  action("ControllerCancel");
  EXPECT_FALSE(screen->language.is_open());
  EXPECT_TRUE(screen->main_menu->is_visible());

  screen->credits_button->pressed.emit();
  EXPECT_TRUE(screen->notices.credits_open());
  EXPECT_FALSE(screen->main_menu->is_visible());
  screen->notices.credits_coverer->pressed.emit();
  EXPECT_FALSE(screen->notices.credits_open());
  EXPECT_TRUE(screen->main_menu->is_visible());
}

// The credits close by their corner X, by their cover and by the pad's cancel; with a pad
// the X takes the focus, so one accept leaves them.
TEST_F(TitlePanelsTest, TheCreditsCloseByTheirXTheirCoverOrCancel) {
  enum Way { X_CLICK, COVER, CANCEL, PAD_ACCEPT };
  for (Way way : {X_CLICK, COVER, CANCEL, PAD_ACCEPT}) {
    SCOPED_TRACE(way);
    start_screen* screen = open();
    // Pad mode has to be on before the credits open, since that is when the X takes the focus.
    if (way == PAD_ACCEPT) pad_button();
    screen->credits_button->pressed.emit();
    ASSERT_TRUE(screen->notices.credits_open());
    ASSERT_NE(screen->notices.credits_close, nullptr);
    EXPECT_TRUE(screen->notices.credits_close->is_visible_in_tree());
    if (way == X_CLICK) screen->notices.credits_close->pressed.emit();
    if (way == COVER) screen->notices.credits_coverer->pressed.emit();
    if (way == CANCEL) action("ControllerCancel");
    if (way == PAD_ACCEPT) {
      EXPECT_EQ(focused(), screen->notices.credits_close);
      // Sent to whatever has the focus, so it closes the credits only because the X holds it.
      accept();
    }
    EXPECT_FALSE(screen->notices.credits_open());
    EXPECT_FALSE(screen->notices.credits_coverer->is_visible());
    EXPECT_TRUE(screen->main_menu->is_visible());
    // Drops the whole tree, so each way starts from a new title; pointers into the old screen must
    // not be used after this.
    tree_.reset();
  }
}

// The current language is marked, and so is each one without a table, with a note that
// says what the mark means; the note goes once every language has its table.
TEST_F(TitlePanelsTest, TheLanguageMenuMarksTheCurrentLanguageAndThoseLeftInEnglish) {
  eng::TempDataDir data;
  const std::filesystem::path tables = data.path() / "tables";
  std::filesystem::create_directory(tables);
  // One row is enough for a language to count as having a table.
  const auto write = [&tables](const std::string& code) {
    std::ofstream(tables / (code + ".csv")) << "PLAY,PLAY\n";
  };
  write("ko");
  write("pt");  // Brazilian Portuguese reads its language's table
  eng::set_translations_dir(tables);
  // The locale to open the menu in and the captions expected there. The marks combine: with "fr"
  // current and no French table the button reads "> French * <".
  struct Case {
    const char* locale;
    std::vector<std::pair<const char*, const char*>> captions;  // button, caption
  };
  const Case cases[] = {
      {"en", {{"english_button", "> English <"}, {"korean_button", "Korean"},
              {"por_button", "Brazilian Portuguese"}, {"fra_button", "French *"},
              {"rus_button", "Russian *"}}},
      {"ko", {{"english_button", "English"}, {"korean_button", "> Korean <"},
              {"fra_button", "French *"}}},
      {"fr", {{"english_button", "English"}, {"fra_button", "> French * <"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    start_screen* screen = open();
    eng::set_locale(c.locale);  // after the start-up, which takes the settings file's
    LanguageMenu& menu = screen->language;
    // The captions are read after this press, because opening the menu is what brings them up to
    // date.
    screen->translate_button->pressed.emit();
    for (const auto& [name, caption] : c.captions) {
      eng::Button* button = nullptr;
      // Found by name and not by place, so the order of the buttons may change; a renamed button
      // stops at the check below.
      for (eng::Button* b : menu.language_buttons)
        if (b->get_name() == name) button = b;
      ASSERT_NE(button, nullptr) << name;
      EXPECT_EQ(button->get_text(), caption) << name;
    }
    ASSERT_NE(menu.no_table_note, nullptr);
    EXPECT_TRUE(menu.no_table_note->is_visible_in_tree());
    EXPECT_NE(menu.no_table_note->get_text().find("ENGLISH"), std::string::npos);
    // The next locale needs a new screen, as the start-up sets the locale from the settings file.
    tree_.reset();
  }
  // A table added while the title lives shows when the menu next opens.
  start_screen* screen = open();
  eng::set_locale("en");
  // Written with the screen already built, so the marks can vanish only if opening the menu looks
  // at the tables again.
  for (const LanguageMenu::Language& l : LanguageMenu::languages()) write(l.locale);
  screen->translate_button->pressed.emit();
  for (eng::Button* b : screen->language.language_buttons)
    EXPECT_EQ(b->get_text().find('*'), std::string::npos) << b->get_text();
  EXPECT_FALSE(screen->language.no_table_note->is_visible());
  tree_.reset();
  // The directory is a global setting and this one is temporary, so later tests must not be left
  // pointing at it.
  eng::set_translations_dir({});
}

TEST_F(TitlePanelsTest, EveryPanelHidesTheBottomRowWithTheMenu) {
  start_screen* screen = open();
  // The controls of the bottom row, which have to appear and disappear together. The pointers
  // belong to this one screen.
  const std::vector<eng::Control*> row = {screen->settings_button, screen->translate_button,
                                          screen->steam_link, screen->unlock_all_button,
                                          screen->notices.update_log_button};
  const auto row_shown = [&row](bool shown) {
    for (eng::Control* c : row) EXPECT_EQ(c->is_visible(), shown) << c->get_name();
  };
  row_shown(true);
  screen->play_button->pressed.emit();
  screen->slots._on_save_1_pressed();
  row_shown(false);  // nothing shows through the set-up panel
  // Two panels are stacked, the slots and the set-up on top of them, and each cancel closes one.
  // The menu and its row come back after the second.
  action("ControllerCancel");
  action("ControllerCancel");
  ASSERT_TRUE(screen->main_menu->is_visible());
  row_shown(true);
  screen->history_button->pressed.emit();
  row_shown(false);
  screen->history._on_close_history_button_pressed();
  row_shown(true);
}

TEST_F(TitlePanelsTest, TheStoreLinkFallsBackOnTheBrowserWithoutTheClient) {
  start_screen* screen = open();
  std::vector<std::string> opened;
  // Stands in for the system's opener: it records the address and reports success, so no browser
  // starts during the test.
  eng::set_link_opener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  screen->steam_link->pressed.emit();
  // Taken out before the check, since the opener holds a reference to the local list.
  eng::set_link_opener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{the_top::STORE_PAGE});
}

TEST_F(TitlePanelsTest, TheUpdateNoticeShowsUntilClosedOnce) {
  // The two flags in the meta file and whether the notice should show: one unseen update is
  // enough, and only both seen keep it away.
  struct Case {
    const char* name;
    bool seen_036;
    bool seen_040;
    bool shown;
  };
  for (const Case& c : {Case{"both unseen", false, false, true},
                        Case{"only the newer unseen", true, false, true},
                        Case{"both seen", true, true, false}}) {
    SCOPED_TRACE(c.name);
    eng::TempDataDir dir;
    // The meta file is set up in this case's own directory first, so that the edit below has a
    // file to change.
    MetaFile::startup();
    ASSERT_TRUE(MetaFile::edit([&](Json& d) {
      d["update_036_booted"] = c.seen_036;
      d["update_040_booted"] = c.seen_040;
    }));
    start_screen* screen = open();
    EXPECT_EQ(screen->notices.notice_shown(), c.shown);
    if (!c.shown) continue;
    // Closing marks both updates as seen, whichever of them brought the notice up, so the next
    // title opens without it.
    screen->notices.close_button->pressed.emit();
    EXPECT_FALSE(screen->notices.notice_shown());
    EXPECT_EQ(meta().at("update_036_booted"), true);
    EXPECT_EQ(meta().at("update_040_booted"), true);
    screen = open();
    EXPECT_FALSE(screen->notices.notice_shown());
    // The button ignores the flags: the notice shows although both are now set.
    screen->notices.update_log_button->pressed.emit();
    EXPECT_TRUE(screen->notices.notice_shown()) << "the update log shows it on request";
  }
}

TEST_F(TitlePanelsTest, TheNoticeIsSizedToItsMessageWhenItShows) {
  start_screen* screen = open();
  TitleNotices& n = screen->notices;
  ASSERT_FALSE(n.notice_shown()) << "a first start has nothing new to tell";
  // The sizes are read only after this call, because the notice is fitted to its message as it
  // shows.
  n._on_update_log_button_pressed();
  ASSERT_TRUE(n.notice_shown());
  const float message_h = n.message->get_content_height() + TitleNotices::MESSAGE_PAD;
  EXPECT_FLOAT_EQ(n.message_frame->get_size().y, message_h);
  // The links follow the frame's lower edge. With the frame at y 100 and a message height of 240,
  // they stand at 340 plus LINKS_GAP, so a longer text pushes them down.
  EXPECT_FLOAT_EQ(n.links_row->get_position().y,
                  n.message_frame->get_position().y + message_h + TitleNotices::LINKS_GAP);
}

}  // namespace
}  // namespace qm
