// The identity of an open Windows directory, as the walk records it and the rename checks it.
#pragma once

#include <windows.h>

#include <system_error>

#include "core/file_list.h"

namespace quelvar::core::win32 {

// Sets `id` from the volume serial number and file index of the directory open as `handle`;
// returns the system's error when they cannot be read.
std::error_code IdentifyOpenDirectory(HANDLE handle, DirectoryId& id);

}  // namespace quelvar::core::win32
