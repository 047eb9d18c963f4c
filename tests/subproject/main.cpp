// A program of another project on the animation library: the creation step for the window's
// design size and a radius written in hexadecimal.
#include <cstdio>

#include "orbit/Orbit.h"

int main() {
  orbit::OrbitState state;
  orbit::CreateStep(state, 700, 559, 73, "$64");
  std::printf("radius %d, half side %d\n", static_cast<int>(state.Radius),
              static_cast<int>(state.HalfSide));
  return state.Radius == 100 && state.HalfSide == orbit::HalfSideFor(100) ? 0 : 1;
}
