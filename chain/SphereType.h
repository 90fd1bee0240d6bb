#pragma once
// One colour on the board and how many balls of it are there.
#include "chain/Sphere.h"

struct SphereType {
    Sphere::Type type = Sphere::Type::Sphere1;
    int number = 0;
};
