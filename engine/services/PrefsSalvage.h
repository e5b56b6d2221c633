#pragma once
// Reads preference rows straight out of the bytes of a damaged store file, for when SQLite
// itself gives up on it (a flipped header, a broken page). Every table-leaf cell whose record
// has the shape of a preference row is taken; the page size comes from the header or, when
// that is damaged, from whichever size finds the most rows.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/services/PrefsDatabase.h"

namespace eng {

struct SalvagedCell {
  std::string key;
  PrefValue value;
  uint64_t offset = 0;  // where the cell starts in the file
  uint64_t size = 0;    // its bytes on that page (overflow pages not counted)
  int rank = 0;         // 0: listed by its page; 1: found by its shape in a page's other bytes
};

// Every cell found, best first: for each key, rows a page still lists come before rows found
// only by their shape (which may be an older copy in freed space).
std::vector<SalvagedCell> SalvageCells(std::string_view file);
// The first (best) value of each key.
PrefMap SalvageRows(std::string_view file);

}  // namespace eng
