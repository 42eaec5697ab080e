#pragma once
// The bonus room's four-reel code locks (the vanity's and the black box's):
// a tap turns a reel on by one of its ten symbols (10 comes round to 1), a
// picture in the close-up the lock belongs to follows it, and once the
// turn's animation has ended the reels are compared with the code the scene
// clip drew.

#include <array>
#include <functional>
#include <string>

class Friend;

struct ReelLock {
    std::string scene;             // the lock's scene key
    std::string prefix;            // of its variables and flags ("..._VAIN", "..._BLACK")
    std::string reelClip;          // the reels' clips, numbered from 1
    std::array<int, 4> reelOrder;  // the order the reels are made in
    std::string follower;          // the followers' IDs, numbered from 1
    std::string back;              // the close-up the arrow and success lead to
    std::string hintFlag;          // the hint step the opened lock marks
    bool soundWithIndex;           // the turn's sound starts with the index step
    // Adds to the success list: its joint "DUMMY_ABRE" comes 10 frames after
    // the last turn's animation, the unlocking sound is "START_" + kUnlockSound.
    std::function<void(Friend*)> success;
};

inline constexpr const char* kUnlockSound = "puerta_abre_llave_quita_cerradura_unlock_door_with_key_velmora";

// The lock's whole scene: fixed objects, entry, reels, turn and check, arrow.
void BuildReelLock(const ReelLock& lock);
