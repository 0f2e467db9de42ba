// The title screen for screenshots, under the game's top-level scene, over the
// temporary data folder the tool provides: with its settings panel open, with the
// set-up panel of the first (empty) slot, with an
// unlock alert on show (character 2 queued in the meta file as a run leaves it), with
// the history window open and the preview of an archived run's deck and perks, with
// the deck preview of character 1, with the custom deck editor holding a few cards, or
// with the editor's card gallery (some cards met, the rest locked), or with the
// collection's categories or its perk page.
#include "title_screens.h"

#include <memory>
#include <string>

#include "engine/io/files.h"
#include "game/catalogue/item_dic.h"
#include "game/core/game_start.h"
#include "game/core/the_top.h"
#include "game/save/meta_file.h"
#include "game/save/run_archive.h"
#include "game/save/save_json.h"
#include "game/title/custom_lists.h"
#include "game/title/save_num.h"
#include "game/title/start_screen.h"

namespace {

// Gives null while the top holds a screen of another type, or none, so every caller tests the
// result before touching it.
const qm::start_screen* title_of(const qm::the_top* top) {
  return dynamic_cast<const qm::start_screen*>(top->get_screen());
}

}  // namespace

// The title screen with `open` run on it once its start-up is over.
eng::ScreenFactory title_with(void (*open)(qm::start_screen&)) {
  // The factory keeps a copy of the plain function pointer, so it can be called long after
  // registration has returned. Only lambdas without captures convert to such a pointer, which is
  // why the callers below reach other state through the title or through singletons.
  return [open](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    qm::start_game_services(context);
    auto top = std::make_unique<qm::the_top>(qm::game_theme(context));
    qm::the_top* shown = top.get();
    // The raw pointer stays good after the return below: moving a unique_ptr hands over ownership
    // but leaves the object at the same address. It is valid for as long as the returned node
    // lives.
    context.ready = [shown, open] {
      auto* title = const_cast<qm::start_screen*>(title_of(shown));
      // False here means that the title is not up yet, so nothing is pressed and the check has to
      // be made again later. The press and the true result come in the same call.
      if (!title || !title->has_started()) return false;
      open(*title);
      return true;
    };
    return top;
  };
}

void register_title_screens(eng::ScreenRegistry& registry) {
  registry.add("title-language", title_with([](qm::start_screen& title) {
                 title.language._on_translate_button_pressed();
               }));
  registry.add("title-credits", title_with([](qm::start_screen& title) {
                 title.notices._on_credits_button_pressed();
               }));
  registry.add("title-settings", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    qm::start_game_services(context);
    auto top = std::make_unique<qm::the_top>(qm::game_theme(context));
    qm::the_top* shown = top.get();
    context.ready = [shown] {
      auto* title = const_cast<qm::start_screen*>(title_of(shown));
      if (!title || !title->has_started()) return false;
      title->_on_settings_button_pressed();
      return true;
    };
    return top;
  });
  registry.add("title-setup", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    qm::start_game_services(context);
    auto top = std::make_unique<qm::the_top>(qm::game_theme(context));
    qm::the_top* shown = top.get();
    // Play is pressed before the slot, on a title with its own lock states and an unedited meta
    // file, unlike the screens that go through setup_with.
    context.ready = [shown] {
      auto* title = const_cast<qm::start_screen*>(title_of(shown));
      if (!title || !title->has_started()) return false;
      title->_on_play_button_pressed();
      title->slots._on_save_1_pressed();
      return true;
    };
    return top;
  });
  registry.add("title-history", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    qm::start_game_services(context);
    qm::SaveJson::Json run = {{"portrait_id", 3}, {"has_won", true}, {"today_rework_day", 30},
                              {"difficulty", 2}, {"cur_version", "VERSION 1.5"},
                              {"all_passive_indexes", {2001, 2010, 2058, 10001, 30000}}};
    qm::SaveJson::Json deck = qm::SaveJson::Json::object();
    int n = 0;
    // Takes the first 14 items in the table's own order, as card0 to card13, and passes over the
    // rest. Each key must start with a number, as std::stoi throws otherwise.
    for (const auto& [key, row] : qm::ItemDic::instance().norm_items_json().items())
      if (n < 14) deck["card" + std::to_string(n++)] = {{"index", std::stoi(key)}};
    run["full_deck"] = deck;
    // The flag is cleared after the first file is written, so the first id is archived as a won
    // run and the second as a lost one. The two are otherwise equal. Both files are written before
    // the top is built.
    for (std::int64_t id : {20261231120000LL, 20261230090000LL}) {
      eng::make_dir(qm::RunArchive::folder(id));
      eng::write_atomic(qm::RunArchive::run_file(id), run.dump());
      run["has_won"] = false;
    }
    auto top = std::make_unique<qm::the_top>(qm::game_theme(context));
    qm::the_top* shown = top.get();
    // The opened flag lives in the lambda between calls, hence mutable: the window is opened and
    // the row hovered once, while later calls only look at the preview.
    context.ready = [shown, opened = false]() mutable {
      auto* title = const_cast<qm::start_screen*>(title_of(shown));
      if (!title || !title->has_started()) return false;
      if (!opened) {
        opened = true;
        title->history._on_history_button_pressed();
        // front() needs at least one row; the two runs archived above are there to provide it.
        title->history.rows().front()->mouse_entered.emit();
      }
      // The preview may take more than one call to appear, so the screen counts as ready only when
      // it is shown, not when the row is hovered.
      return title->history.preview.is_shown();
    };
    return top;
  });
  // The set-up panel of slot 1 for `character`, every character and difficulty unlocked;
  // then `open` on the title screen.
  const auto setup_with = [](int character, void (*open)(qm::start_screen&)) {
    // Both values are captured by copy because register_title_screens has returned by the time a
    // factory runs.
    return [character, open](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
      qm::start_game_services(context);
      qm::MetaFile::startup();
      // The seen cards and perks go into the meta file before the top is created, so the title
      // starts with them in place.
      qm::MetaFile::edit([](qm::MetaFile::Json& d) {
        d["seen_cards"] = {101, 102, 103, 110, 201, 202, 1101, 1102};
        d["seen_perks"] = {2001, 2002, 2003};
      });
      auto top = std::make_unique<qm::the_top>(qm::game_theme(context));
      qm::the_top* shown = top.get();
      // Once done is set, a further call returns true at once and does not open the slot or run
      // the action again.
      context.ready = [shown, character, open, done = false]() mutable {
        if (done) return true;
        auto* title = const_cast<qm::start_screen*>(title_of(shown));
        if (!title || !title->has_started()) return false;
        done = true;
        // The first loop clears the locks already listed; the second sets 1 to 11 by key, whether
        // or not the first one met them.
        for (auto& [n, locked] : title->char_lock_status) locked = false;
        for (int n = 1; n <= 11; ++n) title->char_lock_status[n] = false;
        for (auto& [key, d] : qm::SaveNum::instance().all_difficulties) d.lock_status = false;
        title->_on_play_button_pressed();
        title->slots._on_save_1_pressed();
        // The character is chosen on the panel that the slot press opened, and the action comes
        // last, so it works on a panel already set to that character.
        title->slots.set_portrait_id(character);
        open(*title);
        return true;
      };
      return top;
    };
  };
  registry.add("title-deck-preview", setup_with(1, [](qm::start_screen& title) {
                 title.preview._on_preview_hover_button_pressed();
               }));
  registry.add("title-deck-editor", setup_with(11, [](qm::start_screen& title) {
                 qm::SaveNum& num = qm::SaveNum::instance();
                 // Card 102 is added twice, so the five calls cover four different ids.
                 for (int id : {101, 102, 102, 201, 1101}) qm::CustomLists::add_card(num.custom_deck, id);
                 qm::CustomLists::add_perk(num.custom_passives, 2001);
                 num.cus_stacking_balance = true;
                 num.cus_week_debt_mult = 0.5;
                 // The start check is run again after the lists have been changed directly, and
                 // before the preview opens.
                 title.slots.check_can_start();
                 title.preview._on_preview_hover_button_pressed();
               }));
  // The gallery is reached through the preview, so the preview's button is pressed first. One card
  // is put in the deck beforehand.
  registry.add("title-deck-gallery", setup_with(11, [](qm::start_screen& title) {
                 qm::CustomLists::add_card(qm::SaveNum::instance().custom_deck, 101);
                 title.slots.check_can_start();
                 title.preview._on_preview_hover_button_pressed();
                 title.preview._on_custom_add_cards_button_pressed();
               }));
  registry.add("title-collection", setup_with(1, [](qm::start_screen& title) {
                 // setup_with leaves the set-up panel open, so it is closed before the collection
                 // is opened.
                 title.slots._on_confirm_close_pressed();
                 title.collection._on_collection_button_pressed();
               }));
  registry.add("title-collection-perks", setup_with(1, [](qm::start_screen& title) {
                 title.slots._on_confirm_close_pressed();
                 title.collection._on_collection_button_pressed();
                 // The perk page is a step inside the collection and follows its opening.
                 title.collection._on_collection_perks_button_pressed();
               }));
  registry.add("title-alert", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    qm::start_game_services(context);
    qm::MetaFile::startup();
    // The unlock is queued before the top is created, for the title to find as it starts.
    qm::MetaFile::edit([](qm::MetaFile::Json& d) { d["ach_queue_dic"]["2"]["is_queued"] = 1; });
    auto top = std::make_unique<qm::the_top>(qm::game_theme(context));
    const qm::the_top* shown = top.get();
    // Nothing is pressed here: the check only waits for the title to show the alert by itself, so
    // const access is enough.
    context.ready = [shown] {
      const qm::start_screen* title = title_of(shown);
      return title && title->alerts.is_panel_shown();
    };
    return top;
  });
}
