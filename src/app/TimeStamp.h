#pragma once
#include <string>

#include "runtime/Clock.h"

// "..<H:M:S:ms>" with plain decimal numbers, as the trace log stamps lines:
// 9:05:03.042 gives "..<9:5:3:42>".
std::string TimeStamp(const rt::LocalTime& t);
