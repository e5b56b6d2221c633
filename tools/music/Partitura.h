#pragma once
// Our score format (tools/music/partituras/*.json) and what it expands to: timed notes per part,
// the sections in the order they play, and a Standard MIDI File. Shared by the generator
// (GenMusica.cpp) and the tests that check the tracks, so both read a score the same way.
//
// A score names its parts (GM program, channel, mix), its patterns (a compact text notation,
// see LerPadrao), its sections (bars, a chord per bar, a list of patterns per part) and its
// form (the order of the sections). Errors throw ErroPartitura naming where they are.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace partitura {

using Json = nlohmann::json;

struct ErroPartitura : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Nota {
  double inicio = 0;   // beats (quarter notes) from the start of the track
  double duracao = 0;  // beats
  int tecla = 60;      // MIDI key
  int velocidade = 90;
};

struct Parte {
  std::string nome;
  int canal = 0, programa = 0, volume = 100, pan = 64, reverb = 40, chorus = 0;
  std::vector<Nota> notas;
};

// One section as it plays: where it starts, how long, and a fingerprint of everything that
// sounds in it (so two plays of the same music compare equal).
struct SecaoTocada {
  std::string nome;
  double inicio = 0, batidas = 0;
  std::string conteudo;
};

struct Musica {
  std::string titulo, destino, efeitos;
  double bpm = 120;
  int batidasPorCompasso = 4;
  double batidas = 0;  // the whole form, in beats
  std::vector<Parte> partes;
  std::vector<SecaoTocada> forma;
  double Segundos() const { return batidas * 60.0 / bpm; }
};

namespace detalhe {

inline int NomeDaNota(char c) {
  switch (c) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

struct Acorde {
  int raiz = 0;                          // pitch class
  std::vector<int> intervalos{0, 4, 7};  // root, third, fifth (, seventh)
};

// "C", "F#m", "Bb7", "Dm7", "Gmaj7", "Bdim", "Dsus4", "Asus2".
inline Acorde LerAcorde(const std::string& s, const std::string& onde) {
  if (s.empty() || NomeDaNota(s[0]) < 0) throw ErroPartitura(onde + ": bad chord \"" + s + "\"");
  Acorde a;
  a.raiz = NomeDaNota(s[0]);
  size_t i = 1;
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) a.raiz += s[i++] == '#' ? 1 : -1;
  a.raiz = (a.raiz + 12) % 12;
  const std::string q = s.substr(i);
  static const std::map<std::string, std::vector<int>> kQualidades = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},   {"sus4", {0, 5, 7}},    {"sus2", {0, 2, 7}},
      {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}}, {"add9", {0, 4, 7, 14}}};
  auto it = kQualidades.find(q);
  if (it == kQualidades.end()) throw ErroPartitura(onde + ": unknown chord quality in \"" + s + "\"");
  a.intervalos = it->second;
  return a;
}

// General MIDI percussion by short name; a score's "bateria" map may add or rename.
inline const std::map<std::string, int>& Tambores() {
  static const std::map<std::string, int> m = {
      {"k", 36},  {"k2", 35}, {"s", 38},  {"sr", 37}, {"cl", 39}, {"h", 42},  {"ph", 44}, {"o", 46},
      {"t1", 50}, {"t2", 47}, {"t3", 43}, {"t4", 41}, {"c", 49},  {"c2", 57}, {"ri", 51}, {"rb", 53},
      {"tb", 54}, {"cb", 56}, {"sn", 52}, {"bh", 60}, {"bl", 61}, {"tk", 62}, {"ka", 63}, {"dm", 64},
      {"ti", 65}, {"tl", 66}, {"ag", 67}, {"al", 68}, {"ca", 69}, {"sh", 70}, {"wh", 71}, {"gs", 73},
      {"gl", 74}, {"cv", 75}, {"wb", 76}, {"wl", 77}, {"tr", 81}, {"tm", 80}, {"jb", 78}, {"br", 25}};
  return m;
}

struct Contexto {
  const std::vector<Acorde>* acordes = nullptr;  // the section's chords, one per slot
  double slotBatidas = 4;                        // beats each chord lasts (a bar or half a bar)
  int oitava = 4;                                // octave of "R" for chord tones
  int transpor = 0;
  int velocidade = 90;
  bool bateria = false;
  const std::map<std::string, int>* mapaBateria = nullptr;
};

// One pitch of a token: an absolute note ("C4", "Bb3", "F#5"), a chord tone ("R", "3", "5",
// "7", "9", each raised an octave by ' and lowered by ,) of the chord sounding at the note's
// start, or a drum name. Returns the MIDI keys (a whole chord "X" gives several).
inline std::vector<int> LerAltura(const std::string& p, double quando, const Contexto& c, const std::string& onde) {
  if (c.bateria) {
    auto it = c.mapaBateria->find(p);
    if (it != c.mapaBateria->end()) return {it->second};
    it = Tambores().find(p);
    if (it == Tambores().end()) throw ErroPartitura(onde + ": unknown drum \"" + p + "\"");
    return {it->second};
  }
  if (!p.empty() && NomeDaNota(p[0]) >= 0) {
    int n = NomeDaNota(p[0]);
    size_t i = 1;
    while (i < p.size() && (p[i] == '#' || p[i] == 'b')) n += p[i++] == '#' ? 1 : -1;
    if (i >= p.size()) throw ErroPartitura(onde + ": note \"" + p + "\" has no octave");
    int oit = 0;
    try {
      size_t usados = 0;
      oit = std::stoi(p.substr(i), &usados);
      if (i + usados != p.size()) throw std::invalid_argument("trailing");
    } catch (const std::exception&) {
      throw ErroPartitura(onde + ": bad octave in \"" + p + "\"");
    }
    return {12 * (oit + 1) + n + c.transpor};
  }
  if (!c.acordes || c.acordes->empty()) throw ErroPartitura(onde + ": chord tone \"" + p + "\" outside any chord");
  size_t slot = static_cast<size_t>(std::max(0.0, std::floor(quando / c.slotBatidas + 1e-9)));
  const Acorde& a = (*c.acordes)[std::min(slot, c.acordes->size() - 1)];
  const int base = 12 * (c.oitava + 1) + a.raiz + c.transpor;
  size_t i = 0;
  std::vector<int> teclas;
  if (p[0] == 'X') {
    for (int iv : a.intervalos) teclas.push_back(base + iv);
    i = 1;
  } else {
    int iv = 0;
    switch (p[0]) {
      case 'R':
        iv = a.intervalos[0];
        break;
      case '3':
        iv = a.intervalos[1];
        break;
      case '5':
        iv = a.intervalos[2];
        break;
      case '7':
        iv = a.intervalos.size() > 3 ? a.intervalos[3] : 10;
        break;
      case '9':
        iv = 14;
        break;
      default:
        throw ErroPartitura(onde + ": bad pitch \"" + p + "\"");
    }
    teclas.push_back(base + iv);
    i = 1;
  }
  for (; i < p.size(); ++i) {
    const int d = p[i] == '\'' ? 12 : p[i] == ',' ? -12 : 0;
    if (d == 0) throw ErroPartitura(onde + ": bad octave mark in \"" + p + "\"");
    for (int& t : teclas) t += d;
  }
  return teclas;
}

inline double LerDuracao(const std::string& d, const std::string& onde) {
  // "4" quarter, "8" eighth, "2." dotted half, "8t" eighth triplet, "1" whole.
  size_t usados = 0;
  int n = 0;
  try {
    n = std::stoi(d, &usados);
  } catch (const std::exception&) {
    throw ErroPartitura(onde + ": bad duration \"/" + d + "\"");
  }
  if (n != 1 && n != 2 && n != 4 && n != 8 && n != 16 && n != 32)
    throw ErroPartitura(onde + ": bad duration \"/" + d + "\"");
  double b = 4.0 / n;
  for (size_t i = usados; i < d.size(); ++i) {
    if (d[i] == '.')
      b *= 1.5;
    else if (d[i] == 't')
      b *= 2.0 / 3.0;
    else
      throw ErroPartitura(onde + ": bad duration \"/" + d + "\"");
  }
  return b;
}

}  // namespace detalhe

// A pattern: tokens separated by spaces. A token is PITCHES[/DURATION][!|?]: pitches joined by
// '+' sound together; "r" is a rest and "-" holds the previous note longer; the duration
// carries over from the previous token (an eighth at first); '!' accents, '?' softens. "|" marks
// a bar line and must fall on one. Notes start at `inicio` beats; returns the pattern's length.
inline double LerPadrao(const std::string& texto, double inicio, int batidasPorCompasso, const detalhe::Contexto& c,
                        std::vector<Nota>& saida, const std::string& onde) {
  double t = 0, dur = 0.5;
  std::vector<size_t> ultimas;  // the notes "-" extends
  size_t pos = 0;
  while (pos < texto.size()) {
    while (pos < texto.size() && std::isspace(static_cast<unsigned char>(texto[pos]))) ++pos;
    if (pos >= texto.size()) break;
    size_t fim = pos;
    while (fim < texto.size() && !std::isspace(static_cast<unsigned char>(texto[fim]))) ++fim;
    std::string tok = texto.substr(pos, fim - pos);
    pos = fim;
    const std::string aqui = onde + " at beat " + std::to_string(t);
    if (tok == "|") {
      const double resto = std::fmod(t, batidasPorCompasso);
      if (resto > 1e-6 && batidasPorCompasso - resto > 1e-6) throw ErroPartitura(aqui + ": bar line inside a bar");
      continue;
    }
    int vel = c.velocidade;
    while (!tok.empty() && (tok.back() == '!' || tok.back() == '?')) {
      vel += tok.back() == '!' ? 18 : -25;
      tok.pop_back();
    }
    if (auto barra = tok.find('/'); barra != std::string::npos) {
      dur = detalhe::LerDuracao(tok.substr(barra + 1), aqui);
      tok = tok.substr(0, barra);
    }
    if (tok.empty()) throw ErroPartitura(aqui + ": empty token");
    if (tok == "r") {
      ultimas.clear();
    } else if (tok == "-") {
      if (ultimas.empty()) throw ErroPartitura(aqui + ": \"-\" with no note to hold");
      for (size_t i : ultimas) saida[i].duracao += dur;
    } else {
      ultimas.clear();
      size_t a = 0;
      while (a <= tok.size()) {
        size_t b = tok.find('+', a);
        if (b == std::string::npos) b = tok.size();
        for (int tecla : detalhe::LerAltura(tok.substr(a, b - a), inicio + t, c, aqui)) {
          if (tecla < 0 || tecla > 127) throw ErroPartitura(aqui + ": note out of the MIDI range");
          ultimas.push_back(saida.size());
          saida.push_back({inicio + t, dur, tecla, std::clamp(vel, 1, 127)});
        }
        a = b + 1;
      }
    }
    t += dur;
  }
  return t;
}

namespace detalhe {
inline std::vector<std::string> Palavras(const std::string& s) {
  std::vector<std::string> v;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t f = i;
    while (f < s.size() && !std::isspace(static_cast<unsigned char>(s[f]))) ++f;
    if (f > i) v.push_back(s.substr(i, f - i));
    i = f;
  }
  return v;
}
inline std::string Texto(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array()) {
    std::string s;
    for (const Json& e : j) s += (e.is_string() ? e.get<std::string>() : std::string("?")) + " ";
    return s;
  }
  throw ErroPartitura("expected a string or a list of strings");
}
}  // namespace detalhe

inline Musica LerPartitura(const Json& j) {
  using namespace detalhe;
  if (!j.is_object()) throw ErroPartitura("a score is a JSON object");
  Musica m;
  m.titulo = j.value("titulo", std::string());
  m.destino = j.value("destino", std::string());
  m.efeitos = j.value("efeitos", std::string());
  m.bpm = j.value("bpm", 120.0);
  m.batidasPorCompasso = j.value("compasso", 4);
  if (!(m.bpm >= 30 && m.bpm <= 300)) throw ErroPartitura("bpm must be 30-300");
  if (m.batidasPorCompasso < 2 || m.batidasPorCompasso > 12) throw ErroPartitura("compasso must be 2-12 beats");
  if (m.destino.empty() || m.destino.find("..") != std::string::npos || m.destino[0] == '/')
    throw ErroPartitura("destino must be a resource path under Audio/");
  for (char ch : m.efeitos)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '.' || ch == '-'))
      throw ErroPartitura("efeitos may only hold sox effect names and numbers");

  std::map<std::string, int> mapaBateria;
  const Json bateria = j.value("bateria", Json::object());
  for (auto& [k, v] : bateria.items()) mapaBateria[k] = v.get<int>();

  const Json& partes = j.at("partes");
  std::map<std::string, size_t> indice;
  struct Config {
    int oitava = 4, velocidade = 90;
    bool bateria = false;
    double ecoAtraso = 0, ecoFator = 0;
    int ecoVezes = 0;
  };
  std::vector<Config> config;
  for (auto& [nome, p] : partes.items()) {
    Parte parte;
    parte.nome = nome;
    parte.canal = p.value("canal", 0);
    parte.programa = p.value("programa", 0);
    parte.volume = p.value("volume", 100);
    parte.pan = p.value("pan", 64);
    parte.reverb = p.value("reverb", 40);
    parte.chorus = p.value("chorus", 0);
    if (parte.canal < 0 || parte.canal > 15 || parte.programa < 0 || parte.programa > 127)
      throw ErroPartitura("part " + nome + ": canal 0-15, programa 0-127");
    Config cf;
    cf.oitava = p.value("oitava", 4);
    cf.velocidade = p.value("velocidade", 90);
    cf.bateria = parte.canal == 9;
    if (p.contains("eco")) {
      cf.ecoAtraso = p["eco"].value("atraso", 0.75);
      cf.ecoFator = p["eco"].value("fator", 0.5);
      cf.ecoVezes = p["eco"].value("vezes", 2);
    }
    indice[nome] = m.partes.size();
    m.partes.push_back(parte);
    config.push_back(cf);
  }
  const Json& padroes = j.at("padroes");
  const Json& secoes = j.at("secoes");

  double t = 0;
  std::vector<std::string> forma;
  for (const std::string& s : Palavras(Texto(j.at("forma")))) {
    std::string nome = s;
    int vezes = 1;
    if (auto x = s.find('*'); x != std::string::npos) {
      nome = s.substr(0, x);
      vezes = std::stoi(s.substr(x + 1));
    }
    for (int i = 0; i < vezes; ++i) forma.push_back(nome);
  }
  if (forma.empty()) throw ErroPartitura("the form is empty");
  const double compasso = m.batidasPorCompasso;
  for (const std::string& nomeSecao : forma) {
    if (!secoes.contains(nomeSecao)) throw ErroPartitura("form: no section \"" + nomeSecao + "\"");
    const Json& sj = secoes[nomeSecao];
    const std::string ondeS = "section " + nomeSecao;
    const int compassos = sj.at("compassos").get<int>();
    const double batidas = compassos * compasso;
    const int transpor = sj.value("transpor", 0);
    const double dinamica = sj.value("dinamica", 1.0);
    // One chord per bar; "C_G" splits a bar in two halves.
    std::vector<Acorde> acordes;
    double slot = compasso;
    if (sj.contains("acordes")) {
      std::vector<std::vector<Acorde>> porCompasso;
      bool dividido = false;
      for (const std::string& c : Palavras(Texto(sj["acordes"]))) {
        std::vector<Acorde> v;
        size_t a = 0;
        while (a <= c.size()) {
          size_t b = c.find('_', a);
          if (b == std::string::npos) b = c.size();
          v.push_back(LerAcorde(c.substr(a, b - a), ondeS));
          a = b + 1;
        }
        if (v.size() > 2) throw ErroPartitura(ondeS + ": at most two chords a bar");
        dividido |= v.size() == 2;
        porCompasso.push_back(v);
      }
      if (static_cast<int>(porCompasso.size()) != compassos)
        throw ErroPartitura(ondeS + ": " + std::to_string(porCompasso.size()) + " chords for " +
                            std::to_string(compassos) + " bars");
      if (dividido) slot = compasso / 2;
      for (auto& v : porCompasso) {
        acordes.push_back(v[0]);
        if (dividido) acordes.push_back(v.size() > 1 ? v[1] : v[0]);
      }
    }
    SecaoTocada tocada{nomeSecao, t, batidas, ""};
    std::string impressao;
    const Json partesDaSecao = sj.value("partes", Json::object());
    for (auto& [nomeParte, lista] : partesDaSecao.items()) {
      auto it = indice.find(nomeParte);
      if (it == indice.end()) throw ErroPartitura(ondeS + ": no part \"" + nomeParte + "\"");
      Parte& parte = m.partes[it->second];
      const Config& cf = config[it->second];
      Contexto ctx;
      ctx.acordes = &acordes;
      ctx.slotBatidas = slot;
      ctx.oitava = cf.oitava;
      ctx.transpor = cf.bateria ? 0 : transpor;
      ctx.velocidade = static_cast<int>(std::lround(cf.velocidade * dinamica));
      ctx.bateria = cf.bateria;
      ctx.mapaBateria = &mapaBateria;
      double dentro = 0;
      std::vector<Nota> notas;
      // Pattern references: "name", "name*4" (repeated), "name^5" (5 semitones up), "_" a bar's rest.
      for (const std::string& ref : Palavras(Texto(lista))) {
        std::string nome = ref;
        int vezes = 1, semitons = 0;
        if (auto x = nome.find('^'); x != std::string::npos) {
          semitons = std::stoi(nome.substr(x + 1));
          nome = nome.substr(0, x);
        }
        if (auto x = nome.find('*'); x != std::string::npos) {
          vezes = std::stoi(nome.substr(x + 1));
          nome = nome.substr(0, x);
        }
        for (int v = 0; v < vezes; ++v) {
          if (nome == "_") {
            dentro += compasso;
            continue;
          }
          if (!padroes.contains(nome))
            throw ErroPartitura(ondeS + ", part " + nomeParte + ": no pattern \"" + nome + "\"");
          Contexto c2 = ctx;
          c2.transpor += cf.bateria ? 0 : semitons;
          // Chord tones follow the section's chords at the pattern's place in it.
          std::vector<Nota> locais;
          double len = LerPadrao(Texto(padroes[nome]), dentro, m.batidasPorCompasso, c2, locais,
                                 ondeS + ", part " + nomeParte + ", pattern " + nome);
          for (Nota& n : locais) notas.push_back(n);
          dentro += len;
        }
      }
      if (std::fabs(dentro - batidas) > 1e-6)
        throw ErroPartitura(ondeS + ", part " + nomeParte + ": patterns last " + std::to_string(dentro) +
                            " beats, the section " + std::to_string(batidas));
      // An echo part repeats each note later and softer (the cave's delay).
      std::vector<Nota> ecos;
      for (int e = 1; e <= cf.ecoVezes; ++e)
        for (const Nota& n : notas) {
          Nota x = n;
          x.inicio += cf.ecoAtraso * e;
          x.velocidade = std::max(1, static_cast<int>(std::lround(n.velocidade * std::pow(cf.ecoFator, e))));
          if (x.inicio < batidas) ecos.push_back(x);
        }
      notas.insert(notas.end(), ecos.begin(), ecos.end());
      impressao += nomeParte + ":";
      for (const Nota& n : notas) {
        impressao += std::to_string(static_cast<long>(std::lround(n.inicio * 96))) + "," +
                     std::to_string(static_cast<long>(std::lround(n.duracao * 96))) + "," + std::to_string(n.tecla) +
                     "," + std::to_string(n.velocidade) + ";";
        Nota g = n;
        g.inicio += t;
        parte.notas.push_back(g);
      }
      impressao += "\n";
    }
    tocada.conteudo = impressao;
    m.forma.push_back(tocada);
    t += batidas;
  }
  m.batidas = t;
  return m;
}

// A type-1 Standard MIDI File of the form played `vezes` times in a row (rendering it twice and
// keeping the second pass gives a loop whose start already carries the end's reverb tail).
inline std::vector<uint8_t> EscreverMidi(const Musica& m, int vezes = 1) {
  constexpr int kPpq = 480;
  auto be32 = [](std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
  };
  auto vlq = [](std::vector<uint8_t>& v, uint32_t x) {
    uint8_t b[5];
    int n = 0;
    b[n++] = x & 0x7F;
    while (x >>= 7) b[n++] = static_cast<uint8_t>(0x80 | (x & 0x7F));
    while (n) v.push_back(b[--n]);
  };
  struct Ev {
    uint32_t tick;
    int ordem;  // note-offs before note-ons at the same tick
    std::vector<uint8_t> bytes;
  };
  auto trilha = [&](std::vector<Ev> evs) {
    std::stable_sort(evs.begin(), evs.end(),
                     [](const Ev& a, const Ev& b) { return a.tick != b.tick ? a.tick < b.tick : a.ordem < b.ordem; });
    std::vector<uint8_t> d;
    uint32_t ultimo = 0;
    for (const Ev& e : evs) {
      vlq(d, e.tick - ultimo);
      ultimo = e.tick;
      d.insert(d.end(), e.bytes.begin(), e.bytes.end());
    }
    vlq(d, 0);
    d.insert(d.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> t{'M', 'T', 'r', 'k'};
    be32(t, static_cast<uint32_t>(d.size()));
    t.insert(t.end(), d.begin(), d.end());
    return t;
  };
  auto tick = [&](double batida) { return static_cast<uint32_t>(std::lround(batida * kPpq)); };
  std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  const uint16_t ntrilhas = static_cast<uint16_t>(m.partes.size() + 1);
  out.push_back(static_cast<uint8_t>(ntrilhas >> 8));
  out.push_back(static_cast<uint8_t>(ntrilhas));
  out.push_back(kPpq >> 8);
  out.push_back(kPpq & 0xFF);
  const uint32_t usPorBatida = static_cast<uint32_t>(std::lround(60e6 / m.bpm));
  std::vector<Ev> conductor{{0,
                             0,
                             {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPorBatida >> 16),
                              static_cast<uint8_t>(usPorBatida >> 8), static_cast<uint8_t>(usPorBatida)}},
                            {0, 0, {0xFF, 0x58, 0x04, static_cast<uint8_t>(m.batidasPorCompasso), 2, 24, 8}},
                            {tick(m.batidas * vezes), 2, {0xFF, 0x01, 0x00}}};
  auto t0 = trilha(conductor);
  out.insert(out.end(), t0.begin(), t0.end());
  for (const Parte& p : m.partes) {
    const uint8_t ch = static_cast<uint8_t>(p.canal);
    std::vector<Ev> evs;
    evs.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(p.volume)}});
    evs.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(p.pan)}});
    evs.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(p.reverb)}});
    evs.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), 93, static_cast<uint8_t>(p.chorus)}});
    if (p.canal != 9) evs.push_back({0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(p.programa)}});
    for (int v = 0; v < vezes; ++v)
      for (const Nota& n : p.notas) {
        const double ini = n.inicio + v * m.batidas;
        // Drums get a short fixed gate; held notes end a hair early so repeats re-strike.
        const double fim = ini + (p.canal == 9 ? 0.1 : std::max(0.05, n.duracao - 0.02));
        evs.push_back(
            {tick(ini),
             1,
             {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(n.tecla), static_cast<uint8_t>(n.velocidade)}});
        evs.push_back({tick(fim), 0, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(n.tecla), 0}});
      }
    auto tr = trilha(evs);
    out.insert(out.end(), tr.begin(), tr.end());
  }
  return out;
}

}  // namespace partitura
