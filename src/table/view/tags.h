#pragma once

#include "common/popup_tags.h"

namespace table {

/// The numbers by which the nodes of a game scene are found again. A number need only be unique
/// among its siblings, so some occur twice.
enum class Tag {
    // The board. An owner's marker carries its square's number.
    SquarePicture = 101,
    SquareName = 102,
    SquarePrice = 103,
    Building = 154,
    CountryPicture = 180,
    Chain = 216,
    Bank = 318,
    /// Followed by the digits of the square.
    OutOfGameMark = 201868,

    // Around the board.
    Die = 0,
    RollingDie = 201832,
    OfflineBack = 2007,
    OnlineBack = 120,
    Chat = 201816,
    OfflineSeatPanel = 2550,
    OnlineSeatPanel = 122,
    SeatPicture = 124,
    SeatName = 125,
    SeatMoney = 126,
    SeatBox = 139,
    SeatFlag = 219,
    SeatCountry = 201828,
    SeatTimer = 134,
    FloatingAmount = 201852,
    FirstCoin = 201847,
    LastCoin = 201863,
    Toast = static_cast<int>(common::PopupTag::Toast),

    // The end of a turn.
    BottomBar = 220,
    Build = 100,
    Sell = 169,
    Mortgage = 103,
    Redeem = 105,
    Trade = 110,
    DoneBar = 112,
    DonePanel = 116,
    DoneButton = 115,
    DoneTitle = 164,
    DoneSubtitle = 165,
    DebtArrow = 221,

    // Each dialog, followed by its parts.
    CityCard = 167,
    CityCardClose = 168,
    CardAfterDeal = 218,
    BuyDialog = 113,
    Buy = 101,
    StartAuction = 102,
    Pass = 225,
    TaxDialog = 145,
    OnlineNotice = 201869,
    RedeemNotice = 214,
    BuildNotice = 215,
    MortgageNotice = 137,
    PrisonDialog = 109,
    PrisonRoll = 107,
    PrisonPay = 108,
    CityList = 104,
    CityListClose = 119,
    BuildDialog = 146,
    BuildBack = 147,
    FirstBuildOption = 141,
    FirstBuildIcon = 149,
    SellDialog = 172,
    SellPanel = 178,
    SellBack = 173,
    FirstSellOption = 174,
    BuildingsDone = 148,
    AuctionDialog = 114,
    AuctionPanel = 136,
    BidSlider = 135,
    Bid = 140,
    Fold = 106,
    BidCaption = 201825,
    BidAmount = 201826,
    BidCountdown = 201827,
    PassToBidder = 133,
    PassToBidderButton = 134,
    TradeDialog = 111,
    TradePanel = 224,
    TradeSlider = 223,
    Offer = 130,
    TradeCancel = 118,
    PassToOwner = 127,
    PassToOwnerButton = 129,
    OfferDialog = 128,
    Accept = 131,
    Deny = 132,
    ComputerTradeNotice = 155,
    PlayerCard = 318,
    PlayerCardPanel = 1005,
    PlayerCardCoins = 3001,
    PlayerCardClose = 201829,
    QuitDialog = static_cast<int>(common::PopupTag::Quit),
    QuitYes = static_cast<int>(common::PopupTag::Yes),
    QuitNo = static_cast<int>(common::PopupTag::No),
    Share = 226,
    OfflineGameOverBack = 213,
    OnlineGameOverBack = 121,
};

constexpr int number(Tag tag) {
    return static_cast<int>(tag);
}

}  // namespace table
