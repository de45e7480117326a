/*
 * Puts the menu's dialogs, alerts, toasts, spinner and quit question on one scene. A plan goes
 * through `open`, which yields the dialog that the other calls then fill; close buttons and the
 * alert's OK share the handler from `cancelBtnClick`. Handlers run after the call that made them
 * has returned, so the context and scene they refer to must outlive them.
 */
#include "menu/ui/stage.h"

#include "base/breadcrumb.h"
#include "common/popups.h"
#include "menu/ad_units.h"

namespace menu {

Dialog Stage::open(const DialogPlan& plan) const {
    const Dialog dialog(scene, {.tag = plan.overlayTag,
                                .z = plan.z,
                                .size = {kDialogWidth, plan.height},
                                .title = plan.title,
                                .panel = std::string(plan.frame),
                                .heading = common::Heading::Head,
                                .titleTag = plan.titleTag});
    dialog.layer().setBackground(plan.dim);
    dialog.body().setTag(plan.tag);
    return dialog;
}

void Stage::addCloseButton(const Dialog& dialog, Tag tag, Click onClosed) const {
    dialog.addCloseButton(tag, cancelBtnClick(dialog, std::move(onClosed)), "Close.png");
}

Click Stage::cancelBtnClick(const Dialog& dialog, Click onClosed) const {
    // From the inside out: `closing` joins the closing with `onClosed`, and `withClick` wraps
    // both.
    return context.withClick(dialog.closing(std::move(onClosed)));
}

void Stage::renderAlertView(std::string_view title, std::string text) const {
    base::breadcrumb("InitialScene/renderAlertView");
    const Dialog alert = open({.height = 296,
                               .title = std::string(title),
                               .tag = Tag::AlertBox,
                               .overlayTag = Tag::AlertOverlay,
                               .titleTag = Tag::AlertTitle,
                               .z = layer::kAlert});
    alert.panel().setTag(Tag::AlertFrame);
    addMessage(alert, std::move(text));
    alert.addButton(0, 1, "yes.png", "OK", Tag::AlertOk, alertLayer_okClicked(alert));
}

void Stage::renderToastLayout(std::string text) const {
    common::renderToastLayout(scene, std::move(text), layer::kToast);
}

void Stage::LoadActivityIndicator() const {
    // Fainter than `kDim`, with an alpha of 50 against 190.
    common::LoadActivityIndicator(scene, layer::kAlert, palette::kNavy.withAlpha(50));
}

void Stage::removeActivityIndicator() const {
    // Found by its tag, so no handle is kept and another copy of the stage can remove it.
    scene.removeChild(common::PopupTag::ActivityIndicator);
}

void Stage::renderQuitLayout(Click onStay) const {
    base::breadcrumb("InitialScene/renderQuitLayout");
    context.ads.show(kQuitBanner);
    // Captures a copy of the stage, since the one that made the handler may be gone by the time of
    // the answer.
    const Click quit = [stage = *this] {
        stage.context.ads.removeListener();
        stage.menuCloseCallback();
    };
    const Click stay = [&ads = context.ads, onStay = std::move(onStay)] {
        // Takes down the banner that was shown with the question. `onStay` is then called without
        // a test, so the caller must supply one.
        ads.hide(kQuitBanner);
        onStay();
    };
    common::renderQuitLayout(context, scene,
                             {"initialScene_exit_msg", layer::kQuit, kDim, quit, stay});
}

}  // namespace menu
