#pragma once
// The dialogue controller and its blocks of lines and options. Blocks are
// registered in the controller's own 1-based list; saved games find them by
// position there and match them between builds by name.

#include <memory>
#include <string>
#include <vector>

class Block {
  public:
    int Index = 0;
    std::string Name;
};

class BlockAdmin {
  public:
    std::vector<std::shared_ptr<Block>> Blocks = std::vector<std::shared_ptr<Block>>(1);
    int nBlocks = 0;
};
