// The game's music tracks: each score in tools/music/partituras renders to the OGG the game
// loads, lasts at least two minutes, and neither the score nor the rendered audio repeats
// itself within the first two minutes (the old tracks looped every 13-16 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "tools/music/Partitura.h"

namespace fs = std::filesystem;
using partitura::Musica;

namespace {

constexpr double kSemRepetir = 120.0;  // seconds that must not repeat

struct Faixa {
  std::string nome;
  Musica musica;
  eng::DecodedAudio audio;
};

std::vector<unsigned char> Ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<Faixa>& Faixas() {
  static const std::vector<Faixa> faixas = [] {
    std::vector<Faixa> v;
    for (const auto& e : fs::directory_iterator(fs::path(ZAN_SOURCE_DIR) / "tools/music/partituras")) {
      if (e.path().extension() != ".json") continue;
      std::ifstream in(e.path());
      Faixa f{e.path().stem().string(), partitura::LerPartitura(partitura::Json::parse(in)), {}};
      auto bytes = Ler(fs::path(ZAN_SOURCE_DIR) / "data/Audio" / (f.musica.destino + ".ogg"));
      std::string erro;
      if (!eng::AudioDecoder::DecodeOgg(bytes, f.audio, erro)) f.audio = {};
      v.push_back(std::move(f));
    }
    return v;
  }();
  return faixas;
}

// What sounds in each bar (every part's notes, relative to the bar), to compare bars exactly.
std::vector<std::string> Compassos(const Musica& m) {
  const double c = m.batidasPorCompasso;
  std::vector<std::string> bars(static_cast<size_t>(std::ceil(m.batidas / c - 1e-9)));
  for (size_t p = 0; p < m.partes.size(); ++p)
    for (const auto& n : m.partes[p].notas) {
      const size_t b = static_cast<size_t>(n.inicio / c + 1e-9);
      bars[b] += std::to_string(p) + ":" + std::to_string(std::lround((n.inicio - b * c) * 96)) + "," +
                 std::to_string(std::lround(n.duracao * 96)) + "," + std::to_string(n.tecla) + "," +
                 std::to_string(n.velocidade) + ";";
    }
  return bars;
}

// The largest share of bars that equal the bar `lag` bars later, over the lags that fit in
// the first two minutes: 1.0 means the music loops with that period.
double MaiorRepeticao(const std::vector<std::string>& bars, int barrasNaJanela) {
  double pior = 0;
  const int n = std::min(barrasNaJanela, static_cast<int>(bars.size()));
  for (int lag = 1; lag < n; ++lag) {
    int iguais = 0, total = 0;
    for (int i = 0; i + lag < n; ++i, ++total) iguais += bars[i] == bars[i + lag];
    pior = std::max(pior, static_cast<double>(iguais) / total);
  }
  return pior;
}

// Log energy in three bands (below ~300 Hz, ~300-2500 Hz, above) per 1/20 s frame.
std::vector<std::array<double, 3>> Envelope(const eng::DecodedAudio& a, double segundos) {
  const int quadro = a.frequency / 20, ch = std::max(1, a.channels);
  const double kb = 1 - std::exp(-2 * M_PI * 300.0 / a.frequency), km = 1 - std::exp(-2 * M_PI * 2500.0 / a.frequency);
  double lo = 0, mid = 0;
  std::vector<std::array<double, 3>> env;
  std::array<double, 3> acc{};
  const int frames = std::min(a.frames, static_cast<int>(segundos * a.frequency));
  for (int i = 0; i < frames; ++i) {
    double x = 0;
    for (int c = 0; c < ch; ++c) x += a.pcm[static_cast<size_t>(i) * ch + c] / 32768.0;
    x /= ch;
    lo += kb * (x - lo);
    mid += km * (x - mid);
    const double bands[3] = {lo, mid - lo, x - mid};
    for (int b = 0; b < 3; ++b) acc[b] += bands[b] * bands[b];
    if ((i + 1) % quadro == 0) {
      for (double& e : acc) e = std::log10(e / quadro + 1e-9);
      env.push_back(acc);
      acc = {};
    }
  }
  return env;
}

// The smallest difference between the audio and itself shifted by any lag from 2 s up, over
// the first two minutes, relative to the envelope's spread: near 0 for a loop.
double MenorDiferenca(const std::vector<std::array<double, 3>>& env, double* lagSegundos) {
  double media[3] = {}, var = 0;
  for (const auto& e : env)
    for (int b = 0; b < 3; ++b) media[b] += e[b] / env.size();
  for (const auto& e : env)
    for (int b = 0; b < 3; ++b) var += (e[b] - media[b]) * (e[b] - media[b]) / env.size();
  double menor = 1e9;
  const size_t n = env.size();
  for (size_t lag = 40; lag + 200 < n; ++lag) {  // 2 s up to 10 s before the end of the window
    double d = 0;
    for (size_t t = 0; t + lag < n; ++t)
      for (int b = 0; b < 3; ++b) d += (env[t][b] - env[t + lag][b]) * (env[t][b] - env[t + lag][b]);
    d /= (n - lag) * 2 * var;
    if (d < menor) {
      menor = d;
      if (lagSegundos) *lagSegundos = lag / 20.0;
    }
  }
  return menor;
}

}  // namespace

TEST(Musica, EveryTrackIsRenderedFromItsScoreAndLastsTwoMinutes) {
  ASSERT_GE(Faixas().size(), 5u) << "menu, three run tracks, score screen";
  std::map<std::string, bool> destinos;
  for (const Faixa& f : Faixas()) {
    SCOPED_TRACE(f.nome);
    destinos[f.musica.destino] = true;
    ASSERT_GT(f.audio.frames, 0) << "data/Audio/" << f.musica.destino << ".ogg missing or broken";
    const double segundos = static_cast<double>(f.audio.frames) / f.audio.frequency;
    EXPECT_GE(f.musica.Segundos(), kSemRepetir);
    EXPECT_NEAR(segundos, f.musica.Segundos(), 0.05) << "the OGG is not the current score: run tools/music/render.sh";
  }
  for (const char* d : {"Musica/menu", "Musica/corrida", "Musica/corrida_deserto", "Musica/corrida_caverna",
                        "Interface/trilha_tela_de_pontos"})
    EXPECT_TRUE(destinos.count(d)) << d << " has no score";
}

TEST(Musica, NoTrackRepeatsWithinTwoMinutesInItsScoreOrItsSound) {
  for (const Faixa& f : Faixas()) {
    SCOPED_TRACE(f.nome);
    const double segundosPorCompasso = f.musica.batidasPorCompasso * 60.0 / f.musica.bpm;
    const int barras = static_cast<int>(kSemRepetir / segundosPorCompasso);
    // Sections come back (that is what makes a song), but never as the same run of bars.
    EXPECT_LT(MaiorRepeticao(Compassos(f.musica), barras), 0.5);
    double lag = 0;
    const double d = MenorDiferenca(Envelope(f.audio, kSemRepetir), &lag);
    EXPECT_GT(d, 0.15) << "the sound repeats itself " << lag << " s later";
  }
}

// The checks catch a loop: a 16-bar score played over and over, and its audio tiled.
TEST(Musica, TheRepeatChecksCatchALoopingTrack) {
  const auto j = partitura::Json::parse(R"({
    "destino": "Musica/x", "bpm": 120,
    "partes": {"a": {"canal": 0}},
    "padroes": {"p": "C4/4 E4 G4 C5 | D4/2 F4/2"},
    "secoes": {"L": {"compassos": 4, "partes": {"a": "p*2"}}},
    "forma": "L*20"})");
  const Musica m = partitura::LerPartitura(j);
  EXPECT_GE(m.Segundos(), kSemRepetir);
  EXPECT_GT(MaiorRepeticao(Compassos(m), 60), 0.9);

  const Faixa& f = Faixas().front();
  eng::DecodedAudio loop = f.audio;
  const int periodo = 13 * f.audio.frequency;  // the old run track's 13 s
  loop.pcm.resize(static_cast<size_t>(periodo) * f.audio.channels);
  while (loop.pcm.size() < f.audio.pcm.size())
    loop.pcm.insert(loop.pcm.end(), loop.pcm.begin(), loop.pcm.begin() + periodo * f.audio.channels);
  loop.frames = static_cast<int>(loop.pcm.size() / f.audio.channels);
  double lag = 0;
  EXPECT_LT(MenorDiferenca(Envelope(loop, kSemRepetir), &lag), 0.05);
  EXPECT_LT(std::fmod(lag + 0.05, 13.0), 0.15) << "found at " << lag << " s, not a multiple of the loop";
}

TEST(Musica, ScoreErrorsNameWhereTheyAre) {
  const struct {
    const char* partitura;
    const char* diz;
  } casos[] = {
      {R"({"destino":"Musica/x","partes":{"a":{}},"padroes":{"p":"C4/4 E4 G4"},
          "secoes":{"S":{"compassos":1,"partes":{"a":"p"}}},"forma":"S"})",
       "patterns last 3"},
      {R"({"destino":"Musica/x","partes":{"a":{}},"padroes":{"p":"C4/4 H4 G4 C4"},
          "secoes":{"S":{"compassos":1,"partes":{"a":"p"}}},"forma":"S"})",
       "\"H4\""},
      {R"({"destino":"Musica/x","partes":{"a":{}},"padroes":{"p":"C4/4 E4 | G4/2"},
          "secoes":{"S":{"compassos":1,"partes":{"a":"p"}}},"forma":"S"})",
       "bar line inside a bar"},
      {R"({"destino":"Musica/x","partes":{"a":{}},"padroes":{"p":"R/1"},
          "secoes":{"S":{"compassos":2,"acordes":"C","partes":{"a":"p*2"}}},"forma":"S"})",
       "1 chords for 2 bars"},
      {R"({"destino":"Musica/x","partes":{"a":{}},"padroes":{},"secoes":{},"forma":"Z"})", "no section \"Z\""},
      {R"({"destino":"../x","partes":{},"padroes":{},"secoes":{},"forma":"S"})", "destino"},
      {R"({"destino":"Musica/x","efeitos":"reverb; rm","partes":{},"padroes":{},"secoes":{},"forma":"S"})", "efeitos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.partitura);
    try {
      partitura::LerPartitura(partitura::Json::parse(c.partitura));
      ADD_FAILURE() << "accepted";
    } catch (const partitura::ErroPartitura& e) {
      EXPECT_NE(std::string(e.what()).find(c.diz), std::string::npos) << e.what();
    }
  }
}
