// The shop's writers of the meta file's seen lists: ids appended once, the rest of the
// file kept, nothing made without a file, a damaged file or list left as it is.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/files.h"
#include "engine/io/json_file.h"
#include "engine/io/log_capture.h"
#include "engine/io/temp_data_dir.h"
#include "game/dayend/seen_collections.h"
#include "game/save/meta_file.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

class SeenCollectionsTest : public ::testing::Test {
 protected:
  static void write_meta(const Json& data) { ASSERT_TRUE(MetaFile::write(data)); }
  static Json read_meta() {
    eng::JsonRead file = MetaFile::read();
    EXPECT_TRUE(file.ok());
    return file.data;
  }
  static Json meta_with_lists() {
    Json data = Json::object();
    data["seen_cards"] = Json::array({1101, 2101});
    data["seen_perks"] = Json::array({2001});
    data["seen_pills"] = Json::array();
    data["game_count"] = 4;
    return data;
  }

  eng::TempDataDir data_;
};

TEST_F(SeenCollectionsTest, WithoutAMetaFileNothingIsWritten) {
  SeenCollections::update_card_collection({"1101", "2131"});
  SeenCollections::update_event_collection("10003");
  EXPECT_FALSE(eng::exists(MetaFile::META_FILE));
}

TEST_F(SeenCollectionsTest, EachWriterAppendsWhatItsListLacksOnce) {
  struct Case {
    const char* list;
    void (*write)();
    Json expected;
  };
  const std::vector<Case> cases = {
      {"seen_cards",
       [] {
         SeenCollections::update_card_collection({"2101", "1133", "1000", "1000", "1133"});
       },
       Json::array({1101, 2101, 1133, 1000})},
      {"seen_pills",
       [] {
         SeenCollections::update_pill_collection({"3", "12", "3"});
       },
       Json::array({3, 12})},
      {"seen_perks", [] { SeenCollections::update_event_collection("10011"); },
       Json::array({2001, 10011})},
      {"seen_perks", [] { SeenCollections::update_perk_collection("2001", "2026", ""); },
       Json::array({2001, 2026})},
  };
  for (const Case& c : cases) {
    write_meta(meta_with_lists());
    c.write();
    c.write();  // the same offers again add nothing
    const Json meta = read_meta();
    EXPECT_EQ(meta[c.list], c.expected) << c.list;
    EXPECT_EQ(meta["game_count"], 4) << "the other keys stay";
  }
}

TEST_F(SeenCollectionsTest, ADamagedFileOrAMissingListIsLeftAsItIs) {
  eng::LogCapture log;
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, "{\"seen_cards\": [1101"));
  SeenCollections::update_card_collection({"2131"});
  EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, "{\"seen_cards\": [1101");

  Json no_list = meta_with_lists();
  no_list.erase("seen_cards");
  no_list["seen_pills"] = "not a list";
  write_meta(no_list);
  const std::string before = eng::read_text(MetaFile::META_FILE).text;
  SeenCollections::update_card_collection({"2131"});
  SeenCollections::update_pill_collection({"3"});
  EXPECT_EQ(eng::read_text(MetaFile::META_FILE).text, before);
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "seen_cards"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "seen_pills"));
}

TEST_F(SeenCollectionsTest, AnIdThatIsNoNumberIsSkippedWithAWarning) {
  eng::LogCapture log;
  write_meta(meta_with_lists());
  SeenCollections::update_card_collection({"21x", "2131"});
  EXPECT_EQ(read_meta()["seen_cards"], Json::array({1101, 2101, 2131}));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "21x"));
}

TEST_F(SeenCollectionsTest, IdsAreRecordedAgainInAFileThatLostThem) {
  // Ids the file held at the last look are not looked up again; once the file has
  // changed (another writer, a failed write) they are.
  write_meta(meta_with_lists());
  SeenCollections::update_card_collection({"2131"});
  SeenCollections::update_card_collection({"2131", "1101"});
  EXPECT_EQ(read_meta()["seen_cards"], Json::array({1101, 2101, 2131}));

  write_meta(meta_with_lists());  // the title repairs it from an older backup, say
  SeenCollections::update_card_collection({"2131"});
  EXPECT_EQ(read_meta()["seen_cards"], Json::array({1101, 2101, 2131}));

  {
    eng::LogCapture log;
    eng::set_write_fault_hook([](eng::WriteStep step) { return step == eng::WriteStep::Sync; });
    SeenCollections::update_pill_collection({"7"});
    eng::set_write_fault_hook(nullptr);
  }
  EXPECT_EQ(read_meta()["seen_pills"], Json::array());
  SeenCollections::update_pill_collection({"7"});
  EXPECT_EQ(read_meta()["seen_pills"], Json::array({7}));
}

TEST_F(SeenCollectionsTest, AFileRewrittenOutsideTheGameAfterAWriteIsReadAgain) {
  // The text of the game's own write is what the next call compares the file with; a file
  // replaced by anything else (here the same lists without the id, and a key more) is
  // read again, and what it holds is kept.
  write_meta(meta_with_lists());
  SeenCollections::update_card_collection({"2131"});
  Json outside = meta_with_lists();
  outside["win_count"] = 3;
  ASSERT_TRUE(eng::write_atomic(MetaFile::META_FILE, outside.dump(), 1 << 20));
  SeenCollections::update_card_collection({"2131"});
  const Json now = read_meta();
  EXPECT_EQ(now["seen_cards"], Json::array({1101, 2101, 2131}));
  EXPECT_EQ(now["win_count"], 3);
}

TEST_F(SeenCollectionsTest, TheShopsOpeningRecordsCardsAndPillsInOneWrite) {
  int renames = 0;
  const auto count_renames = [&renames](eng::WriteStep step) {
    if (step == eng::WriteStep::Rename) ++renames;
    return false;
  };
  write_meta(meta_with_lists());
  eng::set_write_fault_hook(count_renames);
  SeenCollections::update_card_collection({"2131"});
  eng::set_write_fault_hook(nullptr);
  const int one_write = renames;
  ASSERT_GT(one_write, 0);

  write_meta(meta_with_lists());
  renames = 0;
  eng::set_write_fault_hook(count_renames);
  const std::vector<std::string> cards = {"2131", "1101"}, pills = {"3", "12"};
  SeenCollections::update_offer_collections(cards, &pills);
  eng::set_write_fault_hook(nullptr);
  EXPECT_EQ(renames, one_write);
  Json meta = read_meta();
  EXPECT_EQ(meta["seen_cards"], Json::array({1101, 2101, 2131}));
  EXPECT_EQ(meta["seen_pills"], Json::array({3, 12}));

  // A rework day offers no pills; a list the file lacks stays missing while the other
  // list is still recorded.
  Json no_cards = meta_with_lists();
  no_cards.erase("seen_cards");
  write_meta(no_cards);
  SeenCollections::update_offer_collections(cards, nullptr);
  SeenCollections::update_offer_collections(cards, &pills);
  meta = read_meta();
  EXPECT_FALSE(meta.contains("seen_cards"));
  EXPECT_EQ(meta["seen_pills"], Json::array({3, 12}));
}

}  // namespace
}  // namespace qm
