/*
 * Writes the JSON of a move notice, and turns city records into text and back. encodeMoveNotice
 * hands one member after another to a Members object, whose overloads print lists through
 * appendNumbers and appendCities, and finish closes the object. On the way in, decodeCities checks
 * each record it reads, while RoomState::fits checks the list lengths, the seat in turn, the
 * positions and the scores; readRoomState accepts a state only if both agree.
 */
#include "net/wire/room_state.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "base/text.h"
#include "net/wire/ranges.h"
#include "net/wire/turn_data.h"

namespace wire {
namespace {

constexpr std::size_t kRecordFields = 4;
constexpr int kOwned = 1;
constexpr int kMortgaged = 2;
constexpr int kNotAvailable = 3;
constexpr std::size_t kUsualNoticeSize = 1024;

// The status decides the lowest owner allowed. An owned or mortgaged city needs a real seat, 0 to
// 3 in a game of four, while a free or unavailable one may also carry kUnused.
bool fits(const CityRecord& record, int seatCount) {
    const bool needsOwner = within(record.availability, kOwned, kMortgaged);
    return isSquare(record.city) && within(record.availability, 0, kNotAvailable) &&
           within(record.owner, needsOwner ? 0 : kUnused, seatCount - 1) &&
           within(record.count, 0, kHotel);
}

/// Room for any int and the mark after it.
constexpr std::size_t kNumberSize = 12;

/// Notices carry many numbers, so they are written in place rather than appended one by one.
char* writeNumber(char* at, int number, char mark) {
    // The result is not checked for an error because callers leave kNumberSize bytes: the longest
    // int, -2147483648, takes 11 and the mark takes the twelfth.
    at = std::to_chars(at, at + kNumberSize, number).ptr;
    *at = mark;
    return at + 1;
}

/// The numbers apart by commas.
template <class Numbers>
void appendNumbers(std::string& text, const Numbers& numbers) {
    // With no numbers there is no last comma, and the final resize would cut a character that was
    // there before, such as the opening bracket.
    if (std::empty(numbers)) return;
    const std::size_t start = text.size();
    text.resize(start + std::size(numbers) * kNumberSize);
    char* end = text.data() + start;
    for (const int number : numbers) end = writeNumber(end, number, ',');
    // Drops the unused room together with the last comma: 7 and -1 are written as "7,-1," and stay
    // as "7,-1".
    text.resize(end - text.data() - 1);
}

/// Through a small buffer, so that no text as long as the worst case of them all is ever made: a
/// notice is sent for every move, and it would take that much memory each time.
void appendCities(std::string& text, const std::vector<CityRecord>& cities) {
    constexpr std::size_t kRecordSize = kRecordFields * kNumberSize;
    std::array<char, 16 * kRecordSize> buffer{};
    char* end = buffer.data();
    for (const CityRecord& city : cities) {
        // Empties the buffer as soon as a record of the longest numbers might not fit, so the four
        // writes below need no check of their own.
        if (static_cast<std::size_t>(buffer.data() + buffer.size() - end) < kRecordSize) {
            text.append(buffer.data(), end);
            end = buffer.data();
        }
        end = writeNumber(end, city.owner, ',');
        end = writeNumber(end, city.city, ',');
        end = writeNumber(end, city.availability, ',');
        end = writeNumber(end, city.count, '@');
    }
    text.append(buffer.data(), end);
}

/// Appends members to the text of a JSON object.
class Members {
public:
    Members() { json_.reserve(kUsualNoticeSize); }

    void add(std::string_view name, std::string_view text) {
        (begin(name) += '"').append(text) += '"';
    }
    void add(std::string_view name, int number) { appendNumbers(begin(name), std::array{number}); }
    void add(std::string_view name, const std::vector<int>& numbers) {
        appendNumbers(begin(name) += '[', numbers);
        json_ += ']';
    }
    void add(std::string_view name, const std::vector<CityRecord>& cities) {
        appendCities(begin(name) += '"', cities);
        json_ += '"';
    }
    // Moves the text out, so the object is spent afterwards. At least one member must have been
    // added, since the opening brace is written with the first.
    std::string finish() { return std::move(json_ += '}'); }

private:
    // Returns the whole text, ending in the colon, so that the caller appends the value straight
    // to it.
    std::string& begin(std::string_view name) {
        (json_ += json_.empty() ? '{' : ',') += '"';
        return json_.append(name).append("\":", 2);
    }

    std::string json_;
};

}  // namespace

std::string encodeCities(const std::vector<CityRecord>& cities) {
    std::string text;
    appendCities(text, cities);
    return text;
}

std::optional<std::vector<CityRecord>> decodeCities(std::string_view text, int seatCount) {
    std::vector<CityRecord> cities;
    // Each record is closed by '@', so the text is cut at the last one to avoid an empty piece at
    // the end. Without any '@', rfind gives npos and the whole text is read.
    for (const std::string_view piece : base::splitViews(text.substr(0, text.rfind('@')), "@")) {
        const std::vector<std::string_view> fields = base::splitViews(piece, ",");
        if (fields.size() < kRecordFields) continue;

        const CityRecord record{leadingInt(fields[0]), leadingInt(fields[1]), leadingInt(fields[2]),
                                leadingInt(fields[3])};
        // One bad record rejects the whole list, unlike a short one, which is passed over.
        if (!fits(record, seatCount)) return {};
        cities.push_back(record);
    }
    return cities;
}

bool RoomState::fits(int seatCount) const {
    for (const auto* list :
         {&tokenposition, &score, &gameplaying_status, &appfgplayerindex, &emptyturn}) {
        if (std::ssize(*list) != seatCount) return false;
    }
    // This list alone may be missing altogether; if present, it too needs an entry for each seat.
    if (!prisonsettled.empty() && std::ssize(prisonsettled) != seatCount) return false;
    const auto isPosition = [](int square) { return square == kUnused || isSquare(square); };
    return within(nextturnindex, 0, seatCount - 1) &&
           std::ranges::all_of(tokenposition, isPosition) && std::ranges::all_of(score, isMoney);
}

std::string encodeMoveNotice(const MoveNotice& notice) {
    const RoomState& state = notice.state;
    const std::string_view turnData = notice.virtualPlayerTurnData;
    const std::vector<int> left = seatsThatLeft(state);

    Members members;
    members.add("sender", notice.sender);
    members.add("nextturn", notice.nextturn);
    members.add("movedata", notice.movedata);
    members.add("virtualPlayerTurnData", turnData.empty() ? kNoTurnData : turnData);
    members.add("bgplayercityinfo", state.cities);
    members.add("id", notice.id);
    members.add("emptyturn", state.emptyturn);
    members.add("nextturnindex", state.nextturnindex);
    members.add("tokenposition", state.tokenposition);
    members.add("score", state.score);
    members.add("appfgplayerindex", state.appfgplayerindex);
    members.add("leftplayerindexarray", left);
    members.add("gameplaying_status", state.gameplaying_status);
    // Left out rather than sent as an empty list, matching a state that came without it.
    if (!state.prisonsettled.empty()) members.add("prisonsettled", state.prisonsettled);
    members.add("reconnect", static_cast<int>(notice.reconnect));
    members.add("lastmovestring", notice.lastmovestring);
    members.add("lastvirtualmovestring", notice.lastvirtualmovestring);
    members.add("realplayercount", notice.realplayercount);
    members.add("serial", notice.serial);
    return members.finish();
}

std::vector<int> seatsThatLeft(const RoomState& state) {
    std::vector<int> seats;
    for (int seat = 0; seat < std::ssize(state.gameplaying_status); ++seat) {
        // The index is the seat, so statuses 1, 0, 1, 0 give seats 1 and 3.
        if (state.gameplaying_status[seat] == 0) seats.push_back(seat);
    }
    return seats;
}

}  // namespace wire
