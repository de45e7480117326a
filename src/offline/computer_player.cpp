/*
 * Runs a computer seat's turn as a chain of timed steps: redeem, build, roll, move and land, after
 * which the square decides between a card or tax, a purchase, an auction, rent or a plain pass.
 * The steps share seat_, which the play and resume methods set first. The resume methods join the
 * chain at a later point, so the dice are not rolled again. A turn ends by calling the host's
 * turnDone, normally through passTurnAfter.
 */
#include "offline/computer_player.h"

#include <fmt/core.h>

#include "rulebook/computer.h"
#include "rulebook/rent.h"
#include "table/turn.h"

namespace offline {

using namespace std::chrono_literals;
using table::Tag;
namespace choice = rulebook::computer;

namespace {

constexpr engine::Seconds kPause = 0.8s;
constexpr engine::Seconds kReadingTime = 2.0s;

// Changes only the letters A to Z, so the bytes of accented or non-Latin letters in a city name
// stay as they are, whatever the locale.
std::string lowerCase(std::string text) {
    for (char& letter : text) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return text;
}

}  // namespace

ComputerPlayer::ComputerPlayer(table::Table& table, table::Banker& banker, Auctioneer& auctioneer,
                               Broker& broker, table::TableHost& host)
    : table_(table),
      banker_(banker),
      auctioneer_(auctioneer),
      broker_(broker),
      host_(host),
      stage_(table.stage()) {}

void ComputerPlayer::playVirtualPlayer(int seat) {
    stage_.breadcrumb("playVirtualPlayer");
    seat_ = seat;
    // The roll is fixed before the seat redeems and builds, but it is shown only afterwards. The
    // delayed steps below keep their own copy of it.
    const rulebook::Roll roll = table_.rollFor(seat);
    redeemVirtualPlayerCity();
    // The first computer seat hears a second round of offers.
    if (seat == kOwnSeat + 1) broker_.checkForVirtualPlayerTradecity(seat);
    buildVirtualPlayerHouseOrHotel();
    banker_.showRoll(roll);

    constexpr engine::Seconds kRollTime = 1.0s;
    table_.after(kRollTime, [=, this] { banker_.moveToken(seat, roll.total()); });
    // Landing waits for the token, because land reads the square from the player after moveToken.
    // A total of 3 lands after 1.0 + 1.8 = 2.8 s, a total of 4 or more after 4.0 s.
    table_.after(kRollTime + (roll.total() <= 3 ? 1.8s : 3.0s), [=, this] {
        stage_.removeLayout(Tag::RedeemNotice);
        stage_.removeLayout(Tag::BuildNotice);
        land(roll.total(), Arrival::ByRoll);
    });
}

void ComputerPlayer::resumeLanding(int seat) {
    seat_ = seat;
    const int square = table_.player(seat).square();
    // A free property leads land to considerBuying, which takes no dice total, so 0 can stand in
    // for the roll. On another square there is nothing left to choose and the turn just passes.
    if (rulebook::isProperty(square) && table_.city(square).isFree()) {
        return land(0, Arrival::ByRoll);
    }
    passTurnAfter(kPause);
}

void ComputerPlayer::resumeSettled(int seat, engine::Seconds delay) {
    seat_ = seat;
    passTurnAfter(delay);
}

void ComputerPlayer::resumeAuction(int seat, const SavedAuction& saved) {
    seat_ = seat;
    auctioneer_.resume(seat, saved, afterAuction());
}

void ComputerPlayer::redeemVirtualPlayerCity() {
    const auto square = choice::cityToRedeem(table_.state(), seat_);
    // Both having no city to redeem and a refusal by the banker end here, so the news below is
    // given only for a redemption that took place.
    if (!square || !banker_.redeem(seat_, *square)) return;

    const std::string news =
        table_.nameOf(seat_) + " has redeemed " + lowerCase(table_.city(*square).name);
    table::redeemMsgForVirtualPlayer(stage_, news);
    table_.announce(news);
}

void ComputerPlayer::buildVirtualPlayerHouseOrHotel() {
    const auto square = choice::cityToBuildOn(table_.state(), seat_);
    if (!square || !banker_.build(seat_, *square, 1)) return;

    // The city is read after the build, so a count that has just reached kHotel is reported as a
    // hotel and a lower one as a house.
    const rulebook::struct_city& city = table_.city(*square);
    table::buildMsgForVirtualPlayer(
        stage_, fmt::format("{} has built {} on {} city ", table_.nameOf(seat_),
                            city.property_count == rulebook::kHotel ? "hotel" : "house",
                            lowerCase(city.name)));
}

void ComputerPlayer::land(int diceTotal, Arrival arrival) {
    const int square = table_.player(seat_).square();
    // Special squares are dealt with first, so that the ownership tests below are not asked about
    // them. A city that is neither free nor owed rent for falls through to the plain pass.
    if (rulebook::isSpecial(square)) return applySpecialSquare(square, diceTotal);
    if (table_.city(square).isFree()) return considerBuying(square, arrival);
    if (rulebook::owesRent(table_.state(), seat_, square)) return payRent(square);
    passTurnAfter(kPause);
}

void ComputerPlayer::applySpecialSquare(int square, int diceTotal) {
    const table::SquareOutcome outcome =
        banker_.checkForTaxableProperties(seat_, square, diceTotal);
    // On bankruptcy mortgageVirtualPlayerCity has already arranged the end of the turn. Passing it
    // here as well would give the host a second turnDone.
    if (!mortgageVirtualPlayerCity()) return;
    if (outcome.message.empty()) return passTurnAfter(5.0s);

    table::renderTaxLayout(stage_, outcome.message, square);
    if (!outcome.moveTo) return passTurnAfter(kReadingTime, Tag::TaxDialog);
    // A card that moves the seat leads to a second landing with the same dice total, and the new
    // square gets the full treatment, even if it is special again. ByCard changes the wording and
    // the way an auction opens.
    table_.closeAfter(kReadingTime, Tag::TaxDialog, [this, diceTotal, target = *outcome.moveTo] {
        banker_.sendPlayerToCity(seat_, target);
        land(diceTotal, Arrival::ByCard);
    });
}

void ComputerPlayer::considerBuying(int square, Arrival arrival) {
    const bool byCard = arrival == Arrival::ByCard;
    const std::string& name = table_.nameOf(seat_);
    if (table_.player(seat_).money < 1) {
        table::renderNotice(stage_, table::noticeTag(stage_), table::kCannotBuyText);
        passTurnAfter(kReadingTime, table::noticeTag(stage_));
    } else if (choice::wouldBuy(table_.state(), seat_, square) && banker_.buy(seat_, square)) {
        table_.announce(
            name + (byCard ? " has bought\nthis city." : stage_.text("hasboughtthiscity_lbl")));
        table::renderBoughtCard(stage_, square, table_.city(square), seat_,
                                table::Acquisition::Purchase);
        passTurnAfter(1.5s, Tag::BuyDialog);
    } else {
        table_.offerChoice();  // The auction is the choice, until it ends.
        table_.announce(name + (byCard ? " wants to do\nauction of this city."
                                       : stage_.text("wantstoauction_lbl")));
        using Opening = Auctioneer::Opening;
        auctioneer_.renderAuctionLayout(
            seat_, square, byCard ? Opening::FirstInOrder : Opening::OpenersBid, afterAuction());
    }
}

// Serves both a newly opened auction and one resumed from a save, so the two end the turn in the
// same way. The choice is settled before the turn is passed.
table::Callback ComputerPlayer::afterAuction() {
    return [this] {
        table_.choiceMade();
        passTurnAfter(0s);
    };
}

/// A seat that cannot afford the rent keeps the turn until it has raised the money or gone out.
void ComputerPlayer::payRent(int square) {
    // The payer is copied because an affordable rent outlasts the turn: the pass is due after 0.8
    // s, while the deduction waits for rentDelay, which OfflineGame sets to 1.7 s when there are
    // virtual players.
    const int payer = seat_;
    const bool affordable =
        table_.player(payer).money >= rulebook::rentOf(table_.state().cities, square);
    table_.view().money.MoneyAnimationOfRent(payer, table_.city(square).owner);
    payingRent_ = true;
    if (affordable) passTurnAfter(kPause);

    table_.after(table_.rules().rentDelay, [=, this] {
        payingRent_ = false;
        banker_.deductRent(payer, square);
        // An affordable rent has its pass scheduled already and must not get a second one.
        // Otherwise the deduction comes first, so that the debt exists before money is raised
        // against it.
        if (!affordable && mortgageVirtualPlayerCity()) passTurnAfter(kReadingTime);
    });
}

bool ComputerPlayer::mortgageVirtualPlayerCity() {
    bool raised = false;
    // Each step is chosen afresh from the state that the last sale or mortgage left. When no step
    // remains, inDebt tells whether the debt was cleared or the seat has run out of things to give
    // up.
    while (const auto step = choice::nextDebtStep(table_.state(), seat_)) {
        raised = true;
        step->deal == rulebook::Deal::Sell ? banker_.sell(seat_, step->square, 1)
                                           : banker_.mortgage(seat_, step->square);
    }
    if (!table_.player(seat_).inDebt()) {
        if (raised) table::renderVirtualPlayerMortgageLayout(stage_, seat_);
        return true;
    }
    // No word of the money it raised in vain: that notice would cover the one of its going out.
    host_.declareBankrupt(seat_);
    // Declaring the seat bankrupt may end the game, which OfflineGame marks with kGameOver. No
    // turn may be passed on after that.
    if (table_.currentTurnIndex() != table::kGameOver) {
        // Not `passTurnAfter`: a seat that is out has no turn to resume, so a save goes on with
        // the next seat.
        table_.after(kPause, [&host = host_, seat = seat_] { host.turnDone(seat); });
    }
    return false;
}

void ComputerPlayer::passTurnAfter(engine::Seconds delay, std::optional<Tag> dialog) {
    // The seat is copied when the step is scheduled, so turnDone names the seat whose turn this
    // was. The dialog closes first, so it does not stay up into the next turn.
    table_.endTurnAfter(delay, [this, &host = host_, seat = seat_, dialog] {
        if (dialog) stage_.removeLayout(*dialog);
        host.turnDone(seat);
    });
}

}  // namespace offline
