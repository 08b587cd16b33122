#pragma once
// What must hold on a board after every settled turn. Tests and the bot run it;
// each fault is one line naming the cell.
#include <string>
#include <vector>

namespace st {

class Board;

std::vector<std::string> CheckBoardInvariants(Board& board);

}  // namespace st
