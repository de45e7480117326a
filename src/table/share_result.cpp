/*
 * Sets the caller's listener before opening the share dialog, so that it is in place for the
 * outcome; link and picture come from the settings.
 */
#include "table/share_result.h"

namespace table {

void winnerLayoutButtonClick(common::Context& context, platform::SocialListener& listener) {
    context.social.setListener(listener);
    context.social.shareDialog({.title = "WINNER WINNER CHIKEN DINNER...!",
                                .text = "This is Tarnwick and i got 20000 coins.",
                                .link = context.settings.ownStorePageAddress,
                                .image = context.settings.sharePictureAddress});
}

}  // namespace table
