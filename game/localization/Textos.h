#pragma once
// The interface texts, one per key, for the current language. One process-wide instance,
// made from the object template "Misc/Textos", survives scene loads.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/localization/Idioma.h"

namespace game {

enum class TextosEnum : int {
  CARREGANDO = 0,
  CONFIGURACOES = 1,
  DESLIGADO = 2,
  LIGADO = 3,
  VIBRAR = 4,
  AUDIO = 5,
  DICAS = 6,
  MODO_ECONOMICO = 7,
  IDIOMA = 8,
  EM_BREVE = 9,
  STATUS = 10,
  MONTARIA = 11,
  CONQUISTAS = 12,
  MAIS_JOGOS = 13,
  MOEDAS = 14,
  ESMERALDAS = 15,
  DISTANCIA = 16,
  PONTUACAO = 17,
  HISTORICO = 18,
  RECORDES = 19,
  SIM = 20,
  NAO = 21,
  FR001 = 22,
  SAINDO = 23,
  FR002 = 24,
  VOLTAR = 25,
  SAIR = 26,
  ABRIR_MENU = 27,
  FECHAR_MENU = 28,
  SELECIONAR = 29,
  PRESSIONE = 30,
  PARA_JOGAR = 31,
  CANCELAR = 32,
  DESCONHECIDO = 33,
  FR003 = 34,
  CREDITOS = 35,
  FUNCAO_TALVERO = 36,
  FUNCAO_MIRELDO = 37,
  FUNCOES_VESPARDO = 38,
  FR004 = 39,
  FR005 = 40,
  REVIVER = 41,
  JOGO_EM_PAUSA = 42,
  RETOMAR = 43,
  DESISTIR = 44,
  PAUSAR = 45,
  FR006 = 46,
  FIM_DE_JOGO = 47,
  NOVO_RECORDE = 48,
  CONQUISTAS_ALCANCADAS = 49,
  RECOMPENSA = 50,
  CAMELO_BLINDADO = 51,
  NIVEL = 52,
  FR007 = 53,
  CONFIRMAR = 54,
  MONTADO = 55,
  MONTAR = 56,
  COMPRAR = 57,
  CUSTOMIZAR = 58,
  PULAR_NIVEL = 59,
  FR008 = 60,
  PULAR = 61,
  EQUIPADO = 62,
  EQUIPAR = 63,
  EXPERIENCIA = 64,
  FR009 = 65,
  CONECTANDO = 66,
  TRABALHANDO = 67,
  PARA_FECHAR = 68,
  IR_AO_MENU = 69,
  JOGAR_DE_NOVO = 70,
  AVANCAR = 71,
  FR014 = 72,
  AVALIAR = 73,
  VISUAL = 74,
  VESTIR = 75,
  VESTINDO = 76,
  GRATIS = 77,
  TWEETAR = 78,
  ENTRAR_GOOGLE = 79,
  SAIR_GOOGLE = 80,
  FR018 = 81,
  FR019 = 82,
  FR020 = 83,
  FR021 = 84,
  FR022 = 85,
  FR023 = 86,
  FR024 = 87,
  FR029 = 88,
  ANUNCIOS = 89,
  FR030 = 90,
  REQUER_NIVEL = 91,
  FR031 = 92,
  FR032 = 93,
  FR033 = 94,
  BAIXAR_DADOS = 95,
  FR034 = 96,
  PEGAR_BRINDE = 97,
  FR035 = 98,
  DESMONTAR = 99,
  EVASAO = 100,
  AJUSTE_DE_TELA = 101,  // the screen-size adjustment's instructions
  ASSISTIR = 102,
  CORRIDA_DIARIA = 103,
  MELHOR_DO_DIA = 104,
  NOVA_PISTA = 105,
  MELHORES_CORRIDAS = 106,
  LEGENDAS = 107,
  MOVIMENTO_REDUZIDO = 108,
  TEXTO_GRANDE = 109,
  TOQUE_UMA_MAO = 110,
  ACESSIBILIDADE = 111,
  TECLAS = 112,
  TECLA_ESQUERDA = 113,
  TECLA_DIREITA = 114,
  TECLA_PULAR = 115,
  APERTE_UMA_TECLA = 116,
  VOZ = 117,
  REPLAY_OUTRA_VERSAO = 118,  // a kept run that this build cannot play
  REPLAY_ILEGIVEL = 119,
  CONTAGEM = 120,
};

class Textos : public eng::Behaviour {
 public:
  static constexpr int kSlots = static_cast<int>(TextosEnum::CONTAGEM);
  static constexpr const char* kModelo = "Misc/Textos";

  // The live instance, created from its template when there is none.
  static Textos& GetInstance();
  static bool Existe();
  // Refills the live instance for `i`; with none, creates it (in the options' language).
  static void TrocarIdioma(Idioma i);

  void Awake() override;
  void OnDestroy() override;

  // Leaves the table as it was for a value outside the five languages.
  void ConsomeTextos(Idioma idioma);
  const std::string& GetTexto(TextosEnum texto) const;
  // Every "#" replaced by `vl`; "n/a" instead of the empty text.
  std::string GetTextoReplace(TextosEnum texto, std::string_view vl) const;
  std::string GetTextoReplace(TextosEnum texto, int vl) const;
  Idioma IdiomaAtual() const { return idiomaAtual; }

  std::array<std::string, kSlots> arrayDeTextos;

 private:
  Idioma idiomaAtual = Idioma::ENGLISH;
  static inline Textos* textos = nullptr;
};

// Replaces every "#" in `texto` with `vl`.
std::string SubstituirMarcador(std::string_view texto, std::string_view vl);
// Registers the texts' template ("Misc/Textos") when missing.
void RegistrarModelosDeLocalizacao();

}  // namespace game
