// The title screen for screenshots, under the game's top-level scene, over the
// temporary data folder the tool provides: with its settings panel open, with the
// set-up panel of the first (empty) slot, or with an
// unlock alert on show (character 2 queued in the meta file as a run leaves it), or
// with the history window open and the preview of an archived run's deck and perks.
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
#include "game/title/start_screen.h"

namespace {

const qm::start_screen* title_of(const qm::the_top* top) {
  return dynamic_cast<const qm::start_screen*>(top->get_screen());
}

}  // namespace

void register_title_screens(eng::ScreenRegistry& registry) {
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
    for (const auto& [key, row] : qm::ItemDic::instance().norm_items_json().items())
      if (n < 14) deck["card" + std::to_string(n++)] = {{"index", std::stoi(key)}};
    run["full_deck"] = deck;
    for (std::int64_t id : {20261231120000LL, 20261230090000LL}) {
      eng::make_dir(qm::RunArchive::folder(id));
      eng::write_atomic(qm::RunArchive::run_file(id), run.dump());
      run["has_won"] = false;
    }
    auto top = std::make_unique<qm::the_top>(qm::game_theme(context));
    qm::the_top* shown = top.get();
    context.ready = [shown, opened = false]() mutable {
      auto* title = const_cast<qm::start_screen*>(title_of(shown));
      if (!title || !title->has_started()) return false;
      if (!opened) {
        opened = true;
        title->history._on_history_button_pressed();
        title->history.rows().front()->mouse_entered.emit();
      }
      return title->history.preview.is_shown();
    };
    return top;
  });
  registry.add("title-alert", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    qm::start_game_services(context);
    qm::MetaFile::startup();
    qm::MetaFile::edit([](qm::MetaFile::Json& d) { d["ach_queue_dic"]["2"]["is_queued"] = 1; });
    auto top = std::make_unique<qm::the_top>(qm::game_theme(context));
    const qm::the_top* shown = top.get();
    context.ready = [shown] {
      const qm::start_screen* title = title_of(shown);
      return title && title->alerts.is_panel_shown();
    };
    return top;
  });
}
