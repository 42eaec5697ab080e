/*
 * Joins four time fields using std::to_string, which adds no zero padding.
 */
#include "app/TimeStamp.h"

std::string TimeStamp(const rt::LocalTime& t) {
    return "..<" + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second) +
           ":" + std::to_string(t.millisecond) + ">";
}
