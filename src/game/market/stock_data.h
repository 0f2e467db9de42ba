#pragma once
// StockData holds the two lists of name parts a new stock's name is drawn from. The
// first part comes from `rand_name_1`, the second from `rand_name_2`, each picked
// uniformly over the entries, so a word listed twice is twice as likely. The lists
// never change, so the single instance needs no reset.

#include <string>
#include <vector>

namespace qm {

class StockData {
 public:
  // The program's single instance
  static const StockData& instance();

  // Name parts, in their listed order
  std::vector<std::string> rand_name_1;
  std::vector<std::string> rand_name_2;

 private:
  StockData();
};

}  // namespace qm
