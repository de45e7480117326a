#pragma once

#include "table/view/stage.h"

/// Dialogs that tell what happened. Unless stated, the caller removes them by their tag.
namespace table {

/// `Tag::TaxDialog`: the message in capitals; on a card square, on a card that flips over.
void renderTaxLayout(const Stage& stage, const std::string& message, int square);

/// The tag of a plain notice, which the two scenes number differently.
Tag noticeTag(const Stage& stage);
/// `tag` is `noticeTag`, `Tag::RedeemNotice` or `Tag::BuildNotice`.
void renderNotice(const Stage& stage, Tag tag, const std::string& message);
/// The notices of what a computer seat has done: redeemed, given up, or built.
void redeemMsgForVirtualPlayer(const Stage& stage, const std::string& message);
void buildMsgForVirtualPlayer(const Stage& stage, const std::string& message);

enum class PrisonChoice { Roll, Pay };

/// `Tag::PrisonDialog`; it closes before it calls `onChoice`.
void renderPrisonLayout(const Stage& stage, std::function<void(PrisonChoice)> onChoice);

/// `Tag::MortgageNotice`, in place of any tax dialog. It removes itself after 1.4 s.
void renderVirtualPlayerMortgageLayout(const Stage& stage, int seat);

enum class Handover { ToBidder, ToOwner };

/// Asks to pass the device to the seat; it closes before it calls `onPassed`.
void renderHandover(const Stage& stage, Handover reason, int seat, Callback onPassed);

/// `Tag::Toast`, for a second. A text that comes while another is up is dropped.
void renderToastLayout(engine::Node& scene, const std::string& text);

}  // namespace table
