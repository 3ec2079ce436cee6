#pragma once

#include <string>

namespace mppi
{

// Requests to the meta-patch loader: a folder to scan (main thread) and a
// program to load (audio thread). A newer request replaces one not yet taken.
class MetaPLoaderReqInterface
{
public:
	virtual ~MetaPLoaderReqInterface() = default;

	virtual void dir_scan_req(const std::string& folder) = 0;
	virtual void load_metapatch_req(int program) = 0;
};

}  // namespace mppi
