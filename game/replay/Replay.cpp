/*
 * Packs a recorded run into a compact binary file and reads it back. The file is a magic, a format
 * version, a content hash and two lengths, then a zlib-compressed body. Codificar writes the body
 * through Escritor, and Decodificar reads it through Leitor in exactly the same order, so a field
 * added to one must be added to the other under the same version test. DeOutraVersao looks at the
 * header alone.
 */
#include "game/replay/Replay.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

#include "game/shared/GUIRects.h"

namespace game {

namespace {

// Layout of the body (all integers are LEB128 varints, signed ones zig-zagged):
//   game version, seed, flags, date, screen, platform, fixed dt, clocks, profile,
//   frame and event counts, frames (events << 1 | duration changed, then the change),
//   events (kind byte, then the fields that kind has), end hash and results.
enum : uint8_t { kFlagDiaria = 1, kFlagTerminada = 2 };
// Pause and focus use the low bit for their value, so they take 16 to 19. Input events stay below
// 16: three bits for the type and bit 8 for a pointer id that follows.
enum : uint8_t { kEvPausa = 16, kEvFoco = 18, kEvControles = 20, kEvOutroDedo = 8 };
// A body larger than this is not a run: a cut or forged length must not allocate gigabytes.
constexpr uint64_t kMaxCorpo = 64ull << 20;

struct Escritor {
  std::string b;
  // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
  void U(uint64_t v) {
    while (v >= 0x80) {
      b.push_back(static_cast<char>((v & 0x7F) | 0x80));
      v >>= 7;
    }
    b.push_back(static_cast<char>(v));
  }
  // Zig-zag keeps small negatives short: 0, -1, 1, -2 become 0, 1, 2, 3. A plain cast of -1 would
  // take ten bytes.
  void S(int64_t v) { U((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void Byte(uint8_t v) { b.push_back(static_cast<char>(v)); }
  // Shifts put the lowest byte first whatever the machine's own byte order is.
  void Fixo(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  // The bits are copied, not rounded, so the value comes back exactly.
  void D(double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    Fixo(v, 8);
  }
  void F(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Fixo(v, 4);
  }
  void Texto(std::string_view s) {
    U(s.size());
    b.append(s);
  }
};

// A read that fails returns zero or empty text and clears ok, which no later read sets again.
// Callers can therefore read several fields in a row and test ok once.
struct Leitor {
  std::string_view b;
  size_t p = 0;
  bool ok = true;
  size_t Resta() const { return b.size() - p; }
  uint64_t U() {
    uint64_t v = 0;
    // At most ten bytes are taken, enough for 64 bits; a number that still continues after them is
    // an error.
    for (int shift = 0; shift < 64; shift += 7) {
      if (p >= b.size()) return ok = false, 0;
      uint8_t c = static_cast<uint8_t>(b[p++]);
      v |= static_cast<uint64_t>(c & 0x7F) << shift;
      if (!(c & 0x80)) return v;
    }
    return ok = false, 0;
  }
  int64_t S() {
    uint64_t u = U();
    return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
  }
  uint8_t Byte() {
    if (p >= b.size()) return ok = false, 0;
    return static_cast<uint8_t>(b[p++]);
  }
  uint64_t Fixo(int n) {
    if (Resta() < static_cast<size_t>(n)) return ok = false, 0;
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(b[p++])) << (8 * i);
    return v;
  }
  double D() {
    uint64_t v = Fixo(8);
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  float F() {
    uint32_t v = static_cast<uint32_t>(Fixo(4));
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  std::string Texto() {
    uint64_t n = U();
    // Checked before the copy, so a damaged length cannot ask for more text than the body holds.
    if (!ok || n > Resta()) return ok = false, std::string();
    std::string s(b.substr(p, n));
    p += n;
    return s;
  }
};

// Positions are kept in sixteenths: 10.3 is stored as 165 and comes back as 10.3125, an error of
// at most 1/32.
int64_t Dezesseis(float v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * 16.0)); }
float DeDezesseis(int64_t v) { return static_cast<float>(static_cast<double>(v) / 16.0); }

}  // namespace

std::string Replay::Codificar() const {
  Escritor c;
  c.Texto(versaoDoJogo);
  c.U(seed);
  c.Byte(static_cast<uint8_t>((diaria ? kFlagDiaria : 0) | (terminada ? kFlagTerminada : 0)));
  c.Texto(data);
  c.U(static_cast<uint64_t>(larguraTela));
  c.U(static_cast<uint64_t>(alturaTela));
  c.U(static_cast<uint64_t>(plataforma));
  // The replay's own version decides which fields are written: the screen fit and safe area from 3
  // on, the owner and salt from 2 on.
  if (versao >= 3) {
    c.F(ajusteTela);
    for (float a : areaSegura) c.F(a);
  }
  c.D(dtFixo);
  c.D(tempo);
  c.D(tempoSemEscala);
  c.D(acumuladorFixo);
  c.F(escalaDeTempo);
  c.S(quadroInicial);
  c.S(gravadaEm);
  c.Texto(perfil);
  if (versao >= 2) {
    c.Texto(dono);
    c.U(sal);
  }
  c.U(quadros.size());
  c.U(eventos.size());
  int64_t ticksAnterior = 0;
  for (const QuadroDeReplay& q : quadros) {
    // Durations are stored only without a fixed step, and only when they change. Frames of 166,
    // 166 and 170 ticks with no events give the control values 1, 0 and 1, with the changes +166
    // and +4.
    const bool mudou = dtFixo <= 0 && q.ticks != ticksAnterior;
    c.U((static_cast<uint64_t>(q.quantos) << 1) | (mudou ? 1 : 0));
    if (mudou) c.S(q.ticks - ticksAnterior);
    if (dtFixo <= 0) ticksAnterior = q.ticks;
  }
  // The differences are between positions already rounded, so rounding errors do not add up along
  // a drag.
  int64_t px = 0, py = 0;
  for (const EventoDeReplay& e : eventos) {
    if (e.tipo == EventoDeReplay::PAUSA_APP || e.tipo == EventoDeReplay::FOCO_APP) {
      c.Byte(static_cast<uint8_t>((e.tipo == EventoDeReplay::PAUSA_APP ? kEvPausa : kEvFoco) + (e.valor ? 1 : 0)));
      continue;
    }
    if (e.tipo == EventoDeReplay::CONTROLES) {
      c.Byte(kEvControles);
      // A negative count is stored as 0, since the unsigned form cannot carry it.
      c.U(static_cast<uint64_t>(std::max(0, e.valor)));
      continue;
    }
    const eng::InputEvent& in = e.entrada;
    c.Byte(static_cast<uint8_t>(in.type | (in.pointerId != 0 ? kEvOutroDedo : 0)));
    if (in.pointerId != 0) c.S(in.pointerId);
    switch (in.type) {
      case eng::InputEvent::KeyDown:
      case eng::InputEvent::KeyUp:
        c.U(static_cast<uint64_t>(in.key));
        break;
      case eng::InputEvent::Text:
        break;
      case eng::InputEvent::Scroll:
        c.S(Dezesseis(in.scroll.x));
        c.S(Dezesseis(in.scroll.y));
        // A scroll also carries the pointer's position, so it goes on to the code for positions.
        [[fallthrough]];
      default: {
        const int64_t x = Dezesseis(in.position.x), y = Dezesseis(in.position.y);
        c.S(x - px);
        c.S(y - py);
        px = x;
        py = y;
      }
    }
  }
  c.Fixo(hashFinal, 8);
  for (int v : {pontos, distancia, moedas, esmeraldas, latifas}) c.S(v);

  // The bound is the worst case for this size, so one call is enough; cap then holds the size
  // really used.
  uLongf cap = compressBound(static_cast<uLong>(c.b.size()));
  std::string z(cap, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &cap, reinterpret_cast<const Bytef*>(c.b.data()),
            static_cast<uLong>(c.b.size()), Z_BEST_COMPRESSION);
  z.resize(cap);

  Escritor f;
  f.b.append(kMagia, 4);
  f.U(versao);
  // The version, hash and lengths stay outside the compressed part, so a reader can turn a file
  // down before unpacking it.
  f.Fixo(contentHash, 8);
  f.U(c.b.size());
  f.U(z.size());
  f.b += z;
  return f.b;
}

// True for a version this build does not read or for another content hash. Bytes that are not a
// replay, or that end inside the header fields read here, give false. An expected hash of 0 skips
// the hash comparison.
bool Replay::DeOutraVersao(std::string_view bytes, uint64_t contentHashEsperado) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagia, 4) != 0) return false;
  Leitor f{bytes.substr(4)};
  const uint64_t versao = f.U();
  if (!f.ok) return false;
  if (versao < 1 || versao > kVersao) return true;
  const uint64_t hash = f.Fixo(8);
  return f.ok && contentHashEsperado != 0 && hash != contentHashEsperado;
}

// The result is cleared first and filled along the way, so after a failure it may be half read:
// use it only when this returns true. An expected hash of 0 accepts any content.
bool Replay::Decodificar(std::string_view bytes, Replay& out, std::string& erro, uint64_t contentHashEsperado) {
  out = Replay{};
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagia, 4) != 0) {
    erro = "not a Zandorinho replay (the file does not begin with ZRUN)";
    return false;
  }
  Leitor f{bytes.substr(4)};
  const uint64_t versao = f.U();
  if (!f.ok) {
    erro = "the replay is cut short (it ends inside its header)";
    return false;
  }
  if (versao < 1 || versao > kVersao) {
    erro = "the replay has format version " + std::to_string(versao) + "; this game reads versions 1 to " +
           std::to_string(kVersao);
    return false;
  }
  const uint64_t hash = f.Fixo(8);
  const uint64_t tamCorpo = f.U(), tamZ = f.U();
  if (!f.ok) {
    erro = "the replay is cut short (it ends inside its header)";
    return false;
  }
  if (contentHashEsperado != 0 && hash != contentHashEsperado) {
    erro = "the replay was recorded by another build of the game (content " + std::to_string(hash) + ", this build " +
           std::to_string(contentHashEsperado) + ")";
    return false;
  }
  // Together with the next test this makes the compressed length exactly what remains, so
  // unpacking stays inside the given bytes.
  if (tamZ > f.Resta()) {
    erro = "the replay is cut short (" + std::to_string(f.Resta()) + " of " + std::to_string(tamZ) +
           " bytes of its frames are there)";
    return false;
  }
  if (tamZ < f.Resta()) {
    erro = "the replay is damaged (there are bytes after its end)";
    return false;
  }
  // Must come before the buffer is allocated, since this length comes straight from the file.
  if (tamCorpo > kMaxCorpo) {
    erro = "the replay is damaged (its size is not believable)";
    return false;
  }
  std::string corpo(tamCorpo, '\0');
  // Goes in as the room available and comes back as the bytes produced; a body shorter than
  // announced is rejected as well.
  uLongf n = static_cast<uLongf>(tamCorpo);
  const int zr = uncompress(reinterpret_cast<Bytef*>(corpo.data()), &n,
                            reinterpret_cast<const Bytef*>(bytes.data() + 4 + f.p), static_cast<uLong>(tamZ));
  if (zr != Z_OK || n != tamCorpo) {
    erro = "the replay is damaged (its compressed frames do not unpack)";
    return false;
  }

  Leitor c{corpo};
  Replay& r = out;
  r.versao = static_cast<uint32_t>(versao);
  r.contentHash = hash;
  r.versaoDoJogo = c.Texto();
  r.seed = c.U();
  const uint8_t flags = c.Byte();
  r.diaria = flags & kFlagDiaria;
  r.terminada = flags & kFlagTerminada;
  r.data = c.Texto();
  r.larguraTela = static_cast<int>(c.U());
  r.alturaTela = static_cast<int>(c.U());
  r.plataforma = static_cast<int>(c.U());
  // Remembered here and reported with the other range checks, once it is known that the header
  // could be read at all.
  bool areaValida = true;
  if (r.versao >= 3) {
    r.ajusteTela = c.F();
    for (float& a : r.areaSegura) {
      a = c.F();
      areaValida = areaValida && a >= 0.0f && a <= 8192.0f;
    }
  }
  r.dtFixo = c.D();
  r.tempo = c.D();
  r.tempoSemEscala = c.D();
  r.acumuladorFixo = c.D();
  r.escalaDeTempo = c.F();
  r.quadroInicial = c.S();
  r.gravadaEm = c.S();
  r.perfil = c.Texto();
  if (r.versao >= 2) {
    r.dono = c.Texto();
    r.sal = c.U();
  }
  const uint64_t nq = c.U(), ne = c.U();
  auto danificado = [&](const char* onde) {
    erro = std::string("the replay is damaged (") + onde + ")";
    return false;
  };
  if (!c.ok) return danificado("its header does not read");
  // Each frame and each event takes at least one byte, so a count above the bytes left is false.
  // Testing it here bounds both resizes below.
  if (nq > c.Resta() || ne > c.Resta()) return danificado("it counts more frames than it holds");
  // The ranges are written as negated conditions so that NaN, which fails every comparison, is
  // rejected too.
  if (!(r.dtFixo >= 0 && r.dtFixo <= 1) || r.larguraTela < 64 || r.alturaTela < 64 || r.larguraTela > 8192 ||
      r.alturaTela > 8192 || !std::isfinite(r.tempo) || !std::isfinite(r.tempoSemEscala) ||
      !std::isfinite(r.acumuladorFixo) || !std::isfinite(r.escalaDeTempo) ||
      !(r.ajusteTela >= GUIRects::kAjusteMinimo && r.ajusteTela <= GUIRects::kAjusteMaximo) || !areaValida)
    return danificado("its starting state is out of range");
  r.quadros.resize(nq);
  uint64_t totalEventos = 0;
  int64_t ticks = 0;
  for (QuadroDeReplay& q : r.quadros) {
    const uint64_t ctrl = c.U();
    // Without the change bit a frame lasts as long as the one before it. By the limit below, 10000
    // ticks are a second, so 166 ticks are 16.6 ms.
    if (ctrl & 1) ticks += c.S();
    if (ticks < 0 || ticks > 10000) return danificado("a frame lasts longer than a second");
    q.ticks = ticks;
    q.quantos = static_cast<uint32_t>(ctrl >> 1);
    // Events lie in one flat list, and a frame knows its first event and its count: counts of 2, 0
    // and 1 start at 0, 2 and 2. The total is checked in every round, so the start fits in 32
    // bits.
    q.inicio = static_cast<uint32_t>(totalEventos);
    totalEventos += ctrl >> 1;
    if (!c.ok || totalEventos > ne) return danificado("its frames do not read");
  }
  if (totalEventos != ne) return danificado("its frames and events do not match");
  r.eventos.resize(ne);
  int64_t px = 0, py = 0;
  for (EventoDeReplay& e : r.eventos) {
    const uint8_t k = c.Byte();
    if (k == kEvPausa || k == kEvPausa + 1 || k == kEvFoco || k == kEvFoco + 1) {
      // The order of the two kinds matters here: 16 and 17 are pause, 18 and 19 are focus.
      e.tipo = k < kEvFoco ? EventoDeReplay::PAUSA_APP : EventoDeReplay::FOCO_APP;
      e.valor = (k & 1) ? 1 : 0;
      continue;
    }
    if (k == kEvControles) {
      e.tipo = EventoDeReplay::CONTROLES;
      // Capped while still unsigned, so a huge number cannot turn negative in the cast.
      e.valor = static_cast<int>(std::min<uint64_t>(c.U(), 16));
      continue;
    }
    const uint8_t t = k & 7;
    if (k > 15 || t > eng::InputEvent::Scroll) return danificado("an event of an unknown kind");
    eng::InputEvent& in = e.entrada;
    in.type = static_cast<eng::InputEvent::Type>(t);
    if (k & kEvOutroDedo) in.pointerId = static_cast<int>(c.S());
    switch (in.type) {
      case eng::InputEvent::KeyDown:
      case eng::InputEvent::KeyUp: {
        const uint64_t key = c.U();
        // Tested before the cast, so no key outside the enumeration leaves this function.
        if (key >= static_cast<uint64_t>(eng::KeyCode::Count)) return danificado("an unknown key");
        in.key = static_cast<eng::KeyCode>(key);
        break;
      }
      case eng::InputEvent::Text:
        break;
      case eng::InputEvent::Scroll:
        in.scroll.x = DeDezesseis(c.S());
        in.scroll.y = DeDezesseis(c.S());
        [[fallthrough]];
      default:
        // Sums whole sixteenths, the exact reverse of the writer's differences; the order of reads
        // within an event must match the writer's.
        px += c.S();
        py += c.S();
        in.position = {DeDezesseis(px), DeDezesseis(py)};
    }
    if (!c.ok) return danificado("its events do not read");
  }
  r.hashFinal = c.Fixo(8);
  r.pontos = static_cast<int>(c.S());
  r.distancia = static_cast<int>(c.S());
  r.moedas = static_cast<int>(c.S());
  r.esmeraldas = static_cast<int>(c.S());
  r.latifas = static_cast<int>(c.S());
  if (!c.ok) return danificado("its results do not read");
  // Bytes left over mean that reader and writer disagree on the layout, so the run is refused even
  // though each field could be read.
  if (c.Resta() != 0) return danificado("there are bytes after its results");
  return true;
}

}  // namespace game
