/*
 * Turns addresses from the settings into ways out of the app: two buttons hand one to the device
 * to open, while sharing packs both store addresses into the link text of a native share message.
 */
#include "menu/options/outside_links.h"

namespace menu {

void rateBtnClick(common::Context& context) {
    context.playClick();
    context.device.openUrl(context.settings.ownStorePageAddress);
}

void facebookLikeUrl(common::Context& context) {
    context.playClick();
    context.device.openUrl(context.settings.socialPageAddress);
}

void shareBtnClick(common::Context& context) {
    context.playClick();
    context.share.nativeShare({
        .title = "#Quindle Board",
        .text = "Let's Player Quindle Board!\nIt's an amazing.",
        .link = "Playstore link : " + context.settings.androidStoreWebAddress +
                "\nAppStore Link : " + context.settings.iosStoreWebAddress,
    });
}

}  // namespace menu
