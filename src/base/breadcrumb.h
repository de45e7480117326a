#pragma once

#include <cstddef>
#include <string_view>

namespace base {

/// Tells the crash reporter, if one was found, what the program is doing: "Class/method".
/// Callable from any thread. Never pass a secret.
void breadcrumb(std::string_view text);

using BreadcrumbSink = void (*)(const char* text, std::size_t size);
void setBreadcrumbSink(BreadcrumbSink sink);

}  // namespace base
