#pragma once

#include "common/context.h"

/// The buttons that lead out of the app. Each clicks first.
namespace menu {

void rateBtnClick(common::Context& context);
void facebookLikeUrl(common::Context& context);
void shareBtnClick(common::Context& context);

}  // namespace menu
