// The upgrade table: one row per card upgrade ("tag") with the game's own English texts,
// the text each upgrade's description gives, and the two lists the card shop draws its
// upgrade offers from. The one-line summaries are older than the descriptions and do
// not always agree with them; the shop shows the descriptions.

#include <string_view>
#include <utility>

#include "game/dayend/upgrade_tables.h"

namespace qm {
namespace {

// Both folders end in a slash because the file name is appended to them as it stands.
constexpr const char* TAG_FOLDER = "Graphics/UI/tags/";
constexpr const char* SKILL_FOLDER = "Graphics/UI/skills/";

// Takes six text arguments in a row, and a string literal fits any of them, so two swapped
// arguments still compile. Keep to the order name, tag name, picture file, summary, colour,
// description. The file is a bare name: "tag1.png" becomes "Graphics/UI/tags/tag1.png".
UpgradeRow row(int id, std::string name, std::string tagname, std::string_view file,
               std::string desc, std::string mycolor, std::string description) {
  UpgradeRow r;
  r.record.upgrade_id = id;
  r.record.name = std::move(name);
  r.record.tagname = std::move(tagname);
  // The string_view is turned into a std::string first, because a plain character pointer and a
  // string_view cannot be joined with +.
  r.record.thumbnail = TAG_FOLDER + std::string(file);
  r.record.desc = std::move(desc);
  r.record.mycolor = std::move(mycolor);
  // The description sits beside the record, not inside it, so code that is handed only the record
  // has the short summary and not this text.
  r.description = std::move(description);
  return r;
}

// Adds the rows in ascending id order, in three groups: 0 to 7, 100 to 111 and 1001 to 1003. The
// gaps mean an id is not an index: id 100 is the ninth row.
std::vector<UpgradeRow> build() {
  // Shared summaries: this one serves rows 6, 100, 101 and 102, and the next serves 108 and 110.
  // Changing either changes all of its rows, while their descriptions stay separate.
  const std::string tenfold = "10x price change amount";
  const std::string copy_on_trigger =
      "ADD A COPY OF THIS CARD IN DECK, IF TRIGGERED MORE THAN 5 TIMES IN SINGLE PHASE";
  std::vector<UpgradeRow> rows;
  // The shop's fallback offer when its draw keeps meeting ids already offered.
  UpgradeRow empty = row(0, "EMPTY", "EMPTY", "", "PLACEHOLDER UPGRADE", "white", "BLANK UPGRADE");
  // row() puts the tag folder in front of every file name, so with an empty name it leaves just
  // the folder. This picture lives in the skills folder, so the whole path is replaced before the
  // row is stored.
  empty.record.thumbnail = SKILL_FOLDER + std::string("hourglass1.png");
  rows.push_back(std::move(empty));
  rows.push_back(row(1, "MODIFY: +1", "ONE_UP", "tag1.png", "CHANGE CARD VALUE BY 1", "skyblue",
                     "INCREASE CARD NUMBER BY 1\n(MAX: 9)"));
  rows.push_back(row(2, "REPEAT", "REPEAT", "tag2.png", "BASE REPEAT COUNT +1", "orange",
                     "TARGET CARD RETRIGGERS ONCE MORE"));
  rows.push_back(row(3, "QUICK", "QUICK", "tag3.png", "DOESN'T TAKE UP QUEUE COUNT", "purple",
                     "IF TARGET CARD IS BEING PLAYED, INCREASE PLAYABLE CARD COUNT BY 1"));
  rows.push_back(row(4, "RANDOM", "RANDOM", "tag4.png", "UP A RANDOM UPGRADE", "pink",
                     "TARGET CARD GAINS +1 ON ONE OF ITS UPGRADES"));
  // Two rows are called WHIPSAW, this one and 101, with the same tag name as well. This one
  // retriggers the card and 101 doubles its effect, so only the id tells them apart.
  rows.push_back(row(5, "WHIPSAW", "WHIPSAW", "tag1.png",
                     "IF CARD TYPE DIFFERENT FROM PREV, RETRIGGER +1", "skyblue",
                     "IF TARGET CARD IS TRIGGERED AFTER A DIFFERENT TYPE CARD, RETRIGGER +1"));
  rows.push_back(row(6, "MADNESS", "MADNESS", "tag6.png", tenfold, "red",
                     "TARGET'S PRICE MODIFIER x10.\n\nTARGET ADDS A COPY OF ITSELF NUMBERED '0' ON "
                     "EVERY TRIGGER"));
  rows.push_back(row(7, "MODIFY: -1", "-1", "tag6.png", "CHANGE CARD VALUE BY 1", "red",
                     // A decrease is bounded below: the card's number stops at 0.
                     "DECREASE CARD NUMBER BY 1\n(MIN: 0)"));
  rows.push_back(row(100, "VOLATILE", "VOLATILE", "tag1.png", tenfold, "skyblue",
                     "MODIFY THIS CARD'S EFFECT BY X1.5"));
  rows.push_back(row(101, "WHIPSAW", "WHIPSAW", "tag5.png", tenfold, "yellow",
                     "CARD'S EFFECT IS MODIFIED BY X2.0, IF PLAYED AFTER A DIFFERENT TYPE CARD"));
  rows.push_back(row(102, "PANIC", "PANIC", "tag2.png", tenfold, "orange",
                     "MODIFY THIS CARD'S EFFECT BY X10.0.\nTHIS CARD CANNOT RETRIGGER ANYMORE."));
  rows.push_back(row(103, "BANDWAGON", "BANDWAGON", "tag2.png", "2.0X IF NUMBER UNDER 3", "orange",
                     "CARD EFFECT X2.0, IF CARD NUMBER IS 3 OR LESS"));
  rows.push_back(row(104, "HONORED", "HONORED", "tag2.png", "10% CHANCE TO ADD A TOKEN", "orange",
                     "+10% CHANCE TO ADD A TOKEN ON TRIGGER"));
  rows.push_back(row(105, "AFTERMARKET", "AFTERMARKET", "tag2.png", "RETRIGGER +1 IF NO DISCARD",
                     "orange", "RETRIGGER +1, IF NO DISCARDS ARE REMAINING"));
  rows.push_back(row(106, "PARROT", "PARROT", "tag2.png",
                     "IF RETRIGGERED 3 OR MORE TIMES, RETRIGGER +3", "orange",
                     "IF THIS CARD TRIGGERED 3 OR MORE TIMES, RETRIGGER +3"));
  rows.push_back(row(107, "BIAS", "BIAS", "tag2.png", "X1.1 PER EVERY SAME NUMBERED CARD IN DECK",
                     "orange", "CARD EFFECT X1.1 PER EVERY SAME NUMBERED CARD IN DECK"));
  rows.push_back(row(108, "CULT", "CULT", "tag2.png", copy_on_trigger, "orange",
                     "+5% CHANCE TO COPY THIS CARD IN DECK UPON TRIGGERING"));
  rows.push_back(row(109, "EFFICIENCY", "EFFICIENCY", "tag2.png",
                     "IF LESS THAN 3 CARDS WERE PLAYED THIS PHASE", "orange",
                     "RETRIGGER +1, IF 3 OR LESS CARDS ARE BEING PLAYED"));
  rows.push_back(row(110, "ACE", "ACE", "tag2.png", copy_on_trigger, "orange",
                     "CARD EFFECT X10, IF BEING PLAYED ALONE"));
  rows.push_back(row(111, "STATIC", "STATIC", "tag2.png",
                     "THIS CARD CANNOT BE DELETED, OR TRANSFORMED.", "orange",
                     "THIS CARD CANNOT BE DELETED OR TRANSFORMED."));
  // The three bonus rows carry a "BONUS: " prefix in the name but not in the tag name, so the two
  // cannot be compared with each other. Their pictures come from the same tag folder.
  rows.push_back(
      row(1001, "BONUS: TOKENS", "TOKENS", "bonus1.png", "TOKENS +5", "green", "TOKENS +3"));
  rows.push_back(row(1002, "BONUS: SEED", "SEED", "bonus2.png", "starting balance +10%", "skyblue",
                     "DAILY CASH +10%"));
  rows.push_back(
      row(1003, "BONUS: TOLERANCE", "TOLERANCE", "bonus3.png", "DISCARD +1", "red", "DISCARD +1"));
  return rows;
}

}  // namespace

// build() runs once, on the first call, and later calls return the same vector. It is never
// changed afterwards, so pointers to its rows stay good while the program runs.
const std::vector<UpgradeRow>& upgrade_table() {
  static const std::vector<UpgradeRow> rows = build();
  return rows;
}

// Ids are strings here and ints in the rows, so "7" stands for upgrade 7. Having a row does not
// put an upgrade on offer: 0, 2 to 6, 111 and the three bonuses are in neither list. An id added
// here needs a row in upgrade_table() to supply its texts.
const UpgradePoolTables& upgrade_pool_tables() {
  static const UpgradePoolTables pools = {
      {"1", "7", "100", "101", "103", "104", "105", "107", "109"},
      {"102", "106", "108", "110"},
  };
  return pools;
}

}  // namespace qm
