// The save record's text, byte for byte: a stored record loaded and saved again, and the same
// after a merge, are exactly the texts this build has always written.
#include <nlohmann/json.hpp>

#include "ProgressionFixture.h"
#include "game/progression/PlayerInfo.h"

namespace {

class SaveRecord : public progtest::ProgressionTest {};

const char* kGuardado =
    R"({"pi":{"lt":3,"et":40,"mt":5000,"pt":90000,"dt":12000,"mm":250,"ml":2,"me":4,"md":1500,"mp":30000,)"
    R"("m":1234,"e":9,"ta":"T01T03","ca":"C001C011","v":"0.9.1","nv":91,"dr":"D1"},)"
    R"("tp":{"c":"T03"},"op":{"v":false,"a":true,"i":"PORTUGUESE","d":false,"m":false,"g":true},)"
    R"("pp":{"av":true,"cp":"c005","rp":"r002","va":"c000r000oc000c005r002","ig":true,"vop":"oc000"}})";

// Larger and smaller numbers, a longer and a shorter list, new worn parts.
const char* kDeFora =
    R"({"pi":{"lt":1,"et":41,"mt":4000,"pt":95000,"dt":11000,"mm":300,"ml":1,"me":5,"md":1400,"mp":31000,)"
    R"("m":1000,"e":12,"ta":"T01T03T04","ca":"C001","dr":"D1D2"},"tp":{"c":"T01"},)"
    R"("pp":{"av":false,"cp":"c007","rp":"","va":"c000r000","ig":false,"vop":"oc002"}})";

TEST_F(SaveRecord, LoadThenSaveAndMergeThenSaveWriteTheKnownTexts) {
  Guardar(kGuardado);
  game::PlayerInfo& p = Perfil();
  EXPECT_EQ(p.GerarRegistro(),
            R"({"pi":{"lt":3,"et":40,"mt":5000,"pt":90000,"dt":12000,"mm":250,"ml":2,"me":4,"md":1500,"mp":30000,)"
            R"("m":1234,"e":9,"ta":"T01T03","ca":"C001C011","v":"1.0.0","nv":100,"dr":"D1"},"tp":{"c":"T03"},)"
            R"("op":{"v":false,"a":true,"i":"PORTUGUESE","d":false,"m":false,"g":true},)"
            R"("pp":{"av":true,"cp":"c005","rp":"r002","va":"c000r000oc000c005r002","ig":true,"vop":"oc000"}})");
  ASSERT_TRUE(p.CarregarDadosExternos(kDeFora));
  EXPECT_EQ(p.GerarRegistro(),
            R"({"pi":{"lt":3,"et":41,"mt":5000,"pt":95000,"dt":12000,"mm":300,"ml":2,"me":5,"md":1500,"mp":31000,)"
            R"("m":1234,"e":12,"ta":"T01T03T04","ca":"C001C011","v":"1.0.0","nv":100,"dr":"D1D2"},"tp":{"c":"T01"},)"
            R"("op":{"v":false,"a":true,"i":"PORTUGUESE","d":false,"m":false,"g":true},)"
            R"("pp":{"av":false,"cp":"c007","rp":"r002","va":"c000r000oc000c005r002oc002","ig":false,"vop":"oc002"}})");
}

}  // namespace
