#pragma once

#include <string_view>

/// Every key of the key/value store. The spellings are stored on players' disks: keep them.
namespace common::key {

struct Flag {
    std::string_view name;
};
struct Number {
    std::string_view name;
};
struct Text {
    std::string_view name;
};

// Preferences and first-run state.
inline constexpr Flag kSound{"sound"};
inline constexpr Flag kVibration{"vibration"};
inline constexpr Number kSelectedLanguage{"selected_language"};
inline constexpr Text kShowSelectedLanguage{"show_selected_language"};
inline constexpr Number kCountrySelection{"country_selection"};  // The board.
inline constexpr Number kGameUpdateCount{"game_update_count"};  // 0 until a board was first chosen.
inline constexpr Flag kIsGameUpdated{"isGameUpdated"};
inline constexpr Text kCurrentVersion{"currentVersion"};
inline constexpr Number kSendApiTag{"send_api_tag"};

// Who the player is.
inline constexpr Flag kIsFirstLaunch{"isFirstLaunch"};  // True once the player has logged in.
inline constexpr Flag kIsLogin{"isLogin"};
inline constexpr Number kLoginType{"login_type"};  // See LoginType.
inline constexpr Text kUserName{"GET_USERNAME"};
inline constexpr Text kUserImage{"user_img_name"};  // A picture name, or an address.
inline constexpr Text kFacebookId{"facebook_id"};
inline constexpr Text kPlayerCountry{"playercountry"};  // A flag's picture name.
inline constexpr Text kPlayerFlagName{"player_flag_name"};
inline constexpr Text kUniqueDeviceId{"UNIQUE_DEVICE_ID"};
inline constexpr Text kAccountId{"accountid"};
inline constexpr Number kPlayerToken{"playertoken"};
inline constexpr Number kGamesPlayed{"playedgame"};
inline constexpr Number kGamesWon{"playergamewin"};
inline constexpr Number kPlayerBoxType{"playerboxtype"};
inline constexpr Text kLatestVersion{"velkorlatestversion"};
inline constexpr Text kVersionMessage{"velkorversionmessage"};
inline constexpr Number kVersionMessageVisibility{"velkorversionmessagevisibility"};
inline constexpr Number kMultiplayerColor{"MULTIPLAYER_COLOR"};
inline constexpr Number kPrivateMultiplayerColor{"PRIVATE_MULTIPLAYER_COLOR"};

// The coin wallet and its bonuses.
inline constexpr Number kWallet{"player_score_vs_robot"};
inline constexpr Flag kBonusGranted{"islocalnotification"};
inline constexpr Number kNotificationBonus{"notification_bonus_tag"};
inline constexpr Number kBonusId{"bonusId"};
inline constexpr Number kBonusYear{"bonusyear"};
inline constexpr Number kDailyBonusYear{"dailyBonusyear"};

// The game that the menu hands to a game scene.
inline constexpr Flag kHasVirtualPlayer{"hasVirtualPlayer"};
inline constexpr Flag kHasMultiplayer{"hasmultiplayer"};
inline constexpr Flag kHasPrivateMultiplayer{"hasprivatemultiplayer"};
inline constexpr Number kOfflineModePlayerCount{"offline_mode_player_count"};
inline constexpr Number kSelectedPlayerCountVsComputer{"selected_player_count_vs_computer"};
inline constexpr Number kGameMode{"game_mode"};  // 0 against the computer, 1 local.
inline constexpr Number kGameSelectionType{"game_selection_type"};  // 0 new, 1 resume.
inline constexpr Flag kIsGameLoaded{"isGameLoaded"};
inline constexpr Flag kIsVirtualGameFirstLoad{"isVirtualGameFirstLoad"};
inline constexpr Flag kIsLocalGameFirstLaunch{"isLocalGameFirstLaunch"};
inline constexpr Text kPlayerSequence{"player_sequence"};
inline constexpr Text kVirtualPlayerSequence{"VIRTUAL_PLAYER_SEQUENCE"};
inline constexpr Text kUserNameSequence{"username_sequence"};
inline constexpr Number kRoomPrivateMode{"room_private_mode"};  // -1 public, 0 create, 1 join.
inline constexpr Number kRoomPrivateCode{"room_private_code"};
inline constexpr Text kRejoinRoomId{"rejoin_room_id"};
inline constexpr Number kIsGameResumedCount{"is_game_resumed_count"};
inline constexpr Number kPreviouslySelectedCountry{"previously_selected_country"};

// Bookkeeping beside the saved-game tables.
inline constexpr Number kSavedGameCurrentTurnIndex{"saved_game_current_turn_index"};
inline constexpr Number kSavedGamePlayerSizeLocalMode{"saved_game_player_size_local_mode"};
inline constexpr Number kSavedGamePlayerSizeVsCom{"saved_game_player_size_vs_com"};

// The running online game.
inline constexpr Number kAppStatus{"appstatus"};  // See AppStatus.
inline constexpr Flag kAppInForeground{"APPINFOREGROUND"};
inline constexpr Number kTimeFromBackground{"time_from_background"};
inline constexpr Number kRealPlayerCount{"real_player_count"};
inline constexpr Flag kGameStarted{"GAMESTARTED"};
inline constexpr Flag kWorkingLayoutPresent{"workinglayoutpresent"};
inline constexpr Flag kStateIsNotZero{"state_is_not_zero"};
inline constexpr Text kRoomId{"roomid"};
inline constexpr Text kCurrentPlayerName{"CURRENTPLAYERNAME"};
inline constexpr Number kCurrentPlayerIndex{"CURRENTPLAYERINDEX"};
inline constexpr Number kCurrentPlayerTurnIndex{"CURRENTPLAYERTURNINDEX"};
inline constexpr Number kLastRequestType{"LASTREQUESTTYPE"};
inline constexpr Number kDestIndex{"DESTINDEX"};
inline constexpr Text kCurrentPlayerScore{"CURRENTPLAYERSCORE"};
inline constexpr Number kBidIndex{"BIDINDEX"};
inline constexpr Number kBidIndexFromRoom{"BIDINDEXFROMROOM"};
inline constexpr Number kNextBidIndex{"NEXTBIDINDEX"};
inline constexpr Text kScoreOfAllPlayers{"SCOREOFALLPLAYERS"};
inline constexpr Flag kTradeOfferOpen{"TRADE_A_OR_D_LAYUOUT_PRESENT"};
inline constexpr Flag kVirtualPlayer{"virtualplayer"};
inline constexpr Text kVirtualPlayerId{"VPID"};
inline constexpr Number kScoreOnInit{"score_on_init"};
inline constexpr Number kSearchingTime{"searchingtime"};
inline constexpr Flag kSignedOut{"singout"};

// The online game that began last, for a rejoin.
inline constexpr Text kStartedRoomId{"started_room_id"};
inline constexpr Number kStartedRoomSize{"started_room_size"};
inline constexpr Number kStartedRoomBoard{"started_room_board"};

// The choice in the build and sell dialogs.
inline constexpr Number kSelectedHouseCount{"selected_house_count"};
inline constexpr Number kSelectedHousePrice{"selected_house_price"};
inline constexpr Number kSelectedHouseCountForSell{"selected_house_count_for_sell"};
inline constexpr Number kSelectedHousePriceForSell{"selected_house_price_for_sell"};

}  // namespace common::key

/// What is stored under kAppStatus during an online game.
namespace common::AppStatus {
inline constexpr int kRunning = 0;
inline constexpr int kJustBack = 1;
inline constexpr int kHidden = 2;
}  // namespace common::AppStatus

/// What is stored under kLoginType.
namespace common::LoginType {
inline constexpr int kGuest = 0;
inline constexpr int kSocial = 1;
}  // namespace common::LoginType
