#include "table/view/quit_dialog.h"

#include "common/palette.h"
#include "common/popups.h"
#include "table/view/style.h"

namespace table {

void renderQuitLayout(const Stage& stage, Callback onYes, Callback onNo) {
    stage.breadcrumb("renderQuitLayout");
    common::renderQuitLayout(stage.context(), stage.scene(),
                             {stage.isOnline() ? "initialScene_exit_msg" : "exit_msg", z::kQuit,
                              common::palette::kDim, std::move(onYes), std::move(onNo)});
}

}  // namespace table
