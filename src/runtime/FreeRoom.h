#pragma once
// Empties a string or a container and gives its room back. (`v.clear()` and
// `v = {}` keep the capacity.)

namespace rt {

template <class T>
void FreeRoom(T& v) {
    T().swap(v);
}

}  // namespace rt
