#pragma once

#include "platform/render/batch.hpp"

// The triangles of decals and lines, in premultiplied colours.
namespace hw {

class Decal;
class Line;

void addDecal(const Decal& decal, Triangles& triangles);
void addLine(const Line& line, Vec3 eye, Triangles& triangles);

}  // namespace hw
