/*
 * Recovers preference rows from the raw bytes of an SQLite file without calling SQLite.
 * SalvageCells first tries candidate page layouts, scoring each by how many cells its leaf pages
 * list readably, then runs one full Scan with the winner. Scan walks the pages and hands each
 * candidate offset to ParseCell, which accepts only records that fit the four-column preference
 * shape. Listed cells are returned ahead of those found by shape, and SalvageRows relies on that
 * order when it keeps the first value per key.
 */
#include "engine/services/PrefsSalvage.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <set>

namespace eng {

namespace {

constexpr uint64_t kMaxPayload = 64u << 20;

// Big-endian read with no bounds check, so callers must have made sure the bytes exist. The
// uint8_t casts keep bytes above 0x7f from sign-extending.
uint32_t Be16(std::string_view b, uint64_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8) | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Be32(std::string_view b, uint64_t at) { return (Be16(b, at) << 16) | Be16(b, at + 2); }

// An SQLite varint at `at`, not reaching `end`; false when it does not fit.
bool Varint(std::string_view b, uint64_t& at, uint64_t end, uint64_t& out) {
  out = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return false;
    const uint8_t c = static_cast<uint8_t>(b[at++]);
    // The ninth byte gives all eight bits, since eight times seven plus eight makes 64; the
    // earlier ones give seven each, so 0x81 0x00 reads as 128.
    if (i == 8) {
      out = (out << 8) | c;
      return true;
    }
    out = (out << 7) | (c & 0x7f);
    if (!(c & 0x80)) return true;
  }
  return true;
}

// From 12 up, even types are blobs and odd ones text, with the length encoded in the number: type
// 19 is a text of (19 - 12) / 2 = 3 bytes.
uint64_t SerialSize(uint64_t t) {
  static constexpr uint64_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
  return t < 12 ? kSizes[t] : (t - 12) / 2;
}

// Needs n of at least 1. The bytes 0xFF 0x38 give -200.
int64_t ReadInt(std::string_view b, uint64_t at, uint64_t n) {
  int64_t v = static_cast<int8_t>(b[at]);  // sign from the first byte
  for (uint64_t i = 1; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

struct Layout {
  uint64_t pageSize = 4096;
  uint64_t usable = 4096;
  uint64_t pages = 0;
};

// The cell at `at` on the page starting at `page`, as a preference row, or nothing.
bool ParseCell(std::string_view b, const Layout& L, uint64_t page, uint64_t at, SalvagedCell& out) {
  const uint64_t pageEnd = std::min<uint64_t>(page + L.pageSize, b.size());
  uint64_t p = at, payload = 0, rowid = 0;
  // Five bytes is the least a row can take: the header length and four column types.
  if (!Varint(b, p, pageEnd, payload) || payload < 5 || payload > kMaxPayload) return false;
  if (!Varint(b, p, pageEnd, rowid)) return false;
  const uint64_t U = L.usable, X = U - 35;
  uint64_t local = payload;
  // A record longer than X keeps only a first part on its page. With U = 4096, X is 4061 and M is
  // 489; a payload of 5000 gives K = 489 + 4511 % 4092 = 908, so 908 bytes stay local and the
  // other 4092 exactly fill one overflow page.
  if (payload > X) {
    const uint64_t M = ((U - 12) * 32 / 255) - 23;
    const uint64_t K = M + ((payload - M) % (U - 4));
    local = K <= X ? K : M;
  }
  // The extra four bytes are the number of the first overflow page, read further down without
  // another check.
  if (p + local + (local < payload ? 4 : 0) > pageEnd) return false;
  // The record header comes first and is short: check it before gathering any overflow.
  std::string_view first = b.substr(p, local);
  uint64_t h = 0, hs = 0;
  if (!Varint(first, h, local, hs) || hs < 5 || hs > local || hs > 40) return false;
  uint64_t types[4];
  int n = 0;
  for (uint64_t q = h; q < hs;) {
    if (n == 4) return false;  // more columns than a preference row has
    if (!Varint(first, q, hs, types[n++])) return false;
    if (q > hs) return false;
  }
  if (n != 4) return false;
  uint64_t body = 0;
  for (uint64_t t : types) {
    if (t == 10 || t == 11) return false;
    body += SerialSize(t);
  }
  // The column sizes must add up to the claimed payload exactly, which rejects most random bytes
  // during the byte-by-byte search.
  if (hs + body != payload) return false;
  const bool keyText = types[0] >= 13 && types[0] % 2 == 1;
  // Types 8 and 9 are the constants 0 and 1 and take no body bytes; type 1 stores the kind in one
  // byte.
  const bool kindOk = types[1] == 8 || types[1] == 9 || types[1] == 1;
  const bool textOk = types[2] == 0 || types[2] >= 12;
  const bool floatOk = types[3] <= 9;
  if (!keyText || !kindOk || !textOk || !floatOk) return false;
  if (SerialSize(types[0]) > kMaxPrefKeyBytes || SerialSize(types[2]) > kMaxPrefValueBytes) return false;

  std::string rec(first);
  if (local < payload) {
    uint64_t next = Be32(b, p + local);
    for (uint64_t hops = 0; rec.size() < payload; ++hops) {
      // Page numbers count from 1, and the hop limit bounds a chain that loops back on itself.
      if (next < 1 || next > L.pages || hops > L.pages) return false;
      const uint64_t o = (next - 1) * L.pageSize;
      if (o + L.usable > b.size()) return false;
      const uint64_t take = std::min<uint64_t>(U - 4, payload - rec.size());
      rec.append(b.substr(o + 4, take));
      next = Be32(b, o);
    }
  }
  uint64_t v = hs;
  // From here `out` may be partly filled even when the result is false, so callers use it only on
  // true.
  out.key.assign(rec, v, SerialSize(types[0]));
  v += SerialSize(types[0]);
  int64_t kind = types[1] == 8 ? 0 : types[1] == 9 ? 1 : ReadInt(rec, v, 1);
  v += SerialSize(types[1]);
  if (kind == 0) {
    if (types[2] < 12) return false;  // a text row needs its text (a BLOB holds it as bytes)
    out.value.isFloat = false;
    out.value.s.assign(rec, v, SerialSize(types[2]));
    out.value.f = 0;
  } else if (kind == 1) {
    v += SerialSize(types[2]);
    double d = 0;
    const uint64_t t = types[3];
    if (t == 7) {
      const uint64_t bits = static_cast<uint64_t>(ReadInt(rec, v, 8));
      std::memcpy(&d, &bits, sizeof d);
    } else if (t >= 1 && t <= 6) {
      d = static_cast<double>(ReadInt(rec, v, SerialSize(t)));
    } else if (t == 8 || t == 9) {
      d = t == 9 ? 1 : 0;
    } else {
      return false;
    }
    // Checked before narrowing, because converting a double outside float's range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out.value.isFloat = true;
    out.value.s.clear();
    out.value.f = static_cast<float>(d);
  } else {
    return false;
  }
  out.offset = at;
  out.size = (p - at) + local + (local < payload ? 4 : 0);
  return true;
}

// With `byShape`, pages whose listed cells do not all read (or that do not look like table
// leaves) are also searched byte by byte: their header or pointers may be what is damaged.
std::vector<SalvagedCell> Scan(std::string_view b, const Layout& L, bool byShape) {
  std::vector<SalvagedCell> listed, shaped;
  std::set<uint64_t> seen;
  SalvagedCell c;
  for (uint64_t pg = 0; pg < L.pages; ++pg) {
    const uint64_t page = pg * L.pageSize;
    // The first page starts with the 100-byte file header, yet its cell pointers still count from
    // the page start.
    const uint64_t base = page + (pg == 0 ? 100 : 0);
    if (base + 8 > b.size()) break;
    const uint64_t end = std::min<uint64_t>(page + L.pageSize, b.size());
    bool clean = false;
    if (static_cast<uint8_t>(b[base]) == 0x0d) {
      const uint32_t cells = Be16(b, base + 3);
      clean = base + 8 + 2 * uint64_t{cells} <= end;
      for (uint32_t i = 0; i < cells && base + 8 + 2 * i + 2 <= end; ++i) {
        const uint64_t at = page + Be16(b, base + 8 + 2 * i);
        // A second pointer to the same cell also marks the page as not clean.
        if (at >= base + 8 && at < end && ParseCell(b, L, page, at, c) && seen.insert(at).second) {
          c.rank = 0;
          listed.push_back(c);
        } else {
          clean = false;
        }
      }
    }
    if (!byShape || clean) continue;
    for (uint64_t at = base; at < end; ++at)
      if (!seen.count(at) && ParseCell(b, L, page, at, c)) {
        c.rank = 1;
        shaped.push_back(c);
        seen.insert(at);
      }
  }
  listed.insert(listed.end(), shaped.begin(), shaped.end());
  return listed;
}

}  // namespace

std::vector<SalvagedCell> SalvageCells(std::string_view b) {
  // The smallest page is 512 bytes; this also covers the header reads at 16 and 20.
  if (b.size() < 512) return {};
  std::vector<uint64_t> sizes;
  uint64_t headerSize = Be16(b, 16);
  // 65536 does not fit in the two-byte field, so the format stores it as 1.
  if (headerSize == 1) headerSize = 65536;
  const bool headerOk = headerSize >= 512 && headerSize <= 65536 && (headerSize & (headerSize - 1)) == 0;
  if (headerOk) sizes.push_back(headerSize);
  for (uint64_t s = 512; s <= 65536; s *= 2)
    if (s != headerSize) sizes.push_back(s);
  const uint64_t reserved = static_cast<uint8_t>(b[20]);
  // The layout whose pages list the most readable cells, then one full search with it.
  Layout best;
  size_t bestListed = 0;
  bool first = true;
  for (uint64_t s : sizes) {
    for (uint64_t r : {reserved, uint64_t{0}}) {
      // Reserved tail bytes are tried only with the header's own page size; every size is also
      // tried with none.
      if (r != 0 && (!headerOk || r >= 64 || s != headerSize)) continue;
      Layout L;
      L.pageSize = s;
      L.usable = s - r;
      L.pages = (b.size() + s - 1) / s;
      const size_t listed = Scan(b, L, false).size();
      // Ties keep the earlier layout, so a plausible header size wins when nothing is listed under
      // any size.
      if (first || listed > bestListed) {
        best = L;
        bestListed = listed;
        first = false;
      }
      if (r == 0) break;
    }
    // The header's own size finding rows listed by their pages settles it.
    if (headerOk && s == headerSize && bestListed > 0) break;
  }
  return Scan(b, best, true);
}

PrefMap SalvageRows(std::string_view b) {
  PrefMap out;
  // try_emplace leaves an existing key alone, so a later duplicate never replaces a better-ranked
  // row.
  for (SalvagedCell& c : SalvageCells(b)) out.try_emplace(std::move(c.key), std::move(c.value));
  return out;
}

}  // namespace eng
