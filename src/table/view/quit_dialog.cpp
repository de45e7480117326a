/*
 * Passes the question on to the shared quit popup, adding the table's stacking order and dimming
 * colour and moving both callbacks into it.
 */
#include "table/view/quit_dialog.h"

#include "common/palette.h"
#include "common/popups.h"
#include "table/view/style.h"

namespace table {

void renderQuitLayout(const Stage& stage, std::string_view textKey, Callback onYes, Callback onNo) {
    stage.breadcrumb("renderQuitLayout");
    common::renderQuitLayout(
        stage.context(), stage.scene(),
        {textKey, z::kQuit, common::palette::kDim, std::move(onYes), std::move(onNo)});
}

}  // namespace table
