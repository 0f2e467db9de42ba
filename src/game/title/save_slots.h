#pragma once
// SaveSlots reads and empties the three save slots for the title screen: what a slot's
// label and summary say, whether its run can be continued, counting a new game, and
// deleting a slot's run (archived first, the loss counted). A slot whose run file the
// loader would refuse (not a run, a candle file missing or without candles) is damaged:
// the title offers only to delete it, without archiving. No state.

#include <nlohmann/json.hpp>
#include <string>

namespace qm {

class SaveSlots {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int CUSTOM_CHAR = 11;

  enum class State { EMPTY, SAVED, DAMAGED };

  struct Slot {
    int number = 1;
    State state = State::EMPTY;
    Json run = Json::object();  // the run file's dictionary when SAVED
    // The keys the title shows, each its fallback when missing or not a number.
    double total_play_time = 0;
    int portrait_id = 1;
    int difficulty = 0;
    double today_rework_day = 0;
    double tokens = 0;
    bool is_endless = false;
  };

  enum class Deleted {
    NOTHING,          // the slot held no run file
    DELETED,          // archived (when it could be) and emptied
    ARCHIVE_FAILED,   // nothing removed
    META_UNREADABLE,  // nothing removed; the archive copy stays
    PARTIAL,          // the slot folder could not be removed; no loss counted
  };

  SaveSlots() = delete;

  // Creates the slot folders that are missing.
  static void ensure_folders();
  static Slot read(int number);

  // Texts
  // Minutes and seconds, each at least two digits; no hours ("100:05").
  static std::string play_time_text(double seconds);
  // The line the run summary ends with for a difficulty; empty outside -1..10.
  static std::string difficulty_line(int difficulty);
  static std::string format_number_big_with_k(double value);
  // The slot list's label of a slot.
  static std::string label(const Slot& slot);
  // The saved run's summary: day, tokens and difficulty.
  static std::string summary(const Slot& slot);

  // A new run in a slot without a run file counts one game, except for the custom
  // character. False (the file left as it was) when the meta file cannot be read.
  static bool count_new_game(int save_number, int character);

  // Archives the slot's run, empties the slot and counts a loss unless the run was
  // endless or the custom character's.
  static Deleted delete_save(int number);
  // Empties a damaged slot without archiving or counting anything.
  static Deleted delete_damaged(int number);
  // wins / (wins + losses) in percent, to 0.01; 0 without a game.
  static double win_rate(double wins, double losses);

 private:
  static Deleted empty_slot(int number);
};

}  // namespace qm
