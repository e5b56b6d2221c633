#pragma once
// The colours the code draws with: the stages' skies and grounds, the character and the
// pickups. The stage blocks are painted from data/Estagios/paleta.json, which gives the
// grounds, crystals and woods here the same values (a test holds them equal).
#include "engine/core/Math.h"

namespace game::Paleta {

using eng::Color;

// Village: whitewashed walls, blue doors, terracotta roofs, palms, sandy cobbles.
inline constexpr Color kCeuVilarejo = Color::Hex(0x8EC9F0);
inline constexpr Color kPalmeira = Color::Hex(0x3E9B4F);
inline constexpr Color kTronco = Color::Hex(0x8A5A36);
inline constexpr Color kPedras = Color::Hex(0xD9C49A);
inline constexpr Color kPedrasEscuras = Color::Hex(0xC2AC80);
inline constexpr Color kMargemVilarejo = Color::Hex(0xE6D6AE);
inline constexpr Color kMadeiraEscura = Color::Hex(0x6E4727);

// Desert: warm sky, dunes, rocks, tent cloth, oasis palms.
inline constexpr Color kCeuDeserto = Color::Hex(0xF6D08A);
inline constexpr Color kHorizonteDeserto = Color::Hex(0xF2B36B);
inline constexpr Color kDuna = Color::Hex(0xE8B86A);
inline constexpr Color kDunaClara = Color::Hex(0xF0C983);
inline constexpr Color kTrilhaDeserto = Color::Hex(0xC78A50);

// Cave: dark background and fog, stone, glowing emerald crystals, torches.
inline constexpr Color kFundoCaverna = Color::Hex(0x1E1A2E);
inline constexpr Color kPedraCaverna = Color::Hex(0x4A4458);
inline constexpr Color kChaoCaverna = Color::Hex(0x6A6178);
inline constexpr Color kCristal = Color::Hex(0x2EE59D);
inline constexpr Color kFerro = Color::Hex(0x7C8190);

// Pickups.
inline constexpr Color kOuro = Color::Hex(0xFFC928);
inline constexpr Color kOuroEscuro = Color::Hex(0xE09B12);
// The coin's rim, dark enough that a blue-yellow colour-blind eye still finds it on sand.
inline constexpr Color kOuroBorda = Color::Hex(0x9A5A06);
inline constexpr Color kEsmeralda = Color::Hex(0x1FD081);
inline constexpr Color kEsmeraldaClara = Color::Hex(0x8CF5C4);
// A dark band at the emerald's girdle: to a red-green colour-blind eye the green is the
// cobbles' grey-beige, and this keeps its outline.
inline constexpr Color kEsmeraldaCinta = Color::Hex(0x0B6B45);
inline constexpr Color kPresente = Color::Hex(0x8E3FD1);
inline constexpr Color kFita = Color::Hex(0xFFD23F);
inline constexpr Color kImaVermelho = Color::Hex(0xE0323A);
inline constexpr Color kPrata = Color::Hex(0xD6DCE4);
inline constexpr Color kVestidoLatifa = Color::Hex(0xFF5FA2);
inline constexpr Color kLencoLatifa = Color::Hex(0x7B4BD6);

// The character.
inline constexpr Color kPele = Color::Hex(0xE8B48C);
inline constexpr Color kCabelo = Color::Hex(0x3A2616);
inline constexpr Color kCamiseta = Color::Hex(0xFAFAFA);
inline constexpr Color kBermuda = Color::Hex(0x2F6FB2);
inline constexpr Color kTenis = Color::Hex(0xE8463C);
inline constexpr Color kSola = Color::Hex(0xF5F5F5);
inline constexpr Color kSolado = Color::Hex(0x4A403C);  // the rubber under the shoes
inline constexpr Color kBone = Color::Hex(0xF2A81D);
inline constexpr Color kOculos = Color::Hex(0x1C1C24);

}  // namespace game::Paleta
