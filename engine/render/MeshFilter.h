#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter : public Behaviour {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  Mesh* mesh() const { return sharedMesh.get(); }
};

}  // namespace eng
