#include "table/view/quit_dialog.h"

#include "common/dialog.h"
#include "table/view/style.h"

namespace table {

void renderQuitLayout(const Stage& stage, Callback onYes, Callback onNo) {
    stage.breadcrumb("renderQuitLayout");
    const common::Dialog dialog(stage.scene(), {.tag = Tag::QuitDialog,
                                                .z = z::kQuit,
                                                .size = {380, 236},
                                                .title = stage.text("exit_lbl"),
                                                .panel = "selectplayer_bg.png",
                                                .band = ""});
    dialog.addText(stage.text(stage.isOnline() ? "initialScene_exit_msg" : "exit_msg"), ink(21),
                   112, 80);
    auto& yes = dialog.addButton(0, 2, "yes.png", stage.text("yes_btn_lbl"), Tag::QuitYes, {});
    yes.onClick(stage.clicking([&yes, onYes = std::move(onYes)] {
        yes.setTouchEnabled(false);
        onYes();
    }));
    dialog.addButton(1, 2, "no.png", stage.text("no_btn_lbl"), Tag::QuitNo,
                     stage.clicking(dialog.closing(std::move(onNo))));
}

}  // namespace table
