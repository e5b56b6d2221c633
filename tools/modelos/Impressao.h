#pragma once
// An exact fingerprint of a built model: every object's name, tag, pose and components, every
// mesh's vertices, normals, colours, uvs and triangles bit for bit, and every clip's keys and
// the poses it gives at evenly spaced times. Two builds of the same data give the same value;
// any change to a number that reaches the game changes it.
#include <cstdint>

namespace eng {
class GameObject;
}

namespace ferramentas {

uint64_t Impressao(const eng::GameObject& modelo);

}  // namespace ferramentas
