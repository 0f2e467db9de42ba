#pragma once
// SeenCollections adds what the day-end shop shows to the meta-progression file's lists
// of things the player has met: card offers to "seen_cards", pill offers to
// "seen_pills", weekly events and the passives of a bought pack to "seen_perks". Each
// call reads the whole file, appends the ids its list lacks and writes the file back;
// ids are never removed. The file's decoded form is kept with its text between calls,
// and used while the file's text is unchanged. Without a meta file nothing happens (and no file is made),
// whatever the run's saving state.
//
// A file that cannot be decoded, or whose list is missing or not a list, is left as it
// is with a console line: the title screen repairs such a file from its backup before
// the next run, and writing over it here could lose what it still holds.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class SeenCollections {
 public:
  static constexpr std::string_view SEEN_CARDS = "seen_cards";
  static constexpr std::string_view SEEN_PERKS = "seen_perks";
  static constexpr std::string_view SEEN_PILLS = "seen_pills";

  SeenCollections() = delete;

  // The shop's writers
  static void update_card_collection(const std::vector<std::string>& current_indexes);
  static void update_pill_collection(const std::vector<std::string>& current_pill_indexes);
  // The shop's opening: its card offers and, unless `current_pill_indexes` is null, its
  // pill offers, in one write of the file.
  static void update_offer_collections(const std::vector<std::string>& current_indexes,
                                       const std::vector<std::string>* current_pill_indexes);
  static void update_event_collection(const std::string& indexevent);
  static void update_perk_collection(const std::string& indexp1, const std::string& indexp2,
                                     const std::string& indexp3);

  // Appends each id (a whole-number text; empty ones are offers not drawn and are
  // skipped) that `list` lacks, in order. True when the file was written.
  static bool add_seen(std::string_view list, const std::vector<std::string>& ids);
  // The same for several lists, read once and written once.
  struct SeenIds {
    std::string_view list;
    const std::vector<std::string>& ids;
  };
  static bool add_seen(std::initializer_list<SeenIds> lists);
};

}  // namespace qm
