/*
 * Gives the menu's nodes the numbers they are found by and the heights they are stacked at. Tags
 * are grouped by dialog, and some values recur across groups: 101 is both `SettingsButton` and
 * `AlertFrame`, so a search has to start within the right screen. `operator+` derives the tags of
 * a series from its first one, while the layers are plain integers of which only the order
 * matters.
 */
#pragma once

namespace menu {

/// The numbers by which the menu's nodes are found. They are unique only within one screen.
enum class Tag {
    None = -1,

    TopBar = 122,
    QuitButton = 120,
    LanguageName = 179,
    CoinCounter = 8002,
    UserBox = 2556,
    SettingsButton = 101,
    HelpButton = 102,
    ShareButton = 2542,
    MainView = 1004,
    TouchBlocker = 2557,
    TouchBlockerPanel = 2558,
    ShowerCoin = 268,

    AlertOverlay = 8009,
    AlertBox = 2555,
    AlertFrame = 101,
    AlertTitle = 202,
    AlertOk = 1,

    ResumeOverlay = 8014,
    ResumeDialog = 8011,
    Resume = 8012,
    NewGame = 8013,
    ResumeClose = 2535,

    SeatCountDialog = 3014,
    TwoSeats = 8003,
    ThreeSeats = 8010,
    FourSeats = 8004,
    SeatCountPlay = 8005,
    SeatCountClose = 3009,

    ColorOverlay = 8016,
    ColorDialog = 318,
    // As the start of a series it has room for four: `FirstColor + 3` is 3007, and 3008 is already
    // `ColorClose`.
    FirstColor = 3004,
    ColorMarker = 3000,
    ColorPlay = 1507,
    ColorClose = 3008,

    LocalOverlay = 8015,
    TwoSeatDialog = 3010,
    ThreeSeatDialog = 3030,
    FourSeatDialog = 3050,
    // Equal to `TwoSeatDialog`, so the number alone does not tell a row from that dialog.
    SeatRow = 3010,
    FirstSeatColor = 5001,
    // The three markers follow no regular step: `FirstSeatMarker + 1` is 1001, not
    // `SecondSeatMarker`, so a seat's marker cannot be had by adding.
    FirstSeatMarker = 1000,
    SecondSeatMarker = 5000,
    ThirdSeatMarker = 4000,
    TwoSeatTab = 222,
    ThreeSeatTab = 233,
    FourSeatTab = 244,
    LocalPlay = 7001,

    CreateRoom = 8007,
    JoinRoom = 8008,
    PrivateRoomClose = 1001,
    RejoinOverlay = 2563,
    RejoinDialog = 2564,
    RejoinTitle = 10103,
    RejoinBackground = 10104,
    RejoinYes = 2565,
    RejoinNo = 2566,

    OfferOverlay = 8017,
    OfferDialog = 3015,
    OfferAccept = 2554,

    NameField = 502,
    CountryPanel = 298,

    LeaderboardOverlay = 203,
    LeaderboardPanel = 2543,
    LeaderboardClose = 222,
    LeaderboardTabs = 2559,
    LeaderboardList = 2544,

    SettingsOverlay = 318,
    SettingsDialog = 1005,
    ProfileRow = 3001,
    SoundSwitch = 2545,
    VibrationSwitch = 2546,
    PrivacyRow = 317,

    HelpDialog = 1006,

    LanguageOverlay = 2534,
    LanguageDialog = 2524,
    LanguageClose = 2523,

    BoardOverlay = 2518,
    BoardDialog = 2533,
    BoardList = 2540,
    BoardClose = 2522,
};

/// The tag of a node in a numbered series.
constexpr Tag operator+(Tag first, int offset) {
    // The result need not have a name: `FirstSeatColor + 2` is 5003, still a valid `Tag` because
    // the enum rests on int.
    return static_cast<Tag>(static_cast<int>(first) + offset);
}

/// What lies above what in the scene.
namespace layer {
inline constexpr int kHome = 1;
inline constexpr int kTopBar = 2;
inline constexpr int kAccount = 3;
inline constexpr int kCountryPanel = 4;
inline constexpr int kLocalOverlay = 5;
inline constexpr int kLocalDialog = 7;
inline constexpr int kLeaderboard = 8;
inline constexpr int kDialog = 10;
inline constexpr int kCoins = 12;
inline constexpr int kRejoin = 13;
// Just below the quit question, which therefore covers a toast that is still showing.
inline constexpr int kToast = 14;
inline constexpr int kQuit = 15;
// The highest layer, shared by alerts and the spinner, so both cover even the quit question.
inline constexpr int kAlert = 20;
}  // namespace layer

}  // namespace menu
