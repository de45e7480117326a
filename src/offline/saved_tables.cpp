#include "offline/saved_tables.h"

#include <fmt/core.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/text.h"
#include "rulebook/portfolio.h"

namespace offline {
namespace {

constexpr const char* kCreateTables = R"(
    CREATE TABLE IF NOT EXISTS velkor_player (
        player_id INTEGER PRIMARY KEY AUTOINCREMENT, player_turnIndex INT, player_color INT,
        token_tag INT, token_name varchar(50), token_currentPosition INT, player_status INT,
        player_score INT, player_name varchar(255), countAt_LightGray INT, countAt_Orange INT,
        countAt_Gray INT, countAt_Green INT, countAt_Yellow INT, countAt_Blue INT,
        countAt_Brown INT, countAt_Pink INT, countAt_Purple INT, gameMode INT);
    CREATE TABLE IF NOT EXISTS tblvelkor_city (
        city_id INTEGER PRIMARY KEY AUTOINCREMENT, city_name varchar(255), city_price INT,
        city_rent INT, city_rentWithOneHouse INT, city_rentWithTwoHouse INT,
        city_rentWithThreeHouse INT, city_rentWithHotel INT, city_availability_status INT,
        city_build_status INT, city_property_count INT, city_costOfEachHouse INT,
        city_costOfHotel INT, city_mortgage_value INT, city_owner INT, city_cityColor INT,
        city_direction INT, gameMode INT);
    CREATE TABLE IF NOT EXISTS velkor_player_state (
        player_id INTEGER PRIMARY KEY, prison_rollPending INT, prison_settled INT,
        cities_inOrder TEXT, buildable_inOrder TEXT, turn_unbegun INT))";

/// What a seat's row has no column for lives in a row of its own, under the seat's row id. A
/// program that knows nothing of it still fills the seats' table as it always has, and the new
/// row ids of its seats find nothing here, so they read as the defaults.
/// The seat in turn's row tells whether its turn has been passed to it but has not begun, whether
/// it is at its Done bar, and of an auction that it opened, the city, whose bid it is, the least
/// next bid and whether the device is being handed on. Every seat's row holds its bid in it.
enum StateColumn {
    RollPending = 1,
    Settled,
    CitiesInOrder,
    BuildableInOrder,
    TurnUnbegun,
    AtDoneBar,
    Bid,
    Bidding,
    AuctionSquare,
    AuctionOffer,
    AuctionBidder,
    HandingOver,
    AuctionAmount
};

/// The columns from `AtDoneBar` on, which files from before them lack until their next save adds
/// them; until then their rows read as these values, as do the rows of the other mode.
struct AddedColumn {
    const char* name;
    int absent;
};
constexpr AddedColumn kAddedColumns[] = {
    {"at_done_bar", 0},   {"auction_bid", 0},    {"auction_bidding", 0},     {"auction_square", -1},
    {"auction_offer", 0}, {"auction_bidder", 0}, {"auction_handingOver", 0}, {"auction_amount", 0}};
constexpr int kNoAuction = -1;

enum PlayerColumn {
    PlayerId = 0,
    Colour = 2,
    Position = 5,
    Status,
    Score,
    PlayerName,
    FirstCounter
};
enum CityColumn { CityName = 1, FirstNumber };

/// A bookmark is four fields of four bits. A field of 0 is unset, so it holds its value plus one.
/// The turn's field holds the seat plus the most seats times the phase of its turn, so that older
/// saves read as turns that have not rolled.
enum BookmarkField { SeatCount, Turn, Board, Stamp, FieldCount };
constexpr int kFieldBits = 4;
constexpr int kFieldMask = (1 << kFieldBits) - 1;
constexpr int kBookmarkBits = FieldCount * kFieldBits;
constexpr std::uint32_t kBookmarkMask = (1 << kBookmarkBits) - 1;

std::uint32_t packed(std::optional<int> value, BookmarkField field) {
    if (!value) return 0;
    const bool fits = *value >= 0 && *value < kFieldMask;
    return (fits ? *value + 1 : kFieldMask) << (field * kFieldBits);
}

std::optional<int> unpacked(std::uint32_t bits, BookmarkField field) {
    const int value = static_cast<int>((bits >> (field * kFieldBits)) & kFieldMask);
    if (value == 0) return std::nullopt;
    return value - 1;
}

[[noreturn]] void refuse(const char* reason) {
    throw base::DatabaseError(reason, false);
}

int numberAt(const base::Statement& row, int column) {
    if (!row.isInteger(column) || !std::in_range<int>(row.integer(column))) {
        refuse("a value is not a number");
    }
    return static_cast<int>(row.integer(column));
}

/// The counters follow from the squares, so they are only checked for signs of damage.
void checkCounters(const base::Statement& row) {
    for (int colour = 0; colour < rulebook::kColourGroupCount; ++colour) {
        const int count = numberAt(row, FirstCounter + colour);
        const bool possible = count >= rulebook::kCompleteGroup && count <= rulebook::kGroupSize;
        if (rulebook::formsGroup(colour) && !possible) refuse("a colour counter is out of range");
    }
}

bool flagAt(const base::Statement& row, int column) {
    const int flag = numberAt(row, column);
    if (flag != 0 && flag != 1) refuse("a flag is neither set nor clear");
    return flag == 1;
}

std::vector<int> squaresAt(const base::Statement& row, int column) {
    std::vector<int> squares;
    const std::string text = row.text(column);
    for (const std::string_view piece : base::splitViews(text, " ")) {
        const std::optional<int> square = base::parseInt(piece);
        if (!square || !rulebook::isSquare(*square)) refuse("a list holds no square");
        squares.push_back(*square);
    }
    return squares;
}

/// The state's row of a seat; one with the columns that the file still lacks when it has not been
/// saved since they came.
std::string stateRowQuery(bool hasAddedColumns) {
    std::string columns = "*";
    for (const AddedColumn& column : kAddedColumns) {
        if (!hasAddedColumns) columns += fmt::format(", {}", column.absent);
    }
    return fmt::format("SELECT {} FROM velkor_player_state WHERE player_id = ?", columns);
}

}  // namespace

void SavedTables::replace(common::SavedGameMode mode, const SavedGame& game) {
    erase(mode);
    insertPlayers(static_cast<int>(mode), game);
    insertCities(static_cast<int>(mode), game.state.cities);
}

void SavedTables::erase(common::SavedGameMode mode) {
    const int number = static_cast<int>(mode);
    database_.execute(kCreateTables);
    addMissingColumns();
    database_.prepare("DELETE FROM velkor_player WHERE gameMode = ?").with(number).run();
    // Also the rows of seats that a program without this table has replaced.
    database_.execute(
        "DELETE FROM velkor_player_state WHERE player_id NOT IN (SELECT player_id FROM "
        "velkor_player)");
    database_.prepare("DELETE FROM tblvelkor_city WHERE gameMode = ?").with(number).run();
    setBookmark(mode, {});
}

bool SavedTables::holds(common::SavedGameMode mode) {
    auto rows = database_.prepare("SELECT 1 FROM velkor_player WHERE gameMode = ?");
    return rows.with(static_cast<int>(mode)).next();
}

SavedGame SavedTables::read(common::SavedGameMode mode) {
    SavedGame game;
    readPlayers(static_cast<int>(mode), game);
    readCities(static_cast<int>(mode), game.state.cities);
    return game;
}

Bookmark SavedTables::bookmark(common::SavedGameMode mode) {
    const std::uint32_t bits = userVersion() >> (static_cast<int>(mode) * kBookmarkBits);
    if (unpacked(bits, Stamp) != stampOf(mode)) return {};
    const int turn = unpacked(bits, Turn).value_or(0);
    // A phase that this program does not know stays in the turn, which then is nobody's.
    const int phase = turn / rulebook::kMaxSeats;
    const bool known = phase <= static_cast<int>(TurnPhase::Settled);
    return {unpacked(bits, SeatCount), known ? turn % rulebook::kMaxSeats : turn,
            unpacked(bits, Board), known ? static_cast<TurnPhase>(phase) : TurnPhase::BeforeRoll};
}

void SavedTables::setBookmark(common::SavedGameMode mode, const Bookmark& mark) {
    const int shift = static_cast<int>(mode) * kBookmarkBits;
    // The Done bar has its own mark, and no room in the bookmark.
    const TurnPhase phase = mark.phase == TurnPhase::AtDoneBar ? TurnPhase::Landed : mark.phase;
    const int turn = mark.turn + static_cast<int>(phase) * rulebook::kMaxSeats;
    const std::uint32_t bits = packed(mark.seatCount, SeatCount) | packed(turn, Turn) |
                               packed(mark.board, Board) | packed(stampOf(mode), Stamp);
    const auto version =
        static_cast<std::int32_t>((userVersion() & ~(kBookmarkMask << shift)) | (bits << shift));
    database_.execute(fmt::format("PRAGMA user_version = {}", version).c_str());
}

void SavedTables::insertPlayers(int mode, const SavedGame& game) {
    auto insert = database_.prepare(
        "INSERT INTO velkor_player VALUES (NULL, ?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?, ?)");
    for (int seat = 0; seat < game.state.seatCount(); ++seat) {
        const rulebook::struct_player& player = game.state.players[seat];
        const auto withCounters = [&](auto... counters) {
            insert.with(seat, player.colour, player.token.tag, player.token.name, player.square(),
                        static_cast<int>(player.status), player.money, game.playerNames.at(seat),
                        counters..., mode);
        };
        std::apply(withCounters, rulebook::colorCounts(game.state, seat));
        insert.run();
        const bool inTurn = seat == game.turn;
        const std::optional<SavedAuction>& auction = game.auction;
        const SavedAuction::Bidder bidder =
            auction ? auction->bidders.at(seat) : SavedAuction::Bidder{};
        const bool opener = inTurn && auction;
        database_
            .prepare(
                "INSERT INTO velkor_player_state VALUES (last_insert_rowid(), ?,?,?,?,?, "
                "?,?,?,?,?,?,?,?)")
            .with(player.prisonRollPending, player.prisonSettled,
                  base::join(player.ownedCities, " "), base::join(player.readyToBuild, " "),
                  inTurn && !game.begun, inTurn && game.phase == TurnPhase::AtDoneBar, bidder.bid,
                  bidder.bidding, opener ? auction->square : kNoAuction,
                  opener ? auction->offer : 0, opener ? auction->bidder : 0,
                  opener && auction->handingOver, opener ? auction->amount : 0)
            .run();
    }
}

void SavedTables::insertCities(int mode, const rulebook::Cities& cities) {
    auto insert = database_.prepare(
        "INSERT INTO tblvelkor_city VALUES (NULL, ?, ?,?,?,?,?,?,?,?,?,?,?,?,?,?,?, ?)");
    for (const rulebook::struct_city& city : cities) {
        std::apply([&](auto... numbers) { insert.with(city.name, numbers..., mode); },
                   rulebook::numbersOf(city));
        insert.run();
    }
}

void SavedTables::readPlayers(int mode, SavedGame& game) {
    auto rows = database_.prepare("SELECT * FROM velkor_player WHERE gameMode = ? ORDER BY rowid");
    std::optional<base::Statement> states;
    auto table = database_.prepare("SELECT 1 FROM sqlite_master WHERE name = ?");
    if (table.with("velkor_player_state").next()) {
        states = database_.prepare(stateRowQuery(missingColumns().empty()));
    }
    std::optional<SavedAuction> auction;
    std::vector<SavedAuction::Bidder> bidders;
    for (rows.with(mode); rows.next();) {
        if (game.state.seatCount() == rulebook::kMaxSeats) refuse("there are too many seats");
        checkCounters(rows);
        rulebook::addPlayer(game.state, numberAt(rows, Colour));
        rulebook::struct_player& player = game.state.players.back();
        player.token.currentPosition = numberAt(rows, Position);
        player.status = static_cast<rulebook::SeatStatus>(numberAt(rows, Status));
        player.money = numberAt(rows, Score);
        game.playerNames.push_back(base::validUtf8(rows.text(PlayerName)));
        if (states && states->with(rows.integer(PlayerId)).next()) {
            player.prisonRollPending = flagAt(*states, RollPending);
            player.prisonSettled = flagAt(*states, Settled);
            player.ownedCities = squaresAt(*states, CitiesInOrder);
            player.readyToBuild = squaresAt(*states, BuildableInOrder);
            if (flagAt(*states, TurnUnbegun)) game.begun = false;
            if (flagAt(*states, AtDoneBar)) game.phase = TurnPhase::AtDoneBar;
            bidders.push_back({numberAt(*states, Bid), flagAt(*states, Bidding)});
            const int square = numberAt(*states, AuctionSquare);
            if (square == kNoAuction) continue;
            if (auction) refuse("two auctions are under way");
            auction = SavedAuction{.square = square,
                                   .bidder = numberAt(*states, AuctionBidder),
                                   .offer = numberAt(*states, AuctionOffer),
                                   .amount = numberAt(*states, AuctionAmount),
                                   .handingOver = flagAt(*states, HandingOver)};
        } else {
            bidders.emplace_back();
        }
    }
    if (auction) {
        auction->bidders = std::move(bidders);
        game.auction = std::move(auction);
    }
}

std::vector<const char*> SavedTables::missingColumns() {
    std::vector<const char*> missing;
    auto column =
        database_.prepare("SELECT 1 FROM pragma_table_info('velkor_player_state') WHERE name = ?");
    for (const AddedColumn& added : kAddedColumns) {
        if (!column.with(added.name).next()) missing.push_back(added.name);
    }
    return missing;
}

void SavedTables::addMissingColumns() {
    for (const char* name : missingColumns()) {
        const auto* added = std::ranges::find_if(
            kAddedColumns, [&](const AddedColumn& column) { return column.name == name; });
        database_.execute(fmt::format("ALTER TABLE velkor_player_state ADD COLUMN {} INT "
                                      "DEFAULT {}",
                                      name, added->absent)
                              .c_str());
    }
}

void SavedTables::readCities(int mode, rulebook::Cities& cities) {
    auto rows = database_.prepare("SELECT * FROM tblvelkor_city WHERE gameMode = ? ORDER BY rowid");
    rows.with(mode);
    for (rulebook::struct_city& city : cities) {
        if (!rows.next()) refuse("squares are missing");
        rulebook::CityNumbers numbers{};
        int column = FirstNumber;
        for (int& number : numbers) number = numberAt(rows, column++);
        city = rulebook::cityFrom(base::validUtf8(rows.text(CityName)), numbers);
    }
    if (rows.next()) refuse("there are too many squares");
}

int SavedTables::stampOf(common::SavedGameMode mode) {
    auto last = database_.prepare("SELECT max(rowid) FROM velkor_player WHERE gameMode = ?");
    const std::int64_t id = last.with(static_cast<int>(mode)).next() ? last.integer(0) : 0;
    return static_cast<int>(id % kFieldMask);
}

std::uint32_t SavedTables::userVersion() {
    auto version = database_.prepare("PRAGMA user_version");
    return version.next() ? static_cast<std::uint32_t>(version.integer(0)) : 0;
}

}  // namespace offline
