// A merged record that names no worn code of a kind keeps the code worn now; one that names
// a code wears it (and it becomes owned).
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "game/progression/PlayerInfo.h"

namespace {

using game::TipoDeParteZandorinho;

class CodigosVestidos : public progtest::ProgressionTest {};

TEST_F(CodigosVestidos, APartialRecordKeepsTheWornCodesItLacks) {
  struct Caso {
    const char* pp;
    const char* c;
    const char* r;
    const char* oc;
  } casos[] = {
      {R"({"va":"c000r000oc000"})", "c014", "r003", "oc007"},
      {R"({"cp":"c001"})", "c001", "r003", "oc007"},
      {R"({"rp":"r010","vop":""})", "c014", "r010", "oc007"},
      {R"({"cp":"c002","rp":"r001","vop":"oc002"})", "c002", "r001", "oc002"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pp);
    game::PlayerInfo::Descartar();
    game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
    pi.SetVisualAtivo("c014", TipoDeParteZandorinho::COBERTURA);
    pi.SetVisualAtivo("r003", TipoDeParteZandorinho::ROUPA);
    pi.SetVisualAtivo("oc007", TipoDeParteZandorinho::OCULOS);
    pi.AddVisualAdquirido("c014r003oc007");
    ASSERT_TRUE(pi.CarregarDadosExternos(std::string(R"({"pi":{},"pp":)") + c.pp + "}"));
    EXPECT_EQ(pi.GetVisualAtivo(TipoDeParteZandorinho::COBERTURA), c.c);
    EXPECT_EQ(pi.GetVisualAtivo(TipoDeParteZandorinho::ROUPA), c.r);
    EXPECT_EQ(pi.GetVisualAtivo(TipoDeParteZandorinho::OCULOS), c.oc);
    EXPECT_NE(pi.GetVisualAdquirido().find(c.oc), std::string::npos);
  }
}

TEST_F(CodigosVestidos, TheWornCapStaysOwnedWhenTheMergedListOnlyHasGlassesOfTheSameNumber) {
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  pi.AddVisualAdquirido("c012");
  pi.SetVisualAtivo("c012", TipoDeParteZandorinho::COBERTURA);
  // A longer list from outside replaces the local one; it holds "oc012" but not the cap.
  ASSERT_TRUE(pi.CarregarDadosExternos(R"({"pi":{},"pp":{"va":"c000r000oc000oc012oc013oc014"}})"));
  EXPECT_TRUE(game::PlayerInfo::ContemCodigoVisual(pi.GetVisualAdquirido(), "c012")) << pi.GetVisualAdquirido();
  EXPECT_EQ(pi.GetVisualAtivo(TipoDeParteZandorinho::COBERTURA), "c012");
}

}  // namespace
