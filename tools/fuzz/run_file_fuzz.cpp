// libFuzzer target of the run-file loader: each input is written as slot 1's run file,
// every stock it names gets a sound candle file, and the run screen starts over it:
// the checks, the restoration, the reopened shop, the first save and the leaving work
// all run on it. A crash, a sanitizer report or a hang is a fault; a refused file is
// not. Built by the QM_FUZZ option with clang; tools/fuzz-run-file.sh runs it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/random.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/ui/gui_root.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/save/meta_file.h"
#include "game/save/save_json.h"
#include "game/save/save_loader.h"
#include "game/title/save_num.h"

namespace {

constexpr double STEP_S = 0.1;
constexpr std::size_t MAX_STOCKS = 6;

struct World {
  eng::TempDataDir data;
  std::unique_ptr<eng::AudioServer> audio;
  std::unique_ptr<qm::ScopedAudio> installed;
  std::string candles;  // a new run's candle file, given to every stock of an input
};

void play(double seconds, eng::SceneTree& tree) {
  for (double t = 0; t < seconds; t += STEP_S) tree.advance(STEP_S);
}

// The run screen started over slot 1 and left again, as a player's visit.
void visit(double seconds, std::string* candles_out = nullptr) {
  qm::SaveNum::reset();
  qm::ItemDic::instance().reset_run_state();
  qm::SaveNum::instance().tutorial_enabled = false;
  qm::SaveNum::instance().save_number = 1;
  eng::rng().seed(1);
  auto tree = std::make_unique<eng::SceneTree>();
  auto* root = tree->get_root()->add_child_new<eng::GuiRoot>();
  auto* run = static_cast<qm::MainScreen*>(root->add_child(std::make_unique<qm::MainScreen>()));
  play(seconds, *tree);
  if (candles_out && run->has_booted() && run->new_stock()) {
    run->save();
    *candles_out = eng::read_text(qm::StockFile::slot_path(1, run->new_stock()->rand_id)).text;
  }
  tree.reset();
}

void clear_data(const std::filesystem::path& root) {
  for (const char* folder : {"save1", "archive"}) {
    std::error_code ignored;
    std::filesystem::remove_all(root / folder, ignored);
  }
}

World& world() {
  static World* w = [] {
    auto* made = new World;
    eng::set_log_hook([](eng::LogLevel, std::string_view) {});
    eng::set_locale("en");
    made->audio = std::make_unique<eng::AudioServer>(eng::AudioOutput::Null);
    made->installed = std::make_unique<qm::ScopedAudio>(made->audio.get());
    qm::register_card_files(qm::ItemDic::instance().effects());
    qm::MetaFile::startup();
    visit(3.2, &made->candles);
    clear_data(made->data.path());
    return made;
  }();
  return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& w = world();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!eng::make_dir("save1") || !eng::write_atomic("save1/savejson1.save", text)) return 0;
  const qm::SaveLoader::Json file = qm::SaveJson::parse(text);
  if (file.is_object() && file.contains("stock_data") && file["stock_data"].is_object()) {
    std::size_t written = 0;
    for (const auto& [key, entry] : file["stock_data"].items()) {
      if (written++ >= MAX_STOCKS) break;
      if (!entry.is_object() || !entry.contains("rand_id") || !entry["rand_id"].is_number()) continue;
      const auto rand_id = entry["rand_id"].get<double>();
      if (!(rand_id >= 0 && rand_id < 1e15)) continue;
      eng::write_atomic(qm::StockFile::slot_path(1, static_cast<std::int64_t>(rand_id)), w.candles);
    }
  }
  visit(4.5);
  clear_data(w.data.path());
  return 0;
}
