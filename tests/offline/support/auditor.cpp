#include "offline/support/auditor.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>

#include "base/text.h"
#include "engine/label.h"
#include "engine/problems.h"
#include "rulebook/invariants.h"
#include "rulebook/special_squares.h"

namespace support {

using namespace std::chrono_literals;
using namespace rulebook;
using table::Tag;

namespace {

constexpr int kFramesBetweenTaps = 15;
/// Far more than the longest auction takes.
constexpr engine::Seconds kLongestTurn = 900s;

void require(bool holds, std::string_view complaint) {
    if (!holds) throw std::runtime_error(std::string(complaint));
}

bool allZero(const std::vector<int>& amounts) {
    return std::ranges::all_of(amounts, [](int amount) { return amount == 0; });
}

std::int64_t sumOf(const std::vector<int>& amounts) {
    return std::accumulate(amounts.begin(), amounts.end(), std::int64_t{0});
}

std::vector<int> moneyChanges(const GameState& before, const GameState& now) {
    std::vector<int> changes = scores(now);
    for (int seat = 0; seat < now.seatCount(); ++seat) changes[seat] -= before.players[seat].money;
    return changes;
}

/// What the bank owes a city's owner for the way that it changed. A bankrupt's cities are
/// mortgaged and leave the game within one frame.
int bankPayment(const struct_city& before, const struct_city& now, bool ownersMoneyMoved) {
    const int built = now.property_count - before.property_count;
    int payment = built > 0 ? -built * now.costOfEachHouse : -built * now.costOfEachHouse / 2;
    if (before.earnsRent() && (now.isMortgaged() || (now.isOutOfGame() && ownersMoneyMoved))) {
        payment += now.mortgage_value;
    }
    if (before.isMortgaged() && now.earnsRent()) payment -= now.mortgage_value * 11 / 10;
    return payment;
}

/// What a visitor owes for the square as it stands. It is worked out from the board's price here,
/// not with the rules' rent function nor from the rents that the rules gave the city: a fifth of
/// the price bare, 33, 50 and 70 hundredths of it with one to three houses, twice it with a hotel;
/// a utility whose owner also holds its partner earns a fixed sum. A mortgaged city earns nothing.
int rentOwed(const Cities& cities, int visitor, int square) {
    struct Pair {
        int square, partner, rent;
    };
    constexpr std::array kPairs{Pair{2, 8, 3500}, Pair{8, 2, 3500}, Pair{6, 13, 4000},
                                Pair{13, 6, 4000}, Pair{34, 6, 4000}};
    constexpr std::array kHundredths{20, 33, 50, 70, 200};
    if (!isProperty(square)) return 0;
    const struct_city& city = cities[square];
    if (city.availability_status != CityAvailability::Owned || city.owner == visitor) return 0;
    for (const Pair& pair : kPairs) {
        if (pair.square == square && cities[pair.partner].owner == city.owner) return pair.rent;
    }
    return static_cast<int>(std::int64_t{city.price} * kHundredths.at(city.property_count) / 100);
}

int countNamed(const engine::Node& parent, int square, Tag kind) {
    const std::string name = fmt::format("{}-{}", square, number(kind));
    return static_cast<int>(std::ranges::count_if(
        parent.children(), [&](const auto& child) { return child->name() == name; }));
}

}  // namespace

Auditor::Auditor(OfflineApp& app)
    : app_(app),
      table_(*app.table()),
      before_(table_.state()),
      turn_(table_.currentTurnIndex()),
      resumed_(app.canTap({Tag::Build}) || table_.player(turn_).inDebt() || table_.awaitsChoice()),
      lastTurnChange_(app.elapsed()),
      moneyAtStart_(sumOf(scores(before_))) {}

void Auditor::play(const std::function<bool()>& stop) {
    for (int frame = 1; !table_.isFinished() && !(stop && stop()); ++frame) {
        const auto tap = frame % kFramesBetweenTaps == 0 ? app_.play() : std::nullopt;
        if (tap) {
            tapped_.insert(tap->control);
        } else {
            app_.frame();
        }
        if (tap && tap->dialog == number(Tag::Die) && !rolled_) checkScreen();
        observe();
    }
    if (!engine::problems().empty()) require(false, engine::problems().front());
}

void Auditor::observe() {
    const GameState& now = table_.state();
    if (now != before_) {
        if (const auto broken = brokenInvariant(now)) require(false, *broken);
        checkMoney(now);
        before_ = now;
    }
    auctioning_ = app_.isUp(Tag::AuctionDialog);
    checkTurn();
}

void Auditor::checkTurn() {
    rolled_ = rolled_ || app_.isUp(Tag::RollingDie);
    const int turn = table_.currentTurnIndex();
    if (turn == turn_) {
        if (app_.elapsed() - lastTurnChange_ > kLongestTurn) throw Stalled(app_.describeScreen());
        return;
    }
    require(rolled_ || resumed_, "a seat lost its turn without rolling");
    require(turn == table::kGameOver || turn == nextPlayingSeat(before_, turn_),
            "the turn went to the wrong seat");
    turn_ = turn;
    ++turns_;
    rolled_ = resumed_ = false;
    lastTurnChange_ = app_.elapsed();
}

/// Takes away what the board's changes explain; what is left must be one landing. The bank's
/// share of each explanation goes into the account, which every change must keep balanced.
void Auditor::checkMoney(const GameState& now) {
    const std::vector<int> moved = moneyChanges(before_, now);
    std::vector<int> changes = moved;
    int paidOut = 0;
    for (int seat = 0; seat < now.seatCount(); ++seat) {
        const int from = before_.players[seat].square();
        const int to = now.players[seat].square();
        if (to != from) charged_[seat] = false;
        if (to < from && to != kStartSquare) {
            changes[seat] -= kStartBonus;
            paidOut += kStartBonus;
        }
    }
    std::set<int> traders;
    for (int square = 0; square < kSquareCount; ++square) {
        const struct_city& was = before_.cities[square];
        const struct_city& is = now.cities[square];
        if (is.owner == kNobody) continue;
        const int payment = bankPayment(was, is, moved[is.owner] != 0);
        changes[is.owner] -= payment;
        paidOut += payment;
        if (was.isFree()) {
            require(changes[is.owner] < 0, "a city was given away");
            const int price = auctioning_ ? -changes[is.owner] : is.price;
            changes[is.owner] += price;
            paidOut -= price;
        } else if (was.owner != is.owner) {
            traders.insert({was.owner, is.owner});
        }
    }
    int balance = 0;
    for (const int trader : traders) balance += std::exchange(changes[trader], 0);
    require(balance == 0, "a trade made or lost money");
    if (!allZero(changes)) {
        const std::optional<int> fromBank = explainByLanding(now, changes);
        require(fromBank.has_value(),
                "no rule explains the money changes " + base::join(changes, " "));
        paidOut += *fromBank;
    }
    bankTakings_ -= paidOut;
    require(sumOf(scores(now)) + bankTakings_ == moneyAtStart_,
            "the seats and the bank together do not hold what they held at the start");
}

/// Works the landing's transfers out here rather than with the rules' own functions: an effect,
/// whose sum the rules give, comes from the bank, a gift from each other seat that has more than
/// it, and the rent, from the board's price, leaves the payer and reaches the owner whole. Returns
/// what the bank paid.
std::optional<int> Auditor::explainByLanding(const GameState& now,
                                             const std::vector<int>& changes) {
    for (int seat = 0; seat < now.seatCount(); ++seat) {
        const int square = now.players[seat].square();
        if (charged_[seat]) continue;
        for (int total = 2; total <= 12; ++total) {
            const SquareEffect effect = effectOf(square, total);
            std::vector<int> expected(changes.size(), 0);
            expected[seat] += effect.money;
            for (int giver = 0; giver < now.seatCount(); ++giver) {
                const int gift = effect.giftFromEachSeat;
                if (gift == 0 || giver == seat || before_.players[giver].money <= gift) continue;
                expected[giver] -= gift;
                expected[seat] += gift;
            }
            if (const int rent = rentOwed(before_.cities, seat, square)) {
                expected[seat] -= rent;
                expected[before_.cities[square].owner] += rent;
            }
            if (expected == changes) {
                charged_[seat] = true;
                return effect.money;
            }
        }
    }
    return std::nullopt;
}

void Auditor::checkScreen() {
    const GameState& game = table_.state();
    int seat = 0;
    for (const auto& panel : table_.stage().scene().children()) {
        if (panel->tag() != Tag::OfflineSeatPanel || !panel->visible()) continue;
        const auto& label = dynamic_cast<const engine::Label&>(*panel->descendant(Tag::SeatMoney));
        require(label.text() == std::to_string(game.players.at(seat++).money), "a label is stale");
    }
    require(seat == game.seatCount(), "a seat has no panel");

    const engine::Node& map = *table_.stage().scene().descendant(Tag::SquarePrice)->parent();
    for (int square = 0; square < kSquareCount; ++square) {
        const struct_city& city = game.cities[square];
        if (!isProperty(square) || city.isOutOfGame()) continue;
        require((map.child(square) != nullptr) == city.isHeld(), "an owner's marker is wrong");
        require(countNamed(map, square, Tag::Building) ==
                    (city.property_count == kHotel ? 1 : city.property_count),
                "the buildings of a city are wrong");
        require(!city.isMortgaged() || countNamed(map, square, Tag::Chain) > 0,
                "a chain is missing");
    }
}

}  // namespace support
