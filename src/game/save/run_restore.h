#pragma once
// Restoring a saved run into a freshly built run screen, in one pass and without
// waiting (the open shop follows at the end of the frame, once the screen's nodes are
// all in the tree). Objects that carry hooks (the stocks, the passives, the cards, the pills)
// are created through the run screen's own add operations, so each is connected as in
// play, with the screen's loading flag up so that no one-time grant is paid again; the
// saved plain values are then written over whatever those hooks set. An open day-end
// shop is reopened last, once every value it reads (chances, costs) is the run's own.
//
// The checks come first and change nothing: a run file that is not a record, a record
// without stocks, or a candle file that cannot be read refuses the whole load.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/save/save_loader.h"

namespace qm {

class MainScreen;
class SaveNum;

class RunRestore {
 public:
  using Json = nlohmann::ordered_json;

  // A run file read and checked: the record, and the file's own object (which keys it
  // holds decides what an older file keeps).
  struct Checked {
    SaveLoader record;
    Json file;
  };
  enum class Refusal { None, CannotOpen, Invalid, MissingStockData };
  struct ReadResult {
    std::optional<Checked> run;
    Refusal refusal = Refusal::None;
  };

  // The run file at `path` with every candle file of its stocks in `folder` ("save<N>"
  // or "archive/<id>"). Logs the reason of a refusal.
  static ReadResult read(const std::string& path, const std::string& folder);

  // The whole restoration; `save_num` is the run set-up the title screen filled.
  static void apply(MainScreen& main, const Checked& run, const SaveNum& save_num);

  // The open day-end shop, reopened in the phase the player left it.
  static void reopen_shop(MainScreen& main, const Checked& run, const SaveNum& save_num);
};

}  // namespace qm
