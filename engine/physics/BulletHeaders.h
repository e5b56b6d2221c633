#pragma once
// Bullet's headers for the physics sources. GCC warns inside them (btBoxShape::getPlane's
// vector "may be used uninitialized") when their inline code is expanded into ours; that code
// is Bullet's, so the warning is silenced for their text only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <btBulletDynamicsCommon.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
