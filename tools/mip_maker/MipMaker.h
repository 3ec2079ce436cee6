#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mip_maker
{

// The mip levels of every channel of a sample file, made by the plug-in's own
// loader and builder, as a file of shipped levels (dsp::SplMipFile) that the
// plug-in reads in place of building them, with the sums of squares its level
// profile of each channel is made of.
// 0, or -1 with a message: the sample cannot be loaded or its levels built.
int encode_mip_file(std::string const& src_path, std::vector<uint8_t>& out, std::string& err_msg);

// The same written to dst_path through a temporary file.
int write_mip_file(std::string const& src_path, std::string const& dst_path, std::string& err_msg);

}  // namespace mip_maker
