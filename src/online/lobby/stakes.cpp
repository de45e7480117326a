#include "online/lobby/stakes.h"

#include "common/wallet.h"

namespace online {
namespace {

using common::kEntryCost;
using common::key::kWallet;

void updateCurrentPlayerscoreOnserver(common::StorageWrapper& storage, Session& session,
                                      const Room& room, std::int64_t change) {
    common::addToWallet(storage, change);
    session.client().updatescoreOnserver(session.playerId(), storage.getIntegerForKey(kWallet),
                                         room.id);
}

}  // namespace

void updateScoreWhenGameStart(common::StorageWrapper& storage, Session& session, const Room& room) {
    if (storage.getIntegerForKey(kWallet) < kEntryCost) return;
    updateCurrentPlayerscoreOnserver(storage, session, room, -kEntryCost);
}

void payPot(common::StorageWrapper& storage, Session& session, const Room& room) {
    updateCurrentPlayerscoreOnserver(storage, session, room, std::int64_t{kEntryCost} * room.size);
}

}  // namespace online
