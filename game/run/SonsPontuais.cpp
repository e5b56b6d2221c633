/*
 * Picks a random clip from a list and plays it through the object's own AudioSource, as a
 * one-shot, or as Zandorinho's speech. Start chooses between the first two by tocarQuandoCriar,
 * while the speech comes only by message. All three draw through SorteiaSom and stay silent when
 * it returns null.
 */
#include "game/run/SonsPontuais.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/player/FalasZandorinho.h"

namespace game {

void SonsPontuais::Start() {
  switch (tocarQuandoCriar) {
    case TocarSomAoCriar::NORMAL:
      TocarSom();
      break;
    case TocarSomAoCriar::AT_POINT:
      TocarSomAtPoint();
      break;
    case TocarSomAoCriar::NAO_TOCAR:
      break;
  }
}

bool SonsPontuais::ReceiveMessage(std::string_view msg) {
  if (msg != "SorteiaSomEFalar") return false;
  if (FalasZandorinho* f = FalasZandorinho::GetInstance())
    if (eng::AudioClip* c = SorteiaSom()) f->FalarImediatamenteSomEspecifico(c);
  // The message counts as handled even when there was nobody to speak or no clip to say.
  return true;
}

eng::AudioClip* SonsPontuais::SorteiaSom() const {
  if (audioClips.empty()) return nullptr;
  // Relies on the integer Range excluding its upper bound: three clips give indices 0 to 2.
  return audioClips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(audioClips.size())))];
}

void SonsPontuais::TocarSom() {
  eng::AudioSource* src = gameObject()->GetComponent<eng::AudioSource>();
  if (!src) return;
  if (eng::AudioClip* c = SorteiaSom()) {
    src->SetClip(c);
    src->Play();
  }
}

void SonsPontuais::TocarSomAtPoint() {
  // The one-shots of this game are heard flat, so the point only matters to spatial sounds.
  if (eng::AudioClip* c = SorteiaSom()) eng::AudioSource::PlayClipAtPoint(c, {0, 0, 0}, 1.0f);
}

}  // namespace game
