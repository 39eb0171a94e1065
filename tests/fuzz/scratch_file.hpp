#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace grid::fuzz {

// One file per process in a private temporary folder, rewritten for each input, so the
// readers meet real files without touching the working folder.
const std::string& ScratchFile();
void WriteScratchFile(const uint8_t* data, size_t size);

}  // namespace grid::fuzz
