#pragma once
// The engine's objects a saved value can refer to, declared for the headers
// that hold such references.

class Item;
class Scene;
class Task;
class Friend;
class SortRule;
class MovieCharacter;
class SceneGroup;
class Block;
class Voice;
class Dialog;
class Gesture;
namespace rt {
class Clip;
}
