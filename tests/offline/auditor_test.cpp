#include <gmock/gmock.h>

#include "offline/fixture.h"
#include "offline/support/auditor.h"

namespace offline {
namespace {

/// The auditor judges a rent by the board's price, so a game whose cities earn the wrong rents
/// cannot pass it even though its rules charge those rents consistently.
class AuditedRent : public OfflineTest {};

TEST_F(AuditedRent, IsWhatTheBoardChargesForTheSquareAsItStands) {
    const struct {
        const char* what;
        int landing;
        std::initializer_list<int> owned;
        bool hotel;
        /// What the rules are made to charge there, if not 0.
        int wrongRent;
    } cases[] = {
        {"a hotel", 3, {1, 3, 4}, true, 0},
        {"a hotel charged as three houses", 3, {1, 3, 4}, true, 3010},
        {"a bare city charged a tenth of its price", 3, {3}, false, 430},
        {"a utility whose owner holds its partner", 13, {6, 13}, false, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        game = app.position(2);
        seat(0, test.landing - 3, 30000);
        seat(1, 0, 30000, test.owned);
        rulebook::struct_city& city = game.state.cities[test.landing];
        if (test.hotel) city.setBuildings(rulebook::kHotel);
        if (test.wrongRent) (test.hotel ? city.rentWithHotel : city.rent) = test.wrongRent;
        app.playFrom(Mode::Local, game);
        support::Auditor auditor(app);
        app.roll(1, 2);
        std::string complaint;
        try {
            auditor.play([&] {
                return app.state().players[0].square() == test.landing && app.money(0) != 30000;
            });
        } catch (const std::runtime_error& error) {
            complaint = error.what();
        }
        if (test.wrongRent) {
            EXPECT_THAT(complaint, testing::StartsWith("no rule explains the money changes"));
        } else {
            EXPECT_EQ(complaint, "");
        }
    }
}

}  // namespace
}  // namespace offline
