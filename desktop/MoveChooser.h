// MoveChooser: the bot's choice of a move, made with the game's own rules on the table as it stands:
// room left for the other held blocks first, then the most lines cleared, the fewest walled-in holes
// and the snuggest fit. It only reads the table it is given.
#pragma once

#include <optional>

class TableCom;

namespace desktop {

struct BotMove {
    int slot = -1;         // holder slot of the block
    int rowOffset = 0;     // board rows the block moves up
    int colOffset = 0;     // board columns it moves right
    int lines = 0;         // rows and columns the drop clears
    int contacts = 0;      // block cell sides touching filled cells or the board's edge
    int holes = 0;         // empty positions walled in on every side after the drop
    int othersFitting = 0; // other held blocks that still fit somewhere after the drop
};

class MoveChooser final {
public:
    MoveChooser() = delete;
    // The move to make on `table` now; none when no held block fits anywhere.
    static std::optional<BotMove> chooseMove(const TableCom& table);
};

} // namespace desktop
