/*
 * Changes the wallet first and then sends the server the resulting balance, which is read back
 * from storage and so depends on that order. An entry that could not be charged sends nothing.
 */
#include "online/lobby/stakes.h"

#include "common/wallet.h"

namespace online {
namespace {

using common::key::kWallet;

void updateCurrentPlayerscoreOnserver(common::StorageWrapper& storage, Session& session,
                                      const Room& room) {
    session.client().updatescoreOnserver(session.playerId(), storage.getIntegerForKey(kWallet),
                                         room.id);
}

}  // namespace

void updateScoreWhenGameStart(common::StorageWrapper& storage, Session& session, const Room& room) {
    if (common::chargeEntry(storage)) updateCurrentPlayerscoreOnserver(storage, session, room);
}

void payPot(common::StorageWrapper& storage, Session& session, const Room& room) {
    common::awardPot(storage, room.size);
    updateCurrentPlayerscoreOnserver(storage, session, room);
}

}  // namespace online
