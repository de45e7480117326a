#pragma once

/// The 36 squares and their roles, which are the same on every country's board.
namespace rulebook {

constexpr int kSquareCount = 36;
constexpr int kStartSquare = 0;
constexpr int kFirstCitySquare = 1;
constexpr int kPrisonSquare = 9;
constexpr int kClubSquare = 18;
constexpr int kRestHouseSquare = 27;

enum class SquareKind {
    Start,
    IncomeTax,
    Chance,
    Prison,
    CommunityChest,
    Club,
    WealthTax,
    RestHouse,
    Utility,
    City,
};

constexpr bool isSquare(int square) {
    return square >= 0 && square < kSquareCount;
}

constexpr SquareKind kindOf(int square) {
    switch (square) {
        case kStartSquare: return SquareKind::Start;
        case kPrisonSquare: return SquareKind::Prison;
        case kClubSquare: return SquareKind::Club;
        case kRestHouseSquare: return SquareKind::RestHouse;
        case 5: return SquareKind::IncomeTax;
        case 24: return SquareKind::WealthTax;
        case 7:
        case 20: return SquareKind::Chance;
        case 16:
        case 29: return SquareKind::CommunityChest;
        case 2:
        case 6:
        case 8:
        case 13:
        case 34: return SquareKind::Utility;
        default: return SquareKind::City;
    }
}

constexpr bool isUtility(int square) {
    return kindOf(square) == SquareKind::Utility;
}

/// A city or a utility. False for any number that is not a square.
constexpr bool isProperty(int square) {
    return isSquare(square) && (kindOf(square) == SquareKind::City || isUtility(square));
}

/// One of the ten squares that nobody can own.
constexpr bool isSpecial(int square) {
    return isSquare(square) && !isProperty(square);
}

constexpr bool isCardSquare(int square) {
    return kindOf(square) == SquareKind::Chance || kindOf(square) == SquareKind::CommunityChest;
}

constexpr bool isCorner(int square) {
    return square % (kSquareCount / 4) == 0;
}

/// Brings a position that has run past the last square back onto the board.
constexpr int checkIfPositionIsGreater35(int position) {
    return position % kSquareCount;
}

/// Tokens only move forward, so a square behind is almost a lap away.
constexpr int stepsBetween(int from, int to) {
    return (to - from + kSquareCount) % kSquareCount;
}

}  // namespace rulebook
