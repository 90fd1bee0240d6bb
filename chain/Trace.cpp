/*
 * Runs the base update first, then the ball's path step.
 */
#include "chain/Trace.h"

void Trace::Update() {
    Sphere::Update();
    MyUpdate();
}
