#pragma once

#include <cstddef>

/// The entry points of libvelkor-crash.so. It keeps the latest breadcrumbs in memory, and writes
/// them to a file when the program dies of a fault.
extern "C" {

/// False if the path is too long to keep.
bool velkor_crash_start(const char* reportFile);
void velkor_crash_identify(const char* identity);
void velkor_crash_breadcrumb(const char* text, std::size_t size);
}
