// The replay file: what goes in comes out, ten minutes of window play fit in 64 KB, and a
// file that is cut, damaged, of another version or of another build is refused with its cause.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "game/replay/CorridaDiaria.h"
#include "game/replay/Replay.h"

namespace {

using game::EventoDeReplay;
using game::Replay;

// Ten minutes at a window's uneven 60 Hz, a swipe every two seconds and a pause on the way:
// the densest input a run has.
Replay DezMinutosDeJanela() {
  Replay r;
  r.contentHash = 0x1234567890ABCDEFull;
  r.versaoDoJogo = "1.0.0";
  r.seed = 123456789;
  r.terminada = true;
  r.tempo = 3.25;
  r.tempoSemEscala = 3.5;
  r.acumuladorFixo = 0.0125;
  r.quadroInicial = 197;
  r.perfil = std::string(1800, 'p');  // a save record's size
  // The fixed seed makes the engine repeat its sequence on each run. The distribution's mapping
  // belongs to the standard library, so exact ticks, and with them the file size, may differ
  // between toolchains.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> jitter(-9, 9);
  // 36000 frames at 60 Hz are 600 s.
  for (int f = 0; f < 36000; ++f) {
    game::QuadroDeReplay q;
    q.ticks = 167 + jitter(rng);
    // Taken before this frame adds events, so that the subtraction at the end of the loop body
    // gives the frame's own count, which is zero for most frames.
    q.inicio = static_cast<uint32_t>(r.eventos.size());
    if (f % 120 == 0) {
      // Sixteenths and whole numbers are exact in a float, and so are the sums below, which lets
      // the round trip compare positions with plain equality.
      float x = 270.0f + static_cast<float>(jitter(rng)) / 16.0f, y = 480.0f + static_cast<float>(jitter(rng));
      // Captures x and y by reference, so each call records the finger where it is at that moment;
      // the release repeats the last move's position.
      auto toque = [&](eng::InputEvent::Type t) {
        EventoDeReplay e;
        e.entrada.type = t;
        e.entrada.position = {x, y};
        r.eventos.push_back(e);
      };
      toque(eng::InputEvent::PointerDown);
      for (int k = 0; k < 5; ++k) {
        x += 30.5f + static_cast<float>(k) / 16.0f;
        toque(eng::InputEvent::PointerMove);
      }
      toque(eng::InputEvent::PointerUp);
    }
    if (f == 5000 || f == 5300) {
      EventoDeReplay e;
      e.tipo = EventoDeReplay::PAUSA_APP;
      // 1 at frame 5000 pauses and 0 at frame 5300 resumes.
      e.valor = f == 5000;
      r.eventos.push_back(e);
    }
    // 9000 is also a multiple of 120, so this frame carries eight events: the seven of a swipe,
    // then the key.
    if (f == 9000) {
      EventoDeReplay e;
      e.entrada.type = eng::InputEvent::KeyDown;
      e.entrada.key = eng::KeyCode::UpArrow;
      r.eventos.push_back(e);
    }
    q.quantos = static_cast<uint32_t>(r.eventos.size()) - q.inicio;
    r.quadros.push_back(q);
  }
  r.hashFinal = 0xFEDCBA9876543210ull;
  r.pontos = 123456;
  r.distancia = 9876;
  r.moedas = 1234;
  r.esmeraldas = 3;
  r.latifas = 2;
  return r;
}

TEST(ReplayFile, TenMinutesOfWindowPlayRoundTripInUnder64KB) {
  const Replay r = DezMinutosDeJanela();
  const std::string bytes = r.Codificar();
  // The limit is 65536 bytes for 36000 frames, about 1.8 bytes each before counting events and the
  // profile. Two bytes per frame would already take 72000.
  EXPECT_LE(bytes.size(), 64u * 1024u);
  RecordProperty("bytes", static_cast<int>(bytes.size()));
  Replay l;
  std::string erro;
  ASSERT_TRUE(Replay::Decodificar(bytes, l, erro, r.contentHash)) << erro;
  // The sizes are asserted first because the loops below index both replays by the original's
  // length.
  ASSERT_EQ(l.quadros.size(), r.quadros.size());
  ASSERT_EQ(l.eventos.size(), r.eventos.size());
  for (size_t i = 0; i < r.quadros.size(); ++i) {
    ASSERT_EQ(l.quadros[i].ticks, r.quadros[i].ticks) << i;
    ASSERT_EQ(l.quadros[i].quantos, r.quadros[i].quantos) << i;
  }
  for (size_t i = 0; i < r.eventos.size(); ++i) {
    ASSERT_EQ(l.eventos[i].tipo, r.eventos[i].tipo) << i;
    ASSERT_EQ(l.eventos[i].valor, r.eventos[i].valor) << i;
    ASSERT_EQ(l.eventos[i].entrada.type, r.eventos[i].entrada.type) << i;
    ASSERT_EQ(l.eventos[i].entrada.key, r.eventos[i].entrada.key) << i;
    ASSERT_EQ(l.eventos[i].entrada.position.x, r.eventos[i].entrada.position.x) << i;
    ASSERT_EQ(l.eventos[i].entrada.position.y, r.eventos[i].entrada.position.y) << i;
  }
  EXPECT_EQ(l.seed, r.seed);
  EXPECT_EQ(l.tempo, r.tempo);
  EXPECT_EQ(l.tempoSemEscala, r.tempoSemEscala);
  EXPECT_EQ(l.acumuladorFixo, r.acumuladorFixo);
  EXPECT_EQ(l.quadroInicial, r.quadroInicial);
  EXPECT_EQ(l.perfil, r.perfil);
  EXPECT_EQ(l.hashFinal, r.hashFinal);
  EXPECT_EQ(l.pontos, r.pontos);
  EXPECT_EQ(l.distancia, r.distancia);
  EXPECT_EQ(l.moedas, r.moedas);
  EXPECT_TRUE(l.terminada);
  EXPECT_FALSE(l.diaria);
}

// Version 2 added the recording device's owner tag; files of version 1 still read, without one.
TEST(ReplayFile, KeepsTheOwnerTagAndStillReadsTheFirstVersion) {
  Replay r = DezMinutosDeJanela();
  r.dono = "0123456789abcdef0123456789abcdef";
  Replay l;
  std::string erro;
  ASSERT_TRUE(Replay::Decodificar(r.Codificar(), l, erro, r.contentHash)) << erro;
  EXPECT_EQ(l.dono, r.dono);
  EXPECT_EQ(l.quadros.size(), r.quadros.size());
  // The tag stays set in r and l still holds it from the first decoding, so the empty dono below
  // shows that version 1 leaves it out and that decoding clears the old value.
  r.versao = 1;
  ASSERT_TRUE(Replay::Decodificar(r.Codificar(), l, erro, r.contentHash)) << erro;
  EXPECT_EQ(l.versao, 1u);
  EXPECT_EQ(l.dono, "");
  EXPECT_EQ(l.perfil, r.perfil);
  EXPECT_EQ(l.quadros.size(), r.quadros.size());
  EXPECT_EQ(l.hashFinal, r.hashFinal);
}

TEST(ReplayFile, RefusesCutDamagedForeignAndUnknownFilesNamingTheCause) {
  Replay r = DezMinutosDeJanela();
  r.quadros.resize(600);
  // Drops the events of the removed frames so both lists agree. Frames 0, 120, 240, 360 and 480
  // have swipes, so 5 x 7 = 35 events remain.
  r.eventos.resize(r.quadros.back().inicio + r.quadros.back().quantos);
  const std::string bom = r.Codificar();
  // build is the content hash the reader expects. An empty causa accepts any message, as long as
  // there is one.
  struct Caso {
    std::string nome;
    std::string bytes;
    uint64_t build;
    std::string causa;
  };
  std::vector<Caso> casos;
  for (size_t corte : {size_t{0}, size_t{3}, size_t{5}, size_t{12}, size_t{16}, bom.size() / 2, bom.size() - 1})
    casos.push_back({"cut at " + std::to_string(corte), bom.substr(0, corte), r.contentHash, ""});
  for (size_t pos : {size_t{20}, size_t{40}, bom.size() / 2, bom.size() - 3}) {
    std::string b = bom;
    // XOR with a nonzero mask always changes the byte. The positions start past the magic and the
    // version, so the expected cause is damage.
    b[pos] = static_cast<char>(b[pos] ^ 0x5A);
    casos.push_back({"byte " + std::to_string(pos) + " flipped", b, r.contentHash, "damaged"});
  }
  {
    std::string b = bom;
    // One byte is enough while the number stays below 128. The other bytes are untouched, yet the
    // cause must be the version and not damage.
    b[4] = Replay::kVersao + 1;  // the version varint right after the magic: a later format
    casos.push_back({"a later version", b, r.contentHash, "version " + std::to_string(Replay::kVersao + 1)});
  }
  // The bytes are intact here; just the expected hash differs.
  casos.push_back({"another build", bom, r.contentHash + 1, "another build"});
  casos.push_back({"not a replay", "{\"pi\":{}}", r.contentHash, "not a Zandorinho replay"});
  casos.push_back({"trailing bytes", bom + "x", r.contentHash, "damaged"});
  for (const Caso& c : casos) {
    // Fresh for each case, so a message left by an earlier refusal can't satisfy the checks.
    Replay l;
    std::string erro;
    EXPECT_FALSE(Replay::Decodificar(c.bytes, l, erro, c.build)) << c.nome;
    EXPECT_FALSE(erro.empty()) << c.nome;
    if (!c.causa.empty()) {
      EXPECT_NE(erro.find(c.causa), std::string::npos) << c.nome << ": " << erro;
    }
    // Sound files of another version or build are told apart from broken ones (the stats say which).
    const bool outra = c.nome == "a later version" || c.nome == "another build";
    // The expectation is picked by the case's name, so renaming either of those two cases means
    // changing the comparison above too.
    EXPECT_EQ(Replay::DeOutraVersao(c.bytes, c.build), outra) << c.nome;
  }
  // The control: the unaltered bytes are accepted, so the refusals above come from each case's
  // change and not from shortening the recording.
  EXPECT_FALSE(Replay::DeOutraVersao(bom, r.contentHash));
  Replay l;
  std::string erro;
  EXPECT_TRUE(Replay::Decodificar(bom, l, erro, r.contentHash)) << erro;
}

TEST(DailyRun, SeedIsAFunctionOfTheDateAndDatesAreChecked) {
  EXPECT_EQ(game::CorridaDiaria::Seed("2027-01-02"), game::CorridaDiaria::Seed("2027-01-02"));
  EXPECT_NE(game::CorridaDiaria::Seed("2027-01-02"), game::CorridaDiaria::Seed("2027-01-03"));
  // Same month and day in another year: the year must count in the seed too.
  EXPECT_NE(game::CorridaDiaria::Seed("2027-01-02"), game::CorridaDiaria::Seed("2028-01-02"));
  // 2024 is a leap year as a multiple of 4, and 2000 as a multiple of 400.
  for (const char* d : {"2027-01-02", "2024-02-29", "2000-02-29", "1999-12-31"})
    EXPECT_TRUE(game::CorridaDiaria::DataValida(d)) << d;
  // 2027 is not a leap year, nor is 1900, a multiple of 100 but not of 400. The others break the
  // month or day range, the zero padding, the four-digit year, the separator or the exact length.
  for (const char* d : {"2027-02-29", "1900-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-02", "27-01-02",
                        "2027/01/02", "", "2027-01-02x"})
    EXPECT_FALSE(game::CorridaDiaria::DataValida(d)) << d;
}

}  // namespace
