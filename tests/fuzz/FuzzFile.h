#pragma once

#include "fuzz/FuzzTarget.h"

#include <string>

namespace plx_fuzz
{

// Readers that take a path get the bytes through a file in a scratch folder
// of this process, made on first use and removed at exit.
std::string const& get_scratch_dir();
std::string scratch_path(char const* name_0);
std::string write_scratch_file(char const* name_0, uint8_t const* data_ptr, size_t len);
Bytes read_scratch_file(std::string const& path);

}  // namespace plx_fuzz
