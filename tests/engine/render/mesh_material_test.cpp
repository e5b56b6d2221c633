/*
 * Checks what a mesh is drawn with, without running a frame: generated geometry, material slots
 * and instances, shader headers, fog and texture loading. The geometry tests pass their meshes to
 * ExpectOutward along with a function that gives an interior point for any place on the surface.
 * Only the material instance test needs the RenderTest world. The fog test changes static settings
 * and resets them itself.
 */
#include <functional>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {
// Every face must be flat, unit length, wound so its cross-product normal agrees with the
// stored one, and point away from `inside(p)` (the nearest interior point).
void ExpectOutward(const Mesh& m, const std::function<Vector3(const Vector3&)>& inside) {
  // A failed ASSERT leaves only this helper, so the calling test carries on with its next check.
  ASSERT_EQ(m.triangles.size() % 3, 0u);
  ASSERT_GT(m.triangleCount(), 0);
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    const Vector3& a = m.vertices[m.triangles[t]];
    const Vector3& b = m.vertices[m.triangles[t + 1]];
    const Vector3& c = m.vertices[m.triangles[t + 2]];
    // The order of the corners decides the sign: (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1), and
    // swapping any two turns it round.
    Vector3 face = Vector3::Cross(b - a, c - a).normalized();
    Vector3 centroid = (a + b + c) / 3.0f;
    ASSERT_GT(Vector3::Dot(face, centroid - inside(centroid)), 0.0f) << m.name() << " triangle " << t / 3;
    for (int k = 0; k < 3; ++k) {
      // A dot product above 0.999 allows about 2.6° between the stored normal and the face. Faces
      // that meet at a sharper angle therefore cannot share a vertex; each needs its own copy with
      // its own normal.
      const Vector3& n = m.normals[m.triangles[t + static_cast<size_t>(k)]];
      ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
      ASSERT_GT(Vector3::Dot(n, face), 0.999f) << m.name() << " is not flat";
    }
  }
}
// Enough for convex shapes around the origin, where every face has the centre behind it.
Vector3 Origin(const Vector3&) { return {}; }
}  // namespace

TEST(MeshBuilders, FacesPointOutwardFlatAndColoured) {
  const Color red = Color::red();
  // size is the full width on each axis. Round shapes have flat sides and may fall a little short
  // of it: a ten-sided ring of radius 0.5 with a corner on x spans only 2 · 0.5 · sin 72° = 0.951
  // in z, just inside the 0.05 tolerance used below.
  struct Case {
    std::shared_ptr<Mesh> mesh;
    Vector3 size;
    std::function<Vector3(const Vector3&)> inside;
  } cases[] = {
      {Mesh::Box({2, 1, 3}, red), {2, 1, 3}, Origin},
      {Mesh::Cylinder(0.5f, 2.0f, 10, red), {1, 2, 1}, Origin},
      {Mesh::Cone(1.0f, 1.5f, 8, red),
       {2, 1.5f, 2},
       [](const Vector3&) {
         // A cone is convex, so one fixed inner point on the axis serves all its faces.
         return Vector3{0, -0.4f, 0};
       }},
      {Mesh::Sphere(1.0f, 12, 8, red), {2, 2, 2}, Origin},
      {Mesh::Capsule(0.5f, 3.0f, 10, 3, red),
       {1, 3, 1},
       [](const Vector3& p) {
         // The straight part reaches 3 / 2 - 0.5 = 1 either way from the middle. Beyond that the
         // clamp holds the point at the centre of the round cap.
         return Vector3{0, Mathf::Clamp(p.y, -1.0f, 1.0f), 0};
       }},
      {Mesh::Torus(1.0f, 0.25f, 12, 8, red),
       {2.5f, 0.5f, 2.5f},
       [](const Vector3& p) {
         // The nearest point on the ring of radius 1 in the middle of the tube. The origin would
         // not do: at (0.75, 0, 0) the surface faces the hole, towards the origin, and would count
         // as inward.
         return Vector3{p.x, 0, p.z}.normalized();
       }},
      {Mesh::Plane(4, 2, 3, 2, red),
       {4, 0, 2},
       [](const Vector3& p) {
         // A plane has no inside, so a point straight below stands in for it and the check becomes
         // that the faces look up.
         return Vector3{p.x, -1, p.z};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh->name());
    ExpectOutward(*c.mesh, c.inside);
    // Extents are half sizes, hence the doubling.
    Vector3 size = c.mesh->bounds().extents * 2.0f;
    EXPECT_NEAR(size.x, c.size.x, 0.05f);
    EXPECT_NEAR(size.y, c.size.y, 0.05f);
    EXPECT_NEAR(size.z, c.size.z, 0.05f);
    ASSERT_EQ(c.mesh->colors.size(), c.mesh->vertices.size());
    EXPECT_EQ(c.mesh->colors[0], red);
  }
}

TEST(MeshBuilders, MergeAppliesTransformsTintsAndKeepsMirroredPartsOutward) {
  auto box = Mesh::Box({1, 1, 1});
  // A scale of -1 in x mirrors the second box, which reverses the winding of its triangles. Merge
  // has to turn them back, or ExpectOutward fails on that half.
  auto merged = Mesh::Merge({{box, Matrix4x4::Translate({5, 0, 0}), Color::blue()},
                             {box, Matrix4x4::TRS({-5, 0, 0}, Quaternion::identity(), {-1, 1, 1})}});
  EXPECT_EQ(merged->triangleCount(), 2 * box->triangleCount());
  // The boxes lie apart around x = 5 and x = -5, so the sign of x picks the centre to measure
  // from.
  ExpectOutward(*merged, [](const Vector3& p) { return Vector3{p.x > 0 ? 5.0f : -5.0f, 0, 0}; });
  EXPECT_NEAR(merged->bounds().extents.x, 5.5f, 1e-4f);
  // Parts are appended in the order given: the first vertex carries the blue tint, the last
  // belongs to the untinted box.
  EXPECT_EQ(merged->colors.front(), Color::blue());
  EXPECT_EQ(merged->colors.back(), Color::white());
}

TEST(MeshBuilders, BrokenIndicesAreDroppedInsteadOfReadPastTheEnd) {
  Mesh m;
  m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  // The second triangle names vertex 7 of only three, so it must go while the first stays.
  m.triangles = {0, 1, 2, 0, 1, 7};
  // The arrays are filled directly, so the mesh has to be told before its derived data is read. No
  // normals were supplied, yet one per vertex is expected afterwards.
  m.MarkChanged();
  EXPECT_EQ(m.triangleCount(), 1);
  EXPECT_EQ(m.normals.size(), m.vertices.size());
}

TEST(MaterialSlots, TexturesAndOffsetsAreFoundByName) {
  Material m;
  auto main = Texture::White();
  uint8_t px[4] = {255, 0, 0, 128};
  auto hat = Texture::FromPixels(1, 1, px);
  m.SetTexture("_MainTex", main);
  m.SetTexture("_ChapeuBlendTex", hat);
  EXPECT_EQ(m.GetTexture("_MainTex"), main);
  EXPECT_EQ(m.GetTexture("_ChapeuBlendTex"), hat);
  EXPECT_EQ(m.GetTexture("_OculosBlendTex"), nullptr);
  EXPECT_EQ(m.ShaderSlotTexture(1), hat.get());  // the shader's head-covering slot
  EXPECT_EQ(m.ShaderSlotTexture(2), nullptr);
  // Other names are kept for game code but are not shader slots.
  m.SetTexture("_Outra", hat);
  EXPECT_EQ(m.GetTexture("_Outra"), hat);
  // Names are matched with case.
  EXPECT_EQ(m.GetTexture("_outra"), nullptr);
  m.SetMainTextureOffset({0.25f, 0.5f});
  m.SetTextureOffset("_OculosBlendTex", {0.1f, 0});
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0.5f));
  // An offset is kept for a slot that has no texture, and setting one slot leaves the others at
  // zero.
  EXPECT_EQ(m.ShaderSlotOffset(2), Vector2(0.1f, 0));
  EXPECT_EQ(m.ShaderSlotOffset(1), Vector2(0, 0));
  m.SetColor("_Color", Color::red());
  m.SetColor("_EmissionColor", Color::green());
  // Setting "_Color" by name writes the public color field, so both routes see one value.
  EXPECT_EQ(m.color, Color::red());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::green());
}

TEST_F(RenderTest, MaterialMakesOneInstancePerRendererAndLeavesTheSharedOneAlone) {
  auto shared = Material::Create(ShaderKind::Lit, Color::white(), "Casa");
  auto* a = AddMesh(GameObject::Create("a"), Mesh::Box(), shared);
  auto* b = AddMesh(GameObject::Create("b"), Mesh::Box(), shared);
  // Asking for material() is what makes the private copy. Code that only reads should use
  // sharedMaterial(), which leaves the renderer on the common one.
  Material* own = a->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->material(), own);  // made once
  own->color = Color::red();
  EXPECT_EQ(shared->color, Color::white());
  EXPECT_EQ(b->sharedMaterial(), shared.get());
  EXPECT_EQ(own->name(), "Casa (Instance)");
  // Giving a new shared material drops the instance.
  a->SetSharedMaterial(shared);
  EXPECT_EQ(a->sharedMaterial(), shared.get());
  // The next request makes a fresh copy. The pointer in own belongs to the dropped instance and
  // must not be used from here on.
  EXPECT_NE(a->material(), shared.get());
}

TEST(ShaderSourceHeader, SwapsTheVersionLineForTheContext) {
  std::string body = "#version 330 core\nvoid main() {}\n";
  std::string es = ShaderSource::Prepare(body, GlslTarget::Es300);
  // Searching backwards from position 0 can match only at the start, where GLSL needs its version
  // line.
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
  // GLSL ES gives fragment shaders no default float precision, so the header must declare one.
  EXPECT_NE(es.find("precision highp float;"), std::string::npos);
  EXPECT_EQ(es.find("330"), std::string::npos);
  std::string core = ShaderSource::Prepare("void main() {}\n", GlslTarget::Core330);
  EXPECT_EQ(core, "#version 330 core\nvoid main() {}\n");
}

TEST(Fog, FactorFollowsTheModeAndIsOffWhenDisabled) {
  RenderSettings::Reset();
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 30;
  EXPECT_EQ(RenderSettings::FogFactor(50), 1.0f);  // fog off
  RenderSettings::fog = true;
  // Linear fog is (end - d) / (end - start) held within 0 to 1: at 20 it is 10 / 20 = 0.5, at 5 it
  // would be 1.25 and at 40 it would be -0.5. At 100 with density 0.01 the product is 1, and so is
  // its square, so both exponential modes give e^-1.
  struct Case {
    FogMode mode;
    float d, want;
  } cases[] = {{FogMode::Linear, 5, 1.0f},
               {FogMode::Linear, 20, 0.5f},
               {FogMode::Linear, 40, 0.0f},
               {FogMode::Exponential, 0, 1.0f},
               {FogMode::Exponential, 100, std::exp(-1.0f)},
               {FogMode::ExponentialSquared, 100, std::exp(-1.0f)}};
  RenderSettings::fogDensity = 0.01f;
  for (const Case& c : cases) {
    RenderSettings::fogMode = c.mode;
    EXPECT_NEAR(RenderSettings::FogFactor(c.d), c.want, 1e-5f) << "distance " << c.d;
  }
  RenderSettings::Reset();
}

// A picture decoded ahead on a worker thread is the same picture a plain load gives; a missing
// one still gives none.
TEST(TexturePrefetch, APrefetchedPictureLoadsTheSamePixels) {
  // Declared outside the block because the pixels and sizes must outlive the texture they are
  // copied from.
  std::vector<uint8_t> direct;
  int w = 0, h = 0;
  {
    auto t = Texture::Load("GUI/moeda");
    ASSERT_NE(t, nullptr);
    direct = t->pixels();
    w = t->width();
    h = t->height();
  }  // released, so the next load is not served from the cache
  Texture::Prefetch("GUI/moeda");
  Texture::Prefetch("GUI/moeda");  // twice is once
  auto again = Texture::Load("GUI/moeda");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width(), w);
  EXPECT_EQ(again->height(), h);
  EXPECT_EQ(again->pixels(), direct);
  // Prefetching a missing picture reports nothing at the call; the failure shows as a null result
  // from Load.
  Texture::Prefetch("GUI/nao_existe");
  EXPECT_EQ(Texture::Load("GUI/nao_existe"), nullptr);
}
