// What must hold of GameState after every message the program handles, however
// wild the input. Shared by the stylus fuzzer, the libFuzzer target and the soak.
#pragma once
#include <cstdint>
#include <string>

#include "game/game_state.h"

namespace invariants {

// The parameter is unsigned, so the upper bound alone limits it to 0 and 1. Wider fields must not
// be passed here: 256 would narrow to 0 and pass.
inline bool IsFlag(uint8_t v) { return v <= 1; }
inline bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The array comes in by reference, so its length is part of the type and the scan cannot run past
// kNameLength. An empty name counts as terminated.
inline bool NameTerminated(const char16_t (&name)[kNameLength]) {
    for (char16_t c : name) {
        if (c == 0) return true;
    }
    return false;
}

// Every unit before the terminator is a character the keyboard or the program
// can put there (the keyboard's symbols, digits, capitals and the space).
inline bool NamePrintable(const char16_t (&name)[kNameLength]) {
    for (char16_t c : name) {
        if (c == 0) return true;
        // Units after the terminator are never looked at, so leftovers of a longer name do no
        // harm.
        if (c < 32 || c > 126) return false;
    }
    // An unterminated name fails here too; Fault asks NameTerminated first so that case gets its
    // own message.
    return false;
}

// A written cell holds a value the dice can give that category; the Quintaro
// cell may have grown by 100 per bonus.
inline bool CellValueValid(int category, int32_t value) {
    // The empty marker is accepted before the sign and value tests, so it need not pass them
    // itself.
    if (value == kEmptyCell) return true;
    if (value < 0) return false;
    // Categories count from 0, so category + 1 is the face. For category 3 the face is 4: 0, 4, 8
    // up to 20 pass, while 14 and 24 fail.
    if (category <= Sixes) return value % (category + 1) == 0 && value <= 5 * (category + 1);
    switch (category) {
    case ThreeOfAKind:
    case FourOfAKind:
    case Chance:
        // Five dice add up to between 5 (all ones) and 30 (all sixes); 0 is a cell given up. Only
        // these bounds are checked, not which totals the category can really reach.
        return value == 0 || InRange(value, 5, 30);
    case FullHouse:
        return value == 0 || value == 25;
    case SmallStraight:
        return value == 0 || value == 30;
    case LargeStraight:
        return value == 0 || value == 40;
    case Quintaro:
        // Accepts 0, 50, 150, 250 and so on; 100 fails because 50 is left over. The ceiling allows
        // one bonus for each cell of a card.
        return value == 0 || (value >= 50 && (value - 50) % 100 == 0 && value <= 50 + 100 * kCategories * kColumns);
    default:
        return false;
    }
}

inline int FilledCells(const PlayerRecord& player) {
    int filled = 0;
    for (const auto& row : player.score) {
        // A cell scored 0 counts as filled, since only kEmptyCell means unused. The turn count
        // check at the end of Fault depends on this.
        for (int32_t cell : row) filled += cell != kEmptyCell;
    }
    return filled;
}

// A game is being played: the board is the place to be, not the Players screen.
inline bool GameRunning() { return !game.gameOver && game.screen != Screen::Players; }

// The first rule broken, in words, or an empty string when all hold.
inline std::string Fault() {
    const GameState& g = game;
    // The number in brackets is whatever the caller passes: often the bad value, but sometimes the
    // seat or entry where it was found.
    auto fail = [](const std::string& what, int64_t value) { return what + " (" + std::to_string(value) + ")"; };

    // These two ranges come first because later checks use both numbers to walk or index the
    // players. They are the loose limits that hold even with no game; a running game is held to
    // tighter ones below.
    if (!InRange(g.playerCount, 0, kSeats)) return fail("playerCount out of range", g.playerCount);
    if (!InRange(g.currentPlayer, 0, kSeats - 1)) return fail("currentPlayer out of range", g.currentPlayer);
    if (g.columnCount != kColumns) return fail("columnCount changed", g.columnCount);

    // Every seat is checked, in play or not, so an unused seat must still hold a terminated name
    // and legal cells.
    for (int seat = 0; seat < kSeats; ++seat) {
        const PlayerRecord& p = g.players[seat];
        if (!NameTerminated(p.name)) return fail("name not terminated, seat", seat);
        if (!NamePrintable(p.name)) return fail("name with a character no key gives, seat", seat);
        if (!IsFlag(p.isComputer)) return fail("isComputer not a flag, seat", seat);
        for (int category = 0; category < kCategories; ++category) {
            for (int c = 0; c < kColumns; ++c) {
                if (!CellValueValid(category, p.score[category][c]))
                    return fail("impossible cell value, seat " + std::to_string(seat) + " category " +
                                    std::to_string(category) + " column " + std::to_string(c),
                                p.score[category][c]);
            }
        }
        for (int32_t bonus : p.upperBonus) {
            if (bonus != 0 && bonus != 35) return fail("upper bonus neither 0 nor 35, seat", seat);
        }
    }
    // The undo record's name only has to end; unlike the seats' names, its characters are not
    // checked.
    if (!NameTerminated(g.undoRecord.name)) return "undo record name not terminated";
    // One pass covers two things: the saved card has a value per column, while potential has one
    // per category and so is tested outside the inner loop.
    for (int category = 0; category < kCategories; ++category) {
        for (int c = 0; c < kColumns; ++c) {
            if (!CellValueValid(category, g.undoRecord.score[category][c]))
                return fail("impossible cell value in the undo record, category " + std::to_string(category),
                            g.undoRecord.score[category][c]);
        }
        // What a tap would write: a value the category can hold.
        if (g.potential[category] == kEmptyCell || !CellValueValid(category, g.potential[category]))
            return fail("impossible potential, category " + std::to_string(category), g.potential[category]);
    }

    // Dice and the turn.
    bool anyUnrolled = false, allUnrolled = true;
    // Faces are stored from 0 to 5, and -1 marks a die not yet rolled.
    for (int32_t die : g.dice) {
        if (!InRange(die, -1, 5)) return fail("die face out of range", die);
        anyUnrolled = anyUnrolled || die == -1;
        allUnrolled = allUnrolled && die == -1;
    }
    // With dice -1, 2, 4, 0, 1 the first flag is true and the second false, which is a fault. Past
    // this line, anyUnrolled means that no die has been rolled.
    if (anyUnrolled && !allUnrolled) return "some dice rolled and some not";
    // Unrolled dice last until the first roll of the game ends.
    if (anyUnrolled && !(g.rollsLeft == 3 && g.turnCount == 0) && !(g.rolling && g.turnCount <= 1))
        return "dice not rolled after the first roll";
    for (uint8_t h : g.held) {
        if (!IsFlag(h)) return "held not a flag";
    }
    if (!InRange(g.rollsLeft, 0, 3)) return fail("rollsLeft out of range", g.rollsLeft);
    if (!InRange(g.undoRollsLeft, 0, 3)) return fail("undoRollsLeft out of range", g.undoRollsLeft);
    // The most turns a game can have is one for each cell of each seat's card.
    if (!InRange(g.turnCount, 0, kSeats * kCategories * kColumns)) return fail("turnCount out of range", g.turnCount);
    // The limits from here to bannerFrames are plain numbers, so a change to how far one of these
    // values runs must be matched here.
    if (!InRange(g.rollX, -50, 180)) return fail("rollX out of range", g.rollX);
    if (!InRange(g.tumbleFrame, 1, 7)) return fail("tumbleFrame out of range", g.tumbleFrame);
    if (!InRange(g.overDieRightX, -50, 310)) return fail("overDieRightX out of range", g.overDieRightX);
    if (!InRange(g.overDieLeftX, -60, 400)) return fail("overDieLeftX out of range", g.overDieLeftX);
    if (!InRange(g.bannerFrames, 0, 75)) return fail("bannerFrames out of range", g.bannerFrames);
    // This category counts from 1, unlike hintCategory, which counts from 0. A plain range from -1
    // to 13 would wrongly let 0 through.
    if (!(g.highlightCategory == -1 || InRange(g.highlightCategory, 1, 13)))
        return fail("highlightCategory out of range", g.highlightCategory);
    if (!InRange(g.highlightColumn, -1, 2)) return fail("highlightColumn out of range", g.highlightColumn);
    if (!InRange(g.highlightBlink, 0, 41)) return fail("highlightBlink out of range", g.highlightBlink);
    if (!InRange(g.cpuRollsLeft, 0, 3)) return fail("cpuRollsLeft out of range", g.cpuRollsLeft);
    if (!InRange(g.lastBonusTurn, -1, kSeats * kCategories * kColumns))
        return fail("lastBonusTurn out of range", g.lastBonusTurn);
    // These are 32-bit values, so they are compared directly; IsFlag would cut them to a byte
    // first.
    for (int32_t wanted : g.cpuWanted) {
        if (wanted != 0 && wanted != 1) return "cpuWanted not a flag";
    }
    for (int32_t count : g.faceCounts) {
        if (!InRange(count, 0, kDice)) return fail("faceCounts out of range", count);
    }
    // A new flag is checked only once it is added to this list. The braces refuse narrowing, so a
    // wider integer field fails to compile here instead of losing its high bits; cpuHoldsChosen is
    // tested separately with InRange.
    const uint8_t flags[] = {g.gameOver,    g.rolling,     g.bonusArmed,        g.bonusLatch,       g.jokerActive,
                             g.bannerStarted, g.cpuTurn,   g.cpuPhase,          g.cpuScored,        g.highScoresEntered,
                             g.rollPressed, g.scoreBoardPressed, g.menuOpen,    g.boxShown,
                             g.okPressed,   g.yesPressed,  g.noPressed,         g.clearPressed,
                             g.statsPressed, g.allPressed, g.gamesPressed,
                             g.options[0],  g.options[1],  g.options[2],        g.options[3],       g.options[4]};
    for (uint8_t f : flags) {
        if (!IsFlag(f)) return fail("a flag holds neither 0 nor 1", f);
    }
    if (!InRange(g.cpuHoldsChosen, 0, 1)) return fail("cpuHoldsChosen not a flag", g.cpuHoldsChosen);
    if (!IsFlag(g.hintShown)) return fail("hintShown not a flag", g.hintShown);
    for (uint8_t h : g.hintHolds) {
        if (!IsFlag(h)) return "hintHolds not a flag";
    }
    if (!InRange(g.hintCategory, -1, kCategories - 1)) return fail("hintCategory out of range", g.hintCategory);
    if (!InRange(g.hintColumn, -1, kColumns - 1)) return fail("hintColumn out of range", g.hintColumn);

    // Screens.
    if (!InRange(g.menuHover, 0, 7)) return fail("menuHover out of range", g.menuHover);
    if (!(g.boxKind == 0 || g.boxKind == BoxUndo || g.boxKind == BoxPlayAgain || g.boxKind == BoxQuit ||
          g.boxKind == BoxClearHighScores || g.boxKind == BoxCantUndo || g.boxKind == BoxSaved ||
          g.boxKind == BoxNotSaved || g.boxKind == BoxGameNotSaved || g.boxKind == BoxClearStatisticsOf ||
          g.boxKind == BoxClearAllStatistics))
        return fail("unknown boxKind", g.boxKind);
    // The rule runs one way: a kind may stay set after its box has closed, so the box checks below
    // also ask for boxShown.
    if (g.boxShown && g.boxKind == 0) return "a box up with no kind";
    if (!InRange(g.titleTicks, 0, 150)) return fail("titleTicks out of range", g.titleTicks);
    if (!InRange(g.rulesOffset, 0, 600)) return fail("rulesOffset out of range", g.rulesOffset);
    if (!(g.rulesSpeed == 0 || g.rulesSpeed == 10 || g.rulesSpeed == -10)) return fail("rulesSpeed", g.rulesSpeed);
    if (!InRange(g.cursorRow, 0, kSeats - 1)) return fail("cursorRow out of range", g.cursorRow);
    if (!InRange(g.cursorColumn, 0, 12)) return fail("cursorColumn out of range", g.cursorColumn);
    if (!InRange(g.cursorBlink, 0, 41)) return fail("cursorBlink out of range", g.cursorBlink);
    if (!InRange(g.slotNumber, 0, 9)) return fail("slotNumber out of range", g.slotNumber);
    // Column and row must be both -1 or both on the keyboard. Column 3 with row -1 satisfies
    // neither test and is reported.
    const bool noKey = g.pressedKeyColumn == -1 && g.pressedKeyRow == -1;
    const bool aKey = InRange(g.pressedKeyColumn, 0, 10) && InRange(g.pressedKeyRow, 0, 4);
    if (!noKey && !aKey) return "pressed key cell out of range";
    // This relies on Board being the lowest and Review the highest value of Screen; a screen added
    // outside that span would be reported as unknown.
    if (!InRange(static_cast<int>(g.screen), static_cast<int>(Screen::Board), static_cast<int>(Screen::Review)))
        return fail("unknown screen", static_cast<int>(g.screen));
    const bool onBoard = g.screen == Screen::Board;
    const bool onPlayers = g.screen == Screen::Players;
    if (g.menuOpen && (!onBoard || g.boxShown)) return "menu open over a screen or a box";
    const bool onStatistics = g.screen == Screen::Statistics;
    const bool statisticsQuestion = g.boxKind == BoxClearStatisticsOf || g.boxKind == BoxClearAllStatistics;
    if (g.boxShown && !onBoard && !onPlayers && !onStatistics) return "a box over a screen other than Players";
    // The inequality checks both directions: BoxQuit over Statistics fails, and so does
    // BoxClearStatisticsOf over the board.
    if (g.boxShown && onStatistics != statisticsQuestion) return "a clearing of statistics away from its screen";
    const bool listNote = g.boxKind == BoxSaved || g.boxKind == BoxNotSaved;
    // BoxGameNotSaved is not a list note, so it is refused over the Players screen.
    if (g.boxShown && onPlayers && !listNote) return "a question box over the Players screen";
    if (g.boxShown && listNote && !onPlayers) return "SAVED box away from the Players screen";

    // High scores: ten entries, best first.
    for (int i = 0; i < kHighScores; ++i) {
        if (!NameTerminated(g.highScores[i].name)) return fail("high-score name not terminated, entry", i);
        // Equal neighbouring scores are allowed; entry 0 has nothing before it to compare with.
        if (i > 0 && g.highScores[i].score > g.highScores[i - 1].score) return fail("high scores out of order at", i);
    }

    // The game in play.
    if (GameRunning()) {
        // GameRunning excludes only the Players screen and a finished game, so these rules also
        // hold while Options, Rules or another screen covers the board.
        if (g.playerCount < 1) return "a game runs with no players";
        if (g.currentPlayer >= g.playerCount) return fail("currentPlayer not in play", g.currentPlayer);
        int filled = 0;
        for (int seat = 0; seat < g.playerCount; ++seat) {
            if (g.players[seat].name[0] == 0) return fail("a seat in play without a name", seat);
            filled += FilledCells(g.players[seat]);
        }
        for (int seat = g.playerCount; seat < kSeats; ++seat) {
            if (FilledCells(g.players[seat]) != 0) return fail("a seat not in play has a score", seat);
        }
        // One cell per turn: a turn under way has not filled its cell yet.
        const int expected = g.turnCount - (g.rollsLeft < 3 ? 1 : 0);
        // With turnCount 5 and rollsLeft 1, the fifth turn is unfinished and 4 cells must be
        // filled; with rollsLeft back at 3, all 5 must be. Code that writes a cell must therefore
        // reset rollsLeft within the same message.
        if (filled != expected)
            return "cells filled (" + std::to_string(filled) + ") do not match turns (" +
                   std::to_string(g.turnCount) + ", rollsLeft " + std::to_string(g.rollsLeft) + ")";
        // A computer player's turn under way is always played by the computer,
        // and a person's never is.
        const bool computer = g.players[g.currentPlayer].isComputer;
        // With rollsLeft at 3 no turn is under way, so cpuTurn may hold either value then.
        if (g.rollsLeft < 3 && computer && !g.cpuTurn) return "a computer's turn that the computer is not playing";
        if (g.rollsLeft < 3 && !computer && g.cpuTurn) return "the computer playing a person's turn";
    }
    return "";
}

}  // namespace invariants
