/*
 * Turns each usable ride entry of the data file into a template under "Transportes/". The list is
 * read on first use and then kept for the life of the program. Registering stores a builder per
 * ride that refers back into that list, so the list must not change afterwards. When a template is
 * built, the shape comes first, then the voice and footsteps that attach to it.
 */
#include "game/content/ModelosTransportes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/modeling/DescricaoTransporte.h"
#include "game/modeling/FormasDeTransporte.h"
#include "game/modeling/PecasDeDados.h"
#include "game/run/PegadasCamelo.h"
#include "game/run/SonsPontuais.h"

namespace game {

using namespace eng;

namespace {

constexpr const char* kArquivo = "Modelos/transportes";

// The models read from the data file once; each entry keeps its own prefab name.
struct Modelo {
  std::string prefab;
  DescricaoTransporte d;
};

const std::vector<Modelo>& Modelos() {
  static const std::vector<Modelo> lista = [] {
    namespace D = PecasDeDados;
    const nlohmann::json dados = D::Ler(kArquivo);
    const nlohmann::json vazio = nlohmann::json::object();
    std::vector<Modelo> out;
    // With a root that is not an object, this is the empty object, so the array test below ends
    // with no rides.
    const nlohmann::json& todos = dados.is_object() ? dados.value("transportes", nlohmann::json::array()) : vazio;
    if (!todos.is_array()) return out;
    for (const nlohmann::json& t : todos) {
      Modelo m;
      m.prefab = Esqueletos::Texto(t, "prefab");
      m.d.forma = Esqueletos::Texto(t, "forma");
      if (m.prefab.empty() || !FormasDeTransporte::Existe(m.d.forma)) {
        Log::Warning(std::string(kArquivo) + ": a ride without a prefab name or with an unknown shape");
        continue;
      }
      for (const char* c : {"corpo", "detalhe", "destaque", "explosao"}) m.d.cores[c] = t.value(c, nlohmann::json());
      // An extra that this shape does not offer is dropped without a warning.
      for (const nlohmann::json& e : t.value("extras", nlohmann::json::array()))
        if (e.is_string() && FormasDeTransporte::TemExtra(m.d.forma, e.get<std::string>()))
          m.d.extras.push_back(e.get<std::string>());
      out.push_back(std::move(m));
    }
    // Each pointer leads into its entry's own string. Returning the vector leaves the elements
    // where they are, so the pointers stay good.
    for (Modelo& m : out) m.d.prefab = m.prefab.c_str();  // after the vector stopped moving
    return out;
  }();
  return lista;
}

// The call Zandorinho makes when he mounts the ride, and the camels' footsteps in their run.
void VozEPassos(GameObject& g, const DescricaoTransporte& d) {
  auto* sons = g.AddComponent<SonsPontuais>();
  if (AudioClip* c = AudioClip::Load(FormasDeTransporte::Fala(d.forma))) sons->audioClips.push_back(c);
  const std::string pegadas = FormasDeTransporte::Pegadas(d.forma);
  if (pegadas.empty()) return;
  auto* passos = g.AddComponent<PegadasCamelo>();
  // Found only if the shape has already been built on the object.
  passos->audioS = g.GetComponent<AudioSource>();
  if (AudioClip* c = AudioClip::Load(pegadas)) passos->pegadas.push_back(c);
  passos->anim = g.GetComponent<Animation>();
}

}  // namespace

void ModelosTransportes::Registrar() {
  for (const Modelo& m : Modelos()) {
    const DescricaoTransporte& d = m.d;
    // Capturing by reference works because the entry lives in the static list.
    Prefab::Register(std::string("Transportes/") + d.prefab, d.prefab, [&d](GameObject& g) {
      FormasDeTransporte::Construir(g, d);
      VozEPassos(g, d);
    });
  }
}

}  // namespace game
