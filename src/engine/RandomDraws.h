#pragma once
// Every random draw of a run comes from one source, so that a seeded run can
// be played again exactly. The game installs its device generator at start-up;
// until then (and in tests that install nothing) a generator seeded from the
// system serves.

#include <functional>

// Uniform in [0, 1).
double RandomUniform();
// Uniform whole number from 1 to count (count >= 1).
int RandomIndex(int count);

// An empty function goes back to the system-seeded generator.
void SetRandomSource(std::function<double()> uniform);
