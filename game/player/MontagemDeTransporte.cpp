/*
 * Builds a ride onto a character and takes its explosion off again when the ride is lost. Modelo
 * picks the template; Montar reshapes the capsule, raises the body and attaches a model, taking
 * one stored by Guardar if Retirar finds it and instantiating one otherwise. The stored models
 * live in a table shared by the whole program, so a model put there waits for whichever controller
 * mounts that template next.
 */
#include "game/player/MontagemDeTransporte.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerController.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/Transporte.h"

namespace game {

using eng::GameObject;
using eng::Vector3;

namespace {
// The models built ahead of time, one per ride at most (a fixed table: taking one allocates
// nothing).
struct Pronto {
  const eng::Prefab* modelo = nullptr;
  eng::Ref<GameObject> objeto;
};
std::array<Pronto, 16> prontos;
}  // namespace

const eng::Prefab* MontagemDeTransporte::Modelo(std::string_view controlador, const char* padrao) {
  // The profile's ride counts only if its controller name matches and its template is found;
  // otherwise the caller's default is used.
  if (TransportePtr tp = PlayerInfo::GetPlayerInfo().GetTransportePadrao();
      tp && tp->GetNomeClasseControlador() == controlador)
    if (const eng::Prefab* p = eng::Prefab::Find(tp->caminhoDoModelo)) return p;
  return eng::Prefab::Find(padrao);
}

void MontagemDeTransporte::Montar(PlayerController& pc, const DadosDeMontagem& d, const eng::Prefab* modelo) {
  pc.rotacionarTransporte = true;
  pc.multiplicadorEvasao = d.multiplicadorEvasao;
  GameObject* g = pc.gameObject();
  if (auto* cap = g->GetComponent<eng::CapsuleCollider>()) {
    cap->SetCenter(d.centroCapsula);
    cap->SetHeight(d.alturaCapsula);
    if (d.raioCapsula > 0.0f) cap->SetRadius(d.raioCapsula);
  }
  eng::Transform* t = g->transform();
  // The raised position is computed before the model is placed, so both ways of obtaining the
  // model start from the same point.
  const Vector3 p = t->position() + Vector3{0, d.elevacao, 0};
  t->SetPosition(p);
  if (modelo) {
    GameObject* m = Retirar(modelo);
    if (m) {
      m->transform()->SetParent(t, false);
      m->transform()->SetPositionAndRotation(p, eng::Quaternion::identity());
    } else {
      m = eng::Instantiate(modelo, p, eng::Quaternion::identity(), t);
    }
    m->transform()->SetLocalPosition({d.offsetModelo.x, d.offsetModelo.y, 0});
    const Vector3 e = m->transform()->eulerAngles();
    // Yaw 90 faces along the run and matches the neutral yaw that PlayerController returns to
    // after a lane change; the model's own x and z angles are kept.
    m->transform()->SetRotation(eng::Quaternion::Euler(e.x, 90.0f, e.z));
    pc.meshTransporte = m;
  }
  pc.somMudarFaixa = d.somMudarFaixa ? eng::AudioClip::Load(d.somMudarFaixa) : nullptr;
  pc.somPular = d.somPular ? eng::AudioClip::Load(d.somPular) : nullptr;
}

void MontagemDeTransporte::Guardar(const eng::Prefab* modelo, GameObject* pronto) {
  if (!modelo || !pronto) return;
  Pronto* livre = nullptr;
  // The whole table is searched for a duplicate before the free slot is used: with slot 0 free and
  // this model already in slot 3, nothing is stored.
  for (Pronto& p : prontos) {
    if (p.modelo == modelo && p.objeto) return;  // one kept per ride is enough
    if (!livre && !p.objeto) livre = &p;
  }
  if (!livre) {
    // With all 16 slots taken the table cannot own the object, so it is destroyed here.
    eng::Destroy(pronto);
    return;
  }
  livre->modelo = modelo;
  livre->objeto = pronto;
}

GameObject* MontagemDeTransporte::Retirar(const eng::Prefab* modelo) {
  for (Pronto& p : prontos)
    if (p.modelo == modelo && p.objeto) {
      GameObject* g = p.objeto.get();
      // The slot is emptied even if the object is already being destroyed; the caller then gets
      // null and Montar builds a new model.
      p.objeto.Reset();
      p.modelo = nullptr;
      return g->destroying() ? nullptr : g;
    }
  return nullptr;
}

eng::Transform* MontagemDeTransporte::Parte(GameObject* modelo, std::string_view nome) {
  return modelo ? modelo->transform()->FindDeep(nome) : nullptr;
}

bool MontagemDeTransporte::Explodir(GameObject* modelo, float volume) {
  eng::Transform* e = Parte(modelo, kExplosao);
  if (!e) return false;
  GameObject* g = e->gameObject();
  // Detached with its world position kept, because the ride's model is destroyed with its
  // controller. A second call no longer finds the part and returns false.
  e->SetParent(nullptr, true);
  g->SetActive(true);
  if (auto* ps = g->GetComponent<eng::ParticleSystem>()) ps->Play();
  if (auto* src = g->GetComponent<eng::AudioSource>(); src && src->clip())
    eng::AudioSource::PlayClipAtPoint(src->clip(), e->position(), volume);
  eng::Destroy(g, kVidaDoEfeito);
  return true;
}

float MontagemDeTransporte::VelocidadeDosClipes(const eng::Rigidbody* rb) {
  // Standing still or without a body gives 0.5; a forward speed of 10 gives 1.5.
  return (rb ? rb->velocity().x : 0.0f) / 10.0f + 0.5f;
}

}  // namespace game
