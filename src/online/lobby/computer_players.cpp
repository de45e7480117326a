/*
 * Makes up a player from random draws and a fixed sum of coins. The room is only read, to find a
 * free colour; adding the player is left to the caller. The value 1 in playervirtual is what
 * Room::isComputer later looks for.
 */
#include "online/lobby/computer_players.h"

#include <fmt/core.h>

#include <array>

#include "common/utilities.h"

namespace online {
namespace {

/// Common names stand twice. The first and the last entry are not drawn.
constexpr std::array<const char*, 117> kNames{
    "Aaron", "Abby",  "Adele",  "Aiko",  "Alba",  "Alex",   "Amara",  "Amir",  "Anika",  "Anton",
    "Arjun", "Asha",  "Astrid", "Bea",   "Bella", "Ben",    "Bianca", "Boris", "Bruno",  "Caleb",
    "Carla", "Chen",  "Chloe",  "Clara", "Dana",  "Dario",  "Deepa",  "Diego", "Dmitri", "Edith",
    "Elena", "Eli",   "Emma",   "Enzo",  "Erik",  "Esra",   "Farah",  "Felix", "Finn",   "Freya",
    "Gita",  "Grace", "Greta",  "Hana",  "Hari",  "Hassan", "Hugo",   "Ida",   "Imani",  "Ines",
    "Isla",  "Ivan",  "Jade",   "Jamal", "Jonas", "Julia",  "Kai",    "Kavya", "Kenji",  "Kiran",
    "Kofi",  "Lara",  "Layla",  "Leo",   "Liam",  "Lina",   "Luca",   "Maya",  "Mateo",  "Mei",
    "Milo",  "Mina",  "Nadia",  "Nico",  "Nina",  "Noah",   "Nora",   "Olga",  "Omar",   "Oscar",
    "Pablo", "Petra", "Priya",  "Putri", "Quinn", "Rafael", "Ravi",   "Rhea",  "Rosa",   "Ruby",
    "Sami",  "Sana",  "Sofia",  "Sven",  "Tara",  "Theo",   "Tomas",  "Uma",   "Vera",   "Victor",
    "Wanda", "Wei",   "Xavier", "Yara",  "Yuki",  "Yusuf",  "Zara",   "Zoe",   "Alex",   "Emma",
    "Kai",   "Leo",   "Maya",   "Nina",  "Omar",  "Sofia",  "Zubin"};
constexpr int kPictureCount = 16;
constexpr int kCoins = 25'000;

// Strikes the colour of each player in the room from the four that exist and draws among the rest:
// with 0 and 2 taken, the choice is between 1 and 3. When none is left it answers 0, because there
// would be nothing to draw from.
int freeColour(const Room& room, base::Random& random) {
    std::vector<int> colours{0, 1, 2, 3};
    for (const auto& player : room.players) std::erase(colours, player.playerboxtype);
    return colours.empty() ? 0 : colours[random.between(0, static_cast<int>(colours.size()) - 1)];
}

}  // namespace

Tarnwick::player_struct drawComputerPlayer(const Room& room, base::Random& random) {
    Tarnwick::player_struct player{.playerscore = kCoins, .playervirtual = 1};
    player.playerboxtype = freeColour(room, random);
    // Both bounds can be drawn, so 117 entries give the indexes 1 to 115. Names already in the
    // room are not excluded, so two players may share one.
    player.playername = kNames[random.between(1, static_cast<int>(kNames.size()) - 2)];
    player.playerimageurl = fmt::format("usr{}.png", random.between(1, kPictureCount));
    player.playercountry = fmt::format("{}.png", random.between(1, common::Utilities::kFlagCount));
    return player;
}

}  // namespace online
