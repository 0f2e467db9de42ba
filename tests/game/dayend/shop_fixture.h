#pragma once
// The day-end shop over a FakeShopRun in a scene tree of its own, with the catalogue's
// pools of a run of types 0, 1 and 2 and a temporary data folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "fake_shop_run.h"
#include "game/catalogue/item_dic.h"
#include "game/dayend/dayend_shop.h"

namespace qm {

class ShopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_locale("en");
    ItemDic::instance().reset_run_state();
    std::vector<std::string> offerable = ItemDic::instance().type_pool;
    ItemDic::instance().rebuild_pool({0, 1, 2}, offerable);
  }
  void TearDown() override {
    tree_.reset();
    ItemDic::instance().reset_run_state();
  }

  // A shop opening over `run_`, as the run screen adds it.
  dayend_shop* open(const ShopPresets& presets = {}) {
    tree_ = std::make_unique<eng::SceneTree>();
    auto shop = std::make_unique<dayend_shop>();
    shop->apply_presets(presets);
    shop->set_mainscreen(run_.get());
    return static_cast<dayend_shop*>(tree_->get_root()->add_child(std::move(shop)));
  }

  // A new run; the shop over the old one goes first.
  void fresh_run() {
    tree_.reset();
    run_ = std::make_unique<FakeShopRun>();
  }

  eng::TempDataDir data_;
  std::unique_ptr<FakeShopRun> run_ = std::make_unique<FakeShopRun>();
  std::unique_ptr<eng::SceneTree> tree_;
};

}  // namespace qm
